// "Nyom.kép" and "Nyomtat" on the stock-document, quotation, order, reservation and invoices tabs.
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QTabBar>
#include "invoicing/rptSzla.h"
#include "stockdocs/rptBevszall.h"

void Tfrm_Main::buildDocumentPrintActions()
{
    handle("aNyomtatKep", [this] { PrintSelectedDocument(false); });
    handle("aNyomtat", [this] { PrintSelectedDocument(true); });
}

void Tfrm_Main::PrintSelectedDocument(bool print)
{
    switch (TabKind(TabControl1->currentIndex())) {
    case tMovements:
    case tQuotes:
    case tOrders:
    case tReservations:
        if (TblMozgas->Active() && !TblMozgas->IsEmpty() && TblMozgas->RecNo() > 0)
            PrintMovementDocument(TblMozgas->FieldByName("mozgas")->AsInteger(), print, false);
        break;
    case tInvoices:
        if (TblSzla && TblSzla->Active() && !TblSzla->IsEmpty())
            PrintInvoice(TblSzla->FieldByName("szla")->AsInteger(), print, false);
        break;
    default:
        break;
    }
}
