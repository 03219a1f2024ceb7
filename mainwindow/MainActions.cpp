// The main window's actions made from the catalogue, and their menus, tool bars and pop-ups.
#include "common/Adatbazisok.h"
#include "common/Config.h"
#include "common/Login.h"
#include "common/Nevjegy.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ActionCatalogue.h"
#include "mainwindow/Main.h"
#include "mainwindow/ModuleConfig.h"
#include "mainwindow/SystemTools.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "interfaces/SQL.h"
#include "masterdata/Reg.h"
#include "platform/IniFile.h"
#include <QUrl>
#include "platform/MySqlDatabase.h"
#include "platform/dataset/QueryLoader.h"
#include "masterdata/Beallit.h"
#include "masterdata/SokCim.h"
#include "masterdata/TorzsSzallmod.h"
#include "masterdata/TorzsPrntip.h"
#include "stockdocs/Kozos.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

// Fills m_actions with one action per catalogue row, keyed by its object name. newAction(),
// handle() and buildPlacement() look actions up there, so this has to run before them. What the
// code needs later, such as the right and the key, travels with the action as dynamic properties.
void Tfrm_Main::buildCatalogue()
{
    // Maps a non-zero group number of the catalogue to its QActionGroup, made when the first
    // member turns up. The groups keep Qt's default of one checked member at a time.
    QHash<int, QActionGroup *> groups;
    // Keys already given out in this pass. The catalogue's order decides a clash: the first entry
    // gets the shortcut.
    QSet<QKeySequence> keys;
    // The payment comes before the return from consignment in the action list, though not in the
    // catalogue's order.
    const QSet<QString> keyGoesElsewhere{"aMozgVisszaBizo"};
    for (const TCatalogueEntry &e : ActionCatalogue()) {
        const QString name = QString::fromLatin1(e.Name);
        // Names must be unique: a second insert under the same name would replace the first in
        // m_actions while both actions stayed on the window.
        Q_ASSERT(!m_actions.contains(name));
        auto *a = new QAction(QString::fromUtf8(e.Caption), this);
        a->setObjectName(name);
        // Without a hint the caption serves as tool tip and status tip.
        const QString hint = e.Hint ? QString::fromUtf8(e.Hint) : a->text();
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setProperty("Category", QString::fromUtf8(e.Category));
        a->setProperty("Tag", e.Tag);
        // Read back by handle() at each trigger. An empty right lets everyone run the action.
        a->setProperty("Right", QString::fromLatin1(e.Right));
        a->setProperty("ImageIndex", e.Image);
        const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(e.Key), QKeySequence::PortableText);
        // Kept even when the shortcut is withheld below, so the catalogue's key can still be read
        // from an action that lost a clash.
        a->setProperty("CatalogueKey", key);
        // An ambiguous key would fire neither action: it stays with the one first in the action
        // list, the other is reached through its menu item or button.
        if (!key.isEmpty() && !keys.contains(key) && !keyGoesElsewhere.contains(name)) {
            // Only keys really assigned are recorded. An entry in keyGoesElsewhere does not
            // reserve its key, so a later entry with the same key can still take it.
            keys.insert(key);
            a->setShortcut(key);
        }
        // Edit fields keep their own keys (the copy of Ctrl+C among them).
        a->setShortcutContext(Qt::WindowShortcut);
        if (e.Group) {
            a->setCheckable(true);
            // A reference into the hash, so assigning g stores the new group there. A group number
            // seen for the first time starts as nullptr.
            QActionGroup *&g = groups[e.Group];
            if (!g)
                g = new QActionGroup(this);
            g->addAction(a);
        }
        // Qt fires a shortcut only for an action attached to some widget. Adding it to the window
        // makes the key work even if no menu or tool bar holds the action.
        addAction(a);
        // Recorded before any handler runs, for the error log.
        connect(a, &QAction::triggered, this, [a] { LastAction = QStringLiteral("frm_Main.") + a->objectName(); });
        m_actions.insert(name, a);
    }
}

// Returns nullptr for a name the catalogue does not have, so callers must test the result.
QAction *Tfrm_Main::CatalogueAction(const QString &name) const { return m_actions.value(name); }

// Looks up a catalogue action and marks it as having a handler; buildPlacement() disables those
// without the mark. The name must be in the catalogue, because the action is used straight after
// the assert.
QAction *Tfrm_Main::newAction(const char *name)
{
    QAction *a = m_actions.value(QString::fromLatin1(name));
    Q_ASSERT(a);
    a->setProperty("Built", true);
    return a;
}

// Connects a handler that is guarded by the action's right. The right is evaluated at each trigger
// and not when the window is built, so a changed user right or another current tab counts at once.
// Calling this twice for one name would run both handlers.
QAction *Tfrm_Main::handle(const char *name, std::function<void()> fn)
{
    QAction *a = newAction(name);
    connect(a, &QAction::triggered, this, [this, a, fn = std::move(fn)] {
        if (ActionRightGranted(a->property("Right").toString()))
            fn();
    });
    return a;
}

// Decides whether the current user may run an action. The right is a list of conditions joined by
// "+", and all the recognised ones must hold: "CanWrite+IsAdmin" needs both flags. A part that
// matches no branch leaves the result unchanged. An empty right returns early and never reaches
// CheckRight.
bool Tfrm_Main::ActionRightGranted(const QString &right) const
{
    if (right.isEmpty())
        return true;
    const TUserRights &r = Beall.UserRights;
    bool ok = true;
    for (const QString &part : right.split(u'+')) {
        // This part works in reverse of its name: it demands that the user is not read-only.
        if (part == QLatin1String("ReadOnly"))
            ok = ok && !r.ReadOnly;
        else if (part == QLatin1String("CanWrite"))
            ok = ok && r.CanWrite;
        else if (part == QLatin1String("IsAdmin"))
            ok = ok && r.IsAdmin;
        else if (part == QLatin1String("CanSeeIncomingInvoices"))
            ok = ok && r.CanSeeIncomingInvoices;
        else if (part.startsWith(QLatin1String("CanIssue "))) {
            // Drops the nine characters of "CanIssue ", blank included, so "CanIssue S|B" leaves
            // "S|B".
            const QString kinds = part.mid(9);
            // Here the bar means "or": issuing kind L or being an administrator is enough, and the
            // read-only flag is not consulted.
            if (kinds == QLatin1String("L|Admin"))
                ok = ok && (r.canIssue(u'L') || r.IsAdmin);
            else {
                // "S|B": a sale from the customers tab, a receipt from the suppliers tab.
                const QChar kind = kinds.size() > 1 && OnTab(tSuppliers) ? kinds.back() : kinds.front();
                // With "S|B" this tests B on the suppliers tab and S on every other tab. A single
                // letter is tested as it is, and a read-only user is refused either way.
                ok = ok && !r.ReadOnly && r.canIssue(kind);
            }
        }
    }
    return CheckRight(ok);
}

// Compares kinds and not positions: TabKind translates the strip's index, so callers need not know
// where a tab stands.
bool Tfrm_Main::OnTab(TTab kind) const { return TabKind(TabControl1->currentIndex()) == kind; }

// Switches to the tab of the given kind and shows its list. Returns false, with nothing changed,
// when the strip has no such tab.
bool Tfrm_Main::JumpToTab(TTab kind)
{
    const int index = TabIndexOf(kind);
    if (index < 0 || index >= TabControl1->count())
        return false;
    // Cleared after the range check and before ShowTab, so the list does not return to its
    // remembered row; a failed jump leaves the flag as it was.
    RelocateOnShow = false;
    {
        // The strip's change signal is held back for this block only, so its listeners do not
        // react to the index change and ShowTab below is called once, by hand. That direct call
        // also covers a jump to the tab that is already current, where Qt would send no signal.
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(index);
    }
    ShowTab(index);
    return true;
}

// Reads the list again and goes back to the same row number, not to the same record. From row 7 of
// 10, a refresh that leaves 5 rows ends on row 5. A closed list stays closed.
void Tfrm_Main::RefreshAfterSql(TTab kind)
{
    TQuery *ds = DataSetOf(kind);
    if (!ds || !ds->Active())
        return;
    // Taken before the refresh, which may move the current row.
    const int rec = ds->RecNo();
    ds->Refresh();
    if (rec > 0 && ds->RecordCount() > 0)
        ds->SetRecNo(qMin(rec, ds->RecordCount()));
}

// Does the work of RefreshAfterSql through the list loader, so the caller goes on before the new
// rows are there. With m_async off it falls back to the immediate refresh.
void Tfrm_Main::RefreshInBackground(TTab kind)
{
    TQuery *ds = DataSetOf(kind);
    if (!ds || !ds->Active())
        return;
    if (!m_async) {
        RefreshAfterSql(kind);
        return;
    }
    // A read already on its way for the list brings the new rows anyway.
    if (ListLoader->Pending(ds))
        return;
    // The row number is fixed now and handed to the callback, since the position may be different
    // when the rows arrive.
    const int rec = ds->RecNo();
    // Runs after the reload. The list may have been closed or come back empty by then, so both are
    // tested again before the row is set.
    reloadList(ds, [ds, rec] {
        if (rec > 0 && ds->Active() && ds->RecordCount() > 0)
            ds->SetRecNo(qMin(rec, ds->RecordCount()));
    });
}

// Shipping addresses of the selected customer and the shipping methods.
void Tfrm_Main::buildShippingActions()
{
    handle("aSokCim", [this] {
        if (TblVevo->Active() && !TblVevo->IsEmpty() && TblVevo->RecNo() > 0)
            PickShippingAddress(TblVevo->FieldByName("ugyfel")->AsInteger(), false);
    });
    handle("aSzallMod", [] { PickShippingMethod(QString(), false); });
}

namespace {
using TTab = Tfrm_Main::TTab;
// nullptr stands for a separator.
struct TPlacement {
    TTab Tab;
    std::vector<const char *> Bar;
};
} // namespace

void Tfrm_Main::buildPlacement()
{
    // Actions whose handler is not built yet stand in their places, disabled.
    for (QAction *a : std::as_const(m_actions))
        if (!a->property("Built").toBool()) {
            // Runs over the marks set by newAction(), so the functions that attach handlers must
            // be called before buildPlacement(). An action handled later would stay disabled.
            a->setEnabled(false);
            // A lasting mark beside the disabled state: code that switches actions later, such as
            // the aBeallit handler, reads it and keeps the action disabled.
            a->setProperty("Unbuilt", true);
        }

    // The main menu.
    QHash<QString, QMenu *> menus;
    // The menus are built in three passes: create them all by path, fill them with actions, then
    // hang them on the bar or on their parent. Every path is known before any parent is looked up,
    // so the order of the catalogue's menus does not matter for nesting.
    for (const TCatalogueMenu &m : CatalogueMenus()) {
        const QString path = QString::fromUtf8(m.Path);
        // Only the last part of the path becomes the title: "A/B" gives a menu titled "B".
        auto *menu = new QMenu(path.section(u'/', -1), menuBar());
        menu->setObjectName(QString::fromLatin1(m.Name));
        menus.insert(path, menu);
    }
    // An entry whose path names no menu is left out of the main menu; its key, tool bars and
    // pop-ups are not affected.
    for (const TCatalogueEntry &e : ActionCatalogue())
        if (QMenu *menu = menus.value(CatalogueMenuPath(e)))
            menu->addAction(m_actions.value(QString::fromLatin1(e.Name)));
    // Submenus are attached after the actions, so they stand below the actions of their parent
    // menu.
    for (const TCatalogueMenu &m : CatalogueMenus()) {
        const QString path = QString::fromUtf8(m.Path);
        QMenu *menu = menus.value(path);
        // A path without a slash goes on the menu bar. Otherwise the part before the last slash
        // names the parent: "A/B/C" goes into "A/B".
        if (!path.contains(u'/'))
            menuBar()->addMenu(menu);
        else if (QMenu *parent = menus.value(path.section(u'/', 0, -2)))
            parent->addMenu(menu);
    }

    // The top tool bar: refresh and the tabs.
    QToolBar *top = addToolBar(QStringLiteral("ToolBar1"));
    top->setObjectName("ToolBar1");
    top->setMovable(false);
    top->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addAction(m_actions.value("aFrissit"));
    top->addSeparator();
    for (const char *n : {"aCikktorzs", "aVevok", "aBeszallito", "aMozgas", "aArajanl", "aRendeles", "aSzlaNyit",
                          "aSzlaBNyit", "aFoglal", "aBizo", "aGyartas"})
        top->addAction(m_actions.value(n));

    // One tool bar per tab panel with its document and print actions.
    const TPlacement bars[] = {
        {tArticles, {"aVeszek", "aEladok", "aRendelek", "aKiajanl", nullptr, "aCikkKartonBongeszo", "aNyomtat"}},
        {tCustomers, {"aUjBizonylat", "aLevelUgyfel", nullptr, "aVevoAdatlap"}},
        {tSuppliers, {"aUjBizonylat", nullptr, "aVevoBeszAdatlap"}},
        {tMovements, {"aBevet", "aSzallito", "aVisszavet", "aSelejt", "aMozgKonyvel", "aSzla", nullptr, "aNyomtat"}},
        {tQuotes, {"aTeljesult", "aArajanlMegr1", "aNyomProforma", nullptr, "aNyomtat"}},
        {tOrders, {"aRendelSzur", "aNemTeljRend", nullptr, "aNyomtat"}},
        {tInvoices, {"aSzla", "aKifizet", "aNuvec", nullptr, "aNyomtatKep", "aNyomtat"}},
        {tIncoming, {"aKifizet2", nullptr, "aNyomtat"}},
        {tReservations, {"aFoglaltTetel", nullptr, "aNyomtat"}},
        {tConsignment, {"aMozgKiadBizo", "aMozgVisszaBizo", "aMozgSzallBizo", nullptr, "aNyomBizo1"}},
        {tProduction, {"aUjGyartas", "aGyartEloir", "aSzetbont", nullptr, "aTermAnyagigeny"}}};
    for (const TPlacement &p : bars) {
        // The search field leads to the panel of its tab, so the search fields and their panels
        // must exist before this runs.
        QLineEdit *e = SearchFieldOf(p.Tab);
        QWidget *panel = e->parentWidget();
        auto *lay = qobject_cast<QVBoxLayout *>(panel->layout());
        // The bar goes at the end of the row that holds the panel's first layout item. A panel
        // whose first item is not a horizontal layout gets no bar, and the loop goes on with the
        // next one.
        auto *row = lay && lay->count() > 0 ? qobject_cast<QHBoxLayout *>(lay->itemAt(0)->layout()) : nullptr;
        if (!row)
            continue;
        auto *bar = new QToolBar(panel);
        bar->setObjectName(panel->objectName() + "_ToolBar");
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const char *n : p.Bar)
            if (n)
                bar->addAction(m_actions.value(n));
            else
                bar->addSeparator();
        row->addWidget(bar);
    }

    // The pop-up menu of each list grid: the record, print and jump actions of its tab.
    struct TPopup {
        TThemeDBGrid *Grid;
        std::vector<const char *> Items;
    };
    const TPopup popups[] = {
        {DBGrid1, {"aUj", "aSzerkeszt", "aTorol", nullptr, "aVeszek", "aEladok", "aEbbolEladokGyors", "aRendelek",
                   "aKiajanl", nullptr, "aCikkKartonBongeszo", "aNyomtat", "aNyomtatKep", "aExcelbe", nullptr,
                   "aFigyelmeztet", "aUjMasol"}},
        {DBGrid2, {"aUj", "aSzerkeszt", "aTorol", nullptr, "aUjBizonylat", "aLevelUgyfel", "aBoritekNyomtat",
                   "aAjanlott", "aVevoAdatlap", nullptr, "aUgyfelMegj", "aUgyfelMegj2", "aAdoszam", "aMaganszemely"}},
        {DBGridMozgas, {"aSzerkeszt", "aMozgMasol", "aMozgKonyvel", nullptr, "aNyomtat", "aNyomtatKep", "aLevelKuld",
                        "aCetli", nullptr, "aUgrikEredeti", "aUgrikSzamla", "aUgrikUgyfel", "aUgyfelAdatlap"}},
        {DBGridAjanlat, {"aSzerkeszt", "aTeljesult", "aReszbenTeljesult", "aEzProforma", nullptr, "aNyomtat",
                         "aNyomtatKep", "aNyomProforma", nullptr, "aUgrikUgyfel", "aUgyfelAdatlap"}},
        {DBGridSzla, {"aSzerkeszt", "aKifizet", "aKifizet2", nullptr, "aNyomtat", "aNyomtatKep", nullptr,
                      "aUgrikMozgas", "aUgrikUgyfel", "aUgyfelAdatlap"}},
        {DBGrid8, {"aMozgKiadBizo", "aMozgVisszaBizo", "aMozgSzallBizo", nullptr, "aNyomBizo1", "aNyomBizo2", nullptr,
                   "aUgrikUgyfel"}},
        {DBGrid11, {"aUjGyartas", "aGyartSzerkeszt", "aGyartTorol", "aGyartEloir", "aSzetbont", nullptr,
                    "aTermAnyagigeny"}},
        {DBGrid10, {"aUj", "aSzerkeszt", "aTorol"}}};
    for (const TPopup &p : popups) {
        // The grid owns its menu and both go together. The same QAction objects serve the main
        // menu, the tool bars and the pop-ups, so enabling or hiding one shows everywhere.
        auto *menu = new QMenu(p.Grid);
        menu->setObjectName("pm" + p.Grid->objectName());
        for (const char *n : p.Items)
            if (n)
                menu->addAction(m_actions.value(n));
            else
                menu->addSeparator();
        // Without this policy the grid would not emit customContextMenuRequested and the menu
        // would never open.
        p.Grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports the position relative to its viewport, so the viewport does the
        // mapping; mapping from the grid itself would shift the menu by the headers and frame.
        connect(p.Grid, &QWidget::customContextMenuRequested, menu,
                [g = p.Grid, menu](const QPoint &pos) { menu->popup(g->viewport()->mapToGlobal(pos)); });
    }
}

// ---- About box, program update and leaving ----

void Tfrm_Main::buildLifecycleActions()
{
    handle("aNevjegy", [this] { ShowAboutBox(this); });
    // The installer is started before the window closes. If RunInstaller throws, the window stays
    // open.
    handle("aProgramFrissit", [this] {
        RunInstaller();
        close();
    });
    handle("aBezar", [this] { close(); });
}

// ---- Document workflows ----

void Tfrm_Main::buildDocumentFlowActions()
{
    // The document routines reach the lists and tabs only through these.
    // A window that is gone (tests make many) leaves them answering nothing.
    const QPointer<Tfrm_Main> self(this);
    // These hooks are shared by the whole program, and each new window overwrites them, so they
    // serve the window built last.
    MainDocHooks.TblMozgas = [self]() -> TDataSet * { return self ? self->TblMozgas : nullptr; };
    MainDocHooks.TblSzla = [self]() -> TDataSet * { return self ? self->TblSzla : nullptr; };
    MainDocHooks.TblGyartas = [self]() -> TDataSet * { return self ? self->TblGyartas : nullptr; };
    // A document routine showing its result: the tab strip follows and the list does not return to
    // its remembered row.
    MainDocHooks.ShowTab = [self](int tab) {
        // Here tab is a position on the strip, not a kind as in JumpToTab. A position outside the
        // strip is ignored.
        if (!self || tab < 0 || tab >= self->TabControl1->count())
            return;
        self->RelocateOnShow = false;
        {
            const QSignalBlocker block(self->TabControl1);
            self->TabControl1->setCurrentIndex(tab);
        }
        self->ShowTab(tab);
    };
    handle("aPrnTipBeall", [] { ShowDocumentTypes(); });
}

// ---- Connection list and data backup ----

void Tfrm_Main::buildBackupActions()
{
    handle("aAdatbazis", [] { ShowDatabaseList(true, false); });
    handle("aBiztMent", [this] { DataBackup(); });
}

// Writes a data dump through a clone of the main connection. Returns false only when there is no
// main connection; an exception passes to the caller, and the unique_ptr still releases the clone.
bool Tfrm_Main::DataBackupTo(const QString &fileName)
{
    TMySQLDatabase *main = MainConnection();
    if (!main)
        return false;
    // A connection of its own, so the snapshot transaction leaves the main connection alone.
    std::unique_ptr<TMySQLDatabase> db = TMySQLDatabase::CloneOf(*main);
    // Set on the clone alone and before it opens, so the main connection keeps its own setting.
    db->Bulk = true;
    db->Open();
    DumpDatabaseData(db.get(), nullptr, fileName);
    db->Close();
    return true;
}

void Tfrm_Main::DataBackup()
{
    QFileDialog d(this, "Biztonsági mentés készítés");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilters({"SQL file (*.sql)"});
    // Added by the dialog when the user types a name without an extension: "mentes" becomes
    // "mentes.sql".
    d.setDefaultSuffix("sql");
    d.selectFile(ProposedDataDumpName(QDateTime::currentDateTime()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    const QString file = d.selectedFiles().constFirst();
    // Override cursors form a stack, so this one needs exactly one restore on each way out, the
    // exception included; otherwise the wait cursor would stay on for the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DataBackupTo(file);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Restored before the message box, so the box does not open under the wait cursor.
    QApplication::restoreOverrideCursor();
    ShowInfoBox("A mentés elkészült:\r\n" + file, this);
}

// ---- The settings dialog ----

void Tfrm_Main::buildSettingsActions()
{
    TSettingsHooks &hooks = SettingsHooks();
    // Reads the field names when the hook is called, in the order of the open article list. A list
    // without fields gives no names.
    hooks.ArticleFieldNames = [this] {
        QStringList names;
        for (int i = 0; i < TblCikkszam->FieldCount(); ++i)
            names << TblCikkszam->Fields(i)->FieldName;
        return names;
    };
    hooks.ShowHelp = ShowFormHelp;
    handle("aBeallit", [this] {
        ShowSettings();
        // The program runs on the row as it now stands, whatever the dialog ended with.
        LoadSettings();
        // Read after LoadSettings, so it reflects the row just loaded.
        const bool mervo = Beall.ProgramSettings.vanmervo;
        for (const char *n : {"aMervoBeallit", "aMervo", "aMervoKuld", "aFeltolt"})
            if (QAction *a = CatalogueAction(QString::fromLatin1(n))) {
                a->setVisible(mervo);
                // Showing an action is not enough to enable it: one without a handler stays
                // disabled even when the setting is on.
                a->setEnabled(mervo && !a->property("Unbuilt").toBool());
            }
        ApplyFieldFormats();
        // An action the settings switched on is reachable at once.
        ApplySettingsMenus(this);
        LayoutGridColumns();
    });
}

// ---- System administration and help ----

void Tfrm_Main::buildSystemActions()
{
    handle("aSQL", [this] { ShowSqlConsole(this); });
    handle("aTulajdonos", [] { ShowOwnerData(); });
    handle("aKarbantart", [this] {
        ShowInfoBox(MessageList.value(4), this);
        RunOutsideProgram(QDir(ProgramDir).filePath("Tarnix_Upd"), true, QString());
        close();
    });
    // The routine works on the customers list, so the handler first brings that tab up and has the
    // list loaded. Nothing is changed without a yes to the question.
    handle("aTelefon", [this] {
        if (!AskYesNo("Valóban az alábbi formára szeretné hozni a telefonszámokat?\r\n+36001111111", "Megerősítés", this))
            return;
        if (!OnTab(tCustomers))
            JumpToTab(tCustomers);
        // The jump may have started a background read. Active is tested only after the wait, and a
        // list that is still closed ends the action.
        WaitForLists();
        if (!TblVevo->Active())
            return;
        UnifyCustomerPhones(*TblVevo);
        RefreshAfterSql(tCustomers);
        // Overrides the row number that the refresh has just restored, so the list ends on its
        // first row.
        TblVevo->First();
    });
    handle("aDoksi", [] {
        // Only the part of the version before its first dot goes into the file name, so one manual
        // serves all versions that share it.
        RunOutsideProgram(QDir(ProgramDir).filePath("tarnix20" + ProgramVersion.section(u'.', 0, 0) + ".pdf"), true,
                          QString());
    });
    // Pairs each action with the key of its link. The key is captured by value as a pointer to a
    // string literal, which outlives the loop. The link is looked up at each click, and an empty
    // one starts nothing.
    for (const auto &[name, key] : {std::pair{"aSugo", "HelpUrl"}, {"aLevel", "SupportEmail"}, {"aHonlap", "HomePage"}})
        handle(name, [key] {
            const QString link = MakerLink(QString::fromLatin1(key));
            if (!link.isEmpty())
                RunOutsideProgram(link, true, QString());
        });
}
