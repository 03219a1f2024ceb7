/*
 * Shared services for stock documents: defaults of new customers and articles, document and
 * invoice numbers, lookups of names and records, exchange rates and price rights. New numbers come
 * from stored procedures that leave their result in a session variable, so the call and the SELECT
 * after it must use the same connection. The hook structs let other parts of the program plug in:
 * a sale hook that is set takes over its whole function, otherwise the code here runs. Functions
 * that change documents also refresh the open document list where needed.
 */
#include "stockdocs/Kozos.h"
#include "platform/dataset/Transaction.h"
#include "common/Inp.h"
#include "common/NumberEdit.h"
#include "common/uEditEx.h"
#include <QLabel>
#include "common/Radio.h"
#include "common/StrLista.h"
#include "masterdata/TorzsPrntip.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <QDir>
#include <QPrinterInfo>
#include <QProgressBar>
#include <cmath>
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
        // The message has to contain NavNoAnswerText: InitNewCustomer looks for it to tell a
        // missing answer from a rejected tax number. With another wording it would refuse the new
        // customer instead of letting the user type the data.
        message = QString::fromUtf8(NavNoAnswerText) + QStringLiteral(" (nincs beállítva).");
        return false;
    }
    return NavQueryTaxpayerHook(taxNumber, data, message);
}

qint64 NextServerCode(const QString &counter)
{
    // The variable belongs to the database session, so a call from another workstation cannot
    // overwrite it between these two statements.
    ExecSql(QStringLiteral("CALL sp_ujkod(%1, @tarnix_ujkod);").arg(VarToSqlStr(counter)));
    return SelectValue(QStringLiteral("SELECT @tarnix_ujkod;")).toLongLong();
}

namespace {
// A field the dataset lacks is passed over without an error, so one list of defaults serves
// datasets with different columns.
void setIf(TDataSet &ds, const QString &field, const QVariant &value)
{
    if (TField *f = ds.FindField(field))
        f->SetValue(value);
}

// Sets fields and leaves the posting to the caller. With kind 2 the customer is a private person,
// with -1 the program setting decides (N when it is empty), and other kinds give N.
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
    // Only an answered taxpayer query vouches for the tax number (set by InitNewCustomer).
    setIf(tbl, "adoszamellenorizve", QVariant());
    setIf(tbl, "nettoalap", s.nettoalap ? "I" : "N");
    if (kind == -1)
        setIf(tbl, "maganszemely", s.def_maganszemely.isEmpty() ? QStringLiteral("N") : s.def_maganszemely);
    else
        setIf(tbl, "maganszemely", kind == 2 ? "I" : "N");
    // A country passed in wins over the program's default. InitNewCustomer may replace either one
    // with the country from the taxpayer query.
    setIf(tbl, "orszag", country.isEmpty() ? s.alaporszag : country);
}
} // namespace

TSaleDocHooks SaleDocHooks;

QString NormalizeTaxNumber(const QString &taxNumber)
{
    // One field of the mask setting decides the form: when it is "0" the separators go and
    // 12345678-1-42 becomes 12345678142, otherwise the number is kept as typed.
    const QString keep = ExtractField(QStringLiteral(";"), Beall.ProgramSettings.adoszammaszk, 2);
    return keep == QLatin1String("0") ? DigitsOnly(taxNumber) : taxNumber;
}

// Kind 0 asks the taxpayer service first. An answer fills in the name and address, a missing
// answer gives a warning and leaves the data to the user, and any other error returns false. That
// return comes before the defaults are set, so no customer code is taken from the counter for it.
bool InitNewCustomer(TDataSet &tbl, int kind, const QString &taxNumber, const QString &country)
{
    if (SaleDocHooks.InitNewCustomer)
        return SaleDocHooks.InitNewCustomer(tbl, kind, taxNumber, country);
    TAdoszam data;
    bool answered = false;
    if (kind == 0) {
        QString message;
        answered = NavQueryTaxpayer(taxNumber, data, message);
        if (!answered) {
            if (!message.contains(QString::fromUtf8(NavNoAnswerText))) {
                ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben.\r\n") + message);
                return false;
            }
            ShowWarningBox(QStringLiteral(
                "NAV Online szerver nem válaszol, adatlekérés sikertelen.\r\nRögzítsd az ügyfél adatait."));
            // Whatever a failed query may have left in the record is dropped, so the tests for a
            // name, country or town below find nothing to copy.
            data = TAdoszam();
        }
    }
    // The defaults go in first because the lines below overwrite some of them, such as the country
    // and the date of the tax number check.
    fillCustomerDefaults(tbl, kind, country);
    if (kind == 0) {
        setIf(tbl, "adoszam", NormalizeTaxNumber(taxNumber));
        // The date is taken from the server, so the workstation's clock does not matter. Without
        // an answer the field keeps the NULL set by the defaults.
        if (answered)
            setIf(tbl, "adoszamellenorizve", ServerDate().date());
        if (!data.nev.isEmpty())
            setIf(tbl, "ugyfel_nev", data.nev);
        if (!data.orszag.isEmpty())
            setIf(tbl, "orszag", data.orszag);
        // The two lists run in parallel: the value at index i belongs to the field name at index
        // i, so an entry added to one needs its partner at the same place in the other.
        const QStringList parts = {data.irsz, data.varos, data.cim, data.kozterulet, data.hazszam,
                                   data.epulet, data.lepcsohaz, data.szint, data.ajto};
        const QStringList names = {"irsz", "varos", "cim", "kozterulet", "hazszam",
                                   "epulet", "lepcsohaz", "szint", "ajto"};
        // Without a name and a town there is nothing worth copying, and the default town already
        // set in cim_varos stays.
        if (!data.nev.isEmpty() || !data.varos.isEmpty()) {
            for (int i = 0; i < names.size(); ++i) {
                // Both addresses get the same values: the town goes to szla_varos and cim_varos.
                // Empty parts are written too, so the answer replaces the address as a whole.
                setIf(tbl, QStringLiteral("szla_") + names[i], parts[i]);
                setIf(tbl, QStringLiteral("cim_") + names[i], parts[i]);
            }
        }
    }
    return true;
}

void InitNewSupplier(TDataSet &tbl)
{
    if (SaleDocHooks.InitNewSupplier)
        return SaleDocHooks.InitNewSupplier(tbl);
    // With -1 the private person flag comes from the settings. The shared defaults mark the record
    // as a customer with vevo = I, so this has to be turned to N after them.
    fillCustomerDefaults(tbl, -1, QString());
    setIf(tbl, "vevo", "N");
}

// Reads the defaults of the table's NOT NULL columns from the server's catalogue and puts them
// into the fields of ds that are still null.
void ApplyColumnDefaults(TDataSet &ds, const QString &table)
{
    TQuery q;
    // The comparison with the text NULL is needed because MariaDB can report a NULL default as
    // that word instead of a real NULL.
    q.SetSql(QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1 AND IS_NULLABLE = 'NO' "
                            "AND COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> 'NULL';")
                 .arg(VarToSqlStr(table)));
    q.Open();
    // Remembers the state on entry. A dataset the caller is already editing or inserting is left
    // unposted for the caller; one that was browsing is put into edit here and posted at the end.
    const bool browsing = ds.State() == TDataSetState::Browse;
    for (; !q.Eof(); q.Next()) {
        TField *f = ds.FindField(q.FieldByName("COLUMN_NAME")->AsString());
        // Values already present are kept, and a Tag other than 0 takes a field out of the
        // defaulting.
        if (!f || !f->IsNull() || f->Tag != 0)
            continue;
        // A default of 'DB' with its quotes becomes plain DB, and a doubled quote inside becomes a
        // single one. The length test matters for a text of one quote, where the first and last
        // character are the same.
        QString def = q.FieldByName("COLUMN_DEFAULT")->AsString();
        // MariaDB writes text defaults quoted.
        if (def.size() >= 2 && def.startsWith(u'\'') && def.endsWith(u'\''))
            def = def.mid(1, def.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        // Runs at the first field that needs a value. If none does, no edit starts and nothing is
        // posted.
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
        // An empty mask counts as "0". The mask's length is part of the counter's name, so each
        // length has its own sequence: with 00000 the counter is cikkszam5 and its number 42
        // becomes 00042.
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
    // Looked up once and used for both pairs of code and rate, so the two start out equal.
    const double rate = SelectFloat(QStringLiteral("SELECT afakulcs FROM afakod WHERE afakod=%1;").arg(code));
    setIf(ds, "afakod", code);
    setIf(ds, "afakod2", code);
    setIf(ds, "afakulcs", rate);
    setIf(ds, "afakulcs2", rate);
    // The name is queried just when the dataset can show both, which spares the lookup for a plain
    // article table.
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

// ---- document workflow services ----

TMainDocHooks MainDocHooks;

namespace {
// Null when no hook is set or the list is closed; both callers then leave the list alone.
TDataSet *openDocumentList()
{
    TDataSet *ds = MainDocHooks.TblMozgas ? MainDocHooks.TblMozgas() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// Re-reads the list and puts its cursor on locateKey, or with 0 back on the row where it stood.
void refreshDocumentList(int locateKey)
{
    // Inside a unit of work the caller refreshes once it has committed.
    TDataSet *ds = RunningUnitConnection() ? nullptr : openDocumentList();
    if (!ds)
        return;
    // The key has to be read before Refresh, while the cursor is still on the old row. It is null
    // when there is no current document, and then no row is looked for.
    const QVariant key = locateKey > 0 ? QVariant(locateKey) : ds->FieldByName("mozgas")->Value();
    if (auto *q = qobject_cast<TQuery *>(ds))
        q->Refresh();
    if (!key.isNull())
        ds->Locate("mozgas", key);
}

// Returns its argument so that the check can stand inside a call. An unknown type throws before
// anything reaches the server, and the message quotes at most five characters of it.
QString requireKind(const QString &kind)
{
    if (!IsDocumentTypeCode(kind))
        throw EAppError(QStringLiteral("Ismeretlen bizonylattípus: ") + kind.left(5));
    return kind;
}

// Common part of the three number text functions below: the query gives the formatted number, and
// asFile turns it into the path of the PDF named after it.
QString numberText(const QString &sql, bool asFile)
{
    const QString text = SelectStr(sql);
    return asFile ? DocumentPdfPath(text) : text;
}

// A column the result does not have reads as empty text.
QString fieldText(TDataSet &q, const char *name)
{
    TField *f = q.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}
} // namespace

bool IsDocumentTypeCode(const QString &kind)
{
    // Exactly one capital letter of the list passes: "A" does, while "a", "AB" and an empty text
    // do not.
    return kind.size() == 1 && QStringLiteral("ABEFGJLORSTVXYZ").contains(kind.at(0));
}

// The procedure creates the head and answers with a row holding its key and its document number.
// The key is returned and the number goes out through the reference parameter.
int CreateMovementHead(const QString &kind, int customer, const QString &reference, int quote, int &number)
{
    TStoredProc sp;
    sp.setObjectName("spMozgasFejKeszit");
    sp.StoredProcName = QStringLiteral("sp_mozgasfejkeszit");
    sp.AddParam("pprntip", TParamDirection::In, requireKind(kind));
    sp.AddParam("pugyfel", TParamDirection::In, customer);
    sp.AddParam("parajanlat", TParamDirection::In, quote);
    sp.AddParam("pbizonylat", TParamDirection::In, reference.left(50));
    sp.Open();
    // Both values are read before Close, which gives up the result row.
    const int movement = sp.FieldByName("mozgas")->AsInteger();
    number = sp.FieldByName("mozgaz")->AsInteger();
    sp.Close();
    // Moves the list to the new document.
    refreshDocumentList(movement);
    return movement;
}

void AddMovementLineWithRemark(int movement, const QString &article, const QString &remark, const QString &size,
                               double quantity, double price)
{
    // Quantity and price get a decimal point whatever the locale: 2,5 written with a comma would
    // count as two arguments of the call. The texts are filled in together by one arg() call, so a
    // percent sign in a remark is not taken for a place marker.
    ExecSql(QStringLiteral("CALL sp_sorhozzamegj(%1,%2,%3,%4,%5,%6);")
                .arg(movement)
                .arg(VarToSqlStr(article), FloatToStrSep(u'.', quantity), FloatToStrSep(u'.', price),
                     VarToSqlStr(remark), VarToSqlStr(size)));
    refreshDocumentList(0);
}

void RepriceMovement(int movement)
{
    // -1 stands for the document under the cursor of the open list. With no open list or an empty
    // one nothing is repriced.
    if (movement == -1) {
        TDataSet *ds = openDocumentList();
        if (!ds || ds->IsEmpty())
            return;
        movement = ds->FieldByName("mozgas")->AsInteger();
    }
    ExecSql(QStringLiteral("CALL sp_mozgarbeallit(%1);").arg(movement));
}

int NextDocumentNumber(const QString &kind)
{
    // requireKind runs while the statement is being built, so an unknown type throws before a
    // number is asked for.
    ExecSql(QStringLiteral("CALL sp_ujmozgaz(%1, @tarnix_mozgaz);").arg(VarToSqlStr(requireKind(kind))));
    return SelectInt(QStringLiteral("SELECT @tarnix_mozgaz;"));
}

// Posts a document head and numbers it first when its mozgaz is 0. Two sessions can end up with
// the same number, so a duplicate on that number leads to a new one and another try, four posts at
// most (attempts 0 to 3).
void PostNumberedHead(TDataSet *head, const QString &kind)
{
    TField *number = head->FieldByName(QStringLiteral("mozgaz"));
    // Decided once before the loop. After the first try the field is no longer 0, and a test made
    // there would never fetch a second number.
    const bool fresh = number->AsInteger() == 0;
    for (int attempt = 0;; ++attempt) {
        if (fresh)
            number->SetAsInteger(NextDocumentNumber(kind));
        try {
            head->Post();
            return;
        } catch (const EDatabaseError &e) {
            // 1062 is MySQL's code for a duplicate key, and the key's name narrows it to the
            // document number. A number the head already had is never changed; that case and other
            // errors go to the caller.
            if (!fresh || e.code() != 1062 || !e.message().contains(QLatin1String("egyedi_szam")) || attempt >= 3)
                throw;
        }
    }
}

void ShowHeadSaveError(const std::exception &e, QWidget *owner)
{
    // A retryable error says nothing about what the user entered, so its message stands alone.
    // Other errors are introduced by the text about invalid or missing data.
    if (const auto *db = dynamic_cast<const EDatabaseError *>(&e); db && TMySQLDatabase::IsRetryable(db->code())) {
        ShowErrorBox(db->message(), owner);
        return;
    }
    // The Hungarian text is the fallback when the message list has no entry 52.
    ShowErrorBox(MessageList.value(52, QStringLiteral("Érvénytelen, vagy hiányos adat megadás")) + "\n" +
                     QString::fromUtf8(e.what()),
                 owner);
}

int NextInvoiceNumber(const QString &invoiceKind, const QString &series)
{
    ExecSql(QStringLiteral("CALL sp_ujszlaszam(%1, %2, @tarnix_szlaszam);")
                .arg(VarToSqlStr(invoiceKind.left(1)), VarToSqlStr(series.left(5))));
    return SelectInt(QStringLiteral("SELECT @tarnix_szlaszam;"));
}

QString DocumentPdfPath(const QString &numberText)
{
    // The number text is used as the file name as it stands, so "X-12" gives X-12.pdf in the
    // workstation's PDF folder. Whether the file exists is not looked at.
    return QDir(Beall.WorkstationSettings.PdfFolder).filePath(numberText + QStringLiteral(".pdf"));
}

QString GetMovementNumberText(int movement, bool asFile)
{
    return numberText(
        QStringLiteral("SELECT fn_szamszoveg(prntip, mozgaz) FROM mozgas WHERE mozgas=%1;").arg(movement), asFile);
}

QString GetProformaNumberText(int movement, bool asFile)
{
    // The number is the movement's own mozgaz, but formatted with the letter P instead of the
    // document's type.
    return numberText(QStringLiteral("SELECT fn_szamszoveg('P', mozgaz) FROM mozgas WHERE mozgas=%1;").arg(movement),
                      asFile);
}

QString GetInvoiceNumberText(int invoice, bool asFile)
{
    // The invoice type and the series letters are joined into the prefix that fn_szamszoveg
    // receives.
    return numberText(
        QStringLiteral("SELECT fn_szamszoveg(CONCAT(szlatip,betujel), szlaszam) FROM szla WHERE szla=%1;").arg(invoice),
        asFile);
}

QString GetInvoiceTypeName(const QString &code)
{
    return SelectStr(QStringLiteral("SELECT szlatip_nev FROM szlatip WHERE szlatip=%1;").arg(VarToSqlStr(code)));
}

QString GetAgentName(int key)
{
    return SelectStr(QStringLiteral("SELECT uzletkoto_nev FROM uzletkoto WHERE uzletkoto=%1;").arg(key));
}

QString GetDocumentTypeName(const QString &code)
{
    return SelectStr(QStringLiteral("SELECT prntip_nev FROM prntip WHERE prntip=%1;").arg(VarToSqlStr(code)));
}

QString GetShippingAddressName(int key)
{
    return SelectStr(QStringLiteral("SELECT nev FROM ugyfel_cim WHERE ugyfel_cim=%1;").arg(key));
}

QString GetVehiclePlate(int key)
{
    return SelectStr(QStringLiteral("SELECT rendszam FROM autoadat WHERE autoadat=%1;").arg(key));
}

// Fills u from the customer view and returns the name. When the customer is unknown or has no
// name, ugyfel becomes -1, the fields listed here get neutral values, the others keep what they
// held, and the result is empty.
QString LoadCustomer(int customer, TUgyfel &u)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT * FROM vw_ugyfel WHERE ugyfel=%1;").arg(customer));
    q.Open();
    const QString name = q.IsEmpty() ? QString() : fieldText(q, "ugyfel_nev");
    if (name.isEmpty()) {
        u.ugyfel = -1;
        u.ugyfel_nev.clear();
        u.vat = QStringLiteral("HUF");
        u.arkat = 1;
        u.kedvezmeny = 0;
        u.kapcsolat.clear();
        u.emil.clear();
        u.afas = QStringLiteral("N");
        u.nyelv = 0;
        u.maganszemely = QStringLiteral("N");
        q.Close();
        return QString();
    }
    FillCustomerRecord(q, u);
    // An empty flag is stored as N, the same value the branch for an unknown customer sets.
    if (u.maganszemely.isEmpty())
        u.maganszemely = QStringLiteral("N");
    q.Close();
    return name;
}

// Reads the ugyfel table itself, not the view LoadCustomer uses. All four results are set in both
// branches; an unknown customer gets an empty name, category 0, no discount and HUF.
void LoadCustomerPricing(int customer, int &priceCategory, double &discount, QString &currency, QString &name)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT * FROM ugyfel WHERE ugyfel=%1;").arg(customer));
    q.Open();
    if (q.IsEmpty()) {
        name.clear();
        priceCategory = 0;
        discount = 0;
        currency = QStringLiteral("HUF");
    } else {
        name = fieldText(q, "ugyfel_nev");
        priceCategory = q.FieldByName("arkat")->AsInteger();
        discount = q.FieldByName("kedvezmeny")->AsFloat();
        currency = fieldText(q, "vat");
    }
    q.Close();
}

QString LoadPaymentType(int key, TFizTip &f)
{
    TQuery q;
    q.SetSql(QStringLiteral("SELECT * FROM fiztip WHERE fiztip=%1;").arg(key));
    q.Open();
    // An unknown key leaves f as it was, so the caller has to look at the returned name before
    // using the record.
    if (q.IsEmpty()) {
        q.Close();
        return QString();
    }
    f.fiztip_nev = fieldText(q, "fiztip_nev");
    f.fizetve = fieldText(q, "fizetve");
    f.fizhat = q.FieldByName("fizhat")->AsInteger();
    f.vanpenztarbiz = fieldText(q, "vanpenztarbiz");
    q.Close();
    return f.fiztip_nev;
}

void LoadInvoicePrintParams(int invoice, TSzla &s)
{
    TQuery q;
    // The language comes from the customer, the other columns from the invoice. The join needs
    // both rows; if either is absent s stays unchanged.
    q.SetSql(QStringLiteral("SELECT sz.szla,sz.szlatip,sz.vat,sz.fa,sz.afas,sz.orszag,u.nyelv,sz.storno FROM szla sz "
                            "JOIN ugyfel u ON (sz.ugyfel = u.ugyfel) WHERE sz.szla = %1;")
                 .arg(invoice));
    q.Open();
    if (!q.IsEmpty()) {
        s.szla = q.FieldByName("szla")->AsInteger();
        s.szlatip = fieldText(q, "szlatip");
        s.vat = fieldText(q, "vat");
        s.fa = fieldText(q, "fa") == QLatin1String("I");
        s.afas = fieldText(q, "afas") == QLatin1String("I");
        s.orszag = fieldText(q, "orszag");
        s.nyelv = q.FieldByName("nyelv")->AsInteger();
        s.storno = fieldText(q, "storno") == QLatin1String("I");
    }
    q.Close();
}

// Returns 1 for HUF, otherwise the rate stored for the day, or one asked from the user and then
// stored. The result is 0 when the user cancels, so test it before dividing by it.
double GetExchangeRate(const QString &currency, const QDate &date)
{
    if (currency == QLatin1String("HUF"))
        return 1;
    const double stored = SelectFloat(QStringLiteral("SELECT szorzo FROM vat_napi WHERE (datum=%1) AND (vat=%2);")
                                          .arg(DateToSql(date), VarToSqlStr(currency)));
    if (stored != 0)
        return stored;
    double value = 1;
    // The size is tested before the index is used, since a shorter message list would be read past
    // its end.
    const QString caption = (MessageList.size() > 111 ? MessageList.at(111) : QStringLiteral("Árfolyam megadás:")) +
                            QLatin1Char(' ') + currency;
    if (!InputDayRate(caption, date.toString(QStringLiteral("yyyy.MM.dd")), value))
        return 0;
    StoreDayRate(currency, date, value);
    return value;
}

double GetTodayExchangeRate(const QString &currency)
{
    if (currency == QLatin1String("HUF"))
        return 1;
    // The day is the server's CURDATE(). StoreDayRate uses the same when it gets an invalid date,
    // as below, so reading and writing agree even if the workstation's clock is wrong.
    const double stored = SelectFloat(
        QStringLiteral("SELECT szorzo FROM vat_napi WHERE (vat=%1) AND (datum=CURDATE());").arg(VarToSqlStr(currency)));
    // Halves go to the even neighbour, so a stored 0.5 is asked again too.
    if (std::nearbyint(stored) != 0)
        return stored;
    // A small stored value such as 0.4 rounds to 0 and is asked again, with 0.4 offered in the
    // box. Cancelling returns the stored value unchanged.
    double value = stored;
    if (!InputDayRate(QStringLiteral("Valuta árfolyam megadás"),
                      QStringLiteral("Add meg a ") + currency + QStringLiteral(" valuta árfolyamát!"), value))
        return stored;
    StoreDayRate(currency, QDate(), value);
    return value;
}

void StoreDayRate(const QString &currency, const QDate &day, double rate)
{
    // A rate already stored for the day wins: 385 stays when 390 is sent. A stored 0 counts as
    // missing and is replaced, so 0 becomes 390.
    ExecSql(QStringLiteral("INSERT INTO vat_napi (vat,datum,szorzo) VALUES (%1,%2,%3) "
                           "ON DUPLICATE KEY UPDATE szorzo=IF(szorzo=0,VALUES(szorzo),szorzo);")
                .arg(VarToSqlStr(currency), day.isValid() ? DateToSql(day) : QStringLiteral("CURDATE()"),
                     FloatToStrSep(u'.', rate)));
}

// The rate parameter supplies the value offered at the start and receives the result. It changes
// just when the user confirms a number above 0; cancelling returns false and leaves it alone.
bool InputDayRate(const QString &caption, const QString &prompt, double &rate)
{
    Tfrm_Inp f;
    f.setWindowTitle(caption);
    f.lPrompt->setText(prompt);
    f.eErtek->setText(FormatFloat(Beall.ProgramSettings.formatft, rate));
    // The same dialog is shown again after an error, so the rejected text is still there, selected
    // for correction.
    for (;;) {
        f.eErtek->selectAll();
        f.eErtek->setFocus();
        if (f.exec() != QDialog::Accepted)
            return false;
        const QString text = f.eErtek->text();
        double value = 0;
        if (!ReadNumberText(text, value))
            ShowErrorBox(text.trimmed().isEmpty() ? QStringLiteral("Add meg az árfolyamot!")
                                                  : QStringLiteral("Az árfolyam nem szám: \"%1\"").arg(text.trimmed()));
        else if (value <= 0)
            ShowErrorBox(QStringLiteral("Az árfolyam 0-nál nagyobb szám legyen."));
        else {
            rate = value;
            return true;
        }
    }
}

// Two groups of document types are tied to two user rights. The types G, L, O and T are valid for
// IsDocumentTypeCode but stand in neither group, so the answer for them is false.
bool MayChangePrice(const QString &kind)
{
    if (kind.size() != 1)
        return false;
    if (QStringLiteral("AEFJSXZ").contains(kind.at(0)))
        return Beall.UserRights.CanChangeSalePrice;
    if (QStringLiteral("BRVY").contains(kind.at(0)))
        return Beall.UserRights.CanChangePurchasePrice;
    return false;
}

bool IsPurchaseTicket(int movement)
{
    if (!Beall.ProgramSettings.vanvetelijegy)
        return false;
    return SelectStr(QStringLiteral("SELECT CONCAT(m.prntip,u.maganszemely) FROM mozgas m JOIN ugyfel u ON "
                                    "(m.ugyfel = u.ugyfel) WHERE m.mozgas = %1;")
                         .arg(movement)) == QLatin1String("BI");
}

bool IsPrivatePerson(int customer)
{
    return SelectStr(QStringLiteral("SELECT maganszemely FROM ugyfel WHERE ugyfel = %1;").arg(customer)) ==
           QLatin1String("I");
}

bool CustomerPricesNet(int customer)
{
    const QString v = SelectStr(QStringLiteral("SELECT nettoalap FROM ugyfel WHERE ugyfel = %1;").arg(customer));
    // No flag on the customer means that the program's own setting applies.
    if (v.isEmpty())
        return Beall.ProgramSettings.nettoalap;
    return v == QLatin1String("I");
}

void SetCustomerPricesNet(int customer, bool net)
{
    ExecSql(QStringLiteral("UPDATE ugyfel SET nettoalap = %1 WHERE ugyfel = %2;")
                .arg(VarToSqlStr(BoolToIN(net)))
                .arg(customer));
}

bool CustomerWantsDocStore(int customer)
{
    if (SaleDocHooks.CustomerWantsDocStore)
        return SaleDocHooks.CustomerWantsDocStore(customer);
    if (!Beall.ProgramSettings.vanmervo)
        return false;
    // N is passed as the fallback value, which counts as not wanted.
    return SelectStr(QStringLiteral("SELECT kellmervo FROM ugyfel WHERE ugyfel=%1;").arg(customer),
                     QStringLiteral("N")) == QLatin1String("I");
}

QString ChoosePrinter()
{
    if (SaleDocHooks.ChoosePrinter)
        return SaleDocHooks.ChoosePrinter();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    QString chosen;
    // A negative result means that no printer was chosen, and the caller gets an empty name.
    if (ChooseOptionList(0, printers, QStringLiteral("Nyomtató választás"), 1, chosen) < 0)
        return QString();
    return chosen;
}

QString ChooseDocumentType()
{
    return PickDocumentType();
}

void UpdateProgressBar(TDataSet &ds, QProgressBar *bar)
{
    if (!bar)
        return;
    bar->setVisible(true);
    // Records count from 1 and the bar from 0: with five records the maximum is 4, and the third
    // record shows as 2. qMax keeps an empty dataset from giving -1.
    bar->setMaximum(qMax(0, ds.RecordCount() - 1));
    bar->setValue(qMax(0, ds.RecNo() - 1));
}
