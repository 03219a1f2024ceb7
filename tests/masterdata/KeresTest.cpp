/*
 * Tests the detailed customer search, from the SQL it builds to the row on which the caller's
 * dataset ends up. Kind and the text of Edit1 go into WhereLine, Search runs that condition, and a
 * hit switches from TabSheet1 to TabSheet2 and enables bMegvan. ShowDetailedSearch wraps the form
 * in a modal call and moves the caller to the chosen customer if the caller lists it. The
 * customers 901 to 911 are set up once for the suite, as the tests only read them.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/Keres.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DetailedSearch : public WithSuiteDatabase<DetailedSearch> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase::SetUpTestSuite();
        FillMessageList();
        // Each row is found through a different one of the searched columns.
        ExecSql("INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, kapcsolat, emil, cim_varos, cim_cim, "
                "szla_varos, szla_cim, torolve) VALUES "
                "(901, 901, '100% Bio Bt.', 'I', '', '', '', '', 'Eger', 'Fő', 'N'), "
                "(902, 902, '100 Ablak Kft.', 'I', '', '', '', '', 'Eger', 'Fő', 'N'), "
                "(903, 903, 'Minta_Bolt', 'I', 'Tarog Elek', '', '', '', 'Eger', 'Fő', 'N'), "
                "(904, 904, 'Zöld MintaXBolt', 'I', 'Ármós Ödön', '', '', '', 'Eger', 'Fő', 'N'), "
                "(905, 905, 'Tarog Törölt Kft.', 'I', '', '', '', '', 'Eger', 'Fő', 'I'), "
                "(906, 906, 'Raktár Bt.', 'I', '', 'posta@tarog.example', '', '', 'Eger', 'Fő', 'N'), "
                "(907, 907, 'Telep Kft.', 'I', '', '', 'Tarogfalva', '', 'Eger', 'Fő', 'N'), "
                "(908, 908, 'Udvar Kft.', 'I', '', '', 'Eger', 'Tarog köz', 'Eger', 'Fő', 'N'), "
                "(909, 909, 'Számla Kft.', 'I', '', '', '', '', 'Tarogháza', 'Fő', 'N'), "
                "(910, 910, 'Utca Kft.', 'I', '', '', '', '', 'Eger', 'Tarog tér', 'N'), "
                "(911, 911, 'Tarog Szállító Zrt.', 'N', 'Ács Ede', '', '', '', 'Eger', 'Fő', 'N');");
    }
    // Beall is shared by the whole program, so it is replaced before each test to keep changes of
    // one test from the next. The settings are loaded after the reset.
    void SetUp() override
    {
        Beall = TBeall();
        LoadSettings();
    }
    // Collects the messages of one test. Each test gets a new fixture object, so shown starts
    // empty and its size can be checked directly.
    MessageBoxScript boxes;
};

// Keeps the order of the dataset, so comparing the result also checks the sorting. The dataset is
// left at its end.
QStringList names(TDataSet &ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName("ugyfel_nev")->AsString();
    return out;
}

// The caller's list: buyers under a condition, standing on the given key.
std::unique_ptr<TQuery> callerList(const QString &where, int standOn, QObject *parent = nullptr)
{
    auto q = std::make_unique<TQuery>(parent);
    q->SQL = QStringList{"SELECT * FROM vw_ugyfel", "WHERE " + where, "ORDER BY ugyfel_nev;"};
    q->Open();
    // An EXPECT is used because ASSERT macros return without a value, which a function returning a
    // pointer does not allow.
    EXPECT_TRUE(q->Locate("ugyfel", standOn));
    return q;
}
} // namespace

TEST_F(DetailedSearch, WhereLineSearchesSevenUpperCasedColumnsOfTheKindNotDeleted)
{
    // The SQL is compared as text, so this order has to match the order in which WhereLine joins
    // the columns.
    const QString cols[] = {"ugyfel_nev", "kapcsolat", "emil", "cim_varos", "cim_cim", "szla_varos", "szla_cim"};
    // Escaping works on two levels, the SQL string and the LIKE pattern. For 50%_x the SQL text
    // holds 50\\%\\_X; the server reads the string as 50\%\_X, and LIKE then takes % and _ as
    // plain characters. A single backslash in the text becomes four in the SQL for the same
    // reason. The C++ literals below double each of them once more.
    struct Case {
        int kind;
        QString text;
        QString literal; // the pattern as it appears in the SQL text
        QString kindCondition;
    } cases[] = {
        {1, "bud", "'%BUD%'", "(vevo='I')"},
        {2, "bud", "'%BUD%'", "(vevo='N')"},
        {1, "", "'%%'", "(vevo='I')"},
        {1, "őrült ű", "'%ŐRÜLT Ű%'", "(vevo='I')"},
        // Wildcards and quotes of the text are plain letters of the pattern.
        {1, "50%_x", "'%50\\\\%\\\\_X%'", "(vevo='I')"},
        {1, "O'Brien \\", "'%O''BRIEN \\\\\\\\%'", "(vevo='I')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Tfrm_Keres f;
        f.Kind = c.kind;
        QStringList conds;
        for (const QString &col : cols)
            conds << "UPPER(" + col + ") LIKE " + c.literal;
        EXPECT_EQ(f.WhereLine(c.text),
                  "WHERE ((" + conds.join(") OR (") + ")) AND (torolve = 'N') AND " + c.kindCondition);
        f.Edit1->setText(c.text);
        f.Search();
        // Shows that Search really runs the condition checked above, as the middle one of three
        // lines.
        EXPECT_EQ(f.Qry->SQL, (QStringList{"SELECT * FROM ugyfel", f.WhereLine(c.text), "ORDER BY ugyfel_nev;"}));
    }
}

TEST_F(DetailedSearch, FindsByAnyColumnAndTakesWildcardsLiterally)
{
    // "tarog" finds 903 by contact, 906 by e-mail, and 907 to 910 by the two city and two address
    // columns. 905 is missing because it is deleted, 911 because it is no buyer. As wildcards,
    // "100%" would also find "100 Ablak Kft." and "a_b" would also find "Zöld MintaXBolt".
    struct Case {
        int kind;
        QString text;
        QStringList found;
    } cases[] = {
        {1, "tarog", {"Minta_Bolt", "Raktár Bt.", "Számla Kft.", "Telep Kft.", "Udvar Kft.", "Utca Kft."}},
        {1, "TAROG KÖZ", {"Udvar Kft."}},
        {2, "tarog", {"Tarog Szállító Zrt."}},
        {2, "ács ede", {"Tarog Szállító Zrt."}},
        {1, "100%", {"100% Bio Bt."}},
        {1, "a_b", {"Minta_Bolt"}},
        {1, "ármós", {"Zöld MintaXBolt"}},
        {1, "Törölt", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Tfrm_Keres f;
        f.Kind = c.kind;
        f.Edit1->setText(c.text);
        // Search reports whether there are rows. The last case finds none, since the matching
        // customer is deleted.
        EXPECT_EQ(f.Search(), !c.found.isEmpty());
        EXPECT_EQ(names(*f.Qry), c.found);
    }
    // An empty text finds every buyer that is not deleted.
    Tfrm_Keres f;
    // Kind is left at its initial value here, and the count below shows that this means buyers.
    f.Search();
    EXPECT_EQ(f.Qry->RecordCount(), SelectInt("SELECT COUNT(*) FROM ugyfel WHERE vevo='I' AND torolve='N'"));
    EXPECT_FALSE(names(*f.Qry).contains("Tarog Törölt Kft."));
}

TEST_F(DetailedSearch, MegvanOnlyAfterRowsWereFoundAndAFailedSearchKeepsThePage)
{
    Tfrm_Keres f;
    EXPECT_FALSE(f.bMegvan->isEnabled());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);

    f.Edit1->setText("nincs ilyen ügyfél");
    EXPECT_FALSE(f.Search());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.last().text, "Nincs ilyen sor, keresés sikertelen");
    EXPECT_FALSE(f.bMegvan->isEnabled());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);

    f.Edit1->setText("tarog");
    EXPECT_TRUE(f.Search());
    EXPECT_TRUE(f.bMegvan->isEnabled());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    // A successful search adds no message to the one from the failed search.
    EXPECT_EQ(boxes.shown.size(), 1);

    // Back on the search page a search without result stays there and offers nothing to choose.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.Edit1->setText("semmi ilyen");
    // Goes through the button instead of calling Search directly, so the connection between them
    // is tested too.
    f.bKeres->click();
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    // The earlier hit had enabled the button, so a failed search has to switch it off again.
    EXPECT_FALSE(f.bMegvan->isEnabled());
    EXPECT_EQ(f.ChosenKey(), -1);
}

TEST_F(DetailedSearch, TitleClickOrdersTheResultByThatColumn)
{
    Tfrm_Keres f;
    f.Edit1->setText("minta");
    ASSERT_TRUE(f.Search());
    // The starting order is by name. The title click has to turn it round, since the contact
    // "Ármós Ödön" sorts before "Tarog Elek".
    ASSERT_EQ(names(*f.Qry), (QStringList{"Minta_Bolt", "Zöld MintaXBolt"}));
    // The grid shows the name and the contact, titled the program's way.
    const int kapcsolat = f.Model->ColumnOf("kapcsolat");
    ASSERT_GE(kapcsolat, 0);
    EXPECT_EQ(f.Model->columnCount(), 2);
    EXPECT_EQ(f.Model->headerData(f.Model->ColumnOf("ugyfel_nev"), Qt::Horizontal).toString(), "ügyfél");
    EXPECT_EQ(f.Model->headerData(kapcsolat, Qt::Horizontal).toString(), "kapcsolattartó");

    emit f.DBGrid1->TitleClick(kapcsolat);
    // Sorting swaps the last line of the SQL for the clicked column.
    EXPECT_EQ(f.Qry->SQL.last(), "ORDER BY kapcsolat;");
    EXPECT_EQ(names(*f.Qry), (QStringList{"Zöld MintaXBolt", "Minta_Bolt"}));
    EXPECT_TRUE(f.bMegvan->isEnabled());
}

TEST_F(DetailedSearch, ChosenCustomerBecomesTheCallersRowUnlessTheCallerDoesNotListIt)
{
    // The caller starts on 901 each time. In the third case its own filter leaves out 906, so the
    // choice cannot be shown there and it stays on 901, as it does when the dialog is closed.
    struct Case {
        const char *what;
        QString callerWhere;
        int chosen;   // 0: closed with Bezár
        bool byEnter; // Enter in the grid instead of "Megvan"
        int expected; // where the caller stands afterwards
    } cases[] = {
        {"chosen", "vevo='I'", 906, false, 906},
        {"chosen with Enter", "vevo='I'", 907, true, 907},
        {"outside the caller's filter", "vevo='I' AND ugyfel <> 906", 906, false, 901},
        {"closed", "vevo='I'", 0, false, 901},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto caller = callerList(c.callerWhere, 901);
        OnModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Keres *>(d);
            ASSERT_NE(f, nullptr);
            // The search ran at once with the start text.
            EXPECT_EQ(f->Edit1->text(), "tarog");
            EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
            if (!c.chosen) {
                QTest::mouseClick(f->bBezar2, Qt::LeftButton);
                return;
            }
            ASSERT_TRUE(f->Qry->Locate("ugyfel", c.chosen));
            // RecNo counts from 1 and the rows of the model from 0, hence the minus one: the third
            // record is row 2.
            f->DBGrid1->setCurrentIndex(f->Model->index(f->Qry->RecNo() - 1, 0));
            if (c.byEnter)
                QTest::keyClick(f->DBGrid1, Qt::Key_Return);
            else
                QTest::mouseClick(f->bMegvan, Qt::LeftButton);
        });
        ShowDetailedSearch(caller.get(), 1, "tarog", true);
        EXPECT_EQ(caller->FieldByName("ugyfel")->AsInteger(), c.expected);
    }
    // A choice that the caller does not list is passed over without a message.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(DetailedSearch, OpensAtTheBottomRightCornerOfTheCallersWindow)
{
    QMainWindow main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    // The frame around the window, which frameGeometry includes, is known once the window is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Declared after main and so destroyed before it. The query then leaves the children of its
    // parent in time and is not deleted twice.
    auto caller = callerList("vevo='I'", 901, &main);
    QRect dialog, window;
    // Starts as false, so the test also fails if the handler does not run.
    bool withoutSearch = false;
    OnModal([&](QDialog *d) {
        // Positions are copied here because the dialog can be measured only while it is open.
        dialog = d->frameGeometry();
        window = main.frameGeometry();
        auto *f = qobject_cast<Tfrm_Keres *>(d);
        withoutSearch = f && f->PageControl1->currentWidget() == f->TabSheet1 && !f->Qry->Active() &&
                        QApplication::focusWidget() == f->Edit1;
        d->reject();
    });
    // With false as the last argument the start text is not searched at once: the form opens on
    // the search page with the cursor in Edit1.
    ShowDetailedSearch(caller.get(), 1, "tarog", false);
    EXPECT_EQ(dialog.bottomRight(), window.bottomRight());
    EXPECT_TRUE(withoutSearch);
    EXPECT_EQ(caller->FieldByName("ugyfel")->AsInteger(), 901);
}
