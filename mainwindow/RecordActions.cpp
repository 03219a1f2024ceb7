// The record and system actions of the main window that act through the master-data cards and the
// user administration.
#include "common/Felhasznalo.h"
#include "common/FormHabits.h"
#include "common/Login.h"
#include "common/Naplo.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "masterdata/Keres.h"
#include "masterdata/TorzsCikkszam.h"
#include "masterdata/TorzsUgyfel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

void Tfrm_Main::buildRecordActions()
{
    QAction *uj = AddFormAction(this, "aUj", "Új sor", QKeySequence(Qt::Key_Insert), [this] { NewRecord(); });
    QAction *szerkeszt = AddFormAction(this, "aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), [this] { EditRecord(); });
    QMenu *rekordok = menuBar()->addMenu("Rekordok");
    rekordok->setObjectName("mnRekordok");
    QAction *frissit = AddFormAction(this, "aFrissit", "Frissítés", QKeySequence(Qt::Key_F5), [this] { RefreshCurrentTab(); });
    rekordok->addAction(uj);
    rekordok->addAction(szerkeszt);
    rekordok->addAction(frissit);

    // The "..." button beside the customers and suppliers search fields.
    QAction *kereses = AddFormAction(this, "aKereses", "...", {}, [this] { DetailedSearch(); });
    // The caption is the whole text of the button, not an ellipsis to drop.
    kereses->setIconText("...");
    for (QWidget *panel : {pVevo, pSzallito})
        if (auto *row = panel->findChild<QHBoxLayout *>(panel->objectName() + "_search")) {
            auto *b = new QToolButton(panel);
            b->setObjectName(panel->objectName() + "_bKereses");
            b->setDefaultAction(kereses);
            row->insertWidget(row->indexOf(panel == pVevo ? Edit2 : Edit3) + 1, b);
        }

    QAction *felh = AddFormAction(this, "aFelhasznalo", "Felhasználók", {}, [] { ShowUsers(); });
    QAction *naplo = AddFormAction(this, "aBelepNaplo", "Belépési napló", {}, [] { ShowLoginLog(); });
    QMenu *rendszer = menuBar()->addMenu("Rendszer");
    rendszer->setObjectName("mnRendszer");
    rendszer->addAction(felh);
    rendszer->addAction(naplo);
}

void Tfrm_Main::NewRecord()
{
    if (!CheckNotReadOnly())
        return;
    switch (TabKind(TabControl1->currentIndex())) {
    case tArticles: {
        if (!CheckRight(Beall.UserRights.CanEditArticles))
            return;
        const QString code = EditArticle(QString(), Edit1->text());
        if (!code.isEmpty()) {
            TblCikkszam->Refresh();
            relocate(TblCikkszam, "cikkszam", code);
        }
        break;
    }
    case tCustomers:
    case tConsignment:
        EditCustomer(-1, TblVevo, true, true);
        break;
    case tSuppliers:
        EditCustomer(-1, TblSzallito, true, false);
        break;
    default:
        // Documents are started by their own actions.
        break;
    }
}

void Tfrm_Main::EditRecord()
{
    switch (TabKind(TabControl1->currentIndex())) {
    case tArticles: {
        if (!TblCikkszam->Active() || TblCikkszam->RecordCount() == 0)
            return;
        const QString code = EditArticle(TblCikkszam->FieldByName("cikkszam")->AsString(), QString());
        if (!code.isEmpty()) {
            TblCikkszam->Refresh();
            relocate(TblCikkszam, "cikkszam", code);
        }
        if (Edit1->isEnabled() && Edit1->isVisible())
            Edit1->setFocus();
        break;
    }
    case tCustomers:
    case tConsignment:
        if (TblVevo->Active() && TblVevo->RecordCount() > 0)
            EditCustomer(TblVevo->FieldByName("ugyfel")->AsInteger(), TblVevo, false, true);
        break;
    case tSuppliers:
        if (TblSzallito->Active() && TblSzallito->RecordCount() > 0)
            EditCustomer(TblSzallito->FieldByName("ugyfel")->AsInteger(), TblSzallito, false, false);
        break;
    default:
        // The document editors come with their own parts of the program.
        break;
    }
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

void Tfrm_Main::RefreshCurrentTab()
{
    const int n = TabControl1->currentIndex();
    const TTab t = TabKind(n);
    if (t == tProduction || t == TabKinds || (t == tIncoming && !Beall.UserRights.CanSeeIncomingInvoices))
        return;
    TQuery *ds = DataSetOf(t);
    const int rec = ds->RecNo();
    ds->Close();
    openList(ds);
    if (rec > 0)
        ds->SetRecNo(qMin(rec, ds->RecordCount()));
    RememberTabKey(n);
}

void Tfrm_Main::ReopenAfterReconnect()
{
    if (StartFailed || !m_tabShown)
        return;
    // A dialog may be working with a list of the window: wait until it is closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(300, this, &Tfrm_Main::ReopenAfterReconnect);
        return;
    }
    const int n = TabControl1->currentIndex();
    const TTab t = TabKind(n);
    TQuery *ds = t == tProduction ? TblGyartas : DataSetOf(t);
    if (ds && !ds->Active())
        ShowTab(n);
}
