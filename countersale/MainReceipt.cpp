#include "countersale/Main.h"
#include "common/SegedSql.h"
#include "countersale/Nyomtato.h"
#include "countersale/SaleSettings.h"
#include "platform/dataset/Query.h"

namespace Sorbel {

const QString ReceiptQuerySql = QStringLiteral(
    "SELECT CONCAT(mozgas.prntip,LPAD(mozgas.mozgaz,7,'0')) AS mozgazstr, mozgas.datum, mozgas_sorok1.sor, "
    "mozgas_sorok1.cikkszam_nev, mozgas_sorok1.db, mozgas_sorok1.ar*(1+(mozgas_sorok1.afakulcs/100)) AS brutear, "
    "mozgas_sorok1.db*mozgas_sorok1.ar*(1+(mozgas_sorok1.afakulcs/100)) AS brutto, mozgas.brutto AS brutossz, "
    "fiztip.kellkerek FROM mozgas INNER JOIN mozgas_sorok1 ON (mozgas.mozgas=mozgas_sorok1.mozgas) "
    "LEFT OUTER JOIN fiztip ON (mozgas.fiztip=fiztip.fiztip) WHERE mozgas.mozgas=:pmozgas "
    "ORDER BY mozgas.mozgas,mozgas_sorok1.sor;");

TReceiptData LoadReceiptData(TQuery &qry, int MovementId)
{
    TReceiptData d;
    TQuery owner;
    owner.SetSql(QStringLiteral("SELECT tulajdonos, irszvaros, cim FROM vw_tulajdonos LIMIT 1;"));
    owner.Open();
    if (!owner.IsEmpty()) {
        d.owner = owner.FieldByName("tulajdonos")->AsString();
        d.ownerTown = owner.FieldByName("irszvaros")->AsString();
        d.ownerAddress = owner.FieldByName("cim")->AsString();
    }
    owner.Close();
    qry.Close();
    qry.SetSql(ReceiptQuerySql);
    qry.ParamByName("pmozgas").SetValue(MovementId);
    qry.Open();
    for (qry.First(); !qry.Eof(); qry.Next()) {
        if (qry.RecNo() == 1) {
            d.number = qry.FieldByName("mozgazstr")->AsString();
            d.datum = qry.FieldByName("datum")->AsDate();
            d.total = qry.FieldByName("brutossz")->AsFloat();
            d.cashRounding = qry.FieldByName("kellkerek")->AsString() == QLatin1String("I");
        }
        TReceiptRow r;
        r.sor = qry.FieldByName("sor")->AsInteger();
        r.cikkszam_nev = qry.FieldByName("cikkszam_nev")->AsString();
        r.db = qry.FieldByName("db")->AsFloat();
        r.brutear = qry.FieldByName("brutear")->AsFloat();
        r.brutto = qry.FieldByName("brutto")->AsFloat();
        d.rows << r;
    }
    qry.Close();
    d.makerAddress = SaleSettings.WebCim;
    return d;
}

void Tfrm_Main::BuildTextReceipt()
{
    const QStringList lines = BuildReceiptLines(LoadReceiptData(*QryBlokk, CurrentSaleId));
    PrintReceipt(1, lines, SaleSettings.AutoNyomtat, this);
}

} // namespace Sorbel
