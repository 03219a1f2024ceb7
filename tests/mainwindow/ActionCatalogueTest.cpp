/*
 * Builds the real main window on a test database and checks its actions against the catalogue
 * table: captions, keys, tags, placement in menus and bars, and what running them does. Further
 * tests cover the right expressions, the tab jump and how module settings hide actions. The
 * fixture prepares the database and folders in SetUp() but leaves the window to start(), so a test
 * can change module or setting rows first. The window and the global Beall carry the state that
 * the checks read and alter.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ActionCatalogue.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// GoogleTest finds this overload by argument lookup and prints a QString in a failed comparison as
// quoted text instead of as a list of its characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class ActionCatalogueWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database comes first because its entry() is what goes into the connection settings,
        // and the folders are redirected before that entry is written. All three steps must be
        // done before start() builds the window.
        db = std::make_unique<TestDatabase>(true);
        UseTempProgramFolders(dir);
        WriteConnectionEntry(1, db->entry());
    }
    void start()
    {
        // Beall is global, so rights set by an earlier test would otherwise carry over. It is
        // reset before the window is built, not after, to keep whatever the start-up puts into it.
        Beall = TBeall();
        w = std::make_unique<Tfrm_Main>();
        ASSERT_FALSE(w->StartFailed);
    }
    void TearDown() override
    {
        // The window goes first because its datasets work on the database released on the next
        // line.
        w.reset();
        db.reset();
    }
    // Returns null for an unknown name, and most callers dereference the result at once, so a
    // renamed action stops the test with a crash rather than a failed check.
    QAction *action(const char *name) { return w->findChild<QAction *>(name); }
    QMenu *menu(const char *name) { return w->menuBar()->findChild<QMenu *>(name); }
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tfrm_Main> w;
};
} // namespace

TEST_F(ActionCatalogueWindow, EveryEntryIsOneActionWithItsCaptionKeyCategoryAndTag)
{
    start();
    // Rows as the catalogue lists them: name, category, caption, key, Tag.
    struct Row {
        const char *name, *category, *caption, *key;
        int tag;
    };
    const Row rows[] = {
        {"aUj", "Rekordok", "Új sor", "Ins", 0},
        {"aTorol", "Rekordok", "Töröl", "Ctrl+Del", 0},
        {"aGyartas", "Ablak", "Gyártás", "Alt+0", 60},
        {"aBevet", "Mozgások", "Új bevételezés", "Shift+F5", 0},
        {"aMozgVisszaBizo", "Mozgások", "Visszavét bizományból", "Ctrl+Shift+F9", 50},
        {"aMozgEredeti", "Mozgások", "Eredeti bizonylatszám javítása", "Ctrl+J", 0},
        {"aPrnTipBeall", "Törzsadattárak", "Bizonylat típusok", "", 0},
        {"aNapiValuta", "Törzsadattárak", "Napi valuta árfolyamok", "", 70},
        {"aBeallit", "Rendszer", "Beállítások", "Alt+Return", 0},
        {"aNevjegy", "Súgó", "Névjegy", "Alt+F1", 0},
        {"aCikkKartonBongeszo", "Cikktörzs, készlet listák, árlista", "Karton", "F8", 0},
        {"aCSVExp", "Nyomtatások", "CSV export funkció", "Ctrl+W", 0},
        {"aCikkErt", "Mozgások elemzése", "Értékesítések időszakra, termékenként", "", 0},
        {"aMasol", "", "Másol", "Ctrl+C", 0},
        {"aKovetkezo", "", "Következő", "Ctrl+Tab", 0},
        {"aReszbenTeljesult", "Árajánlat", "Részben teljesült", "Ctrl+Shift+F8", 10},
        {"aKifizet2", "Számla", "Részben, vagy összevont kifizetés", "Ctrl+Shift+F9", 30},
        {"aRendelSzur", "Rendelések", "Szűrés", "Shift+F3", 20},
        {"aGyartEloir", "Gyártás", "Gyárt.előír", "Ctrl+G", 60},
        {"aUgrikMozgas", "Ugrás", "Mozgásra", "Alt+F12", 0},
        {"aLisRejt", "Nézet", "Lista rejtése/megjelenítése", "Ctrl+J", 0},
        {"aUzletkoto", "Üzletkötő", "Üzletkötők", "", 777},
        {"aBerlet", "Bizomány", "Bérleti díj számítás", "", 121},
        {"aMervoKuld", "Mervo", "Mervoba", "", 721},
        {"aKeresSzB2", "KeresAjanl", "", "", 0},
        {"aEPRKimutatas", "EPR", "EPR kimutatás", "", 77},
    };
    for (const Row &r : rows) {
        const auto found = w->findChildren<QAction *>(r.name);
        ASSERT_EQ(found.size(), 1) << r.name;
        QAction *a = found.first();
        EXPECT_EQ(a->property("Category").toString(), QString::fromUtf8(r.category)) << r.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
        // The key is read from the CatalogueKey property, not from shortcut(), because two entries
        // may list the same key while only one gets it. Ctrl+J stands in the rows for both
        // aMozgEredeti and aLisRejt, and the property must hold it for both.
        EXPECT_EQ(a->property("CatalogueKey").value<QKeySequence>(), QKeySequence(QString::fromLatin1(r.key)))
            << r.name;
        EXPECT_EQ(a->property("Tag").toInt(), r.tag) << r.name;
    }
    // The whole table: every row exactly once, and no action of the window outside it.
    QSet<QString> names;
    for (const TCatalogueEntry &e : ActionCatalogue()) {
        EXPECT_FALSE(names.contains(e.Name)) << e.Name;
        names.insert(e.Name);
        const auto found = w->findChildren<QAction *>(e.Name);
        ASSERT_EQ(found.size(), 1) << e.Name;
        EXPECT_EQ(found.first()->text(), QString::fromUtf8(e.Caption)) << e.Name;
        EXPECT_EQ(found.first()->property("Tag").toInt(), e.Tag) << e.Name;
    }
    // Adding or removing a catalogue entry means changing this number as well. The set counts
    // distinct names, so a duplicate would lower it.
    EXPECT_EQ(names.size(), 355);
    // Only direct children are searched, since nested widgets may own actions that have nothing to
    // do with the catalogue. Unnamed ones, such as separators, are let through.
    for (QAction *a : w->findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(a->objectName().isEmpty() || names.contains(a->objectName())) << a->objectName().toStdString();
}

TEST_F(ActionCatalogueWindow, NoTwoActionsShareAKeyAndTheFirstOfAPairKeepsIt)
{
    start();
    QHash<QKeySequence, QString> owner;
    for (QAction *a : w->findChildren<QAction *>()) {
        // shortcuts() returns secondary keys too, so a clash on an alternative key is caught as
        // well as one on the main key.
        for (const QKeySequence &k : a->shortcuts()) {
            EXPECT_FALSE(owner.contains(k)) << k.toString().toStdString() << " " << a->objectName().toStdString()
                                            << " " << owner.value(k).toStdString();
            owner.insert(k, a->objectName());
        }
    }
    EXPECT_EQ(owner.value(QKeySequence("Ctrl+Shift+F9")), "aKifizet2");
    EXPECT_EQ(owner.value(QKeySequence("Ctrl+J")), "aMozgEredeti");
    // The action that loses a shared key ends up with no shortcut at all. Qt treats a key held by
    // two enabled actions in one window as ambiguous and triggers neither.
    EXPECT_TRUE(action("aMozgVisszaBizo")->shortcut().isEmpty());
    EXPECT_TRUE(action("aLisRejt")->shortcut().isEmpty());
    // Edit fields keep their own copy.
    EXPECT_EQ(action("aMasol")->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(ActionCatalogueWindow, ExecutedActionsAreRecordedAndHandlerlessOnesDoNothing)
{
    start();
    w->show();
    // The key sequences sent further down need a window that is really on screen, so the test
    // waits for it here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const char *n : {"aVevok", "aFrissit", "aKovetkezo", "aBetuNovel", "aBetuCsokkent", "aMozgSzur1",
                          "aKeresM1", "aCikktorzs"}) {
        // Cleared on each pass so that a name left by the previous action cannot satisfy the
        // check. Triggering aVevok, for example, must leave "frm_Main.aVevok".
        LastAction.clear();
        QAction *a = action(n);
        ASSERT_TRUE(a->isEnabled()) << n;
        a->trigger();
        EXPECT_EQ(LastAction, QStringLiteral("frm_Main.") + n);
    }
    // The eight without a handler: placed, disabled, silent.
    for (const char *n : {"aUjdonsag", "aNemNulla", "aCimkeNyom", "aHirlevel", "aBlokkNyomtat", "aLisRejt",
                          "aHianylista", "aElofizetesTipus"}) {
        QAction *a = action(n);
        EXPECT_FALSE(a->isEnabled()) << n;
        // The window that holds the action counts as one associated object, so a second one is
        // needed to prove that it also stands in a menu or on a bar.
        EXPECT_FALSE(a->associatedObjects().size() < 2) << n << " is placed nowhere";
    }
    MessageBoxScript boxes;
    LastAction.clear();
    const int tab = w->TabControl1->currentIndex();
    // These keys must leave no trace in any of three places: the recorded action, the message
    // boxes and the current tab.
    for (const QKeySequence &k : {QKeySequence("Ctrl+N"), QKeySequence("Ctrl+Shift+P"), QKeySequence("Ctrl+Shift+B")})
        QTest::keySequence(w.get(), k);
    EXPECT_TRUE(LastAction.isEmpty()) << LastAction.toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(w->TabControl1->currentIndex(), tab);
}

TEST_F(ActionCatalogueWindow, RightsTabGuardAndTabJump)
{
    start();
    struct Case {
        const char *right;
        bool readOnly, canWrite, admin, incoming;
        const char *issue;
        bool onSuppliers, granted;
    };
    // In a right expression, + joins conditions that must all hold and | separates alternatives.
    // ReadOnly means that the user must not be read-only. With "ReadOnly+CanIssue L|Admin", an
    // administrator with no issue letters passes, but setting readOnly refuses the same user even
    // with L. The current tab matters too: for "CanIssue S|B", the letter S is enough on the
    // articles tab and is refused on the suppliers tab.
    const Case cases[] = {
        {"", true, false, false, false, "", false, true},
        {"ReadOnly", true, true, true, true, "SB", false, false},
        {"ReadOnly", false, false, false, false, "", false, true},
        {"CanIssue B", false, false, false, false, "S", false, false},
        {"CanIssue B", true, false, false, false, "B", false, false},
        {"CanIssue B", false, false, false, false, "B", false, true},
        {"CanIssue S|B", false, false, false, false, "S", false, true},
        {"CanIssue S|B", false, false, false, false, "S", true, false},
        {"CanWrite", true, true, false, false, "", false, true},
        {"IsAdmin", false, true, false, false, "", false, false},
        {"CanSeeIncomingInvoices", false, false, false, true, "", false, true},
        {"ReadOnly+CanIssue L|Admin", false, false, true, false, "", false, true},
        {"ReadOnly+CanIssue L|Admin", true, false, true, false, "L", false, false},
        {"ReadOnly+CanWrite", false, false, false, false, "", false, false},
    };
    for (const Case &c : cases) {
        // A reference to the global rights, not a copy. Every field that a case describes is
        // assigned on each pass, so nothing is left from the case before.
        TUserRights &r = Beall.UserRights;
        r.ReadOnly = c.readOnly;
        r.CanWrite = c.canWrite;
        r.IsAdmin = c.admin;
        r.CanSeeIncomingInvoices = c.incoming;
        r.CanIssue = c.issue;
        // The tab is chosen before the question is asked, because the answer may depend on it.
        w->TabControl1->setCurrentIndex(w->TabIndexOf(c.onSuppliers ? Tfrm_Main::tSuppliers : Tfrm_Main::tArticles));
        MessageBoxScript boxes;
        EXPECT_EQ(w->ActionRightGranted(c.right), c.granted) << c.right;
        // A refusal must show this one message exactly once, and a granted right must show
        // nothing.
        const QStringList expected = c.granted ? QStringList() : QStringList{"Nincs jogosultság a művelethez."};
        EXPECT_EQ(boxes.texts(), expected) << c.right;
    }

    w->TabControl1->setCurrentIndex(w->TabIndexOf(Tfrm_Main::tCustomers));
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tCustomers));
    EXPECT_FALSE(w->OnTab(Tfrm_Main::tMovements));
    // The jump shows the tab without relocating on its remembered row; a plain change does.
    const int movements = w->TabIndexOf(Tfrm_Main::tMovements);
    w->TabControl1->setCurrentIndex(movements);
    action("aMozgSzur1")->trigger();
    ASSERT_GE(w->TblMozgas->RecordCount(), 2);
    // Row 2 is used because a freshly shown list stands on row 1, where finding the remembered
    // record could not be told from doing nothing.
    w->TblMozgas->SetRecNo(2);
    const QVariant second = w->TblMozgas->FieldByName("mozgas")->AsInteger();
    for (bool jump : {true, false}) {
        w->TabControl1->setCurrentIndex(w->TabIndexOf(Tfrm_Main::tCustomers));
        // Written after switching away, so that leaving the movements tab cannot replace the
        // value.
        w->RememberedKeys[movements] = second;
        if (jump) {
            ASSERT_TRUE(w->JumpToTab(Tfrm_Main::tMovements));
        } else {
            w->TabControl1->setCurrentIndex(movements);
        }
        EXPECT_TRUE(w->OnTab(Tfrm_Main::tMovements));
        // Both passes hold the same remembered key, so only the way of arriving differs:
        // JumpToTab() ends on row 1, while the plain tab change finds row 2 again.
        EXPECT_EQ(w->TblMozgas->RecNo(), jump ? 1 : 2) << jump;
    }
}

TEST_F(ActionCatalogueWindow, MenusToolBarsAndPopupsPointAtTheActions)
{
    start();
    QStringList top;
    for (QAction *a : w->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"Rekordok", "Nézet", "Cikktörzs", "Törzsadatok", "Mozgás", "Modulok", "Nyomtatás",
                                "Web", "NAV", "Rendszer", "Ablak", "Súgó"}));
    // Collects the captions of entries that open a submenu, in menu order, and skips plain
    // actions. Hidden submenus are included, so the lists below do not depend on visibility.
    auto submenus = [](QMenu *m) {
        QStringList out;
        for (QAction *a : m->actions())
            if (a->menu())
                out << a->text();
        return out;
    };
    EXPECT_EQ(submenus(menu("mnTorzsadatok")), (QStringList{"Cikktörzs", "Ügyfelek", "Bizonylatok"}));
    EXPECT_EQ(submenus(menu("mnModulok")),
              (QStringList{"Árajánlat", "Rendelés", "Számla", "Foglalás", "Gyártás", "Bizomány", "Mervo",
                           "Rendszeres", "Csomagoló anyagok, termékdíjak", "EPR díjtételek", "Üzletkötő", "EKÁER",
                           "Eszközök"}));
    EXPECT_EQ(submenus(menu("NAV1")), QStringList{"NAV Online"});
    // Every action stands somewhere beside the window itself; the search modes on their buttons.
    for (const TCatalogueEntry &e : ActionCatalogue()) {
        if (QString::fromUtf8(e.Category) == "KeresAjanl")
            continue;
        EXPECT_GE(action(e.Name)->associatedObjects().size(), 2) << e.Name;
    }
    for (TThemeDBGrid *g : {w->DBGrid1, w->DBGrid2, w->DBGridMozgas, w->DBGridAjanlat, w->DBGridSzla, w->DBGrid8,
                            w->DBGrid11, w->DBGrid10}) {
        // The popup is found by name, "pm" followed by the grid's object name, so renaming a grid
        // means renaming its menu too.
        auto *pm = g->findChild<QMenu *>("pm" + g->objectName());
        ASSERT_NE(pm, nullptr) << g->objectName().toStdString();
        EXPECT_FALSE(pm->actions().isEmpty());
        // With this policy Qt does not open a menu itself but emits customContextMenuRequested,
        // which leaves showing the popup to a connected handler.
        EXPECT_EQ(g->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    auto *bar = w->findChild<QWidget *>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->actions().contains(action("aFrissit")));
    EXPECT_TRUE(w->pMozgas->findChild<QWidget *>("pMozgas_ToolBar")->actions().contains(action("aBevet")));
}

TEST_F(ActionCatalogueWindow, AnAbsentModuleHidesItsActionsAndSubmenuButNeverTag121)
{
    // A single module row with arajanlat set to 'N' switches the quotation module off. It is
    // written before start() so that the window is built with it.
    db->exec("DELETE FROM modul; INSERT INTO modul (modul, arajanlat) VALUES (1, 'N');");
    db->exec("UPDATE beallit SET vanberlet = 'I';");
    start();
    // "Teljesül" stays: orders and reservations use it too.
    EXPECT_TRUE(action("aTeljesult")->isVisible());
    for (const char *n : {"aArajanl", "aEloleg", "aNyomProforma", "aAjanlSzur0"})
        EXPECT_FALSE(action(n)->isVisible()) << n;
    EXPECT_FALSE(menu("mnArajanlat")->menuAction()->isVisible());
    // Another module's submenu stays visible, which shows that the hiding is limited to the module
    // that was switched off.
    EXPECT_TRUE(menu("mnRendeles")->menuAction()->isVisible());
    EXPECT_TRUE(action("aBerlet")->isVisible());
    // Visibility and enablement are separate: the rental setting shows the action, while the
    // missing handler keeps it disabled.
    EXPECT_FALSE(action("aBerlet")->isEnabled()) << "its handler comes later";
    QStringList tabs;
    for (int i = 0; i < w->TabControl1->count(); ++i)
        tabs << w->TabControl1->tabText(i);
    EXPECT_FALSE(tabs.contains("Árajánlat"));
}

// The rental action stands in the consignment menu: with the rental setting on, that menu shows
// even without the consignment module, so the action is reachable.
TEST_F(ActionCatalogueWindow, TheRentalSettingShowsItsMenuWithoutConsignment)
{
    db->exec("DELETE FROM modul; INSERT INTO modul (modul, bizomany) VALUES (1, 'N');");
    // The consignment module stays off in both passes, so the rental setting alone decides whether
    // the menu shows.
    for (const bool rental : {true, false}) {
        SCOPED_TRACE(rental);
        db->exec(QString("UPDATE beallit SET vanberlet = '%1';").arg(rental ? "I" : "N"));
        start();
        EXPECT_EQ(action("aBerlet")->isVisible(), rental);
        // The action belongs to the menu in both passes; only its visibility changes.
        EXPECT_TRUE(menu("mnBizomany")->actions().contains(action("aBerlet")));
        EXPECT_EQ(menu("mnBizomany")->menuAction()->isVisible(), rental);
        EXPECT_FALSE(action("aHianylista")->isVisible()) << "the consignment module's own stay hidden";
        // Released here because the assignment in start() would build the new window before
        // destroying the old one, leaving two alive at once.
        w.reset();
    }
}
