// "Nyom.kép" and "Nyomtat" on the stock-document, quotation, order, reservation and invoices tabs.
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QTabBar>
#include "invoicing/rptSzla.h"
#include "common/KozosDB.h"
#include "interfaces/DocumentServices.h"
#include "stockdocs/Kozos.h"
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
        if (TblSzla && TblSzla->Active() && !TblSzla->IsEmpty()) {
            const int invoice = TblSzla->FieldByName("szla")->AsInteger();
            // Printing an unfinished invoice finishes and reports it first; a failure prints nothing.
            const bool open =
                print && SelectStr("SELECT kesz FROM szla WHERE szla = " + QString::number(invoice) + ";") == "N";
            if (open) {
                if (!NavUploadIfNeeded(invoice, this))
                    break;
                RefreshAfterSql(tInvoices);
            }
            PrintInvoice(invoice, print, false);
            if (open)
                StoreInvoicePdf(invoice);
        }
        break;
    default:
        break;
    }
}
