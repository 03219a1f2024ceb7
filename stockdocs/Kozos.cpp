#include "stockdocs/Kozos.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"

TNavQueryTaxpayer NavQueryTaxpayerHook;

bool NavQueryTaxpayer(const QString &taxNumber, TAdoszam &data, QString &message)
{
    if (!NavQueryTaxpayerHook) {
        message = QString::fromUtf8(NavNoAnswerText) + QStringLiteral(" (nincs beállítva).");
        return false;
    }
    return NavQueryTaxpayerHook(taxNumber, data, message);
}

qint64 NextServerCode(const QString &counter)
{
    ExecSql(QStringLiteral("CALL sp_ujkod(%1, @tarnix_ujkod);").arg(VarToSqlStr(counter)));
    return SelectValue(QStringLiteral("SELECT @tarnix_ujkod;")).toLongLong();
}

namespace {
void setIf(TDataSet &ds, const QString &field, const QVariant &value)
{
    if (TField *f = ds.FindField(field))
        f->SetValue(value);
}

void fillCustomerDefaults(TDataSet &tbl, int kind, const QString &country)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    // The code comes from the server's counter: the largest code plus one read on a workstation
    // would give two new customers the same code.
    setIf(tbl, "ugyfelkod", NextServerCode(QStringLiteral("ugyfelkod")));
    setIf(tbl, "torolve", "N");
    setIf(tbl, "vevo", "I");
    setIf(tbl, "cim_varos", s.alapvaros);
    setIf(tbl, "statusz", 0);
    setIf(tbl, "fizetokepes", 0);
    setIf(tbl, "problemas", 0);
    setIf(tbl, "arkat", 1);
    setIf(tbl, "kedvezmeny", 0);
    setIf(tbl, "fiztip", s.alapfiztip);
    setIf(tbl, "vat", s.vat);
    setIf(tbl, "afas", "I");
    setIf(tbl, "kuldve", "N");
    setIf(tbl, "pont", 0);
    setIf(tbl, "bizomanyos", "N");
    setIf(tbl, "nyelv", 0);
    for (const char *f : {"figyelmeztet", "kellmervo", "kellemil", "kellsms", "jov_eng_ker",
                          "termekdij_szerzes_atvallalas", "edi"})
        setIf(tbl, QString::fromLatin1(f), "N");
    const QString pwd = InitialPasswordMd5();
    setIf(tbl, "webpwd", pwd.isEmpty() ? QVariant() : QVariant(pwd));
    setIf(tbl, "adoszamellenorizve", ServerDate().date());
    setIf(tbl, "nettoalap", s.nettoalap ? "I" : "N");
    if (kind == -1)
        setIf(tbl, "maganszemely", s.def_maganszemely.isEmpty() ? QStringLiteral("N") : s.def_maganszemely);
    else
        setIf(tbl, "maganszemely", kind == 2 ? "I" : "N");
    setIf(tbl, "orszag", country.isEmpty() ? s.alaporszag : country);
}
} // namespace

bool InitNewCustomer(TDataSet &tbl, int kind, const QString &taxNumber, const QString &country)
{
    TAdoszam data;
    if (kind == 0) {
        QString message;
        if (!NavQueryTaxpayer(taxNumber, data, message)) {
            if (!message.contains(QString::fromUtf8(NavNoAnswerText))) {
                ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben.\r\n") + message);
                return false;
            }
            ShowWarningBox(QStringLiteral(
                "NAV Online szerver nem válaszol, adatlekérés sikertelen.\r\nRögzítsd az ügyfél adatait."));
            data = TAdoszam();
        }
    }
    fillCustomerDefaults(tbl, kind, country);
    if (kind == 0) {
        const QString keep = ExtractField(QStringLiteral(";"), Beall.ProgramSettings.adoszammaszk, 2);
        setIf(tbl, "adoszam", keep == QLatin1String("0") ? DigitsOnly(taxNumber) : taxNumber);
        if (!data.nev.isEmpty())
            setIf(tbl, "ugyfel_nev", data.nev);
        if (!data.orszag.isEmpty())
            setIf(tbl, "orszag", data.orszag);
        const QStringList parts = {data.irsz, data.varos, data.cim, data.kozterulet, data.hazszam,
                                   data.epulet, data.lepcsohaz, data.szint, data.ajto};
        const QStringList names = {"irsz", "varos", "cim", "kozterulet", "hazszam",
                                   "epulet", "lepcsohaz", "szint", "ajto"};
        if (!data.nev.isEmpty() || !data.varos.isEmpty()) {
            for (int i = 0; i < names.size(); ++i) {
                setIf(tbl, QStringLiteral("szla_") + names[i], parts[i]);
                setIf(tbl, QStringLiteral("cim_") + names[i], parts[i]);
            }
        }
    }
    return true;
}

void InitNewSupplier(TDataSet &tbl)
{
    fillCustomerDefaults(tbl, -1, QString());
    setIf(tbl, "vevo", "N");
}

void ApplyColumnDefaults(TDataSet &ds, const QString &table)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1 AND IS_NULLABLE = 'NO' "
                            "AND COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> 'NULL';")
                 .arg(VarToSqlStr(table)));
    q.Open();
    const bool browsing = ds.State() == TDataSetState::Browse;
    for (; !q.Eof(); q.Next()) {
        TField *f = ds.FindField(q.FieldByName("COLUMN_NAME")->AsString());
        if (!f || !f->IsNull() || f->Tag != 0)
            continue;
        QString def = q.FieldByName("COLUMN_DEFAULT")->AsString();
        // MariaDB writes text defaults quoted.
        if (def.size() >= 2 && def.startsWith(u'\'') && def.endsWith(u'\''))
            def = def.mid(1, def.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        if (browsing && ds.State() == TDataSetState::Browse)
            ds.Edit();
        f->SetValue(def);
    }
    if (browsing && ds.State() != TDataSetState::Browse)
        ds.Post();
}

void SetNewArticleDefaults(TDataSet &ds)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    if (s.vanautocikkszam) {
        const QString mask = s.autocikkszammaszk.isEmpty() ? QStringLiteral("0") : s.autocikkszammaszk;
        // Allocated on the server: two cards opened at once must not propose the same code.
        const qint64 next = NextServerCode(QStringLiteral("cikkszam%1").arg(mask.size()));
        setIf(ds, "cikkszam", FormatFloat(mask, double(next)));
    }
    for (const char *f : {"minkeszlet", "arres", "kisker_ar", "kisker_ar2", "kisker_ar3", "kisker_ar4", "kisker_ar5",
                          "kisker_ar6", "kisker_ar7", "kisker_ar8", "kisker_ar9", "nyilv_ar", "ubeszar", "db",
                          "foglalva", "bizomanyban", "ark1ft", "ark1db", "ark2ft", "ark2db", "ark3ft", "ark3db",
                          "termszorzo1", "termszorzo2", "gyujtdb", "kulonb_szer_szab"})
        setIf(ds, QString::fromLatin1(f), 0);
    for (const char *f : {"pont", "csomag", "paletta", "mertvalt"})
        setIf(ds, QString::fromLatin1(f), 1);
    setIf(ds, "mert", "DB");
    setIf(ds, "arlistaba", "I");
    for (const char *f : {"fiktiv", "torolve", "akcios", "ezszalldij", "termek", "termdij", "termdij1", "termdij2",
                          "direktfogyas", "gyujto", "figyelmeztet", "ezelofizetes", "csomszer_forg_hoz",
                          "reszenkent_forg_hoz", "neta", "eloleg", "jovedeki", "kozv_szolgaltatas", "ezgongyoleg",
                          "vanmeret", "termdijas"})
        setIf(ds, QString::fromLatin1(f), "N");
    const int code = s.alapafakod;
    const double rate = SelectFloat(QStringLiteral("SELECT afakulcs FROM afakod WHERE afakod=%1;").arg(code));
    setIf(ds, "afakod", code);
    setIf(ds, "afakod2", code);
    setIf(ds, "afakulcs", rate);
    setIf(ds, "afakulcs2", rate);
    if (ds.FindField("afakod_nev") && ds.FindField("afakod2_nev")) {
        const QString name = SelectStr(QStringLiteral("SELECT afakod_nev FROM afakod WHERE afakod=%1;").arg(code));
        setIf(ds, "afakod_nev", name);
        setIf(ds, "afakod2_nev", name);
    }
}

QString GetArticleName(const QString &code)
{
    return SelectStr(QStringLiteral("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code)));
}

QString GetCustomerName(int key)
{
    return SelectStr(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=%1;").arg(key));
}

QString GetPaymentTypeName(int key)
{
    return SelectStr(QStringLiteral("SELECT fiztip_nev FROM fiztip WHERE fiztip=%1;").arg(key));
}

QString GetPackageTypeName(int key)
{
    return SelectStr(QStringLiteral("SELECT csomtipus_nev FROM csomtipus WHERE csomtipus=%1;").arg(key));
}
