// Booking and reversing the selected document from the main window.
#include "mainwindow/Main.h"
#include "common/SegedText.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QTabBar>

namespace {
// Gives the key of the current row, or 0 when the list is null, closed, empty or has no current
// row; callers treat 0 as nothing to do.
int selected(TDataSet *ds, const char *key)
{
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
        return 0;
    return ds->FieldByName(QString::fromLatin1(key))->AsInteger();
}
} // namespace

void Tfrm_Main::buildBookingActions()
{
    // The command goes to BookFromList; BookCurrentMovement below is reached through MainDocHooks.
    handle("aMozgKonyvel", [this] { BookFromList(); });
}

void Tfrm_Main::BookCurrentMovement()
{
    if (TabKind(TabControl1->currentIndex()) != tMovements)
        return;
    const int id = selected(TblMozgas, "mozgas");
    if (!id)
        return;
    // Asked from the database, not the list, whose row may be out of date.
    if (SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas = %1;").arg(id)) == QLatin1String("I")) {
        ShowErrorBox(MessageList.value(50), this);
        return;
    }
    // Refreshing can move the current row, so the document is found again by the key taken
    // beforehand.
    TblMozgas->Refresh();
    TblMozgas->Locate("mozgas", id);
    const QString kind = SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas = %1;").arg(id));
    if (MovementHasNoLines(id)) {
        ShowErrorBox(MessageList.value(65), this);
        return;
    }
    if (!CheckMovementStock(id, kind, this))
        return;
    // An EAppError ends the run here, so the success message appears only after BookMovement has
    // returned normally.
    try {
        BookMovement(kind, id, false);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
        return;
    }
    TblMozgas->Refresh();
    TblMozgas->Locate("mozgas", id);
    ShowInfoBox(MessageList.value(5), this);
}

// The tab decides the route: movements have their own routine, invoices take their key from
// TblSzla, and other tabs use the current row of TblMozgas.
void Tfrm_Main::StornoSelectedDocument()
{
    if (TabKind(TabControl1->currentIndex()) == tMovements) {
        StornoSelectedMovement();
        return;
    }
    const bool invoice = TabKind(TabControl1->currentIndex()) == tInvoices;
    const int id = invoice ? selected(TblSzla, "szla") : selected(TblMozgas, "mozgas");
    if (!id)
        return;
    try {
        if (invoice)
            StornoSelectedInvoice(id);
        else
            StornoMovement(id, this);
    } catch (const EAppError &e) {
        ShowErrorBox(MessageList.value(27) + QLatin1Char('\n') + e.message(), this);
    }
}
