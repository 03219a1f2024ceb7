// The record actions of the main window on the selected row of the current tab, and the system
// actions that act through the user administration.
#include "invoicing/Szla.h"
#include "common/Felhasznalo.h"
#include "common/FormHabits.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Naplo.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "interfaces/WebPicture.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "masterdata/Keres.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsCikkszam.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/UgyfelValaszt.h"
#include "stockdocs/EditMovement.h"
#include "platform/AppError.h"
#include "platform/ProcessStart.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolBar>
#include <cmath>

namespace {
// Guard used before a field of the selected row is read: a null pointer, a closed list, an empty
// list and a list standing on no record all count as no row. Callers can therefore pass a dataset
// pointer that may still be null.
bool hasRow(const TQuery *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }

QString message(int n) { return MessageList.value(n); }

// The folder set for the workstation wins; without one the pictures live in Kepek under the data
// folder.
QString pictureFolder()
{
    const QString f = Beall.WorkstationSettings.PictureFolder;
    return f.isEmpty() ? DataDir + QStringLiteral("/Kepek") : f;
}

// Copies a file over the target; false when it cannot be read or written.
bool copyOver(const QString &source, const QString &target)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a copy
    // that fails half-way leaves the earlier target as it was. The && chain matters: commit() is
    // reached only after both opens and the write have succeeded. The source is read into memory
    // in one piece.
    QFile in(source);
    QSaveFile out(target);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 &&
           out.commit();
}
} // namespace

// Ties the action names to the methods below. It needs the panels and their layouts to exist
// already, because it also inserts buttons into them.
void Tfrm_Main::buildRecordActions()
{
    handle("aUj", [this] { NewRecord(); });
    handle("aSzerkeszt", [this] { EditRecord(); });
    handle("aTorol", [this] { DeleteRecord(); });
    handle("aExcelbe", [this] { ExportCurrentTab(); });
    handle("aHTM", [this] { HtmlExportCurrentTab(); });
    handle("aFrissit", [this] { RefreshCurrentTab(); });
    handle("aKeszletMent", [this] { SaveStockSnapshot(); });
    handle("aUgrikEredeti", [this] { JumpToOriginal(); });
    handle("aUgrikSzamla", [this] { JumpToInvoice(); });
    handle("aUgrikUgyfel", [this] { JumpToPartner(); });
    handle("aUgrikMozgas", [this] { JumpToMovement(); });
    handle("aUgyfelAdatlap", [this] { ShowPartnerCard(); });
    handle("aUjKep", [this] { NewPicture(); });
    handle("aTorolKep", [this] { DeletePicture(); });
    handle("aMegnezKep", [this] { ViewPicture(); });

    // The "..." button beside the customers and suppliers search fields.
    QAction *kereses = handle("aKereses", [this] { DetailedSearch(); });
    // The caption is the whole text of the button, not an ellipsis to drop.
    kereses->setIconText("...");
    // The search row is found by object name, the panel's own name plus "_search"; a panel without
    // such a row simply gets no button.
    for (QWidget *panel : {pVevo, pSzallito})
        if (auto *row = panel->findChild<QHBoxLayout *>(panel->objectName() + "_search")) {
            auto *b = new QToolButton(panel);
            b->setObjectName(panel->objectName() + "_bKereses");
            b->setDefaultAction(kereses);
            // The button goes directly after the panel's own search field: with the field at
            // position 1 it is inserted at 2.
            row->insertWidget(row->indexOf(panel == pVevo ? Edit2 : Edit3) + 1, b);
        }

    handle("aBetuNovel", [this] { ChangeFontSize(1); });
    handle("aBetuCsokkent", [this] { ChangeFontSize(-1); });
    handle("aKovetkezo", [this] { NextTab(); });

    // The preview pane's own commands stand beside its lists.
    QAction *ujra = handle("aUjra", [this] { RecollectSummary(); });
    QAction *excelB = handle("aExcelbeB", [this] { ExportPaneList(false); });
    QAction *copyB = handle("aCopyB", [this] { ExportPaneList(true); });
    // Only a horizontal layout can take the vertical bar at its side. With another layout the bar
    // is not built, but the three actions are already registered above.
    if (auto *l = qobject_cast<QHBoxLayout *>(Panel22->layout())) {
        auto *bar = new QToolBar(Panel22);
        bar->setObjectName("ToolBarBetekinto");
        bar->setOrientation(Qt::Vertical);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (QAction *a : {ujra, excelB, copyB})
            bar->addAction(a);
        l->addWidget(bar);
    }

    handle("aFelhasznalo", [] { ShowUsers(); });
    handle("aBelepNaplo", [] { ShowLoginLog(); });
}

// ---------------------------------------------------------------------------------------------
// New, edit, delete

void Tfrm_Main::NewRecord()
{
    // The read-only check comes before the tab is looked at, so it covers each kind of record
    // started here.
    if (!CheckNotReadOnly())
        return;
    switch (TabKind(TabControl1->currentIndex())) {
    case tArticles: {
        if (!CheckRight(Beall.UserRights.CanEditArticles))
            return;
        // An empty code asks for a new article, and the text typed in the search field goes along
        // with it. An empty answer means there is nothing to show, and the list is left alone.
        const QString code = EditArticle(QString(), Edit1->text());
        if (!code.isEmpty()) {
            // The list must be read again before the row is looked for, since the new article is
            // not yet among the loaded rows.
            TblCikkszam->Refresh();
            relocate(TblCikkszam, "cikkszam", code);
        }
        break;
    }
    case tCustomers:
    case tConsignment:
        // The key -1 stands for a partner that does not exist yet. Customers and consignment
        // partners share TblVevo; the last argument is true for them and false for suppliers.
        EditCustomer(-1, TblVevo, true, true);
        break;
    case tSuppliers:
        EditCustomer(-1, TblSzallito, true, false);
        break;
    case tQuotes:
        if (CheckRight(Beall.UserRights.canIssue(u'A')))
            NewDocumentFor(QStringLiteral("A"), true);
        break;
    case tOrders:
        // The order of the conditions counts: without the right no partner is asked for, and the
        // ordered flags are recounted only when a partner was chosen.
        if (CheckRight(Beall.UserRights.canIssue(u'R')) && NewDocumentFor(QStringLiteral("R"), false))
            RecountOrderedFlags();
        break;
    case tReservations:
        if (CheckRight(Beall.UserRights.canIssue(u'F')))
            NewDocumentFor(QStringLiteral("F"), true);
        break;
    case tProduction:
        if (CheckRight(Beall.UserRights.canIssue(u'F')))
            AddProductionLine();
        break;
    case tMovements:
    case tInvoices:
    case tIncoming:
        // Documents there are started by their own actions.
        CheckRight(Beall.UserRights.canIssue(u'F'));
        break;
    default:
        break;
    }
}

// Most branches pass the key of the selected row to an editor and do nothing without a row. The
// production branch is the one that asks about read-only here, because its change is written by
// this window itself through EditProductionLine.
void Tfrm_Main::EditRecord()
{
    switch (TabKind(TabControl1->currentIndex())) {
    case tArticles: {
        if (!hasRow(TblCikkszam))
            return;
        const QString code = EditArticle(TblCikkszam->FieldByName("cikkszam")->AsString(), QString());
        if (!code.isEmpty()) {
            TblCikkszam->Refresh();
            // The row is found by the code the editor returned, not by the one passed in.
            relocate(TblCikkszam, "cikkszam", code);
        }
        // Focus is given back to the search field only when it can take it.
        if (Edit1->isEnabled() && Edit1->isVisible())
            Edit1->setFocus();
        break;
    }
    case tCustomers:
    case tConsignment:
        if (hasRow(TblVevo))
            EditCustomer(TblVevo->FieldByName("ugyfel")->AsInteger(), TblVevo, false, true);
        break;
    case tSuppliers:
        if (hasRow(TblSzallito))
            EditCustomer(TblSzallito->FieldByName("ugyfel")->AsInteger(), TblSzallito, false, false);
        break;
    case tProduction:
        // The line is written: a read-only user may not change it.
        if (CheckNotReadOnly())
            EditProductionLine();
        break;
    case tMovements:
    case tReservations:
        if (hasRow(TblMozgas)) {
            // The kind is read from the row here, while the quotes and orders branch below passes
            // a fixed letter for its tab. The document number is filled and the partner is -1, the
            // reverse of the call in NewDocumentFor.
            EditMovement(TblMozgas->FieldByName("prntip")->AsString(), TblMozgas->FieldByName("mozgas")->AsInteger(),
                         -1, 0, QString());
            RefreshPreviewPane();
        }
        break;
    case tQuotes:
    case tOrders:
        if (hasRow(TblMozgas)) {
            EditMovement(TabKind(TabControl1->currentIndex()) == tQuotes ? QStringLiteral("A") : QStringLiteral("R"),
                         TblMozgas->FieldByName("mozgas")->AsInteger(), -1, 0, QString());
            // Only orders affect the ordered flags, so a quote edited through the same branch
            // skips the recount.
            if (OnTab(tOrders))
                RecountOrderedFlags();
            RefreshPreviewPane();
        }
        break;
    case tInvoices:
        // a modifying document (type X) has an editor of its own
        if (hasRow(TblSzla) && TblSzla->FieldByName("szlatip")->AsString() == QLatin1String("X")) {
            OpenModifyingDocument(-1, TblSzla->FieldByName("szla")->AsInteger());
            RefreshPreviewPane();
        } else if (hasRow(TblSzla)) {
            EditInvoice(TblSzla->FieldByName("szla")->AsInteger());
            RefreshPreviewPane();
        }
        break;
    default:
        break;
    }
}

// Asks for the partner first and opens the editor only with one; -1 means none was chosen. The
// result tells whether a partner was chosen, not whether a document was saved, because the
// editor's outcome is not looked at. The preview pane is refreshed in both cases.
bool Tfrm_Main::NewDocumentFor(const QString &kind, bool buyers)
{
    QString name;
    const int partner = PickCustomer(-1, buyers, name);
    if (partner != -1)
        EditMovement(kind, -1, partner, 0, QString());
    RefreshPreviewPane();
    return partner != -1;
}

void Tfrm_Main::DetailedSearch()
{
    // The list is searched in its final state, not while a typed filter still waits.
    FlushQuickSearch();
    switch (TabKind(TabControl1->currentIndex())) {
    case tCustomers:
        ShowDetailedSearch(TblVevo, 1, Edit2->text(), true);
        break;
    case tSuppliers:
        ShowDetailedSearch(TblSzallito, 2, Edit3->text(), true);
        break;
    default:
        break;
    }
}

// Articles and partners are not removed from their tables, only marked with torolve='I', so rows
// that refer to them keep their target. Production lines, documents, quotes, orders and
// reservations go to methods of their own.
void Tfrm_Main::DeleteRecord()
{
    if (!CheckNotReadOnly())
        return;
    const TTab t = TabKind(TabControl1->currentIndex());
    switch (t) {
    case tArticles: {
        if (!CheckRight(Beall.UserRights.CanWrite) || !hasRow(TblCikkszam))
            return;
        // The whole stock counts as a whole number: a remnant under a half is no stock.
        if (std::nearbyint(TblCikkszam->FieldByName("teljeskeszlet")->AsFloat()) != 0) {
            // Reached with a stock of 0.6, which rounds to 1, and also with -1; a stock of 0.4
            // rounds to 0 and lets the deletion go on.
            ShowErrorBox("Ezen a cikkszámon még van készlet.", this);
            return;
        }
        if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
            return;
        // The article code is text, so it is turned into an SQL string; the partner key further
        // down is an integer and is written as a number.
        ExecSql("UPDATE cikkszam SET torolve='I' WHERE cikkszam=" +
                VarToSqlStr(TblCikkszam->FieldByName("cikkszam")->AsString()) + ";");
        // The refresh restores the position by row number, not by key, so if the marked row leaves
        // the list its neighbour becomes the current one.
        RefreshCurrentTab();
        if (Edit1->isEnabled() && Edit1->isVisible())
            Edit1->setFocus();
        break;
    }
    case tCustomers:
    case tSuppliers:
    case tConsignment: {
        // Both datasets show partners of the same ugyfel table, so one UPDATE by key serves the
        // three tabs; only the source of the selected row differs.
        TQuery *ds = t == tSuppliers ? TblSzallito : TblVevo;
        if (!hasRow(ds) || !AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
            return;
        ExecSql("UPDATE ugyfel SET torolve='I' WHERE ugyfel=" + QString::number(ds->FieldByName("ugyfel")->AsInteger()) +
                ";");
        RefreshCurrentTab();
        break;
    }
    case tProduction:
        DeleteProductionLine();
        break;
    case tMovements:
    case tInvoices:
        StornoSelectedDocument();
        break;
    case tQuotes:
    case tOrders:
        CancelQuoteOrOrder();
        break;
    case tReservations:
        CancelSelectedReservation();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Production lines

void Tfrm_Main::AddProductionLine()
{
    // An order must be selected and must not be booked: konyvelve='I' closes it to new lines. Both
    // are checked before any dialog opens, so nobody fills in data that would then be refused.
    if (!hasRow(TblGyartas))
        return;
    if (TblGyartas->FieldByName("konyvelve")->AsString() == QLatin1String("I")) {
        ShowErrorBox(message(22), this);
        return;
    }
    // The order number is taken before the dialogs, so the line goes to the order that passed the
    // check above.
    const int order = TblGyartas->FieldByName("gyartas")->AsInteger();
    TCikk rec;
    const QString code = PickArticle(QString(), rec, false, false);
    if (code.isEmpty())
        return;
    // The question starts from one piece; a refused input ends the method with nothing written.
    double quantity = 1;
    if (!InputFloat(rec.cikkszam_nev, TranslateText("Add meg a mennyiséget"), quantity))
        return;
    // The quantity is written with a decimal point whatever the local setting is. With a comma,
    // 2,5 would reach the server as two arguments, 2 and 5.
    ExecSql("CALL sp_gyartsoradd(" + QString::number(order) + "," + VarToSqlStr(code) + "," +
            FloatToStrSep(u'.', quantity) + ");");
    // The lines are read again first; before that the added line is not among the loaded rows and
    // Last() could not reach it.
    ShowProductionLines();
    TblGyartas_Sorok->Last();
}

void Tfrm_Main::EditProductionLine()
{
    // Needs both a selected order and a selected line, since the procedure below takes the key of
    // each.
    if (!hasRow(TblGyartas) || !hasRow(TblGyartas_Sorok))
        return;
    if (TblGyartas->FieldByName("konyvelve")->AsString() == QLatin1String("I")) {
        ShowErrorBox(message(22), this);
        return;
    }
    const int order = TblGyartas->FieldByName("gyartas")->AsInteger();
    // The key of the line, kept for two uses: it names the line to the server and finds it again
    // after the reload.
    const int line = TblGyartas_Sorok->FieldByName("gyartas_sorok")->AsInteger();
    TCikk rec;
    const QString code = PickArticle(TblGyartas_Sorok->FieldByName("cikkszam")->AsString(), rec, false, false);
    if (code.isEmpty())
        return;
    // The dialog offers the present quantity, so changing only the article keeps it.
    double quantity = TblGyartas_Sorok->FieldByName("db")->AsFloat();
    if (!InputFloat(rec.cikkszam_nev, message(69), quantity))
        return;
    // Only that one line, by its own key: two lines that ever shared a number stay apart.
    ExecSql("CALL sp_gyartsormodosit(" + QString::number(order) + "," + QString::number(line) + "," +
            VarToSqlStr(code) + "," + FloatToStrSep(u'.', quantity) + ");");
    ShowProductionLines();
    relocate(TblGyartas_Sorok, "gyartas_sorok", line);
}

void Tfrm_Main::DeleteProductionLine()
{
    if (!hasRow(TblGyartas) || !hasRow(TblGyartas_Sorok))
        return;
    if (TblGyartas->FieldByName("konyvelve")->AsString() == QLatin1String("I")) {
        ShowErrorBox(message(29), this);
        return;
    }
    if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
        return;
    const int order = TblGyartas->FieldByName("gyartas")->AsInteger();
    const int line = TblGyartas_Sorok->FieldByName("gyartas_sorok")->AsInteger();
    // The deleted line's key is no use for finding a place afterwards, so its position is
    // remembered instead.
    const int at = TblGyartas_Sorok->RecNo();
    // Deleting and numbering the rest is one transaction on the server.
    ExecSql("CALL sp_gyartsortorol(" + QString::number(order) + "," + QString::number(line) + ");");
    ShowProductionLines();
    if (!TblGyartas_Sorok->IsEmpty())
        TblGyartas_Sorok->SetRecNo(std::min(at, TblGyartas_Sorok->RecordCount()));
}

// ---------------------------------------------------------------------------------------------
// Refresh, exports, snapshot

void Tfrm_Main::RefreshCurrentTab()
{
    const int n = TabControl1->currentIndex();
    const TTab t = TabKind(n);
    // Production has no reload here, and the incoming invoices are not queried for a user who may
    // not see them.
    if (t == tProduction || t == TabKinds || (t == tIncoming && !Beall.UserRights.CanSeeIncomingInvoices))
        return;
    TQuery *ds = DataSetOf(t);
    // The position is read before the list is closed, because closing loses it. It is a row
    // number, not a key.
    const int rec = ds->RecNo();
    // The callback runs after the reload, when the user may already be on another tab. It
    // therefore carries the dataset, the row and the tab index by value and checks that the list
    // is open.
    if (m_async) {
        // Through the worker thread as a keystroke's reload: the window keeps answering meanwhile,
        // and a server that does not answer shows its message once, after its time-out.
        reloadList(ds, [this, ds, rec, n] {
            if (rec > 0 && ds->Active())
                ds->SetRecNo(qMin(rec, ds->RecordCount()));
            RememberTabKey(n);
        });
        return;
    }
    ds->Close();
    openList(ds);
    // A shorter list pulls the position back: from row 10 with 8 rows left, row 8 is selected.
    if (rec > 0)
        ds->SetRecNo(qMin(rec, ds->RecordCount()));
    RememberTabKey(n);
}

void Tfrm_Main::ExportCurrentTab()
{
    const TTab t = TabKind(TabControl1->currentIndex());
    if (t == tProduction || t == TabKinds)
        return;
    // For consignment the exported data comes from QryBizomany and not from the tab's own partner
    // list.
    TQuery *ds = t == tConsignment ? QryBizomany : DataSetOf(t);
    if (ds && ds->Active())
        ExportDataSet(*ds, QString(), false);
}

void Tfrm_Main::HtmlExportCurrentTab()
{
    // The titles are indexed by the tab kind, so their order must follow the enumeration; a kind
    // added or moved there needs the same change here.
    static const char *titles[TabKinds] = {"Cikktörzs",   "Vevők",        "Beszállítók", "Forgalom",
                                           "Árajánlatok", "Rendelések",   "Számlák",     "Bejövő számlák",
                                           "Foglalások",  "Bizományosok", "Gyártások listája"};
    const TTab t = TabKind(TabControl1->currentIndex());
    // TabKinds is the size of the array, not a valid index into it, so it must be turned away
    // before the title is read.
    if (t == TabKinds)
        return;
    ExportGridToHtml(GridOf(t), QString::fromUtf8(titles[t]));
}

// Copies the article table's current stock and prices into cikkment under today's date. The day's
// rows are counted before and after, and the difference is what this save added.
void Tfrm_Main::SaveStockSnapshot()
{
    if (!CheckNotReadOnly())
        return;
    if (!AskYesNo(message(90), "Megerősítés", this))
        return;
    // The same query runs twice, and CURDATE() makes both counts and the insert use the server's
    // day.
    const QString today = "SELECT COUNT(*) FROM cikkment WHERE datum = CURDATE();";
    const int before = SelectInt(today);
    // With IGNORE, a row that would collide with an existing unique key is skipped instead of
    // stopping the whole insert.
    ExecSql("INSERT IGNORE INTO cikkment (datum, cikkszam, cikkszam_nev, kategoria, mert, kisker_ar, nyilv_ar, "
            "afakulcs, db, foglalva, bizomanyban) SELECT CURDATE(),cikkszam, cikkszam_nev, kategoria, mert, "
            "kisker_ar, nyilv_ar, afakulcs, db, foglalva, bizomanyban FROM cikkszam;");
    // With 120 rows before and 125 after, 5 were added.
    const int added = SelectInt(today) - before;
    // The date shown comes from the server too, so a workstation clock set to another day cannot
    // contradict the saved rows.
    const QString day = ServerDate().date().toString("yyyy.MM.dd");
    // A second save on one day keeps the first one's rows: say so, and what the second one added.
    if (before == 0)
        ShowInfoBox(day + " " + message(91), this);
    else
        ShowInfoBox(day + " mentése már létezett, most " + QString::number(added) + " sor került hozzá.", this);
}

// ---------------------------------------------------------------------------------------------
// Jumps

bool Tfrm_Main::switchToTab(TTab t)
{
    // A tab that is not in the tab bar has no usable index; false tells the caller that there is
    // nowhere to jump.
    const int index = TabIndexOf(t);
    if (index < 0 || index >= TabControl1->count())
        return false;
    // Setting the index that is already current gives no change signal, so in that case the tab
    // has to be shown directly.
    if (TabControl1->currentIndex() != index)
        TabControl1->setCurrentIndex(index); // shows it
    else
        ShowTab(index);
    // True means the tab was shown, not that its list could be opened, which is why the callers
    // still test Active().
    return true;
}

void Tfrm_Main::JumpToOriginal()
{
    if (TabKind(TabControl1->currentIndex()) != tMovements || !hasRow(TblMozgas))
        return;
    if (TblMozgas->FieldByName("prntip")->AsString() != QLatin1String("V")) {
        ShowErrorBox(message(46), this);
        return;
    }
    // The original stands in the same list, so no tab change is needed; its number is read from
    // the current row before the cursor moves.
    TblMozgas->Locate("mozgas", TblMozgas->FieldByName("eredeti")->AsInteger());
}

void Tfrm_Main::JumpToInvoice()
{
    if (TabKind(TabControl1->currentIndex()) != tMovements || !hasRow(TblMozgas))
        return;
    const QString kind = TblMozgas->FieldByName("prntip")->AsString();
    // Of the movements only the kinds V, S and Z lead to an invoice. Even these are stopped below
    // while szamlazva is N.
    if (kind != QLatin1String("V") && kind != QLatin1String("S") && kind != QLatin1String("Z")) {
        ShowErrorBox(message(47), this);
        return;
    }
    if (TblMozgas->FieldByName("szamlazva")->AsString() == QLatin1String("N")) {
        ShowErrorBox(message(48), this);
        return;
    }
    // Read before the switch, while the movement row is still the current one.
    const int invoice = TblMozgas->FieldByName("szamla")->AsInteger();
    // Must be cleared before the switch, because the tab is shown inside it and would otherwise go
    // to its remembered row.
    RelocateOnShow = false;
    if (switchToTab(tInvoices) && TblSzla->Active())
        TblSzla->Locate("szla", invoice);
}

// Chooses both the list the partner key is read from and the tab it is looked for on. Orders,
// incoming invoices and movements of kind B lead to the suppliers, the other handled documents to
// the customers.
void Tfrm_Main::JumpToPartner()
{
    const TTab t = TabKind(TabControl1->currentIndex());
    TQuery *ds = nullptr;
    TTab target = tCustomers;
    switch (t) {
    case tMovements:
        ds = TblMozgas;
        if (hasRow(ds) && ds->FieldByName("prntip")->AsString() == QLatin1String("B"))
            target = tSuppliers;
        break;
    case tQuotes: ds = TblMozgas; break;
    case tInvoices: ds = TblSzla; break;
    case tOrders: ds = TblMozgas; target = tSuppliers; break;
    case tIncoming: ds = TblSzlaB; target = tSuppliers; break;
    default: return;
    }
    if (!hasRow(ds))
        return;
    const int partner = ds->FieldByName("ugyfel")->AsInteger();
    RelocateOnShow = false;
    if (switchToTab(target) && DataSetOf(target)->Active())
        DataSetOf(target)->Locate("ugyfel", partner);
}

void Tfrm_Main::ShowPartnerCard()
{
    // The document lists carry the partner's key in ugyfel, so the card opens from the selected
    // row without leaving the tab.
    TQuery *ds = nullptr;
    switch (TabKind(TabControl1->currentIndex())) {
    case tInvoices: ds = TblSzla; break;
    case tIncoming: ds = TblSzlaB; break;
    case tMovements:
    case tQuotes:
    case tOrders:
    case tReservations: ds = TblMozgas; break;
    default: return;
    }
    if (hasRow(ds))
        EditCustomer(ds->FieldByName("ugyfel")->AsInteger(), ds, false, true);
}

void Tfrm_Main::JumpToMovement()
{
    if (TabKind(TabControl1->currentIndex()) != tInvoices || !hasRow(TblSzla))
        return;
    // The document number is taken from the invoice row before the movements tab is shown.
    const int document = TblSzla->FieldByName("mozgas")->AsInteger();
    // The remembered row is located first; a document outside the list's filter is not found.
    if (switchToTab(tMovements) && TblMozgas->Active())
        TblMozgas->Locate("mozgas", document);
}

// ---------------------------------------------------------------------------------------------
// View

void Tfrm_Main::ApplyMainFontSize()
{
    const int size = Beall.WorkstationSettings.FormFontSize;
    // Zero or less means no size was chosen, and the window keeps the font it has.
    if (size <= 0)
        return;
    QFont f = font();
    f.setPointSize(size);
    setFont(f);
}

void Tfrm_Main::ChangeFontSize(int delta)
{
    // The size stays between 8 and 10: from 10 a further step up gives 11, and neither the setting
    // nor the window changes.
    const int size = Beall.WorkstationSettings.FormFontSize + delta;
    if (size < 8 || size > 10)
        return;
    Beall.WorkstationSettings.FormFontSize = size;
    ApplyMainFontSize();
    // The columns are laid out last, with the new font already in force.
    LayoutGridColumns();
}

void Tfrm_Main::NextTab()
{
    const int count = TabControl1->count();
    if (count == 0)
        return;
    // The remainder brings the last tab back to the first: with 11 tabs, index 10 gives 11 % 11 =
    // 0. With a single tab the next one is the current one, which is then shown directly.
    const int next = (TabControl1->currentIndex() + 1) % count;
    if (TabControl1->currentIndex() != next)
        TabControl1->setCurrentIndex(next);
    else
        ShowTab(next);
}

// ---------------------------------------------------------------------------------------------
// Pictures

QString Tfrm_Main::RecordPictureFile() const
{
    // An empty result means that the tab has no pictures or no row is selected; storing, deleting
    // and viewing all rely on that.
    switch (TabKind(TabControl1->currentIndex())) {
    case tArticles:
        return hasRow(TblCikkszam) ? ArticlePictureFile(pictureFolder(), TblCikkszam->FieldByName("cikkszam")->AsString())
                                   : QString();
    case tCustomers:
        // The path is made absolute and clean because StoreRecordPicture compares it as text with
        // the absolute path of the chosen file.
        return hasRow(TblVevo) ? QDir::cleanPath(QDir(pictureFolder()).absolutePath() + "/vevo" +
                                                 IntToStrPad(TblVevo->FieldByName("ugyfel")->AsInteger(), 7) + ".jpg")
                               : QString();
    default:
        return QString();
    }
}

void Tfrm_Main::NewPicture()
{
    if (!CheckNotReadOnly())
        return;
    const TTab t = TabKind(TabControl1->currentIndex());
    if (t == tArticles && (!hasRow(TblCikkszam) || TblCikkszam->FieldByName("cikkszam")->AsString().isEmpty())) {
        ShowErrorBox("Cikkszám megadása nélkül nem lehet képet megadni.", this);
        return;
    }
    if (t == tCustomers && !hasRow(TblVevo)) {
        ShowErrorBox("Nincs vevő kiválasztva.", this);
        return;
    }
    // On other tabs no dialog opens. The picture is shown again at the end even when the dialog
    // was cancelled.
    if (t == tArticles || t == tCustomers) {
        QFileDialog od1(this, "Kép választása (max 160*160px)", QString(), "JPEG kép (*.jpg);;JPEG kép (*.jpeg)");
        od1.setObjectName("od1");
        od1.setAcceptMode(QFileDialog::AcceptOpen);
        od1.setFileMode(QFileDialog::ExistingFile);
        if (od1.exec() == QDialog::Accepted && !od1.selectedFiles().isEmpty())
            StoreRecordPicture(od1.selectedFiles().constFirst());
    }
    ShowRecordPicture();
}

// Stores the file under the name RecordPictureFile gives for the selected row, so the row must not
// change between choosing and storing. Articles accept JPEG and PDF, customers only JPEG.
bool Tfrm_Main::StoreRecordPicture(const QString &source)
{
    const TTab t = TabKind(TabControl1->currentIndex());
    const QString target = RecordPictureFile();
    if (t == tArticles) {
        // The target can be empty with a row selected as well, when the code gives no usable file
        // name, hence the two messages.
        if (target.isEmpty()) {
            ShowErrorBox(hasRow(TblCikkszam) ? "Ebből a cikkszámból nem képezhető képfájl név."
                                             : "Cikkszám megadása nélkül nem lehet képet megadni.",
                         this);
            return false;
        }
        // The folder may not exist yet, and the writing steps below need it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Exactly as written: the dialog offers both lower-case JPEG forms, stored as "<code>.jpg".
        const QString suffix = QFileInfo(source).suffix();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            return StoreWebPicture(source, target, this);
        if (suffix == QLatin1String("pdf")) {
            // Cuts the four characters of ".jpg" and puts ".pdf" in their place, so A12.jpg
            // becomes A12.pdf beside it.
            const QString pdf = target.left(target.size() - 4) + ".pdf";
            // A PDF already stored for the article is kept, and the false result comes without a
            // message.
            if (QFileInfo::exists(pdf))
                return false;
            if (!copyOver(source, pdf)) {
                ShowErrorBox("A fájl nem másolható: " + pdf, this);
                return false;
            }
            return true;
        }
        ShowErrorBox("Képnek csak .jpg, .jpeg vagy .pdf kiterjesztésű fájl adható meg.", this);
        return false;
    }
    if (t == tCustomers) {
        if (target.isEmpty()) {
            ShowErrorBox("Nincs vevő kiválasztva.", this);
            return false;
        }
        // The source is checked before anything is written, so an unreadable choice leaves the
        // stored picture untouched.
        if (!IsReadableJpeg(source)) {
            ShowErrorBox("A kiválasztott állomány nem olvasható JPEG kép: " + source, this);
            return false;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        const TProgramSettings &s = Beall.ProgramSettings;
        try {
            // With conversion on, the picture is resized to the set width and height; otherwise it
            // is copied unchanged. A source that is already the target file needs no copy and
            // counts as stored. Failures of either way end in the one catch below.
            if (s.kepkonv)
                ResizeJpegFile(source, target, s.kepkonvszeles, s.kepkonvmagas);
            else if (QFileInfo(source).absoluteFilePath() != target && !copyOver(source, target))
                throw EAppError("A kép nem írható: " + target);
        } catch (const EAppError &e) {
            ShowErrorBox(e.message(), this);
            return false;
        }
        return true;
    }
    return false;
}

void Tfrm_Main::DeletePicture()
{
    if (!CheckNotReadOnly())
        return;
    const QString file = RecordPictureFile();
    // Existence is checked before the question, so the user is not asked about a picture that is
    // not there.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    if (!AskYesNo("Valóban töröljem a képet?", "Megerősítés", this))
        return;
    QFile::remove(file);
    ShowRecordPicture();
}

void Tfrm_Main::ViewPicture()
{
    const QString file = RecordPictureFile();
    // Opened as a document only: a picture file is never run as a program.
    if (!file.isEmpty() && QFileInfo::exists(file))
        PlatformOpenDocument(file);
}

// ---------------------------------------------------------------------------------------------
// Preview pane

void Tfrm_Main::RecollectSummary()
{
    if (!CheckNotReadOnly())
        return;
    // The visibility is asked relative to the window, so the pane counts as visible even while the
    // window itself is hidden or minimised.
    if (TabKind(TabControl1->currentIndex()) != tMovements || !Panel22->isVisibleTo(this))
        return;
    // Closed first so that the Open() at the end runs the query again with the two dates of the
    // pickers.
    SpMozg->Close();
    SpMozg->ParamByName("pd1").SetValue(DateTimePicker1->date());
    SpMozg->ParamByName("pd2").SetValue(DateTimePicker2->date());
    SpMozg->Open();
}

// Finds the list the pane's commands work on; null when the pane is hidden or has no open list,
// and the caller then does nothing.
TDataSet *Tfrm_Main::PaneList() const
{
    if (!Panel22->isVisibleTo(this))
        return nullptr;
    // The summary when the user works in it, otherwise the lines.
    if (ThemeDBGrid1->hasFocus() && SpMozg->Active())
        return SpMozg;
    // The lines grid can be bound to different datasets, so the present one is asked from its
    // model; a missing or other model gives null.
    auto *m = qobject_cast<TListModel *>(DBGridSor->model());
    TDataSet *ds = m ? m->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void Tfrm_Main::ExportPaneList(bool toClipboard)
{
    TDataSet *ds = PaneList();
    if (!ds)
        return;
    if (!toClipboard) {
        ExportDataSet(*ds, QString(), false);
        return;
    }
    QStringList lines;
    DataSetToLines(*ds, lines, true, false, false, u';');
    // Each line ends with a line break, the last one too, so text pasted after it starts on a new
    // line.
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void Tfrm_Main::ReopenAfterReconnect()
{
    // Nothing is reopened after a failed start or before the first tab was shown.
    if (StartFailed || !m_tabShown)
        return;
    // A dialog may be working with a list of the window: wait until it is closed.
    if (QApplication::activeModalWidget()) {
        // The method starts again from its first check after 300 ms, and repeats that while a
        // modal dialog is open. Because the timer is bound to the window, it cannot fire after the
        // window is destroyed.
        QTimer::singleShot(300, this, &Tfrm_Main::ReopenAfterReconnect);
        return;
    }
    // Read only after the wait, so the tab current at that moment is the one restored.
    const int n = TabControl1->currentIndex();
    const TTab t = TabKind(n);
    TQuery *ds = t == tProduction ? TblGyartas : DataSetOf(t);
    // Only a closed list is shown again; one that is still open keeps its rows and position.
    if (ds && !ds->Active())
        ShowTab(n);
}
