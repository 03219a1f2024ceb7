/*
 * Drives the delivery and combined-invoice dialogs against a test database and checks both what
 * the widgets show and what the tables hold. Rows are made with CreateMovementHead and plain SQL;
 * the forms are then worked through their click handlers, or through a callback given to OnModal
 * before the call that opens a modal dialog. The forms read settings and rights from the shared
 * Beall, so a test sets these before the step that depends on them. Refusals are read back from
 * boxes, which keeps the message texts in order.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "invoicing/Afa.h"
#include "invoicing/OsszevontSzamla.h"
#include "invoicing/ReszbenTeljesult.h"
#include "invoicing/TeljTipus.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <functional>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the same namespace as
// QString; with it a failed comparison prints quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DeliveryInvoiceDialogs : public WithWriterSuite<DeliveryInvoiceDialogs> {
protected:
    // The single line has quantity 1, so the price is also the net amount of the movement:
    // booked("V", 630, -1000) counts as -1000 in the combined invoice. The returned id is the key
    // the tests use afterwards.
    static int booked(const QString &kind, int customer, double price)
    {
        int n = 0;
        const int id = CreateMovementHead(kind, customer, QString(), 0, n);
        // QString::arg writes a double with six significant digits: 2000 goes in as 2000, but
        // 1234567 would become 1.23457e+06. Keep test prices short.
        ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, afakulcs) "
                               "VALUES (%1, 1, 'A001', 1, %2, 27);")
                    .arg(id)
                    .arg(price));
        ExecSql(QStringLiteral("CALL sp_konyveles(%1,'N');").arg(id));
        return id;
    }
    // Joins the szamlazni flags in ascending order of mozgas, not in the order of the list, so
    // "NNI" means that only the highest of three ids is marked. The ids are pasted into IN (...),
    // so an empty list would be a syntax error.
    static QString marks(const QString &ids)
    {
        return SelectStr("SELECT GROUP_CONCAT(szamlazni ORDER BY mozgas SEPARATOR '') FROM mozgas WHERE mozgas IN (" +
                         ids + ");");
    }
};
} // namespace

TEST_F(DeliveryInvoiceDialogs, TheVatQuestionOnlyForHungarianBusinessCustomersWithReverseCharge)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, orszag, maganszemely) VALUES "
            "(620, 'Hazai Kft.', 'HU', 'N'), (621, 'Hazai Magán', 'HU', 'I'), (622, 'Külföldi GmbH', 'AT', 'N');");
    // The first row meets all three conditions; each later one breaks a single condition: private
    // person, foreign country, setting switched off.
    const struct {
        bool vanfa;
        int customer;
        bool asked;
    } cases[] = {{true, 620, true}, {true, 621, false}, {true, 622, false}, {false, 620, false}};
    for (const auto &c : cases) {
        Beall.ProgramSettings.vanfa = c.vanfa;
        EXPECT_EQ(VatContentAsked(c.customer), c.asked) << c.customer << c.vanfa;
        // Starts as true so that the later EXPECT_FALSE proves the call wrote the value.
        bool reverse = true;
        // Only the cases without a question go on to the call, because the others would open a
        // modal dialog that no callback is waiting for.
        if (!c.asked) {
            EXPECT_TRUE(AskVatContent(reverse, c.customer));
            EXPECT_FALSE(reverse);
        }
    }
    Beall.ProgramSettings.vanfa = true;
    bool reverse = true;
    // Has to be registered first, since AskVatContent does not return until its dialog is closed.
    // Cancelling makes it return false.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Afa *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->rbNormal->isChecked());
        f->bMegsem->click();
    });
    EXPECT_FALSE(AskVatContent(reverse, 620));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Afa *>(d);
        f->rbForditott->setChecked(true);
        f->bOK->click();
    });
    EXPECT_TRUE(AskVatContent(reverse, 620));
    EXPECT_TRUE(reverse);
}

TEST_F(DeliveryInvoiceDialogs, FulfilmentKindsOfferConcreteOnlyWithTheMixer)
{
    for (bool mixer : {false, true}) {
        Beall.ProgramSettings.betonkevero = mixer;
        Tfrm_TeljTipus f;
        // The form is never shown, so isVisible() would be false either way; isVisibleTo tells
        // whether the button would appear together with the form.
        EXPECT_EQ(f.bBeton->isVisibleTo(&f), mixer);
        EXPECT_TRUE(f.bSzallito->isDefault());
    }
    const struct {
        const char *button, *kind;
    } cases[] = {{"bSzallito", "S"}, {"bFoglal", "F"}, {"bBeton", "T"}, {"bMegsem", ""}};
    for (const auto &c : cases) {
        // The button is looked up by its object name. Capturing c by reference is fine because the
        // callback runs within this same iteration.
        OnModal([&](QDialog *d) { d->findChild<QPushButton *>(c.button)->click(); });
        EXPECT_EQ(ChooseFulfilmentType(), QString::fromLatin1(c.kind)) << c.button;
    }
}

TEST_F(DeliveryInvoiceDialogs, PartialFulfilmentStartsEmptyAndFillsWhatTheStockAllows)
{
    // Stock 4 and 8 meet quantities 10 and 3, so the first line is limited by stock and the second
    // by its own quantity: min(10, 4) = 4 and min(3, 8) = 3.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('RT1', 'Négy', 4, 27), ('RT2', 'Nyolc', 8, 27);");
    int n = 0;
    const int quote = CreateMovementHead("A", 600, QString(), 0, n);
    // teljdb starts at 7 and 1, so the "0,0" read after OpenLines shows that opening resets it in
    // the table.
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, teljdb) VALUES "
                           "(%1, 1, 'RT1', 10, 100, 7), (%1, 2, 'RT2', 3, 200, 1);")
                .arg(quote));
    // Reads the table, not the grid. The cast drops trailing zeros, and the comma separates lines:
    // "0,2.5" is 0 for the first line and 2.5 for the second.
    auto delivered = [quote] {
        return SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CAST(teljdb AS DOUBLE) ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=%1;")
                             .arg(quote));
    };
    Tfrm_ReszbenTeljesult f(quote);
    f.OpenLines();
    EXPECT_EQ(delivered(), "0,0");
    EXPECT_EQ(f.Qry->RecordCount(), 2);
    f.AmiTeljesulhetClick();
    EXPECT_EQ(delivered(), "4,3");
    EXPECT_EQ(f.Qry->FieldByName("teljdb")->AsFloat(), 4);
    // Takes the full quantity whatever the stock is: 10 although only 4 are there.
    f.MindClick();
    EXPECT_EQ(delivered(), "10,3");
    f.EgyikSemClick();
    EXPECT_EQ(delivered(), "0,0");
    // typed into the grid: read the Hungarian way; what is no number is refused and changes nothing
    EXPECT_TRUE(f.Model->setData(f.Model->index(1, f.Model->ColumnOf("teljdb")), "2,5", Qt::EditRole));
    EXPECT_FALSE(f.Model->setData(f.Model->index(0, f.Model->ColumnOf("teljdb")), "négy", Qt::EditRole));
    // The one box belongs to the refused word; the accepted 2,5 raised none.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(delivered(), "0,2.5");
    EXPECT_EQ(f.Model->flags(f.Model->index(0, f.Model->ColumnOf("db"))) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(DeliveryInvoiceDialogs, PartialFulfilmentNeverOffersLessThanNothingAndKeepsItsColumns)
{
    // With a stock of -0.3 a plain minimum would give -0.3; the expected cell is 0,00, so the fill
    // stops at zero.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('RT3', 'Hiány', -0.3, 27);");
    int n = 0;
    const int quote = CreateMovementHead("A", 600, QString(), 0, n);
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar) VALUES (%1, 1, 'RT3', 10, 100);")
                .arg(quote));
    // Beall outlives the test, so the old format is kept here and put back at the end.
    const QString format = Beall.ProgramSettings.formatdb;
    Beall.ProgramSettings.formatdb = "### ##0.00";
    Tfrm_ReszbenTeljesult f(quote);
    f.resize(300, 200); // narrow: the last column lies outside the view unless it is scrolled to
    f.show();
    f.OpenLines();
    // Hidden columns are left out and the titles sorted, so the comparison checks which columns
    // are visible, not their order.
    auto shown = [&f] {
        QStringList titles;
        for (int i = 0; i < f.Model->columnCount(); ++i)
            if (!f.DBGrid1->isColumnHidden(i))
                titles << f.Model->headerData(i, Qt::Horizontal).toString();
        titles.sort();
        return titles;
    };
    const QStringList titles = {"Cikkszám", "Készlet", "Megnevezés", "Mennyiség", "Sor", "Teljesült", "Ár"};
    QStringList expected = titles;
    expected.sort();
    const int teljdb = f.Model->ColumnOf("teljdb");
    // Runs in step with cells: fill from stock gives 0, everything gives 10, nothing gives 0,
    // typing gives 1,5. Each action starts from the state the one before it left.
    const std::function<void()> actions[] = {[&f] { f.AmiTeljesulhetClick(); }, [&f] { f.MindClick(); },
                                             [&f] { f.EgyikSemClick(); },
                                             [&f, teljdb] {
                                                 f.Model->setData(f.Model->index(0, teljdb), "1,5", Qt::EditRole);
                                             }};
    const char *cells[] = {"0,00", "10,00", "0,00", "1,50"};
    for (int i = 0; i < 4; ++i) {
        actions[i]();
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(), expected);
        // Looked up again after each action, so the cell checks do not rely on the position found
        // before it.
        const int col = f.Model->ColumnOf("teljdb");
        EXPECT_EQ(f.Model->data(f.Model->index(0, col), Qt::DisplayRole).toString(), cells[i]);
        EXPECT_EQ(f.DBGrid1->currentIndex().column(), col);
        // A partly visible cell is enough; the check is that the grid scrolled to the edited
        // column in its narrow window.
        EXPECT_TRUE(f.DBGrid1->viewport()->rect().intersects(f.DBGrid1->visualRect(f.DBGrid1->currentIndex())));
    }
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CAST(teljdb AS DOUBLE) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(quote)),
              "1.5");
    // a quantity typed below nothing is refused
    EXPECT_FALSE(f.Model->setData(f.Model->index(0, f.Model->ColumnOf("teljdb")), "-0,3", Qt::EditRole));
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CAST(teljdb AS DOUBLE) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(quote)),
              "1.5");
    Beall.ProgramSettings.formatdb = format;
}

TEST_F(DeliveryInvoiceDialogs, CombinedInvoiceMarksAndRefusals)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, orszag, fiztip) VALUES (630, 'Összevont Kft.', 'HU', 2), "
            "(631, 'Üres Kft.', 'HU', 2);");
    // The ids ascend in this order, so the letters of marks(all) stand for a, b and ret. The
    // return cancels the first note exactly: 1000 - 1000 = 0.
    const int a = booked("S", 630, 1000), b = booked("S", 630, 2000), ret = booked("V", 630, -1000);
    const QString all = QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(ret);
    {
        // This customer has no movements, which gives a different message from having rows with
        // none marked.
        Tfrm_OsszevontSzamla empty(631, "Üres Kft.");
        empty.OpenLists();
        empty.SzlaKeszitClick();
        EXPECT_EQ(boxes.shown.last().text, "Nincs kiszámlázható tétel");
    }
    Tfrm_OsszevontSzamla f(630, "Összevont Kft.");
    f.OpenLists();
    EXPECT_EQ(f.Panel0->text(), "Ügyfél: Összevont Kft.");
    ASSERT_EQ(f.Sp->RecordCount(), 3);
    f.SzlaKeszitClick();
    EXPECT_EQ(boxes.shown.last().text, "Nincs tétel jelölve.");
    // twice on the same row leaves it unmarked; each marking moves on
    f.Sp->First();
    // Marks row 1 and steps to row 2, which is why the test must go back with First() before
    // clicking the same row again.
    f.JelolClick();
    EXPECT_EQ(f.Sp->RecNo(), 2);
    // the list keeps its columns after the marking reopened it
    QStringList titles;
    for (int i = 0; i < f.Model->columnCount(); ++i)
        titles << f.Model->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Bizonylat", "Típus", "Dátum", "Nettó", "Bruttó", "Számlázni?"}));
    f.Sp->First();
    f.JelolClick();
    EXPECT_EQ(marks(all), "NNN");
    // the return alone is negative
    f.Sp->Locate("mozgas", ret);
    f.JelolClick();
    // Spaces are removed so that thousands grouping in the label does not matter.
    EXPECT_EQ(f.lblNetto->text().remove(' '), "-1000");
    f.SzlaKeszitClick();
    EXPECT_EQ(boxes.shown.last().text, "Negatív összegű számla nem generálható.");
    // a read-only user may not mark
    Beall.UserRights.ReadOnly = true;
    // The refused click must leave the flags alone: only the return stays marked, "NNI".
    f.Sp->Locate("mozgas", a);
    f.JelolClick();
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    Beall.UserRights.ReadOnly = false;
    EXPECT_EQ(marks(all), "NNI");
    // with the first note the marked net is 0, which is allowed
    f.Sp->Locate("mozgas", a);
    f.JelolClick();
    f.SzlaKeszitClick();
    ASSERT_GT(f.InvoiceId(), 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(gyujtoszla, CAST(netto AS DOUBLE)) FROM szla WHERE szla=%1;").arg(f.InvoiceId())),
              "I0");
    EXPECT_EQ(marks(all), "NNN");
}
