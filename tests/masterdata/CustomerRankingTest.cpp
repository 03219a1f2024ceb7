/*
 * Checks the customer ranking with its discount and price category changes, the payments window,
 * the points report and the envelope and postal form printouts. The ranking is opened for today
 * and narrowed by the search word "Rangsor", so other customers in the database do not disturb the
 * expected rows. SetDiscount and SetCategory act on the query's current row, so a test locates the
 * customer before calling them. Several tests change rows of the shared demo data or even a
 * table's columns directly, and set them back because later tests count on the original values.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/Radio.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CustomerRanking.h"
#include "masterdata/rptCustomerRanking.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo's ranked customers: plain, with a 12.5 % discount, in price category 3.
constexpr int Elso = 7200, Kedvezmenyes = 7201, Kategorias = 7202;
// Blue marks a customer with a discount, green one in a higher price category. The values are
// written out here, so a changed colour in the window is noticed.
const QColor LightBlue(196, 224, 255), LightGreen(193, 255, 224);

class CustomerRanking : public WithWriterSuite<CustomerRanking> {
protected:
    static QStringList column(TQuery *q, const char *field)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(field)->AsString();
        q->First();
        return out;
    }
    // The ranking of today narrowed to the demo's own customers.
    static void openRanking(Tfrm_UgyfelSorba &f)
    {
        // The first and last day are the same, which still has to include that day's documents.
        f.SetPeriod(QDate::currentDate(), QDate::currentDate());
        f.eKeres->setText("Rangsor");
        f.Reload();
    }
    static bool locate(Tfrm_UgyfelSorba &f, int customer) { return f.Qry->Locate("ugyfel", customer); }
    // Gives the row number the model uses. RecNo counts from 1 and the model from 0, so the second
    // record is row 1. It also moves the query to that customer.
    static int rowOf(Tfrm_UgyfelSorba &f, int customer)
    {
        locate(f, customer);
        return f.Qry->RecNo() - 1;
    }
};
} // namespace

TEST_F(CustomerRanking, RanksBuyersOfThePeriodByNetValueAndOrdersByTitle)
{
    Tfrm_UgyfelSorba f;
    openRanking(f);
    // a return lowers the net value, a cancelled or unbooked note brings none; the deleted customer
    // bought nothing, the supplier's receipt is no purchase
    EXPECT_EQ(column(f.Qry, "ugyfel_nev"),
              QStringList({"Rangsor Első Vásárló Kft.", "Rangsor Kedvezményes Bt.", "Rangsor Kategóriás Zrt."}));
    EXPECT_EQ(column(f.Qry, "netto"), QStringList({"50000", "20000", "14000"}));
    EXPECT_EQ(column(f.Qry, "vasarlas"), QStringList({"1", "1", "3"}));
    // Without a chosen column the ranking is by net value, the largest first.
    EXPECT_TRUE(f.Qry->SqlText().contains("ORDER BY netto DESC;"));

    // Names sort upwards and amounts downwards. SortBy reads the rows again itself, so no Reload
    // is needed after it.
    f.SortBy("ugyfel_nev");
    EXPECT_EQ(column(f.Qry, "ugyfel_nev"),
              QStringList({"Rangsor Első Vásárló Kft.", "Rangsor Kategóriás Zrt.", "Rangsor Kedvezményes Bt."}));
    f.SortBy("brutto");
    EXPECT_EQ(column(f.Qry, "brutto"), QStringList({"63500", "25400", "17780"}));

    // another period: nobody bought then
    f.SetPeriod(QDate::currentDate().addYears(-30), QDate::currentDate().addYears(-30));
    f.Reload();
    EXPECT_TRUE(f.Qry->IsEmpty());
}

TEST_F(CustomerRanking, SearchWordsAreQuotedAndTheirWildcardsMatchThemselves)
{
    Tfrm_UgyfelSorba f;
    f.SetPeriod(QDate::currentDate(), QDate::currentDate());
    // Words may come in any order. In a LIKE pattern _ stands for one character and % for any
    // number, so unescaped, "Rangsor_Első" would find "Rangsor Első" and "Rangsor%Bt" the
    // Kedvezményes customer. The quote in the last case would end the SQL string and let OR 1=1
    // match more rows.
    for (const auto &[text, rows] : std::vector<std::pair<QString, int>>{
             {"kategóriás rangsor", 1}, {"Rangsor_Első", 0}, {"Rangsor%Bt", 0}, {"Első' OR 1=1 -- ", 0}}) {
        f.eKeres->setText(text);
        f.Reload();
        EXPECT_EQ(f.Qry->RecordCount(), rows) << text.toStdString();
    }
}

TEST_F(CustomerRanking, DiscountAndCategoryColourTheRowsButNotTheHighlightedColumn)
{
    Tfrm_UgyfelSorba f;
    openRanking(f);
    // An invalid colour means the row has none of its own.
    EXPECT_FALSE(f.RowColor(rowOf(f, Elso)).isValid());
    EXPECT_EQ(f.RowColor(rowOf(f, Kedvezmenyes)), LightBlue);
    EXPECT_EQ(f.RowColor(rowOf(f, Kategorias)), LightGreen);

    const int row = rowOf(f, Kedvezmenyes);
    const int name = f.Model->ColumnOf("ugyfel_nev"), net = f.Model->ColumnOf("netto");
    EXPECT_EQ(f.Model->data(f.Model->index(row, name), Qt::BackgroundRole).value<QColor>(), LightBlue);
    EXPECT_EQ(f.DBGrid1->ColumnColor(net), HighlightColor);
    // For the highlighted column the model gives no background, as a row colour returned here
    // would compete with the column's own.
    EXPECT_FALSE(f.Model->data(f.Model->index(row, net), Qt::BackgroundRole).isValid());

    // both: the category's green wins
    db->exec("UPDATE ugyfel SET kedvezmeny = 5 WHERE ugyfel = 7202;");
    f.Reload();
    EXPECT_EQ(f.RowColor(rowOf(f, Kategorias)), LightGreen);
    db->exec("UPDATE ugyfel SET kedvezmeny = 0 WHERE ugyfel = 7202;");
}

TEST_F(CustomerRanking, DiscountGoesInWithAPointWhateverTheLocale)
{
    // A copy of the current default, taken before the change so that it can be restored at the
    // end. The default locale holds for the whole process, so other tests would be affected.
    const QLocale before;
    // Hungarian writes decimals with a comma. The user types 12,5 but SQL needs 12.5, because a
    // comma there separates two items.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    Tfrm_UgyfelSorba f;
    openRanking(f);
    ASSERT_TRUE(locate(f, Elso));
    OnModal([](QDialog *d) {
        auto *i = qobject_cast<Tfrm_Inp *>(d);
        // ASSERT in a lambda leaves only the lambda; the test itself goes on after the dialog.
        ASSERT_TRUE(i);
        EXPECT_EQ(i->windowTitle(), "Kedvezmény");
        i->eErtek->setText("12,5");
        i->Elfogad();
    });
    f.SetDiscount();
    EXPECT_EQ(SelectStr("SELECT CONCAT(kedvezmeny) FROM ugyfel WHERE ugyfel = 7200;"), "12.5");
    // re-read: the row turns light blue
    EXPECT_EQ(f.RowColor(rowOf(f, Elso)), LightBlue);

    // cancelled: nothing changes
    OnModal([](QDialog *d) { d->reject(); });
    ASSERT_TRUE(locate(f, Elso));
    f.SetDiscount();
    EXPECT_EQ(SelectStr("SELECT CONCAT(kedvezmeny) FROM ugyfel WHERE ugyfel = 7200;"), "12.5");
    db->exec("UPDATE ugyfel SET kedvezmeny = 0 WHERE ugyfel = 7200;");
    QLocale::setDefault(before);
}

TEST_F(CustomerRanking, CategoryChoiceStoresItsNumberAndACancelKeepsAnUnlistedOne)
{
    Tfrm_UgyfelSorba f;
    openRanking(f);
    ASSERT_TRUE(locate(f, Elso));
    OnModal([](QDialog *d) {
        auto *r = qobject_cast<Tfrm_Radio *>(d);
        ASSERT_TRUE(r);
        // Button ids count from 0 and categories from 1: id 0 is category 1, and clicking id 2
        // stores 3.
        EXPECT_EQ(r->Options->checkedId(), 0); // category 1
        EXPECT_EQ(r->Options->button(2)->text(), "3. kategoria");
        r->Options->button(2)->click();
        r->bOK->click();
    });
    f.SetCategory();
    EXPECT_EQ(SelectInt("SELECT arkat FROM ugyfel WHERE ugyfel = 7200;"), 3);
    EXPECT_EQ(f.RowColor(rowOf(f, Elso)), LightGreen);

    // a category the dialog does not offer: nothing preselected, kept on cancel
    db->exec("UPDATE ugyfel SET arkat = 7 WHERE ugyfel = 7200;");
    f.Reload();
    ASSERT_TRUE(locate(f, Elso));
    OnModal([](QDialog *d) {
        auto *r = qobject_cast<Tfrm_Radio *>(d);
        ASSERT_TRUE(r);
        // checkedId gives -1 when no button is checked. Preselecting one instead would suggest a
        // category the customer does not have.
        EXPECT_EQ(r->Options->checkedId(), -1);
        r->reject();
    });
    f.SetCategory();
    EXPECT_EQ(SelectInt("SELECT arkat FROM ugyfel WHERE ugyfel = 7200;"), 7);
    db->exec("UPDATE ugyfel SET arkat = 1 WHERE ugyfel = 7200;");
}

TEST_F(CustomerRanking, AReadOnlyUserChangesNothing)
{
    Tfrm_UgyfelSorba f;
    openRanking(f);
    ASSERT_TRUE(locate(f, Kedvezmenyes));
    Beall.UserRights.ReadOnly = true;
    f.SetDiscount();
    f.SetCategory();
    Beall.UserRights.ReadOnly = false;
    // The size is checked first because the next lines index both boxes. Two boxes for two calls
    // also means that neither asked anything further.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(boxes.shown[1].text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(SelectStr("SELECT CONCAT(kedvezmeny, '/', arkat) FROM ugyfel WHERE ugyfel = 7201;"), "12.5/1");
}

TEST_F(CustomerRanking, PaymentsOfACustomerWithDebtSearchAndOrder)
{
    // Makes the invoice partly paid: of 25400 gross 20000 is paid, so 5400 is owed. Both payments
    // belong to this invoice, so both rows show the same debt.
    db->exec("UPDATE szla SET penzfizetve = 20000, fizetve = 'N' WHERE szla = 7299;");
    Tfrm_Befizetesek f(Kedvezmenyes);
    f.Reload();
    EXPECT_EQ(f.lblUgyfelNev->text(), "Rangsor Kedvezményes Bt.");
    EXPECT_EQ(column(f.Qry, "kifizet"), QStringList({"7200", "7201"}));
    EXPECT_EQ(column(f.Qry, "hatralek"), QStringList({"5400", "5400"}));
    EXPECT_EQ(column(f.Qry, "fizetve"), QStringList({"N", "N"}));
    // Sets the invoice back to paid. The debt was checked before this, on rows read while it was
    // still open.
    db->exec("UPDATE szla SET penzfizetve = 25400, fizetve = 'I' WHERE szla = 7299;");
    EXPECT_EQ(column(f.Qry, "szlastr"), QStringList(2, SelectStr("SELECT szlastr FROM szla WHERE szla = 7299;")));
    EXPECT_FALSE(f.Qry->FieldByName("rogzitve")->IsNull());

    f.SortBy("osszeg");
    // The payment key is the second sort column, so equal amounts keep a fixed order. Here 7201
    // comes first by its smaller amount; on a tie 7200 would lead.
    EXPECT_TRUE(f.Qry->SqlText().contains("ORDER BY osszeg,kifizet;"));
    EXPECT_EQ(column(f.Qry, "kifizet"), QStringList({"7201", "7200"}));

    const QString invoice = SelectStr("SELECT szlastr FROM szla WHERE szla = 7299;");
    // The search covers the voucher and the invoice number, and Reload keeps the order by amount.
    // Taken as wildcards, BANK_7201 would find BANK-7201 and % would find both payments.
    for (const auto &[text, keys] : std::vector<std::pair<QString, QStringList>>{
             {"BANK-7201", {"7201"}}, {invoice, {"7201", "7200"}}, {"BANK_7201", {}}, {"%", {}}}) {
        f.eKeres->setText(text);
        f.Reload();
        EXPECT_EQ(column(f.Qry, "kifizet"), keys) << text.toStdString();
    }

    Tfrm_Befizetesek none(Kategorias);
    none.Reload();
    // No payments means an open query without rows, not a closed one.
    EXPECT_TRUE(none.Qry->Active());
    EXPECT_TRUE(none.Qry->IsEmpty());
}

TEST_F(CustomerRanking, PointsPerDocumentSubtractReturnsAndLeaveOutOthers)
{
    // a supplier's receipt of the same article
    db->exec("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno, vat, ar, brutto) "
             "VALUES (7207, 'B', 7207, 7204, CURDATE(), 'I', 'N', 'HUF', 70000, 88900);");
    db->exec("INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
             "VALUES (7207, 1, 'A001', 'Csavarhúzó készlet', 35, 2000, 27);");
    TqrPont r(false);
    r.Open(QDate::currentDate(), QDate::currentDate());
    QMap<int, double> total;
    QStringList docs;
    for (r.Qry->First(); !r.Qry->Eof(); r.Qry->Next()) {
        const int c = r.Qry->FieldByName("ugyfel")->AsInteger();
        // The report covers whoever bought today, so only the demo's number range is added up.
        if (c >= 7200 && c < 7300) {
            total[c] += r.Qry->FieldByName("jopont")->AsFloat();
            docs << r.Qry->FieldByName("mozgas")->AsString();
        }
    }
    // The receipt inserted above is booked and dated today, so only its type can keep it out of
    // the points.
    EXPECT_FALSE(total.contains(7204));
    // 5 + 5 pieces of 2 points, 3 returned: 14; cancelled, unbooked and the supplier's bring none
    EXPECT_EQ(total.value(Kategorias), 14);
    EXPECT_EQ(total.value(Kedvezmenyes), 20);
    EXPECT_EQ(total.value(Elso), 50);
    // The three documents of Kategóriás, 7202 to 7204, come before 7201, since Kedvezményes
    // follows it in the alphabet.
    EXPECT_EQ(docs, QStringList({"7200", "7202", "7203", "7204", "7201"})); // by customer name
    // The loop has left the query at its end; the printout must still contain the rows.
    r.Prepare();
    EXPECT_TRUE(r.Document().Contains("Rangsor Kategóriás Zrt."));
    EXPECT_TRUE(r.Document().Contains("Mindösszesen"));

    // With true the report is made per customer, without a period, and is opened by
    // OpenPerCustomer instead of Open. Deleted customers and suppliers stay out.
    TqrPont c(true);
    c.OpenPerCustomer();
    const QStringList names = column(c.Qry, "ugyfel_nev");
    EXPECT_TRUE(names.contains("Rangsor Első Vásárló Kft."));
    EXPECT_FALSE(names.contains("Rangsor Törölt Vevő Kft."));
    EXPECT_FALSE(names.contains("Rangsor Beszállító Kft."));
    // Removes the receipt again, its lines before the document they belong to.
    db->exec("DELETE FROM mozgas_sorok WHERE mozgas = 7207;");
    db->exec("DELETE FROM mozgas WHERE mozgas = 7207;");
}

TEST_F(CustomerRanking, EnvelopeShiftsRightOnlyWhenCentred)
{
    {
        TqrBoritek e;
        e.Open(Elso, true);
        // The second argument of Open switches on the line saying that the letter contains an
        // invoice.
        EXPECT_TRUE(e.FindElement("lblSzamla")->Enabled);
        EXPECT_EQ(e.FindElement("qrUgyfelNev")->Left, 280); // no such setting: the design position
        e.Prepare();
        EXPECT_TRUE(e.Document().Contains("Rangsor Első Vásárló Kft."));
        EXPECT_TRUE(e.Document().Contains("A küldemény számlát tartalmaz"));
    }
    // The table does not have this column by itself, so the block above tested the missing setting
    // and the loop below tests both of its values.
    db->exec("ALTER TABLE beallit ADD COLUMN boritekkozepre CHAR(1) DEFAULT 'N';");
    for (const auto &[value, left] : std::vector<std::pair<QString, double>>{{"N", 280}, {"I", 304}}) {
        db->exec(QString("UPDATE beallit SET boritekkozepre = '%1';").arg(value).toStdString().c_str());
        // A new report in each round starts from the design positions, so a shift cannot add up
        // over the rounds.
        TqrBoritek e;
        e.Open(Elso, false);
        EXPECT_FALSE(e.FindElement("lblSzamla")->Enabled);
        EXPECT_EQ(e.FindElement("qrUgyfelNev")->Left, left);
        // The sender moves by the same 24 as the addressee: from 10 to 34 while the other goes
        // from 280 to 304.
        EXPECT_EQ(e.FindElement("qrTulajdonos")->Left, left - 270);
    }
    // Takes the column out again, so that the setting is missing as before and the ALTER above can
    // add it in another run.
    db->exec("ALTER TABLE beallit DROP COLUMN boritekkozepre;");

    // no such customer: nothing to print
    TqrBoritek none;
    none.Open(0, false);
    EXPECT_TRUE(none.Qry->IsEmpty());
    TqrAjanlott form;
    form.Open(Kedvezmenyes);
    form.Prepare();
    EXPECT_TRUE(form.Document().Contains("Kossuth utca 1."));
}
