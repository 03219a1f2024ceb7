/*
 * Checks the VAT summary in two layers. The functions for the filter condition, the amount columns
 * and the date ranges run without a database; the window and its printout run on the shared VAT
 * test invoices. In the window, Start() or the reread button fills a work table for the period,
 * reads its rows and derives the amount columns from the VAT codes found. Sorting, searching and
 * printing then work on the rows the window already holds.
 */
#include "SuiteDatabase.h"
#include "ReportText.h"
#include "VatTestData.h"
#include "common/KozosDB.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Transaction.h"
#include "reports/IdoszakTelj.h"
#include "reports/SzlaAfaOssz.h"
#include "reports/rptSzlaAfaOssz.h"
#include "common/ThemeDBGrid.h"
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// ---- rules without the database ----

TEST(VatSummaryRules, FiltersBeginningWithALessThanSignAddNothing)
{
    // Each condition starts from (szla > 0), and an active filter adds its own bracket with AND.
    // "<akármi" shows that the first character decides, not the full text of the entry. The quote
    // in O'Brien is doubled to stay inside the SQL literal.
    const struct {
        const char *currency, *payment, *condition;
    } cases[] = {
        {"<Nincs szűrés>", "<Nincs szűrés>", "(szla > 0)"},
        {"EUR", "<Nincs szűrés>", "(szla > 0) AND (vat = 'EUR')"},
        {"<akármi", "Átutalás", "(szla > 0) AND (fiztip_nev = 'Átutalás')"},
        {"HUF", "O'Brien", "(szla > 0) AND (vat = 'HUF') AND (fiztip_nev = 'O''Brien')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SummaryCondition(QString::fromUtf8(c.currency), QString::fromUtf8(c.payment)), QString::fromUtf8(c.condition));
}

TEST(VatSummaryRules, AColumnPairPerCodeWithTurnoverAndNetOnlyAtZeroPercent)
{
    // Code 3 has no turnover and code 26 lies above 25, so both drop out, while 0.01 is enough to
    // keep code 2. The rest come out as 1, 2, 7 although 7 is first in the input. At 0 % gross
    // equals net, so code 7 gets a single column.
    const std::vector<TVatCodeTurnover> codes{
        {7, "AAM", 0, 50}, {3, "5%", 5, 0}, {1, "27%", 27, 100}, {2, "18%", 18, 0.01}, {26, "Túl", 5, 10}};
    const auto cols = SummaryAmountColumns(codes);
    QStringList got;
    for (const auto &c : cols)
        got << c.Field + "=" + c.Title;
    EXPECT_EQ(got, (QStringList{"n1=Nettó: 27%", "b1=Bruttó: 27%", "n2=Nettó: 18%", "b2=Bruttó: 18%", "n7=Nettó: AAM"}));
    // no fixed slot limit: twenty codes at 27 % give forty columns
    std::vector<TVatCodeTurnover> many;
    for (int k = 1; k <= 20; ++k)
        many.push_back({k, QString::number(k), 27, 1});
    EXPECT_EQ(SummaryAmountColumns(many).size(), 40u);
}

TEST(VatSummaryRules, QuickButtonsAsATableOfDates)
{
    using P = TBasisPreset;
    // The current day is a parameter, so the results do not depend on the clock. Weeks run from
    // Monday to Sunday and may cross a year: 31 December 2024 is a Tuesday, which gives 30
    // December to 5 January. Last month in January must step back to December of the year before.
    const struct {
        P preset;
        QDate today, from, to;
    } cases[] = {
        {P::ThisWeek, {2024, 12, 31}, {2024, 12, 30}, {2025, 1, 5}}, // ISO week 1 of 2025
        {P::ThisWeek, {2021, 1, 3}, {2020, 12, 28}, {2021, 1, 3}},   // a Sunday of ISO week 53 of 2020
        {P::ThisWeek, {2026, 12, 18}, {2026, 12, 14}, {2026, 12, 20}},
        {P::ThisMonth, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
        {P::LastMonth, {2025, 1, 15}, {2024, 12, 1}, {2024, 12, 31}},
        {P::ThisYear, {2024, 12, 31}, {2024, 1, 1}, {2024, 12, 31}},
        {P::LastYear, {2025, 1, 1}, {2024, 1, 1}, {2024, 12, 31}},
    };
    for (const auto &c : cases) {
        QDate from, to;
        BasisPresetRange(c.preset, c.today, from, to);
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
}

TEST(VatSummaryRules, ThePeriodDialogReturnsTheBasisOnlyOnOk)
{
    MessageBoxScript boxes;
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_IdoszakTelj *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Időszak megadása");
        EXPECT_TRUE(f->rbKiadas->isChecked());
        // Must be set before the click, because the button works out its range from Today.
        f->Today = QDate(2024, 12, 31);
        f->bEzAHet->click();
        f->rbTeljesites->setChecked(true);
        f->bOK->click();
    });
    QDate from(2024, 1, 1), to(2024, 1, 2);
    bool byIssue = true;
    ASSERT_TRUE(AskPeriodWithBasis(from, to, byIssue));
    EXPECT_EQ(from, QDate(2024, 12, 30));
    EXPECT_EQ(to, QDate(2025, 1, 5));
    EXPECT_FALSE(byIssue);

    // Period and basis are both changed before cancelling, so the unchanged variables show that
    // the form's values are handed over on OK alone.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_IdoszakTelj *>(d);
        f->bIden->click();
        f->rbKiadas->setChecked(true);
        f->bMegsem->click();
    });
    EXPECT_FALSE(AskPeriodWithBasis(from, to, byIssue));
    EXPECT_EQ(from, QDate(2024, 12, 30));
    EXPECT_FALSE(byIssue);
}

// ---- the window on the database ----

namespace {
class VatSummary : public WithWriterSuite<VatSummary> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite<VatSummary>::SetUpTestSuite();
        db->exec(VatTestInvoices());
    }
    // Asks the grid's model, so this gives the columns as the user sees them, in screen order, and
    // not the fields of the query.
    static QStringList visibleTitles(Tfrm_SzlaAfaOssz &f)
    {
        QStringList t;
        auto *m = f.DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Reads the cells by row number, in the current sort order, instead of stepping the cursor
    // through the rows.
    static QList<int> keys(Tfrm_SzlaAfaOssz &f)
    {
        QList<int> k;
        for (int r = 0; r < f.Qry->RecordCount(); ++r)
            k << f.Qry->CellValue(r, f.Qry->FieldByName("szla")->Index()).toInt();
        return k;
    }
};
// These eight columns come before the amount columns and stay even when the period is empty.
const QStringList Fixed{"Gépi kód", "Számlaszám", "Kiadva", "Teljesítés", "Ügyfél", "Adószám", "Fizetési mód", "Devizanem"};
} // namespace

TEST_F(VatSummary, AColumnPairPerCodeOfThePeriodAndAWarningForKeysAbove25)
{
    Tfrm_SzlaAfaOssz f;
    f.Start(QDate(2019, 3, 1), QDate(2019, 3, 31));
    // All three were issued in March. The unfinished 19004 and the incoming 19005 are left out.
    EXPECT_EQ(keys(f), (QList<int>{19001, 19002, 19003}));
    const QStringList amounts{"Nettó: 27%", "Bruttó: 27%", "Nettó: 18%", "Bruttó: 18%", "Nettó: AAM"};
    EXPECT_EQ(visibleTitles(f), Fixed + amounts);
    ASSERT_TRUE(f.Qry->Locate("szla", 19001));
    // The two lines of 19001 land in different columns: 1000 net and 1270 gross under code 1, 500
    // under code 7.
    EXPECT_DOUBLE_EQ(f.Qry->FieldByName("n1")->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(f.Qry->FieldByName("b1")->AsFloat(), 1270);
    EXPECT_DOUBLE_EQ(f.Qry->FieldByName("n7")->AsFloat(), 500);
    EXPECT_EQ(f.lblIdoszak->text(), "2019.03.01 - 2019.03.31  ");
    // The 300 on code 26 in invoice 19003 has no column of its own, so the user must be told which
    // code is missing.
    EXPECT_TRUE(boxes.anyContains("Teszt huszonhat")) << boxes.texts().join('|').toStdString();
}

TEST_F(VatSummary, FulfilmentBasisFiltersAndAnEmptyPeriod)
{
    Tfrm_SzlaAfaOssz f;
    // The basis is chosen before Start(), which reads the rows by it. 19002 then belongs to April,
    // and the 18 % pair disappears with it, since no other invoice uses that code.
    f.rbTeljesites->setChecked(true);
    f.Start(QDate(2019, 3, 1), QDate(2019, 3, 31));
    EXPECT_EQ(keys(f), (QList<int>{19001, 19003}));
    const QStringList amounts{"Nettó: 27%", "Bruttó: 27%", "Nettó: AAM"};
    EXPECT_EQ(visibleTitles(f), Fixed + amounts);

    // the currency filter narrows the rows; the columns follow the whole work table
    f.rbKiadas->setChecked(true);
    f.cbDevizanem->setCurrentText("EUR");
    EXPECT_EQ(keys(f), (QList<int>{19001, 19003})); // nothing changes before "Újraolvas"
    f.bUjraolvas->click();
    EXPECT_EQ(keys(f), (QList<int>{19002}));
    // Eight fixed and five amount columns, though the one EUR row left has turnover at 18 % alone.
    EXPECT_EQ(visibleTitles(f).size(), 13);

    f.cbDevizanem->setCurrentIndex(0);
    f.dtpTol->setDate(QDate(2019, 1, 1));
    f.dtpIg->setDate(QDate(2019, 1, 31));
    f.bUjraolvas->click();
    EXPECT_TRUE(f.Qry->IsEmpty());
    EXPECT_EQ(visibleTitles(f), Fixed);
}

TEST_F(VatSummary, TheRowsAreReadUnderTheGuardAndNeverReadAgain)
{
    Tfrm_SzlaAfaOssz f;
    // While the summary's transaction is open, another workstation cannot refill the table.
    bool refused = false;
    // The hook runs just before the commit, while the locks of the summary are still held. It
    // needs a second connection, because a session does not wait for its own locks.
    SetBeforeCommitHook([&refused](TMySQLDatabase *) {
        TMySQLDatabase other;
        other.SetParams(db->params());
        other.Open();
        QSqlQuery q(other.Db());
        // Shortens the lock wait to one second, so the expected refusal does not hold up the test.
        q.exec("SET SESSION innodb_lock_wait_timeout = 1");
        // 1205 is MySQL's lock wait timeout. Checking the code keeps another error, such as a
        // failed call for a different reason, from passing as a refusal.
        refused = !q.exec("CALL sp_tmp_szlaafa('2019-01-01','2019-12-31','N')") &&
                  q.lastError().nativeErrorCode() == "1205";
        other.Close();
    });
    f.Start(QDate(2019, 3, 10), QDate(2019, 3, 31));
    // The hook refers to the local variable refused, so it must be removed before this test ends.
    SetBeforeCommitHook({});
    EXPECT_TRUE(refused);
    EXPECT_EQ(keys(f), (QList<int>{19002, 19003}));

    // Another period in the table afterwards: the window sorts, searches and prints its own rows.
    ExecSql("CALL sp_tmp_szlaafa('2019-03-01','2019-03-09','N');");
    f.SortByField("ugyfel_nev");
    EXPECT_EQ(keys(f), (QList<int>{19003, 19002}));
    EXPECT_TRUE(f.Search("béta"));
    EXPECT_EQ(f.Qry->FieldByName("szla")->AsInteger(), 19002);
    TqrSzlaAfaOssz r(f);
    r.OpenOwner();
    r.Prepare();
    EXPECT_EQ(r.Document().TextItems("qrSzlastr").size(), 2);
}

TEST_F(VatSummary, PrintoutGroupsByTheSortColumnAndShowsSevenAmountColumns)
{
    Tfrm_SzlaAfaOssz f;
    f.Start(QDate(2019, 3, 1), QDate(2019, 3, 31));
    // The printout groups by the column the form is sorted by, so a new report is built after each
    // sort. By currency it has no grand total; by customer it has one.
    f.SortByField("vat");
    {
        TqrSzlaAfaOssz r(f);
        r.OpenOwner();
        r.Prepare();
        const TReportDocument &d = r.Document();
        EXPECT_EQ(d.TextItems("qrCsoportNev").size(), 2); // EUR, HUF
        EXPECT_FALSE(d.Contains("Mindösszesen"));
        EXPECT_TRUE(d.Contains("Összesen"));
        EXPECT_TRUE(d.Contains("Áfa összesítés"));
        EXPECT_TRUE(d.Contains("Nettó: AAM"));
    }
    f.SortByField("ugyfel_nev");
    {
        TqrSzlaAfaOssz r(f);
        r.OpenOwner();
        r.Prepare();
        const TReportDocument &d = r.Document();
        EXPECT_TRUE(d.Contains("Mindösszesen"));
        EXPECT_TRUE(d.Contains("Alfa Bt."));
        // the customer stands in the group header, the payment mode in its place on the line
        EXPECT_TRUE(d.Contains("Átutalás"));
    }
    // Ten amount columns on screen, seven on paper.
    f.AmountColumns.clear();
    for (int k = 1; k <= 10; ++k)
        f.AmountColumns.push_back({QStringLiteral("n%1").arg(k), QStringLiteral("Oszlop %1").arg(k)});
    TqrSzlaAfaOssz r(f);
    EXPECT_NE(r.FindElement("lblOszlop7"), nullptr);
    EXPECT_EQ(r.FindElement("lblOszlop8"), nullptr);
}

TEST_F(VatSummary, TheBalanceHasNetGrossAndVatPerMonth)
{
    TqrAfaegyenleg r(QDate(2019, 3, 1), QDate(2019, 3, 31));
    r.OpenData();
    ASSERT_EQ(r.Qry->RecordCount(), 1);
    // March by fulfilment: outgoing 19001 and 19003 (net 3800, gross 4610), incoming 19005 (4000, 5080)
    EXPECT_DOUBLE_EQ(r.Qry->FieldByName("net_kiadott")->AsFloat(), 3800);
    EXPECT_DOUBLE_EQ(r.Qry->FieldByName("brut_kiadott")->AsFloat(), 4610);
    EXPECT_DOUBLE_EQ(r.Qry->FieldByName("net_besz")->AsFloat(), 4000);
    EXPECT_DOUBLE_EQ(r.Qry->FieldByName("brut_besz")->AsFloat(), 5080);
    // Outgoing VAT is 4610 - 3800 = 810 and incoming VAT 5080 - 4000 = 1080. The balance is the
    // first less the second, -270, so it turns negative when the incoming VAT is larger.
    EXPECT_DOUBLE_EQ(r.Qry->FieldByName("afaegyenleg")->AsFloat(), 810 - 1080);
    r.Prepare();
    EXPECT_TRUE(r.Document().Contains("2019.03 - 2019.03"));
    EXPECT_TRUE(r.Document().Contains("Áfa egyenleg"));
}
