// The warranty card, the serial-number search, the acknowledgement of receipt and the short form of
// the selected stock document.
#include "mainwindow/Main.h"
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Gari.h"
#include "stockdocs/GariKeres.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptGari.h"
#include <QTabBar>

namespace {
// The key of the current row, or 0 when the list is missing, closed, empty or without a current
// row. The handlers below take 0 as "nothing selected" and stop.
int selectedKey(TDataSet *ds, const char *key)
{
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
        return 0;
    return ds->FieldByName(QString::fromLatin1(key))->AsInteger();
}
} // namespace

void Tfrm_Main::buildWarrantyActions()
{
    handle("aGariJegy", [this] {
        // An invoice prints its card at once; a stock document opens the serial-number editor
        // instead, and only after the booking check.
        const int tab = TabKind(TabControl1->currentIndex());
        if (tab == tInvoices) {
            if (const int szla = selectedKey(TblSzla, "szla"))
                PrintWarrantyCard(-1, szla, false);
            return;
        }
        if (tab != tMovements)
            return;
        const int id = selectedKey(TblMozgas, "mozgas");
        if (!id)
            return;
        // Booking is read from the database, not from the list, whose row may be older than the
        // last change. Any value other than "I" ends with the message.
        if (SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas = %1;").arg(id)) != QLatin1String("I")) {
            ShowErrorBox("Garanciajegy csak könyvelt bizonylathoz készíthető.", this);
            return;
        }
        EditSerialNumbers(id);
    });
    handle("aMozgGariazon", [this] {
        if (!OnTab(tMovements)) {
            if (!JumpToTab(tMovements))
                return;
            // The jump may start loading the lists, and Locate below needs the document list open.
            WaitForLists();
        }
        const int id = SearchSerialNumber();
        // An id of 0 or below means nothing was found or chosen, and the current row stays.
        if (id > 0 && TblMozgas && TblMozgas->Active())
            TblMozgas->Locate("mozgas", id);
    });
    handle("aAtvet", [this] {
        if (TabKind(TabControl1->currentIndex()) != tMovements)
            return;
        const int id = selectedKey(TblMozgas, "mozgas");
        if (!id)
            return;
        // Only what was handed over to a customer is acknowledged.
        const QString kind = SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas = %1;").arg(id));
        if (kind != QLatin1String("F") && kind != QLatin1String("S"))
            return;
        // The kind tested above is passed on, and a storno of "I" becomes the true of the last
        // argument.
        PrintReceiptAcknowledgement(
            id, kind, false,
            SelectStr(QStringLiteral("SELECT storno FROM mozgas WHERE mozgas = %1;").arg(id)) == QLatin1String("I"));
    });
    handle("aCetli", [this] {
        const TTab tab = TabKind(TabControl1->currentIndex());
        // These four tabs all take their key from TblMozgas, so one lookup serves them.
        if (tab != tMovements && tab != tQuotes && tab != tOrders && tab != tReservations)
            return;
        if (const int id = selectedKey(TblMozgas, "mozgas"))
            PrintDocumentSlip(id, false);
    });
}
