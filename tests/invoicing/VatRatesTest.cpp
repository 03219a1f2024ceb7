/*
 * Checks changing a VAT rate across articles: first the parsing of the two typed rates alone, then
 * the whole form against a database. The form tests call OpenData(), fill in the current and new
 * rate, call SetRate() and read the outcome back from cikkszam by SQL. Their starting point is the
 * three VR articles that SetUp() writes. Refused input must leave the stored rates and prices as
 * they were.
 */
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "invoicing/Afakulcs.h"
#include "platform/dataset/Query.h"
#include "common/ThemeDBGrid.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(VatRateRules, RatesReadTheHungarianWayAndEmptyIsRefused)
{
    const struct {
        const char *current, *next;
        double c, n;
        bool ok;
    } cases[] = {
        {"18", "27", 18, 27, true},   {"27,0", "5", 27, 5, true}, {"5.5", "27", 5.5, 27, true},
        {"27", "27.0", 27, 27, false}, {"27", "27,0", 27, 27, false},
        {"27", "", 0, 0, false},      {"", "27", 0, 0, false},     {"18", "abc", 0, 0, false},
        {"18", "-5", 0, 0, false},
    };
    for (const auto &c : cases) {
        const TVatRateChange r = ReadVatRateChange(QString::fromUtf8(c.current), QString::fromUtf8(c.next));
        EXPECT_EQ(r.Error.isEmpty(), c.ok) << c.current << " -> " << c.next << ": " << r.Error.toStdString();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.Current, c.c);
            EXPECT_DOUBLE_EQ(r.New, c.n);
        }
    }
}

namespace {
class VatRates : public WithWriterSuite<VatRates> {
protected:
    void SetUp() override
    {
        WithWriterSuite<VatRates>::SetUp();
        Beall.UserRights.IsAdmin = true;
        // Deleting the VR rows first gives every form test the same three articles, even after an
        // earlier one changed them. VR1 and VR2 share the rate 12.5, VR2 is marked deleted, and
        // VR3 has 33.
        db->exec("DELETE FROM cikkszam WHERE cikkszam LIKE 'VR%';"
                 "INSERT INTO cikkszam (cikkszam, cikkszam_nev, afakulcs, kisker_ar, kisker_ar2, torolve) VALUES"
                 " ('VR1', 'Egy', 12.5, 12000, 6000, 'N'), ('VR2', 'Kettő', 12.5, 1000, 0, 'I'),"
                 " ('VR3', 'Három', 33, 500, 0, 'N');");
    }
    static double price(const char *code, const char *field = "kisker_ar")
    {
        return SelectFloat(QStringLiteral("SELECT %1 FROM cikkszam WHERE cikkszam='%2';").arg(field, code));
    }
    static double rate(const char *code) { return price(code, "afakulcs"); }
    static int used(double r)
    {
        // QString::number writes a decimal point whatever the locale, so 12.5 enters the SQL as
        // 12.5.
        return SelectInt("SELECT COUNT(*) FROM cikkszam WHERE afakulcs=" + QString::number(r) + ";");
    }
};
} // namespace

TEST_F(VatRates, GrossMethodKeepsTheGrossPricesAndMovesDeletedArticlesToo)
{
    Tfrm_Afakulcs f;
    f.OpenData();
    f.cbJelenlegi->setCurrentText("12,5");
    f.eUj->setText("25");
    f.rbBrutto->setChecked(true);
    ASSERT_TRUE(f.SetRate()) << boxes.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(rate("VR1"), 25);
    EXPECT_DOUBLE_EQ(rate("VR2"), 25);
    // 12000 * 1.125 / 1.25 and 6000 * 1.125 / 1.25
    EXPECT_DOUBLE_EQ(price("VR1"), 10800);
    EXPECT_DOUBLE_EQ(price("VR1", "kisker_ar2"), 5400);
    EXPECT_DOUBLE_EQ(price("VR2"), 900);
    EXPECT_EQ(used(12.5), 0);
    EXPECT_EQ(f.cbJelenlegi->findText("12.5"), -1);
    EXPECT_NE(f.cbJelenlegi->findText("25"), -1);
}

TEST_F(VatRates, NetMethodKeepsTheNetPrices)
{
    Tfrm_Afakulcs f;
    f.OpenData();
    f.cbJelenlegi->setCurrentText("33");
    f.eUj->setText("34");
    // No method button is set here, so this relies on the form starting with the net one: the rate
    // moves from 33 to 34 and the stored 500 stays.
    ASSERT_TRUE(f.SetRate());
    EXPECT_DOUBLE_EQ(rate("VR3"), 34);
    EXPECT_DOUBLE_EQ(price("VR3"), 500);
    // the grid counts undeleted articles per rate
    ASSERT_TRUE(f.Qry->Locate("afakulcs", 34));
    EXPECT_EQ(f.Qry->FieldByName("mennyi")->AsInteger(), 1);
}

TEST_F(VatRates, BadInputChangesNothing)
{
    // A refused text stored as rate 0 would raise this count, so it is taken before the attempts
    // and compared after them.
    const int zeroBefore = used(0);
    Tfrm_Afakulcs f;
    f.OpenData();
    const struct {
        const char *current, *next;
    } cases[] = {{"12.5", ""}, {"12.5", "huszonhét"}, {"12,5", "12.5"}, {"41", "27"}};
    for (const auto &c : cases) {
        f.cbJelenlegi->setCurrentText(QString::fromUtf8(c.current));
        f.eUj->setText(QString::fromUtf8(c.next));
        EXPECT_FALSE(f.SetRate()) << c.current << " -> " << c.next;
    }
    // One box per refusal. The last two pairs are numeric, but 12,5 equals 12.5 and no VR article
    // has 41.
    EXPECT_EQ(boxes.shown.size(), 4);
    EXPECT_DOUBLE_EQ(rate("VR1"), 12.5);
    EXPECT_DOUBLE_EQ(price("VR1"), 12000);
    EXPECT_EQ(used(0), zeroBefore);

    Beall.UserRights.IsAdmin = false;
    f.cbJelenlegi->setCurrentText("12.5");
    f.eUj->setText("27");
    EXPECT_FALSE(f.SetRate());
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    // ReadOnly outranks IsAdmin: with both set, the change is still refused.
    Beall.UserRights.IsAdmin = true;
    Beall.UserRights.ReadOnly = true;
    EXPECT_FALSE(f.SetRate());
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    EXPECT_DOUBLE_EQ(rate("VR1"), 12.5);
}
