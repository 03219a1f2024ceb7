/*
 * Turns the article under the cursor into a new one-line document for buying, selling, quoting or
 * ordering, and makes supplier orders out of quotations. The four starts follow one path:
 * selectedArticle reads the row, the prompts and the partner give quantity, currency and rate,
 * ArticleDocStartPrice proposes a price that askPrice may let the user change, and
 * CreateMovementWithLine writes head and line together. The target tab is shown before that write,
 * because locateDocument then looks for the new document in the list. The main window is reached
 * through the MainDocHooks callbacks, which may be unset and are tested before use.
 */
#include "stockdocs/ArticleDocuments.h"
#include "common/Inp.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/InpSzamSzoveg.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/Meret.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/MozgasRules.h"
#include <QDate>

namespace {
constexpr int ArticleTab = 0;
// Purchases and sales go to this fixed tab; quotations and supplier orders take theirs from
// Beall.Modules.
constexpr int MovementTab = 3;

// The article under the cursor of the article list; false (and entry 68 shown) when the list is not
// the tab shown.
bool selectedArticle(TCikk &c, int &supplier)
{
    TDataSet *ds = MainDocHooks.TblCikkszam ? MainDocHooks.TblCikkszam() : nullptr;
    const int tab = MainDocHooks.CurrentTab ? MainDocHooks.CurrentTab() : -1;
    // An unset hook leaves ds null or tab at -1, and both end in the refusal, so the callers need
    // no check of their own. The record and the supplier are left untouched in that case.
    if (tab != ArticleTab || !ds || !ds->Active() || ds->IsEmpty()) {
        ShowErrorBox(MessageList.value(68));
        return false;
    }
    FillArticleRecord(*ds, c);
    c.db = ds->FieldByName(QStringLiteral("db"))->AsFloat();
    supplier = ds->FieldByName(QStringLiteral("ugyfel"))->AsInteger();
    return true;
}

// A blank currency falls back to the program's own, and to HUF when that is not set either. The
// partner's code is trimmed, so "EUR " comes back as "EUR".
QString currencyOr(const QString &currency)
{
    if (!currency.trimmed().isEmpty())
        return currency.trimmed();
    return Beall.ProgramSettings.vat.isEmpty() ? QStringLiteral("HUF") : Beall.ProgramSettings.vat;
}

double todayRate(const QString &currency) { return GetExchangeRate(currency, QDate::currentDate()); }

// Gathers what ArticleDocStartPrice needs besides the article and the quantity. The two flags are
// read from the program settings here, so the four starts cannot price under different settings.
// Buying and ordering pass category 1 and discount 0.
TLinePricing pricing(const QString &kind, int category, double discount, double rate)
{
    TLinePricing p;
    p.kind = kind;
    p.category = category;
    p.discount = discount;
    p.rate = rate;
    p.ar5nemmenny = Beall.ProgramSettings.ar5nemmenny;
    p.arfolyamnemszoroz = Beall.ProgramSettings.arfolyamnemszoroz;
    return p;
}

// The price prompt of a user who may change the kind's prices; false on cancel.
bool askPrice(const QString &kind, const TCikk &c, int partner, const QString &currency, double &price)
{
    // Without the right to change it the start price stands as calculated, and true lets the
    // document go on; false is kept for a cancel.
    if (!MayChangePrice(kind))
        return true;
    bool net = CustomerPricesNet(partner);
    // With the am setting on, the prompt gets a rate of 0, at which net and gross are the same
    // figure.
    const double vat = Beall.ProgramSettings.am ? 0 : c.afakulcs;
    if (!InputPriceNetGross(c.cikkszam_nev, QStringLiteral("Add meg az árat (") + currency + QStringLiteral(")"),
                            price, net, vat))
        return false;
    // The net or gross choice is stored for the partner only after OK, so a cancelled prompt
    // leaves the old choice in place.
    SetCustomerPricesNet(partner, net);
    return true;
}

// The article's supplier, else one picked; -1 on cancel.
int supplierOf(int articleSupplier)
{
    if (articleSupplier > 0)
        return articleSupplier;
    QString name;
    return PickCustomer(-1, false, name);
}

// Null when the hook is unset or the list is not open, so a caller tests the pointer once and may
// then use the rows.
TDataSet *documentList()
{
    TDataSet *ds = MainDocHooks.TblMozgas ? MainDocHooks.TblMozgas() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// The target tab shown, its list on the first row.
void showTarget(int tab)
{
    // The tab is switched first and the list asked for afterwards, so the list moved to its first
    // row is the one the hook gives for the tab now shown.
    if (MainDocHooks.ShowTab)
        MainDocHooks.ShowTab(tab);
    if (TDataSet *ds = documentList())
        ds->First();
}

void locateDocument(int id)
{
    // When the main window supplies its own way of locating, it takes over wholly, and the reload
    // below is not run.
    if (MainDocHooks.LocateDocument) {
        MainDocHooks.LocateDocument(id);
        return;
    }
    if (TDataSet *ds = documentList()) {
        // The rows already loaded do not hold a document just written, so the reload must come
        // before Locate. An id of 0 asks for the reload alone, as GenerateOrdersFromQuote does.
        if (auto *q = qobject_cast<TQuery *>(ds))
            q->Refresh();
        if (id > 0)
            ds->Locate(QStringLiteral("mozgas"), id);
    }
}

// SQL needs a decimal point whatever the locale: 1.5 written as 1,5 would reach a procedure as two
// arguments.
QString num(double v) { return FloatToStrSep(u'.', v); }
} // namespace

int CreateMovementWithLine(const QString &kind, const QString &article, const QString &size, int customer,
                           double quantity, double price, const QString &remark, const QString &currency,
                           double rate)
{
    // Checked before the transaction, so an unknown kind throws with nothing written.
    if (!IsDocumentTypeCode(kind))
        throw EAppError(QStringLiteral("Ismeretlen bizonylattípus: ") + kind.left(5));
    TUgyfel u;
    LoadCustomer(customer, u);
    int id = 0;
    // A line that fails takes the head with it, as both belong to one transaction. The key is set
    // inside the body and read after it.
    RunInTransaction([&] {
        id = SelectInt(QStringLiteral("CALL sp_mozgasfejkeszit(%1,%2,-1,'');").arg(VarToSqlStr(kind)).arg(customer));
        // At most three characters of the currency are sent. The rate must be the one the price
        // was converted with, or head and line would disagree.
        ExecSql(QStringLiteral("CALL sp_mozgasfeltetel(%1,%2,%3);")
                    .arg(id)
                    .arg(VarToSqlStr(currency.left(3)), num(rate)));
        // The remark decides first, and its procedure takes the size as well, even an empty one.
        // Without a remark a size leads to sp_sorhozza2 and a bare line to sp_sorhozza. The texts
        // go in through one arg call with several strings, which Qt replaces in a single pass, so
        // a remark holding "%6" is not mistaken for a place marker.
        if (!remark.isEmpty())
            ExecSql(QStringLiteral("CALL sp_sorhozzamegj(%1,%2,%3,%4,%5,%6);")
                        .arg(id)
                        .arg(VarToSqlStr(article), num(quantity), num(price), VarToSqlStr(remark), VarToSqlStr(size)));
        else if (!size.isEmpty())
            ExecSql(QStringLiteral("CALL sp_sorhozza2(%1,%2,%3,%4,%5);")
                        .arg(id)
                        .arg(VarToSqlStr(article), num(quantity), num(price), VarToSqlStr(size)));
        else
            ExecSql(QStringLiteral("CALL sp_sorhozza(%1,%2,%3,%4);")
                        .arg(id)
                        .arg(VarToSqlStr(article), num(quantity), num(price)));
    });
    locateDocument(id);
    return id;
}

void BuyFromArticle()
{
    TCikk c;
    int articleSupplier = 0;
    if (!selectedArticle(c, articleSupplier))
        return;
    double quantity = 1;
    QString size;
    // A purchase has no stock limit, so c.db is not passed to either prompt. For an article with
    // sizes the size is typed in the same box as the quantity, not picked from a list as in a
    // sale.
    if (!c.vanmeret) {
        if (!InputFloat(c.cikkszam_nev, MessageList.value(69), quantity))
            return;
    } else {
        if (!InputNumberAndText(QStringLiteral("Mennyiség"), QStringLiteral("Add meg a mennyiséget!"), quantity,
                                QStringLiteral("Add meg a méretet!"), size))
            return;
        // Trimmed before the test, so a size made of spaces is refused like an empty one, and this
        // happens before any supplier is asked for.
        size = size.trimmed();
        if (size.isEmpty()) {
            ShowErrorBox(QStringLiteral("Nem adtál meg méretet."));
            return;
        }
    }
    const int supplier = supplierOf(articleSupplier);
    if (supplier < 0)
        return;
    TUgyfel u;
    LoadCustomer(supplier, u);
    // The supplier must be known by now: his currency fixes the rate, and the rate goes into the
    // start price. The same rate is handed to the document head below.
    const QString currency = currencyOr(u.vat);
    const double rate = todayRate(currency);
    double price = ArticleDocStartPrice(pricing(QStringLiteral("B"), 1, 0, rate), c, quantity);
    if (!askPrice(QStringLiteral("B"), c, supplier, currency, price))
        return;
    showTarget(MovementTab);
    const int id = CreateMovementWithLine(QStringLiteral("B"), c.cikkszam, size, supplier, quantity, price,
                                          QString(), currency, rate);
    EditMovement(QStringLiteral("B"), id, -1, 0, QString());
}

void SellFromArticle(bool quick)
{
    TCikk c;
    int articleSupplier = 0;
    if (!selectedArticle(c, articleSupplier))
        return;
    int customer = -1, category = 1;
    double discount = 0;
    QString name, currency;
    if (quick) {
        customer = Beall.ProgramSettings.gyorsugyfel;
        LoadCustomerPricing(customer, category, discount, currency, name);
        // An empty name after the load is taken to mean that the stored key leads to no customer,
        // so it is refused together with a key of 0 or less.
        if (customer <= 0 || name.isEmpty()) {
            ShowErrorBox(QStringLiteral("Nincs gyorsügyfél beállítva. Válassza a rendszer menü/Beállítások pontját."));
            return;
        }
        // The quick sale runs in the program's own currency. What was loaded for the customer is
        // dropped here, while his category and discount are kept.
        currency = currencyOr(QString());
    } else {
        customer = PickCustomerPricing(-1, true, name, currency, category, discount);
        if (customer < 0)
            return;
        currency = currencyOr(currency);
    }
    const double rate = todayRate(currency);
    double quantity = 1;
    QString size;
    const QString prompt = MessageList.value(69);
    if (c.fiktiv == QLatin1String("I")) {
        if (!InputFloat(c.cikkszam_nev, prompt, quantity))
            return;
    } else if (!c.vanmeret) {
        if (!InputQuantity(c.cikkszam_nev, prompt, quantity, c.db))
            return;
    } else {
        TMeret m;
        size = PickArticleSize(c.cikkszam, m, true);
        if (!InputQuantity(c.cikkszam_nev, prompt, quantity, size.isEmpty() ? 0 : m.db))
            return;
    }
    double price = ArticleDocStartPrice(pricing(QStringLiteral("S"), category, discount, rate), c, quantity);
    if (!askPrice(QStringLiteral("S"), c, customer, currency, price))
        return;
    // The setting chooses which of the article's two texts starts the remark. With vanszlamegj on
    // the user may edit it, up to 255 characters, and a cancel still writes nothing; with it off
    // the text goes on the line unasked.
    QString remark = Beall.ProgramSettings.hipmeg ? c.hiperlink : c.sormegj;
    if (Beall.ProgramSettings.vanszlamegj &&
        !InputString(QStringLiteral("Megjegyzés"), QStringLiteral("Add meg a megjegyzést"), remark, 0, 255, true))
        return;
    showTarget(MovementTab);
    const int id = CreateMovementWithLine(QStringLiteral("S"), c.cikkszam, size, customer, quantity, price, remark,
                                          currency, rate);
    // BookCurrentMovement is given no key and works on the current document, so it depends on
    // CreateMovementWithLine having just placed the list on the new one. Nothing that moves the
    // list may come in between. Afterwards the article tab returns, ready for the next sale.
    if (quick) {
        if (MainDocHooks.BookCurrentMovement)
            MainDocHooks.BookCurrentMovement();
        if (MainDocHooks.ShowTab)
            MainDocHooks.ShowTab(ArticleTab);
        return;
    }
    EditMovement(QStringLiteral("S"), id, -1, 0, QString());
}

void QuoteFromArticle()
{
    TCikk c;
    int articleSupplier = 0;
    if (!selectedArticle(c, articleSupplier))
        return;
    int category = 1;
    double discount = 0;
    QString name, currency;
    const int customer = PickCustomerPricing(-1, true, name, currency, category, discount);
    if (customer < 0)
        return;
    currency = currencyOr(currency);
    double quantity = 1;
    // No size is asked here, not even for an article that has sizes, so the line is written
    // without one.
    if (!InputFloat(c.cikkszam_nev, MessageList.value(69), quantity))
        return;
    const double rate = todayRate(currency);
    double price = ArticleDocStartPrice(pricing(QStringLiteral("A"), category, discount, rate), c, quantity);
    if (!askPrice(QStringLiteral("A"), c, customer, currency, price))
        return;
    showTarget(Beall.Modules.QuoteTabIndex);
    const int id = CreateMovementWithLine(QStringLiteral("A"), c.cikkszam, QString(), customer, quantity, price,
                                          QString(), currency, rate);
    EditMovement(QStringLiteral("A"), id, -1, 0, QString());
}

void OrderFromArticle()
{
    TCikk c;
    int articleSupplier = 0;
    if (!selectedArticle(c, articleSupplier))
        return;
    double quantity = 1;
    if (!InputFloat(c.cikkszam_nev, MessageList.value(69), quantity))
        return;
    // The quantity is asked before the supplier, whose picker opens only when the article names
    // none. As with the quotation, no size is asked.
    const int supplier = supplierOf(articleSupplier);
    if (supplier < 0)
        return;
    TUgyfel u;
    LoadCustomer(supplier, u);
    const QString currency = currencyOr(u.vat);
    const double rate = todayRate(currency);
    double price = ArticleDocStartPrice(pricing(QStringLiteral("R"), 1, 0, rate), c, quantity);
    if (!askPrice(QStringLiteral("R"), c, supplier, currency, price))
        return;
    showTarget(Beall.Modules.OrderTabIndex);
    const int id = CreateMovementWithLine(QStringLiteral("R"), c.cikkszam, QString(), supplier, quantity, price,
                                          QString(), currency, rate);
    EditMovement(QStringLiteral("R"), id, -1, 0, QString());
}

void GenerateOrdersFromQuote(int MovementId)
{
    const QString already = QStringLiteral("Ebből az ajánlatból már készült megrendelés");
    // A quick refusal from the row already on screen, possible only when the cursor stands on this
    // very quotation. It spares the tab switch and the transaction; the binding test is the one
    // inside the transaction.
    if (MovementId > 0) {
        TDataSet *ds = documentList();
        if (ds && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("mozgas"))->AsInteger() == MovementId &&
            ds->FieldByName(QStringLiteral("vanrendelve"))->AsString() == QLatin1String("I")) {
            ShowErrorBox(already);
            return;
        }
    }
    if (MainDocHooks.ShowTab)
        MainDocHooks.ShowTab(Beall.Modules.OrderTabIndex);
    QString list;
    bool ordered = false;
    RunInTransaction([&] {
        // Cleared at the start of the body, so the numbers would not pile up if the body were run
        // more than once.
        list.clear();
        // The quotation's row is written first: a second user making orders of it waits here and then
        // finds it ordered.
        ordered = SelectInt(QStringLiteral("CALL sp_arajanlrendelzar(%1);").arg(MovementId)) == 1;
        if (ordered)
            return;
        TStoredProc spA2R;
        spA2R.setObjectName(QStringLiteral("spA2R"));
        spA2R.StoredProcName = QStringLiteral("sp_arajanl2rendeles");
        spA2R.AddParam(QStringLiteral("pmozgas"), TParamDirection::In, MovementId);
        spA2R.Open();
        struct TRow {
            int supplier;
            QString article;
            double quantity, price;
        };
        // The rows are copied and the result closed before the first order is written, so the
        // writing calls run with no result still open.
        QList<TRow> rows;
        for (spA2R.First(); !spA2R.Eof(); spA2R.Next()) {
            const int supplier = spA2R.FieldByName(QStringLiteral("ugyfel"))->AsInteger();
            // What is ordered is the shortfall: 10 needed with 4 there gives 6. A row with no
            // shortfall, or without a supplier, is left out.
            const double need = spA2R.FieldByName(QStringLiteral("kelldb"))->AsFloat() -
                                spA2R.FieldByName(QStringLiteral("vandb"))->AsFloat();
            if (supplier <= 0 || need <= 0)
                continue;
            rows.append({supplier, spA2R.FieldByName(QStringLiteral("cikkszam"))->AsString(), need,
                         spA2R.FieldByName(QStringLiteral("nyilv_ar"))->AsFloat()});
        }
        spA2R.Close();
        int previous = 0, order = 0;
        for (const TRow &r : rows) {
            // A new head starts whenever the supplier changes, so one order per supplier needs the
            // procedure to return a supplier's rows together: 7, 7, 9 gives two orders, while 7,
            // 9, 7 would give three. Kept suppliers are above 0, so the first row always opens a
            // head.
            if (r.supplier != previous) {
                int number = 0;
                order = CreateMovementHead(QStringLiteral("R"), r.supplier, QString(), MovementId, number);
                // The number is padded to four digits and never cut: 37 is listed as "R0037; " and
                // 12345 as "R12345; ".
                list += QStringLiteral("R") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) +
                        QStringLiteral("; ");
                previous = r.supplier;
            }
            AddMovementLineWithRemark(order, r.article, QString(), QString(), r.quantity, r.price);
        }
        ExecSql(QStringLiteral("CALL sp_arajanlrendelve(%1,%2);").arg(MovementId).arg(VarToSqlStr(list)));
    });
    // Shown after the transaction has ended, so the quotation's row is not held while the box
    // waits for the user.
    if (ordered) {
        ShowErrorBox(already);
        return;
    }
    locateDocument(0);
    ShowInfoBox(list + QStringLiteral(" rendelések generálása kész."));
}
