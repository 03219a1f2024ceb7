// "Összevont szállító" and "Összes könyvel, nyomtat": the period's delivery notes marked for
// invoicing together, and the run that books every document or finishes every invoice.
#include "common/Idoszak.h"
#include "mainwindow/Main.h"
#include "stockdocs/BookAllDialog.h"
#include "stockdocs/CombinedDeliveryNotes.h"
#include <QTabBar>

void Tfrm_Main::buildBookAllActions()
{
    handle("aOsszevontSzallito", [] {
        QDate first = QDate::currentDate(), last = first;
        if (InputPeriod(first, last))
            ShowDeliveryNotesForInvoicing(first, last);
    });
    handle("aOsszesKonyvel", [this] { ShowBookAll(TabControl1->currentIndex()); });
}
