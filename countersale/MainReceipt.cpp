#include "countersale/Main.h"
#include "common/SegedSql.h"
#include "countersale/Nyomtato.h"
#include "countersale/SaleSettings.h"
#include "platform/dataset/Query.h"

namespace Sorbel {

// The lines come from the booked table once the sale is booked, else from the unbooked one (as the
// other printouts read them), so the receipt of a closed sale still lists them.
const QString ReceiptQuerySql = QStringLiteral(
    "SELECT CONCAT(mozgas.prntip,LPAD(mozgas.mozgaz,7,'0')) AS mozgazstr, mozgas.datum, l.sor, "
    "l.cikkszam_nev, l.db, l.ar*(1+(l.afakulcs/100)) AS brutear, "
    "l.db*l.ar*(1+(l.afakulcs/100)) AS brutto, mozgas.brutto AS brutossz, "
    "fiztip.kellkerek FROM mozgas INNER JOIN "
    "(SELECT 'I' AS tabla, mozgas, sor, cikkszam_nev, db, ar, afakulcs FROM mozgas_sorok WHERE mozgas=:pmozgas "
    "UNION ALL SELECT 'N', mozgas, sor, cikkszam_nev, db, ar, afakulcs FROM mozgas_sorok1 WHERE mozgas=:pmozgas2) l "
    "ON (mozgas.mozgas=l.mozgas) AND l.tabla=IF(mozgas.konyvelve='I','I','N') "
    "LEFT OUTER JOIN fiztip ON (mozgas.fiztip=fiztip.fiztip) WHERE mozgas.mozgas=:pmozgas3 "
    "ORDER BY mozgas.mozgas,l.sor;");

TReceiptData LoadReceiptData(TQuery &qry, int MovementId)
{
    TReceiptData d;
    TQuery owner;
    // With no owner row the three owner fields keep their defaults and the receipt is still built.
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
    // The SQL names the sale's key under three parameters, and all of them must carry the same
    // sale.
    for (const char *p : {"pmozgas", "pmozgas2", "pmozgas3"})
        qry.ParamByName(p).SetValue(MovementId);
    qry.Open();
    for (qry.First(); !qry.Eof(); qry.Next()) {
        // The head columns repeat on each row, so the first row is enough. A sale without lines
        // gives no row through the inner join and leaves number, date and total at their defaults.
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
        // Gross values are worked out in the SQL: ar 1000 with afakulcs 27 gives brutear 1270, and
        // db 2 gives brutto 2540.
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
