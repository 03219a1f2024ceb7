/*
 * Builds the printed customer sheet for known customers and reads back the text items of the
 * finished document. Each test puts settings and rows in place first, then calls sheet(), which
 * opens and prepares the report, and finally compares items by element name through texts(). The
 * shared state is the global Beall and ReportWebAddress, reset before each test. The last test
 * goes through PrintCustomerDetails and the preview instead of sheet().
 */
#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/TBeall.h"
#include "masterdata/rptUgyfel_reszl.h"
#include "platform/report/ReportPreview.h"
#include <QDialog>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class CustomerSheet : public WithSuiteDatabase<CustomerSheet> {
protected:
    // Masks and module switches live in a global, so without this reset one test's settings would
    // reach the next.
    void SetUp() override
    {
        Beall = TBeall();
        ReportWebAddress.clear();
    }
    // The customer is opened before Prepare builds the pages. The caller owns the report and keeps
    // it while reading its document.
    static std::unique_ptr<TqrUgyfel_reszl> sheet(int customer)
    {
        auto r = std::make_unique<TqrUgyfel_reszl>();
        r->OpenCustomer(customer);
        r->Prepare();
        return r;
    }
    // An empty result means that no text item was printed for that element.
    static QStringList texts(const TReportDocument &doc, const QString &element)
    {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    }
};
} // namespace

TEST_F(CustomerSheet, MatchesItsGoldenText)
{
    // the demo's masks, literals stored with the digits
    Beall.ProgramSettings.adoszammaszk = "00000000-0-00;1;_";
    Beall.ProgramSettings.bankmaszk = "00000000-00000000-00000000;1;_";
    // The account number is stored with its dashes, three groups of eight digits, to fit the mask
    // above.
    db->exec("UPDATE ugyfel SET bankszamla = '12345678-12345678-12345678' WHERE ugyfel = 4;");
    auto r = sheet(4);
    EXPECT_TRUE(MatchesGolden("QrUgyfel_reszl", PageModelText(r->Document())));
}

TEST_F(CustomerSheet, OneGroupAndALinePerRemark)
{
    const struct {
        int customer;
        QStringList names, remarks, dates;
    } cases[] = {
        {4, {"Kis Kft."}, {"Telefonon rendelt, átutalással fizet.", "Csak délelőtt tudnak átvenni árut."},
         {"2024.03.05", "2024.05.20"}},
        {1, {"Kovács és Társa Bt."}, {}, {}}, // no remarks: the group alone
    };
    for (const auto &c : cases) {
        auto r = sheet(c.customer);
        const TReportDocument &doc = r->Document();
        EXPECT_EQ(texts(doc, "qrUgyfelNev"), c.names);
        EXPECT_EQ(texts(doc, "qrMegjegyzes"), c.remarks);
        EXPECT_EQ(texts(doc, "qrMegjDatum"), c.dates);
        // The caption repeats with each remark: two for customer 4, none for customer 1.
        EXPECT_EQ(texts(doc, "lblMegjegyzes").size(), c.remarks.size());
        for (const char *t : {"Ügyfél adatlap", "Minta Kereskedelmi Kft.", "+36 1 555 0000", "ügyfél", "Bankszámla",
                              "Telephely / központ", "QrUgyfel_reszl", "Tarnix", "oldal: 1", "Kapcsolattartó"})
            EXPECT_TRUE(doc.Contains(t)) << t;
    }
    auto r = sheet(4);
    EXPECT_EQ(texts(r->Document(), "qrRovid"), QStringList({"Első rendelés", "Szállítás"}));
    EXPECT_EQ(texts(r->Document(), "qrKapcsolat"), QStringList{"Kis Péter"});
}

TEST_F(CustomerSheet, DeletedCustomerPrintsAnEmptySheet)
{
    // The deleted customer also gets a remark, so the test can tell that its detail rows stay away
    // too.
    db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo, torolve) VALUES (90, 'Törölt Kft.', 'I', 'I');"
             "INSERT INTO ugyfel_megjegyzes (ugyfel, rovid, megjegyzes, datum) VALUES (90, 'x', 'y', '2024-01-01');");
    auto r = sheet(90);
    EXPECT_FALSE(r->Document().Contains("Törölt Kft."));
    EXPECT_TRUE(texts(r->Document(), "qrMegjegyzes").isEmpty());
    // The title still prints, so a deleted key gives one page without data rather than no page.
    EXPECT_TRUE(r->Document().Contains("Ügyfél adatlap"));
    EXPECT_EQ(r->Document().PageCount(), 1);
}

TEST_F(CustomerSheet, MasksAndModuleSwitches)
{
    // Both numbers are stored as bare digits here; the dashes come from the masks, so 12345678242
    // prints as 12345678-2-42.
    db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo, adoszam, bankszamla, arkat, kedvezmeny) "
             "VALUES (91, 'Maszk Bt.', 'I', '12345678242', '1111111122222222', 3, 5);");
    Beall.ProgramSettings.adoszammaszk = "00000000-0-00;0;_";
    Beall.ProgramSettings.bankmaszk = "00000000-00000000;0;_";
    const struct {
        bool categories, discounts;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto &c : cases) {
        Beall.Modules.PriceCategories = c.categories;
        Beall.Modules.CustomerDiscounts = c.discounts;
        // The sheet is built anew after the switches change. The row keeps 3 and 5 throughout, so
        // a missing value is due to the switch.
        auto r = sheet(91);
        const TReportDocument &doc = r->Document();
        EXPECT_EQ(texts(doc, "qrAdoszam"), QStringList{"12345678-2-42"});
        EXPECT_EQ(texts(doc, "qrBankszamla"), QStringList{"11111111-22222222"});
        EXPECT_EQ(doc.Contains("árkat."), c.categories);
        EXPECT_EQ(texts(doc, "qrArkat"), c.categories ? QStringList{"3"} : QStringList{});
        EXPECT_EQ(doc.Contains("Kedv.%"), c.discounts);
        EXPECT_EQ(texts(doc, "qrKedvezmeny"), c.discounts ? QStringList{"5"} : QStringList{});
    }
}

TEST_F(CustomerSheet, PreviewModeShowsTheSheet)
{
    const TReportDocument shown = PreviewedDocument([] { PrintCustomerDetails(4, 0); });
    EXPECT_TRUE(shown.Contains("Kis Kft."));
    EXPECT_TRUE(shown.Contains("Csak délelőtt tudnak átvenni árut."));
}
