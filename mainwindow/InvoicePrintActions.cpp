// Preview and printing of the invoice selected on the invoices tab.
#include "invoicing/rptSzla.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QTabBar>

// Both actions share one lambda that checks the tab and the row at the moment of the click; it is
// copied into each handler, since the local one ends with this method.
void Tfrm_Main::buildInvoicePrintActions()
{
    const auto printSelected = [this](bool print) {
        if (TabKind(TabControl1->currentIndex()) != tInvoices || !TblSzla || !TblSzla->Active() || TblSzla->IsEmpty())
            return;
        PrintInvoice(TblSzla->FieldByName("szla")->AsInteger(), print, false);
    };
    handle("aNyomtatKep", [printSelected] { printSelected(false); });
    handle("aNyomtat", [printSelected] { printSelected(true); });
}
