#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "mainwindow/ModuleConfig.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// A window with the named parts the module set-up shapes.
struct Window {
    QMainWindow w;
    QTabBar *tabs;
    // The tab bar starts with one stale tab. The caption checks compare whole lists from index 0,
    // so they fail if the set-up appends to the old tabs instead of replacing them.
    Window()
    {
        tabs = new QTabBar(&w);
        tabs->setObjectName("TabControl1");
        tabs->addTab("régi");
        auto *pages = new QStackedWidget(&w);
        // The stacking order is not the tab order: pSzla stands before pArajanlat here, while its
        // tab comes after. A tab can therefore be tied to its panel only by object name, not by
        // position.
        for (const char *p : {"pCikkszam", "pVevo", "pSzallito", "pMozgas", "pSzla", "pSzlaB", "pFoglal",
                              "pArajanlat", "pRendel", "pBizomany", "pGyartas"})
            pages->addWidget(widget(p, pages));
        widget("EkaerGomb", &w);
        widget("tbSzamla", &w);
        for (const char *m : {"EkaerMenu", "mnEPR", "mnUzletkoto", "mnArajanlat", "mnRendeles", "mnSzamla",
                              "mnFoglalas", "mnGyartas", "mnBizomany"}) {
            // The object name is set besides the title because menuShown() looks the menu up by
            // object name.
            auto *menu = w.menuBar()->addMenu(m);
            menu->setObjectName(m);
        }
    }
    static QWidget *widget(const char *name, QWidget *parent)
    {
        auto *x = new QWidget(parent);
        x->setObjectName(name);
        return x;
    }
    // A tag of 0 leaves the "Tag" property unset, so the action looks untagged to the set-up. The
    // window owns the action, which makes it findable as its child.
    QAction *action(const char *name, int tag = 0)
    {
        auto *a = new QAction(name, &w);
        a->setObjectName(name);
        if (tag)
            a->setProperty("Tag", tag);
        return a;
    }
    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < tabs->count(); ++i)
            c << tabs->tabText(i);
        return c;
    }
    // The name must be one given in the constructor, since the lookup result is used without a
    // null check; the same holds for shown().
    bool menuShown(const char *name) const { return w.findChild<QMenu *>(name)->menuAction()->isVisible(); }
    // The window is never shown, so isVisible() would be false for every child. isHidden() still
    // tells a child that was itself hidden from one merely waiting for its parent.
    bool shown(const char *name) const { return !w.findChild<QWidget *>(name)->isHidden(); }
};

bool on(const QAction *a) { return a->isVisible() && a->isEnabled(); }

// Runs the whole set-up in one go. Actions a test wants judged must be added to the window before
// this call, because nothing revisits them later. Passing ModuleConfiguration itself is fine; it
// is then just assigned to itself.
void setUp(const TModuleConfiguration &stored, Window &win)
{
    ModuleConfiguration = stored;
    ApplyModuleConfiguration(&win.w);
    ApplyActionSwitches(&win.w);
    BuildModuleTabs(&win.w);
}
} // namespace

class ModuleConfig : public ::testing::Test {
protected:
    // Clears the settings and tab indexes left by the previous test. ModuleConfiguration is not
    // reset here, so a test has to load or assign it before using it.
    void SetUp() override { Beall = TBeall(); }
};

TEST_F(ModuleConfig, NoStoredConfigurationMeansEveryModuleAndAllElevenTabs)
{
    TestDatabase db;
    db.openMain();
    LoadModuleConfiguration();
    EXPECT_EQ(ModuleConfiguration.StockMode, 0);
    EXPECT_TRUE(ModuleConfiguration.Production && ModuleConfiguration.Ekaer && ModuleConfiguration.QuantityDiscounts);

    Window win;
    setUp(ModuleConfiguration, win);
    EXPECT_EQ(win.captions(), (QStringList{"Cikktörzs", "Vevők", "Beszállítók", "Forgalom", "Árajánlat", "Rendelés",
                                           "Számla", "Bejövő", "Foglalás", "Bizomány", "Gyártás"}));
    const TModuleConfiguration &m = Beall.Modules;
    // Quotes to production in tab order: the four fixed tabs take 0 to 3, so with every module
    // present the rest run from 4 to 10 without a gap.
    EXPECT_EQ((QList<int>{m.QuoteTabIndex, m.OrderTabIndex, m.InvoiceTabIndex, m.IncomingInvoiceTabIndex,
                          m.ReservationTabIndex, m.ConsignmentTabIndex, m.ProductionTabIndex}),
              (QList<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(win.tabs->currentIndex(), 0);
    // Each tab carries the object name of its panel as tab data; this is the link from a tab back
    // to its page.
    EXPECT_EQ(win.tabs->tabData(9).toString(), "pBizomany");
    EXPECT_TRUE(win.shown("EkaerGomb"));
    EXPECT_TRUE(win.menuShown("EkaerMenu"));

    // A stored row: 'N' switches off, NULL keeps the module; the stock mode is read.
    db.exec("INSERT INTO modul (modul, szamlazas, ekaer, gyartas, keszletmod) VALUES (1, 'N', 'N', NULL, 1);");
    // Loading again overwrites only the global; the window built above is not touched by it.
    LoadModuleConfiguration();
    EXPECT_FALSE(ModuleConfiguration.Invoicing);
    EXPECT_FALSE(ModuleConfiguration.Ekaer);
    EXPECT_TRUE(ModuleConfiguration.Production);
    EXPECT_TRUE(ModuleConfiguration.Quotes);
    EXPECT_EQ(ModuleConfiguration.StockMode, 1);
}

// An absent module gets index 99 and the later tabs move up. Without invoicing both the invoice
// and the incoming tab go, so reservations move from 8 to 6 and production from 10 to 8.
TEST_F(ModuleConfig, TabIndexesFollowThePresentModules)
{
    struct Case {
        const char *what;
        TModuleConfiguration c;
        QStringList moduleTabs;
        QList<int> indexes; // quotes, orders, invoices, incoming, reservations, consignment, production
    };
    TModuleConfiguration noInvoicing;
    noInvoicing.Invoicing = false;
    TModuleConfiguration onlyReservations;
    onlyReservations.Quotes = onlyReservations.Orders = onlyReservations.Invoicing = false;
    onlyReservations.Consignment = onlyReservations.Production = false;
    // Copied from the reservations-only set, so it must come after that one is complete; only the
    // two differing modules are switched.
    TModuleConfiguration noneButProduction = onlyReservations;
    noneButProduction.Reservations = false;
    noneButProduction.Production = true;
    const Case cases[] = {
        {"invoicing absent", noInvoicing, {"Árajánlat", "Rendelés", "Foglalás", "Bizomány", "Gyártás"},
         {4, 5, 99, 99, 6, 7, 8}},
        {"only reservations", onlyReservations, {"Foglalás"}, {99, 99, 99, 99, 4, 99, 99}},
        {"only production", noneButProduction, {"Gyártás"}, {99, 99, 99, 99, 99, 99, 4}},
    };
    for (const Case &c : cases) {
        // SetUp() runs once per test, not per case, so the indexes of the previous case are
        // cleared here.
        Beall = TBeall();
        Window win;
        setUp(c.c, win);
        const TModuleConfiguration &m = Beall.Modules;
        EXPECT_EQ(win.captions().mid(4), c.moduleTabs) << c.what;
        EXPECT_EQ(win.captions().mid(0, 4), (QStringList{"Cikktörzs", "Vevők", "Beszállítók", "Forgalom"})) << c.what;
        EXPECT_EQ((QList<int>{m.QuoteTabIndex, m.OrderTabIndex, m.InvoiceTabIndex, m.IncomingInvoiceTabIndex,
                              m.ReservationTabIndex, m.ConsignmentTabIndex, m.ProductionTabIndex}),
                  c.indexes)
            << c.what;
        // Every index points at its own tab; an absent module's panel has no tab.
        const std::pair<int, QString> own[] = {
            {m.QuoteTabIndex, "pArajanlat"},      {m.OrderTabIndex, "pRendel"},
            {m.InvoiceTabIndex, "pSzla"},         {m.IncomingInvoiceTabIndex, "pSzlaB"},
            {m.ReservationTabIndex, "pFoglal"},   {m.ConsignmentTabIndex, "pBizomany"},
            {m.ProductionTabIndex, "pGyartas"},
        };
        QStringList panels;
        for (int i = 0; i < win.tabs->count(); ++i)
            panels << win.tabs->tabData(i).toString();
        for (const auto &[index, panel] : own) {
            if (index == 99) {
                EXPECT_FALSE(panels.contains(panel)) << c.what << " " << panel.toStdString();
            } else {
                // value() gives an empty string for an index out of range, so a wrong index fails
                // the comparison instead of crashing.
                EXPECT_EQ(panels.value(index), panel) << c.what;
            }
        }
    }
}

TEST_F(ModuleConfig, AbsentPanelsAreHiddenAndImagesStayWithTheirTabs)
{
    TModuleConfiguration c;
    c.Orders = c.Consignment = false;
    Window win;
    // The steps are run by hand because setUp() builds the tabs without images.
    ModuleConfiguration = c;
    ApplyModuleConfiguration(&win.w);
    QList<QIcon> images;
    for (int i = 0; i < 11; ++i) {
        QPixmap p(4, 4);
        // The red part encodes the image's original position, for example 6 * 20 = 120 for the
        // seventh, so a tab's icon reveals which image it was given.
        p.fill(QColor(i * 20, 0, 0));
        images << QIcon(p);
    }
    BuildModuleTabs(&win.w, images);
    // Eleven tabs less orders and consignment.
    ASSERT_EQ(win.tabs->count(), 9);
    // Tab 5 is now invoices, whose image was the seventh.
    EXPECT_EQ(win.tabs->tabText(5), "Számla");
    EXPECT_EQ(win.tabs->tabIcon(5).pixmap(4, 4).toImage().pixelColor(0, 0), QColor(6 * 20, 0, 0));
    // Production, eleventh in the full order, is now the last tab at index 8, because both absent
    // modules stood before it.
    EXPECT_EQ(win.tabs->tabIcon(8).pixmap(4, 4).toImage().pixelColor(0, 0), QColor(10 * 20, 0, 0));
    for (const char *p : {"pRendel", "pBizomany"}) {
        auto *panel = win.w.findChild<QWidget *>(p);
        EXPECT_TRUE(panel->isHidden()) << p;
        EXPECT_FALSE(panel->isEnabled()) << p;
    }
    EXPECT_TRUE(win.w.findChild<QWidget *>("pSzla")->isEnabled());
}

TEST_F(ModuleConfig, ActionsAndMenusOfAbsentModulesAreHiddenByTag)
{
    // Invoicing, production, EKAER, sales agents and payments absent; recipes on.
    TModuleConfiguration c;
    c.Invoicing = c.Production = c.Ekaer = c.SalesAgents = c.Payments = c.Quotes = c.Orders = false;
    Beall.ProgramSettings.vanepr = false;
    Beall.ProgramSettings.vanmervo = true;
    Beall.ProgramSettings.vanpont = false;
    Window win;
    QAction *invoice = win.action("aSzlaUj", 30);
    // This action and the next share Tag 60 but are expected to end differently, so the Tag alone
    // does not decide: the recipe action has to be recognised apart from it.
    QAction *prod = win.action("aGyartUj", 60);
    QAction *recipe = win.action("aGyartEloir", 60);
    QAction *epr = win.action("aEPR", 77);
    QAction *mervo = win.action("aMervo", 721);
    QAction *agent = win.action("aUzletkoto", 777);
    QAction *rental = win.action("aBerletX", 121);
    QAction *untagged = win.action("aValami");
    // Disabled beforehand so that a set-up which simply enables whatever it does not hide would be
    // caught.
    untagged->setEnabled(false); // other Tags are left as they are
    QAction *done = win.action("aTeljesult", 10);
    // These last four have no Tag and are still expected to be hidden, while the equally untagged
    // aValami stays visible; they have to be picked out by name.
    QAction *pay = win.action("aKifizet");
    QAction *point = win.action("aPont");
    QAction *pointInv = win.action("aPontSzla");
    QAction *beton = win.action("aUjMozgBeton");
    setUp(c, win);

    EXPECT_FALSE(invoice->isVisible() || invoice->isEnabled());
    EXPECT_FALSE(prod->isVisible() || prod->isEnabled());
    EXPECT_TRUE(on(recipe)) << "recipes bring their actions back";
    EXPECT_FALSE(on(epr));
    EXPECT_TRUE(on(mervo));
    EXPECT_FALSE(on(agent));
    EXPECT_TRUE(on(rental)) << "Tag 121 is never hidden";
    EXPECT_TRUE(untagged->isVisible());
    EXPECT_FALSE(untagged->isEnabled());
    EXPECT_TRUE(on(done)) << "reservations present";
    EXPECT_FALSE(on(pay));
    EXPECT_FALSE(on(point));
    EXPECT_FALSE(on(pointInv));
    EXPECT_FALSE(on(beton));

    EXPECT_FALSE(win.shown("tbSzamla"));
    EXPECT_FALSE(win.shown("EkaerGomb"));
    EXPECT_FALSE(win.menuShown("EkaerMenu"));
    EXPECT_FALSE(win.menuShown("mnSzamla"));
    EXPECT_TRUE(win.menuShown("mnGyartas")) << "recipes show the production menu";
    EXPECT_FALSE(win.menuShown("mnEPR"));
    EXPECT_FALSE(win.menuShown("mnUzletkoto"));
    EXPECT_FALSE(win.menuShown("mnArajanlat"));
    EXPECT_FALSE(win.menuShown("mnRendeles"));
    EXPECT_TRUE(win.menuShown("mnFoglalas"));
    EXPECT_TRUE(win.menuShown("mnBizomany"));
    // Recipes bring back the production menu and action but not the production tab. Only
    // reservations and consignment follow the fixed four, so reservations land on index 4.
    EXPECT_EQ(win.captions(), (QStringList{"Cikktörzs", "Vevők", "Beszállítók", "Forgalom", "Foglalás", "Bizomány"}));
    EXPECT_EQ(Beall.Modules.ReservationTabIndex, 4);
}

TEST_F(ModuleConfig, WithoutRecipesAbsentProductionStaysHidden)
{
    TModuleConfiguration c;
    c.Production = c.ProductionRecipes = false;
    c.Quotes = c.Orders = c.Reservations = false;
    Window win;
    QAction *recipe = win.action("aGyartEloir", 60);
    QAction *done = win.action("aTeljesult", 10);
    setUp(c, win);
    EXPECT_FALSE(on(recipe));
    // Here quotes, orders and reservations are all absent. In the test above reservations alone
    // were enough to keep this Tag 10 action.
    EXPECT_FALSE(on(done));
    EXPECT_FALSE(win.menuShown("mnGyartas"));
    EXPECT_FALSE(win.menuShown("mnFoglalas"));
    EXPECT_EQ(Beall.Modules.ProductionTabIndex, 99);
}

TEST_F(ModuleConfig, EkaerAndLastContactColumnsShowTheirFieldsOnlyWhenSwitchedOn)
{
    TestDatabase db;
    // The date goes to every partner, so whichever row comes first in the customers' or suppliers'
    // list has one to show.
    db.exec("UPDATE mozgas SET ekaer = 'EK-4711', ekaer_finalize_ok = 'I' WHERE mozgas = 1;"
            "UPDATE ugyfel SET dat_karb = '2024-05-06';");
    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    // The folders and the connection entry must be in place before the window is constructed,
    // since its constructor already starts up and reports failure in StartFailed.
    WriteConnectionEntry(1, db.entry());
    struct Case {
        bool on;
        QStringList movementFields; // columns 7 and 11
        QString partnerField;       // column 6 of customers and suppliers
    };
    const Case cases[] = {{true, {"ekaer", "ekaer_finalize_ok"}, "dat_karb"},
                          {false, {"szlastr", "felhasznalo"}, "adoszam"}};
    for (const Case &c : cases) {
        // The old row is deleted first so that each round has exactly one. The single arg() fills
        // both %1 places, switching EKAER and last contact together.
        db.exec(QString("DELETE FROM modul; INSERT INTO modul (modul, ekaer) VALUES (1, '%1');"
                        "UPDATE beallit SET vandatkarb = '%1';")
                    .arg(c.on ? "I" : "N"));
        Beall = TBeall();
        MessageBoxScript boxes;
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();

        auto *moves = qobject_cast<TListModel *>(w.DBGridMozgas->model());
        EXPECT_EQ((QStringList{moves->FieldOf(7), moves->FieldOf(11)}), c.movementFields) << c.on;
        w.TabControl1->setCurrentIndex(w.TabIndexOf(Tfrm_Main::tMovements));
        ASSERT_TRUE(w.TblMozgas->Active());
        ASSERT_TRUE(w.TblMozgas->Locate("mozgas", 1));
        // RecNo() counts from 1, model rows from 0.
        const int row = w.TblMozgas->RecNo() - 1;
        if (c.on) {
            EXPECT_EQ(moves->data(moves->index(row, 7)).toString(), "EK-4711");
            EXPECT_EQ(moves->Value(row, moves->FieldOf(11)).toString(), "I");
        }

        for (TThemeDBGrid *g : {w.DBGrid2, w.DBGrid3}) {
            auto *m = qobject_cast<TListModel *>(g->model());
            EXPECT_EQ(m->FieldOf(6), c.partnerField) << g->objectName().toStdString();
        }
        // The customers' and suppliers' lists bring the date with them.
        for (const auto &[tab, grid] :
             {std::pair{Tfrm_Main::tCustomers, w.DBGrid2}, {Tfrm_Main::tSuppliers, w.DBGrid3}}) {
            // Switching to the tab opens its list; the field names checked above were available
            // without that, but the cell values need rows.
            w.TabControl1->setCurrentIndex(w.TabIndexOf(tab));
            auto *m = qobject_cast<TListModel *>(grid->model());
            ASSERT_TRUE(m->DataSet()->Active() && m->rowCount() > 0) << grid->objectName().toStdString();
            if (c.on) {
                // Only the year is looked for, so the check does not depend on the date format of
                // the column.
                EXPECT_TRUE(m->data(m->index(0, 6)).toString().contains("2024"))
                    << m->data(m->index(0, 6)).toString().toStdString();
            }
        }
        auto *lastContact = w.findChild<QAction *>("aUtKapcsolat");
        if (lastContact && !c.on) {
            EXPECT_FALSE(lastContact->isVisible() || lastContact->isEnabled());
        }
        w.close();
    }
}
