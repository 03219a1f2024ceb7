/*
 * Turns the stored module row into switches and uses them to decide which tabs, menus, actions and
 * grid columns the main window offers. Loading fills ModuleConfiguration; applying copies it,
 * works out tab positions and publishes the result in Beall.Modules. The action switches and the
 * tab builder read that published copy, not the loaded one, so they have to run after both steps.
 * A tab index of 99 stands for a tab that is not in the strip. Widgets are looked up by object
 * name, and a name the window lacks is passed over.
 */
#include "mainwindow/ModuleConfig.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "mainwindow/ListModel.h"
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QSqlRecord>
#include <QTabBar>
#include <QWidget>
#include <iterator>

// Holds what the table said. The tab indexes worked out later go into Beall.Modules and are not
// written back here.
TModuleConfiguration ModuleConfiguration;

namespace {
// NULL or a missing column leaves the module present; only 'N' switches it off.
bool present(const QSqlRecord &r, const char *column)
{
    // Trimming and upper-casing make "n " count as N, while an empty text or any other value keeps
    // the module.
    return r.value(column).toString().trimmed().toUpper() != "N";
}

// Actions, menus (through their menu action) and widgets are all switched the same way.
void setShown(QWidget *root, const char *name, bool visible, bool alsoEnabled)
{
    // Each descendant of that name is switched, not just the first; without a match the loop does
    // nothing. The root itself must not be null.
    for (QObject *o : root->findChildren<QObject *>(QString::fromLatin1(name))) {
        // A QMenu is also a QWidget, so it has to be tested before the widget branch, which would
        // open or close the menu as a popup instead of switching its entry in the parent menu.
        if (auto *m = qobject_cast<QMenu *>(o)) {
            m->menuAction()->setVisible(visible);
            if (alsoEnabled)
                m->menuAction()->setEnabled(visible);
        } else if (auto *a = qobject_cast<QAction *>(o)) {
            a->setVisible(visible);
            // An action whose handler is not built yet stays disabled.
            if (alsoEnabled)
                a->setEnabled(visible && !a->property("Unbuilt").toBool());
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            // With alsoEnabled false the enabled state stays as it was, here and in the branches
            // above.
            w->setVisible(visible);
            if (alsoEnabled)
                w->setEnabled(visible);
        }
    }
}

void hideAndDisable(QWidget *root, const char *name) { setShown(root, name, false, true); }

// Puts a field into a column of a list grid of the window (grids it lacks are skipped).
void showField(QWidget *root, const char *grid, int column, const char *field, const char *title)
{
    // The cast gives null for a missing model or one of another class, so such a grid is skipped
    // just like a missing one.
    auto *view = root->findChild<QAbstractItemView *>(QString::fromLatin1(grid));
    if (auto *m = view ? qobject_cast<TListModel *>(view->model()) : nullptr)
        m->SetColumnField(column, QString::fromLatin1(field), TranslateText(QString::fromUtf8(title)));
}

// TabControl1 wins when both names exist; the result is null when the window has neither.
QTabBar *tabStrip(QWidget *root)
{
    if (auto *t = root->findChild<QTabBar *>("TabControl1"))
        return t;
    return root->findChild<QTabBar *>("TabBar");
}
} // namespace

void LoadModuleConfiguration()
{
    // With several rows, the one with the lowest modul value counts.
    const QSqlRecord r = SelectRecord("SELECT * FROM modul ORDER BY modul LIMIT 1;");
    // Starts from the type's defaults, which are what remains when no record comes back.
    TModuleConfiguration c;
    if (!r.isEmpty()) {
        c.Quotes = present(r, "arajanlat");
        c.Orders = present(r, "rendeles");
        c.Invoicing = present(r, "szamlazas");
        c.Reservations = present(r, "foglalas");
        c.Ekaer = present(r, "ekaer");
        c.Consignment = present(r, "bizomany");
        c.Production = present(r, "gyartas");
        c.ProductionRecipes = present(r, "gyartaseloiras");
        c.SalesAgents = present(r, "uzletkoto");
        c.Newsletter = present(r, "hirlevel");
        c.Currencies = present(r, "valuta");
        c.VehiclesAndLabour = present(r, "gepjarmu");
        c.Payments = present(r, "kifizetes");
        c.CustomerDiscounts = present(r, "ugyfelkedvezmeny");
        c.PriceCategories = present(r, "arkategoria");
        c.QuantityDiscounts = present(r, "mennyisegikedvezmeny");
        // NULL, a missing column or text that is not a number gives 0.
        c.StockMode = r.value("keszletmod").toInt();
    }
    // The whole structure is replaced, so nothing from an earlier load survives. Beall.Modules
    // keeps its old switches until ApplyModuleConfiguration runs.
    ModuleConfiguration = c;
}

void ApplyModuleConfiguration(QWidget *mainWindow)
{
    TModuleConfiguration m = ModuleConfiguration;
    // Every module tab starts as absent. Consignment and production stay at 99 here and get their
    // positions in BuildModuleTabs.
    m.QuoteTabIndex = m.OrderTabIndex = m.InvoiceTabIndex = m.IncomingInvoiceTabIndex = m.ReservationTabIndex =
        m.ConsignmentTabIndex = m.ProductionTabIndex = 99;
    // Module tabs follow the four fixed tabs in a fixed order.
    int next = 4;
    // The numbering must follow the order of the table in BuildModuleTabs. With quotes off and the
    // rest on, orders get 4, invoices 5, incoming invoices 6 and reservations 7.
    if (m.Quotes)
        m.QuoteTabIndex = next++;
    if (m.Orders)
        m.OrderTabIndex = next++;
    if (m.Invoicing) {
        m.InvoiceTabIndex = next++;
        m.IncomingInvoiceTabIndex = next++;
    }
    if (m.Reservations)
        m.ReservationTabIndex = next++;
    // This also overwrites the consignment and production indexes of an earlier tab build with 99,
    // so the tabs have to be built again afterwards.
    Beall.Modules = m;

    // Without a window just the switches and indexes are set.
    if (mainWindow) {
        setShown(mainWindow, "EkaerGomb", m.Ekaer, false);
        setShown(mainWindow, "EkaerMenu", m.Ekaer, false);
        if (m.Ekaer) {
            showField(mainWindow, "DBGridMozgas", 7, "ekaer", "EKAER");
            showField(mainWindow, "DBGridMozgas", 11, "ekaer_finalize_ok", "");
        }
    }
}

// The order of the steps matters: the loop over tags can only hide, and the steps by name after it
// may show an action again, so moving them before the loop would change the result.
void ApplyActionSwitches(QWidget *w)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    const TModuleConfiguration &m = Beall.Modules;

    setShown(w, "aUjMozgBeton", s.betonkevero, true);
    setShown(w, "aMozgInt", s.vanintface, true);
    setShown(w, "aMozgInt2", s.vanintface, true);
    setShown(w, "aMeret", s.vanmeret, true);
    if (s.vandatkarb) {
        showField(w, "DBGrid2", 6, "dat_karb", "Ut. kapcsolat");
        showField(w, "DBGrid3", 6, "dat_karb", "Ut. kapcsolat");
    } else {
        hideAndDisable(w, "aUtKapcsolat");
    }

    setShown(w, "tbSzamla", m.Invoicing, false);

    for (QAction *a : w->findChildren<QAction *>()) {
        bool absent = false;
        // An action without the property reads as 0, falls to the default case and is left alone.
        switch (a->property("Tag").toInt()) {
        case 10: absent = !m.Quotes; break;
        case 20: absent = !m.Orders; break;
        case 30: absent = !m.Invoicing; break;
        case 40: absent = !m.Reservations; break;
        case 50: absent = !m.Consignment; break;
        case 60: absent = !m.Production; break;
        case 70: absent = !m.Currencies; break;
        case 77: absent = !s.vanepr; break;
        case 721: absent = !s.vanmervo; break;
        case 777: absent = !m.SalesAgents; break;
        default: break;
        }
        // Nothing is switched on here, so an action of a present module keeps the state it already
        // had, hidden or disabled included.
        if (absent) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    }

    setShown(w, "mnEPR", s.vanepr, false);
    setShown(w, "mnUzletkoto", m.SalesAgents, false);

    // The recipe actions depend on their own switch, so they come back even if the loop has just
    // hidden them with a module that is off.
    if (m.ProductionRecipes)
        for (const char *n : {"aGyartEloir", "aTermekleiras", "aTermKalkAr"})
            setShown(w, n, true, true);

    setShown(w, "aPont", s.vanpont, true);
    // aPontSzla is only ever hidden by this setting; when the setting is on, its state is left as
    // the earlier steps made it.
    if (!s.vanpont)
        hideAndDisable(w, "aPontSzla");

    if (!m.Quotes)
        setShown(w, "mnArajanlat", false, false);
    if (!m.Orders)
        hideAndDisable(w, "mnRendeles");
    if (!m.Invoicing)
        setShown(w, "mnSzamla", false, false);
    setShown(w, "mnFoglalas", m.Reservations, false);
    if (!m.Production)
        setShown(w, "mnGyartas", false, false);
    // Runs after the production check on purpose: with production off and recipes on, the menu is
    // hidden and then shown again, because the recipe actions are still on offer.
    if (m.ProductionRecipes)
        setShown(w, "mnGyartas", true, false);

    // One action fulfils quotes, orders and reservations, so any one of the three modules is
    // enough to bring it back after the loop.
    if (m.Quotes || m.Orders || m.Reservations)
        setShown(w, "aTeljesult", true, true);

    setShown(w, "aKifizet", m.Payments, true);
    setShown(w, "aFolyoszamla", m.Payments, true);
    setShown(w, "aHirlevel", m.Newsletter, true);
    setShown(w, "aSokCim", s.vansokcim, true);
    ApplySettingsMenus(w);
}

void ApplySettingsMenus(QWidget *w)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    setShown(w, "mnMervo", s.vanmervo, false);
    setShown(w, "mnBizomany", Beall.Modules.Consignment || s.vanberlet, false);
}

void BuildModuleTabs(QWidget *w, const QList<QIcon> &tabImages)
{
    // Without a strip nothing is touched, neither the panels nor the stored indexes.
    QTabBar *tabs = tabStrip(w);
    if (!tabs)
        return;
    // A reference, so the indexes set below land directly in the program-wide switches.
    TModuleConfiguration &m = Beall.Modules;
    struct Tab {
        const char *caption;
        const char *panel;
        bool present;
    };
    // The fixed order of every possible tab; its position is also the tab's image position.
    const Tab all[] = {{"Cikktörzs", "pCikkszam", true},     {"Vevők", "pVevo", true},
                       {"Beszállítók", "pSzallito", true},   {"Forgalom", "pMozgas", true},
                       {"Árajánlat", "pArajanlat", m.Quotes}, {"Rendelés", "pRendel", m.Orders},
                       {"Számla", "pSzla", m.Invoicing},      {"Bejövő", "pSzlaB", m.Invoicing},
                       {"Foglalás", "pFoglal", m.Reservations}, {"Bizomány", "pBizomany", m.Consignment},
                       {"Gyártás", "pGyartas", m.Production}};

    // Removing and adding tabs moves the current index. The block lasts until the function
    // returns, so listeners of the strip hear neither these moves nor the final selection of tab
    // 0.
    const QSignalBlocker block(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    m.ConsignmentTabIndex = m.ProductionTabIndex = 99;
    // i is the fixed position in the table and index the real place in the strip; they part as
    // soon as a tab is absent. With only quotes off, orders have i 5 and index 4.
    for (int i = 0; i < int(std::size(all)); ++i) {
        const Tab &t = all[i];
        QWidget *panel = w->findChild<QWidget *>(QString::fromLatin1(t.panel));
        if (!t.present) {
            // Just the panels of absent tabs are changed; those of present tabs are not shown or
            // enabled here.
            if (panel) {
                panel->setEnabled(false);
                panel->hide();
            }
            continue;
        }
        const int index = tabs->addTab(TranslateText(QString::fromUtf8(t.caption)));
        // The index alone does not identify a panel once absent tabs have shifted the rest, so the
        // name travels with the tab.
        tabs->setTabData(index, QString::fromLatin1(t.panel));
        // Images go by the fixed position, so a tab keeps its own icon when earlier ones are
        // absent. A shorter list leaves the later tabs without one.
        if (i < tabImages.size())
            tabs->setTabIcon(index, tabImages.at(i));
        // 9 and 10 are the places of consignment and production in the table above and must change
        // with it. With only quotes off they are stored as 8 and 9.
        if (i == 9)
            m.ConsignmentTabIndex = index;
        else if (i == 10)
            m.ProductionTabIndex = index;
    }
    tabs->setCurrentIndex(0);
}
