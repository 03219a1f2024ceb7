/*
 * Connects the till's sale documents to the database: invoicing and booking run as stored
 * procedures, customers, payment types and day rates are read into plain structures, and new
 * customer or supplier rows get their starting values. The shared document code reaches some of
 * these routines through SaleDocHooks, which InstallSaleDocRoutines fills. Defaults come from
 * Beall.ProgramSettings and SaleSettings, so both have to be loaded before a new row is set up.
 */
#include "countersale/SaleDocs.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "countersale/Options.h"
#include "countersale/SaleSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"

namespace Sorbel {

namespace {
// Sets the field only if the dataset has it, so one list of defaults serves rows opened with
// different columns. A misspelt field name is therefore skipped without a sign.
void setIf(TDataSet &ds, const char *field, const QVariant &value)
{
    if (TField *f = ds.FindField(QString::fromLatin1(field)))
        f->SetValue(value);
}
} // namespace

int MakeInvoiceFromSale(int MovementId)
{
    SetServerUser();
    return SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(MovementId));
}

bool BookSaleDocument(const QString &kind, int MovementId)
{
    Q_UNUSED(kind);
    ExecSql(QStringLiteral("CALL sp_konyveles(%1,'N');").arg(MovementId));
    return true;
}

void PrintSaleDocument(int MovementId) { PrintMovementDocument(MovementId, true, false); }

// u is overwritten in any case: for an unknown customer it ends up with key 0, empty texts and
// zero numbers, and the returned name is empty. No old customer's data can linger in it.
QString LoadCustomerData(int customer, TUgyfel &u)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT * FROM ugyfel WHERE ugyfel = %1;").arg(customer));
    q.Open();
    const bool found = !q.IsEmpty();
    const auto s = [&](const char *f) { return found ? q.FieldByName(f)->AsString() : QString(); };
    const auto n = [&](const char *f) { return found ? q.FieldByName(f)->AsFloat() : 0.0; };
    u = TUgyfel();
    u.ugyfel = found ? customer : 0;
    u.ugyfel_nev = s("ugyfel_nev");
    u.vat = s("vat");
    u.arkat = int(n("arkat"));
    u.kedvezmeny = n("kedvezmeny");
    u.kapcsolat = s("kapcsolat");
    u.emil = s("emil");
    u.afas = s("afas");
    u.nyelv = int(n("nyelv"));
    u.fiztip = int(n("fiztip"));
    q.Close();
    return u.ugyfel_nev;
}

// For an unknown key the result is empty and f keeps its former content, so callers have to look
// at the returned name before using f.
QString LoadPaymentType(int key, TFizTip &f)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT fiztip, fiztip_nev, fizetve, fizhat, vanpenztarbiz FROM fiztip WHERE fiztip = %1;")
                 .arg(key));
    q.Open();
    if (q.IsEmpty())
        return QString();
    f.fiztip = key;
    f.fiztip_nev = q.FieldByName("fiztip_nev")->AsString();
    f.fizetve = q.FieldByName("fizetve")->AsString();
    f.fizhat = q.FieldByName("fizhat")->AsInteger();
    f.vanpenztarbiz = q.FieldByName("vanpenztarbiz")->AsString();
    return f.fiztip_nev;
}

// The program's own currency is 1. Otherwise today's stored rate is used, and only if there is
// none is the cashier asked; the answer is stored, so the next call finds it. A result of 0 means
// that the input was cancelled.
double GetTodayRate(const QString &currency)
{
    if (currency == Beall.ProgramSettings.vat)
        return 1;
    const double stored = SelectFloat(QStringLiteral("SELECT szorzo FROM vat_napi WHERE (datum = CURDATE()) AND (vat = %1);")
                                          .arg(VarToSqlStr(currency)),
                                      0);
    if (stored != 0)
        return stored;
    // The date comes from the server, like CURDATE() in the query above, so a till with a wrong
    // clock still stores the rate under the day that is searched.
    const QDate today = ServerDate().date();
    double rate = 0;
    if (!InputDayRate(QStringLiteral("Árfolyam megadás: ") + currency, today.toString("yyyy.MM.dd"), rate))
        return 0;
    StoreDayRate(currency, today, rate);
    return rate;
}

// Kind 0 fills the row from the taxpayer query, -1 takes the private-person flag from the
// settings, and 2 marks a private person. The query runs before anything else, so a failed one
// leaves the row untouched and uses up no customer code.
bool InitNewCustomer(TDataSet &row, int kind, const QString &taxNumber, const QString &country)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TAdoszam data;
    if (kind == 0) {
        QString message;
        if (!NavQueryTaxpayer(taxNumber, data, message)) {
            ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben."));
            return false;
        }
    }
    // The server's locked counter: two tills never hand out the same code.
    setIf(row, "ugyfelkod", NextServerCode(QStringLiteral("ugyfelkod")));
    setIf(row, "torolve", "N");
    setIf(row, "vevo", "I");
    setIf(row, "cim_varos", s.alapvaros);
    for (const char *f : {"statusz", "fizetokepes", "problemas", "kedvezmeny", "pont", "nyelv"})
        setIf(row, f, 0);
    setIf(row, "arkat", 1);
    setIf(row, "fiztip", s.alapfiztip);
    setIf(row, "vat", s.vat);
    setIf(row, "afas", "I");
    for (const char *f : {"kuldve", "bizomanyos", "figyelmeztet", "kellmervo", "kellemil", "kellsms", "jov_eng_ker",
                          "termekdij_szerzes_atvallalas", "edi"})
        setIf(row, f, "N");
    // No built-in password: without the setting the web-shop password stays empty.
    setIf(row, "webpwd", SaleSettings.WebJelszo.isEmpty() ? QVariant() : QVariant(Md5Hex(SaleSettings.WebJelszo)));
    // An empty setting counts as N here.
    if (kind == -1)
        setIf(row, "maganszemely", s.def_maganszemely.isEmpty() ? QStringLiteral("N") : s.def_maganszemely);
    else
        setIf(row, "maganszemely", kind == 2 ? "I" : "N");
    setIf(row, "orszag", country.isEmpty() ? s.alaporszag : country);
    if (kind != 0)
        return true;
    // From here on the queried data replaces defaults set above, such as the country and the
    // cim_varos town.
    setIf(row, "adoszam", NormalizeTaxNumber(taxNumber));
    setIf(row, "ugyfel_nev", data.nev);
    setIf(row, "orszag", data.orszag);
    // The two arrays run in parallel and must keep the same order and length as the loop's 9. Each
    // part is written twice: names[0] sends the postcode to szla_irsz and to cim_irsz.
    const QString parts[] = {data.irsz,    data.varos,     data.cim,  data.kozterulet, data.hazszam,
                             data.epulet, data.lepcsohaz, data.szint, data.ajto};
    const char *names[] = {"irsz", "varos", "cim", "kozterulet", "hazszam", "epulet", "lepcsohaz", "szint", "ajto"};
    for (int i = 0; i < 9; ++i) {
        setIf(row, (QByteArray("szla_") + names[i]).constData(), parts[i]);
        setIf(row, (QByteArray("cim_") + names[i]).constData(), parts[i]);
    }
    return true;
}

// Sets vevo to N, where a customer gets I, and takes no data from outside, so there is no failure
// to report.
void InitNewSupplier(TDataSet &row)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    // Suppliers count apart, on a server counter of their own.
    setIf(row, "ugyfelkod", NextServerCode(QStringLiteral("szallitokod")));
    setIf(row, "torolve", "N");
    setIf(row, "vevo", "N");
    setIf(row, "cim_varos", s.alapvaros);
    for (const char *f : {"statusz", "fizetokepes", "problemas", "kedvezmeny", "nyelv"})
        setIf(row, f, 0);
    setIf(row, "arkat", 1);
    setIf(row, "fiztip", s.alapfiztip);
    setIf(row, "vat", s.vat);
    setIf(row, "bizomanyos", "N");
    setIf(row, "afas", "I");
    setIf(row, "partner", "N");
}

bool CustomerWantsDocStore(int customer)
{
    Q_UNUSED(customer);
    return false;
}

// The first printer is preselected. Cancelling gives an empty name, which callers have to tell
// apart from a choice.
QString ChoosePrinter()
{
    QString name;
    if (ChooseOptionList(0, InstalledPrinterNames(), QStringLiteral("Nyomtató választás"), name) < 0)
        return QString();
    return name;
}

// Has to run before shared code calls these hooks. Running it again just assigns the same
// routines.
void InstallSaleDocRoutines()
{
    SaleDocHooks.InitNewCustomer = [](TDataSet &row, int kind, const QString &tax, const QString &country) {
        return Sorbel::InitNewCustomer(row, kind, tax, country);
    };
    SaleDocHooks.InitNewSupplier = [](TDataSet &row) { Sorbel::InitNewSupplier(row); };
    SaleDocHooks.CustomerWantsDocStore = [](int customer) { return Sorbel::CustomerWantsDocStore(customer); };
    SaleDocHooks.ChoosePrinter = [] { return Sorbel::ChoosePrinter(); };
}

} // namespace Sorbel
