/*
 * Runs the customer turnover and customer history windows and their printouts against the demo
 * database and compares what they show with fixed rows and totals. A test gives a window its
 * period and partner, calls OpenAll, then reads the pages' queries through rows(), which turns
 * them into text lists whose order counts too. Jump and payment work on the page in front and the
 * row its query stands on, so those tests choose the page first, and the row where it matters.
 * Dialog input is prepared with OnModal before the call that opens the dialog, and refusals are
 * read from the message boxes recorded in boxes.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Datumbe.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "masterdata/CustomerHistory.h"
#include "masterdata/CustomerTurnover.h"
#include "masterdata/rptCustomerHistory.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// GoogleTest looks for PrintTo in the namespace of the printed type. QString is a global type, so
// this stays outside the unnamed namespace; inside it, failure messages would not use it.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo's customer with last month's documents and invoices, and its supplier.
constexpr int Customer = 7000, Supplier = 7001;

// The class hands itself to WithWriterSuite as template argument, so this suite has its own
// instantiation of the base, separate from other suites'.
class CustomerHistory : public WithWriterSuite<CustomerHistory> {
protected:
    // Counted back from the day of the run, so the documents expected below must be dated relative
    // to that day as well. addMonths keeps to the end of shorter months: 31 March gives 28 or 29
    // February.
    static QDate from() { return QDate::currentDate().addMonths(-1); }
    static QDate to() { return QDate::currentDate(); }
    // The rows of a page as "field=value" texts joined by "|", a row per item.
    static QStringList rows(TQuery *q, const QStringList &fields)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList r;
            for (const QString &f : fields)
                r << q->FieldByName(f)->AsString();
            out << r.join('|');
        }
        // Puts the query back on its first row. Without this it would stay past the end, and later
        // steps that use the current row would have none.
        q->First();
        return out;
    }
};
} // namespace

TEST_F(CustomerHistory, TurnoverPagesOfACustomer)
{
    Tfrm_UgyfelForgalom f;
    // Period and partner only take effect on the pages with OpenAll, so both are set before it.
    f.SetPeriod(from(), to());
    f.SetPartner(Customer, true);
    f.OpenAll();
    // the return lowers its article; the cancelled and the unbooked delivery are left out
    EXPECT_EQ(rows(f.Osszesen.Qry, {"prntip", "cikkszam", "osszdb", "osszar"}),
              QStringList({"S|A001|5|17450", "V|A001|-1|-3490", "S|A003|1|1990", "Z|A004|6|10140"}));
    EXPECT_EQ(f.lblUgyfel->text(), "Forgalmas Kereskedő Kft.");
    EXPECT_EQ(f.lblIdoszak->text(),
              from().toString("yyyy.MM.dd") + " - " + to().toString("yyyy.MM.dd"));
    // The same turnover split by document: the 5 pieces of A001 on the summary are 2 + 3 here, and
    // 17450 is 6980 + 10470.
    EXPECT_EQ(rows(f.Reszletes.Qry, {"mozgazstr", "cikkszam", "osszdb", "netto"}),
              QStringList({"S007000|A001|2|6980", "S007000|A003|1|1990", "S007001|A001|3|10470",
                           "V007002|A001|-1|-3490", "Z007007|A004|6|10140"}));
    // the open quotation only
    EXPECT_EQ(rows(f.Ajanlat.Qry, {"prntip", "mozgaz", "cikkszam", "osszdb", "osszar"}),
              QStringList({"A|7005|A003|3|5970"}));
    // Document 7007 is also on the two pages above as type Z; this page repeats it for the
    // customer.
    EXPECT_EQ(rows(f.Bizomanyos.Qry, {"prntip", "mozgaz", "cikkszam", "osszdb"}), QStringList({"Z|7007|A004|6"}));
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Bizomanyos.Sheet)));

    // a shorter period reopens every page
    f.SetPeriod(to().addDays(-2), to());
    f.OpenAll();
    // Of the month's rows only the Z document falls within the last two days.
    EXPECT_EQ(rows(f.Osszesen.Qry, {"prntip", "cikkszam"}), QStringList({"Z|A004"}));
    EXPECT_TRUE(f.Ajanlat.Qry->IsEmpty());
    // With no turnover in the period the name label is empty too, although the partner is still
    // set.
    f.SetPeriod(to().addYears(-3), to().addYears(-2));
    f.OpenAll();
    EXPECT_EQ(f.lblUgyfel->text(), "");
}

TEST_F(CustomerHistory, TurnoverOfASupplier)
{
    Tfrm_UgyfelForgalom f;
    f.SetPeriod(from(), to());
    // The second argument tells whether the partner is a customer. With false the Bizomanyos page
    // is hidden and the rows are receipts (B) and orders (R).
    f.SetPartner(Supplier, false);
    f.OpenAll();
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Bizomanyos.Sheet)));
    EXPECT_EQ(rows(f.Osszesen.Qry, {"prntip", "cikkszam", "osszdb", "osszar"}),
              QStringList({"B|A002|5|72500", "B|A003|10|9900"}));
    // the open order only
    EXPECT_EQ(rows(f.Ajanlat.Qry, {"prntip", "mozgaz", "osszdb"}), QStringList({"R|7012|20"}));
}

TEST_F(CustomerHistory, TurnoverSummaryPrintout)
{
    TqrUgyfelForgalom r;
    r.Open(Customer, from(), to());
    r.Prepare();
    const TReportDocument &doc = r.Document();
    // 17450 - 3490 + 1990 + 10140; gross 22161.5 - 4432.3 + 2527.3 + 10647
    EXPECT_EQ(doc.Find("qrOsszarOssz")->Text, "26 090");
    // The gross sum is 30903.5 and is printed rounded up to a whole number, with a space between
    // the thousands.
    EXPECT_EQ(doc.Find("qrBruttoOssz")->Text, "30 904");
    for (const char *t : {"Ügyfél forgalma", "Forgalmas Kereskedő Kft.", "Típus", "Deviza", "Összesen"})
        EXPECT_TRUE(doc.Contains(t)) << t;
}

TEST_F(CustomerHistory, JumpTargetsByPage)
{
    // The tab numbers come from these settings, so unusual values show that the jump reads them: 4
    // must come back for the quotation page and, further down, 6 for the invoices.
    Beall.Modules.QuoteTabIndex = 4;
    Tfrm_UgyfelForgalom f;
    f.SetPeriod(from(), to());
    f.SetPartner(Customer, true);
    f.OpenAll();
    // The summary adds up several documents, so its rows have no single document to jump to; Tab
    // stays -1 to say so.
    f.PageControl1->setCurrentWidget(f.Osszesen.Sheet);
    f.Jump(); // nothing on the summary
    EXPECT_FALSE(f.JumpRequested);
    EXPECT_EQ(f.JumpTarget().Tab, -1);
    // The keys are those of the row each query stands on after opening, which for Reszletes is the
    // first line of document 7000.
    const struct {
        TPartnerPage *page;
        int tab, key;
    } cases[] = {{&f.Reszletes, 3, 7000}, {&f.Ajanlat, 4, 7005}, {&f.Bizomanyos, 3, 7007}};
    for (const auto &c : cases) {
        f.PageControl1->setCurrentWidget(c.page->Sheet);
        f.Jump();
        const TDocumentJump j = f.JumpTarget();
        EXPECT_EQ(j.Tab, c.tab);
        EXPECT_EQ(j.Key, c.key);
        EXPECT_FALSE(j.Invoice);
    }

    Beall.Modules.InvoiceTabIndex = 6;
    Tfrm_UgyfelTortenet h;
    h.SetPeriod(from(), to());
    h.SetPartner(Customer, true);
    h.OpenAll();
    h.PageControl1->setCurrentWidget(h.Szamlak.Sheet);
    // Moves to a chosen invoice, so that the key checked below belongs to the current row.
    h.Szamlak.Qry->Locate("szla", 7001);
    h.Jump();
    EXPECT_EQ(h.JumpTarget().Tab, 6);
    EXPECT_EQ(h.JumpTarget().Key, 7001);
    EXPECT_TRUE(h.JumpTarget().Invoice);
}

TEST_F(CustomerHistory, HistoryPagesAndSupplier)
{
    Tfrm_UgyfelTortenet h;
    h.SetPeriod(from(), to());
    h.SetPartner(Customer, true);
    h.OpenAll();
    // the cancelled delivery is left out
    EXPECT_EQ(rows(h.Mozgasok.Qry, {"mozgazstr", "ar1"}),
              QStringList({"S007000|8970", "S007001|10470", "V007002|-3490", "S007004|0", "A007005|0", "A007006|0",
                           "Z007007|10140", "X007008|0"}));
    // Paid (I) and unpaid (N) invoices are both listed; the payment test below relies on 7000
    // being paid and 7001 not.
    EXPECT_EQ(rows(h.Szamlak.Qry, {"szlastr", "fizetve"}),
              QStringList({"SUT000001|I", "SUT000002|N", "SUT000003|N", "TUT000001|N", "SUT000004|N"}));

    Tfrm_UgyfelTortenet s;
    s.SetPeriod(from(), to());
    s.SetPartner(Supplier, false);
    s.OpenAll();
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.Szamlak.Sheet)));
    // Holds only if the payment action is both hidden and disabled, as a hidden but enabled action
    // could still be triggered from code.
    EXPECT_FALSE(s.aKifizet->isVisible() || s.aKifizet->isEnabled());
    // For a supplier the invoice query is not even opened, so it has no current row to work on.
    EXPECT_FALSE(s.Szamlak.Qry->Active());
}

TEST_F(CustomerHistory, MovementsPrintoutTotalsTheListsAmounts)
{
    TqrUgyfelTortenet r(false);
    // The heading is printed as given and does not select rows; the period of the data is the one
    // passed to OpenMovements.
    r.SetHeading("2026.01.01 - 2026.01.31", "Forgalmas Kereskedő Kft.");
    r.OpenMovements(Customer, from(), to());
    r.Prepare();
    const TReportDocument &doc = r.Document();
    // the sums of the list's columns ar, brutto, ar1 and brutto1 above
    EXPECT_EQ(doc.Find("qrArOssz")->Text, "59 920");
    EXPECT_EQ(doc.Find("qrBruttoOssz")->Text, "70 150");
    // The ar1 and brutto1 totals equal the net and gross totals of the turnover summary printout,
    // so the two reports agree on the same period.
    EXPECT_EQ(doc.Find("qrAr1Ossz")->Text, "26 090");
    EXPECT_EQ(doc.Find("qrBrutto1Ossz")->Text, "30 904");
    for (const char *t : {"Ügyféltörténet", "2026.01.01 - 2026.01.31", "Nettó (bevétel)", "QrUgyfelTortenet1"})
        EXPECT_TRUE(doc.Contains(t)) << t;
}

TEST_F(CustomerHistory, PayingAnInvoiceBooksThePayment)
{
    Tfrm_UgyfelTortenet h;
    h.SetPeriod(from(), to());
    h.SetPartner(Customer, true);
    h.OpenAll();
    h.PageControl1->setCurrentWidget(h.Szamlak.Sheet);
    EXPECT_TRUE(h.aKifizet->isEnabled());

    // a paid invoice is refused before anything is asked
    h.Szamlak.Qry->Locate("szla", 7000);
    EXPECT_FALSE(h.PayInvoice());
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már ki lett fizetve");

    // a read-only user is refused
    h.Szamlak.Qry->Locate("szla", 7001);
    // The right is a global setting. It is taken back before the next PayInvoice, which would
    // otherwise stop at this refusal and not reach the voucher dialog.
    Beall.UserRights.ReadOnly = true;
    EXPECT_FALSE(h.PayInvoice());
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    Beall.UserRights.ReadOnly = false;

    // a voucher longer than its column is refused, not cut
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_InpStr *>(d);
        f->eSzoveg->setText(QString(26, 'x'));
        f->bOK->click();
    });
    EXPECT_FALSE(h.PayInvoice());
    EXPECT_TRUE(boxes.shown.last().text.contains("25"));
    // Read from the database, since the window's own row would not show a payment written by
    // mistake.
    EXPECT_EQ(SelectStr("SELECT fizetve FROM szla WHERE szla = 7001;"), "N");

    // Has a quote and a backslash, which would break or change the SQL text if not escaped, and
    // lower case letters, which are stored as capitals: pb-'1\x becomes PB-'1\X.
    const QString typed = "pb-'1\\x";
    OnModal([&typed](QDialog *d) {
        auto *f = static_cast<Tfrm_InpStr *>(d);
        f->eSzoveg->setText(typed);
        f->bOK->click();
    });
    // The voucher number is asked first and the date second. The casts are unchecked, so the
    // handlers must be set in the order in which the dialogs open.
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_Datumbe *>(d);
        f->dtpDatum->setDate(QDate(2026, 3, 4));
        f->bOK->click();
    });
    ASSERT_TRUE(h.PayInvoice());
    EXPECT_EQ(SelectStr("SELECT CONCAT(fizetve, '/', dat_fizetve, '/', penzfizetve, '/', fizbiz) FROM szla "
                        "WHERE szla = 7001;"),
              "I/2026-03-04/13297.00/PB-'1\\X");
    // A payment is written in two places, on the invoice and as a row of kifizet, and both must
    // carry the same date, amount and voucher.
    EXPECT_EQ(SelectStr("SELECT CONCAT(datum, '/', osszeg, '/', fizbiz) FROM kifizet WHERE szla = 7001;"),
              "2026-03-04/13297.00/PB-'1\\X");
    // the row read again shows it paid, and a second payment is refused
    EXPECT_EQ(h.Szamlak.Qry->FieldByName("szla")->AsInteger(), 7001);
    EXPECT_EQ(h.Szamlak.Qry->FieldByName("fizetve")->AsString(), "I");
    EXPECT_EQ(h.Szamlak.Qry->FieldByName("fizbiz")->AsString(), "PB-'1\\X");
    EXPECT_FALSE(h.PayInvoice());
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már ki lett fizetve");
    // The refused second payment must not have added another row.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM kifizet WHERE szla = 7001;"), 1);
}

TEST_F(CustomerHistory, InvoicesPrintoutTakesTheListAsShown)
{
    Tfrm_UgyfelTortenet h;
    h.SetPeriod(from(), to());
    h.SetPartner(Customer, true);
    h.OpenAll();
    // Leaves the list in the middle, to show that the printout takes the rows from the first one
    // on, whatever the current row is.
    h.Szamlak.Qry->Locate("szla", 7002);
    TqrUgyfelTortenet r(true);
    r.SetHeading(h.PeriodText(), h.PartnerName());
    // The report prints from the window's own query. The window is declared before the report, so
    // it is destroyed after it and the query outlives its user.
    r.UseRows(h.Szamlak.Qry);
    r.Prepare();
    const TReportDocument &doc = r.Document();
    // the five invoices above, the reversed one and its cancelling invoice among them
    EXPECT_EQ(doc.Find("qrNettoOssz")->Text, "44 430");
    EXPECT_EQ(doc.Find("qrBruttoOssz")->Text, "56 426");
    for (const char *t : {"QrUgyfelTortenet2", "Forgalmas Kereskedő Kft.", "SUT000004", "Sztornó számla", "Fiz.tip"})
        EXPECT_TRUE(doc.Contains(t)) << t;
    EXPECT_TRUE(doc.Contains(h.PeriodText()));
}
