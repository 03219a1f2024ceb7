// "Nyom.kép" and "Nyomtat" on the stock-document, quotation, order, reservation and invoices tabs.
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QTabBar>
#include <algorithm>
#include <iterator>
#include "invoicing/rptSzla.h"
#include "common/KozosDB.h"
#include "interfaces/DocumentServices.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include "stockdocs/rptTermek.h"
#include "reports/rptSzlaListak.h"

void Tfrm_Main::buildDocumentPrintActions()
{
    handle("aNyomtatKep", [this] { PrintSelectedDocument(false); });
    handle("aNyomtat", [this] { PrintSelectedDocument(true); });
}

bool Tfrm_Main::TabPrintBuilt(TTab kind)
{
    // The stock card, partner list and production printouts are still to come.
    static const TTab built[] = {tMovements, tQuotes, tOrders, tReservations, tInvoices, tIncoming, tConsignment,
                                 tProduction};
    return std::find(std::begin(built), std::end(built), kind) != std::end(built);
}

// Sets both print actions for the given tab. An action missing from the catalogue is skipped, and
// one marked "Unbuilt" stays disabled even on a tab that has a printout.
void Tfrm_Main::UpdatePrintActions(TTab kind)
{
    for (const char *name : {"aNyomtatKep", "aNyomtat"})
        if (QAction *a = CatalogueAction(QString::fromLatin1(name)))
            a->setEnabled(TabPrintBuilt(kind) && !a->property("Unbuilt").toBool());
}

// Handles both print actions: print is false for the picture and true for paper. Each case checks
// for an open list with a row first, so an empty tab does nothing.
void Tfrm_Main::PrintSelectedDocument(bool print)
{
    switch (TabKind(TabControl1->currentIndex())) {
    case tProduction:
        if (TblGyartas->Active() && !TblGyartas->IsEmpty() && TblGyartas->RecNo() > 0)
            PrintProduction(TblGyartas->FieldByName("gyartas")->AsInteger(), print);
        break;
    // These four tabs show their rows through the same TblMozgas, so one call serves them all.
    case tMovements:
    case tQuotes:
    case tOrders:
    case tReservations:
        if (TblMozgas->Active() && !TblMozgas->IsEmpty() && TblMozgas->RecNo() > 0)
            PrintMovementDocument(TblMozgas->FieldByName("mozgas")->AsInteger(), print, false);
        break;
    case tInvoices:
        if (TblSzla && TblSzla->Active() && !TblSzla->IsEmpty()) {
            // The finished flag is read from the database, not from the loaded row, which may be
            // out of date. A preview never counts as open, so it neither finishes nor reports the
            // invoice.
            const int invoice = TblSzla->FieldByName("szla")->AsInteger();
            // Printing an unfinished invoice finishes and reports it first; a failure prints nothing.
            const bool open =
                print && SelectStr("SELECT kesz FROM szla WHERE szla = " + QString::number(invoice) + ";") == "N";
            if (open) {
                // This break leaves the switch, so after a failure there is no refresh, no
                // printout and no stored PDF.
                if (!NavUploadIfNeeded(invoice, this))
                    break;
                RefreshAfterSql(tInvoices);
            }
            PrintInvoice(invoice, print, false);
            // "open" still holds the state from before the upload, so the PDF is stored just once,
            // on the print that finished the invoice. Reading "kesz" again here would give the new
            // state.
            if (open)
                StoreInvoicePdf(invoice);
        }
        break;
    case tIncoming:
        // Incoming invoices are printed as they are, without the finishing and reporting step of
        // the outgoing ones.
        if (TblSzlaB && TblSzlaB->Active() && !TblSzlaB->IsEmpty() && TblSzlaB->RecNo() > 0)
            PrintInvoice(TblSzlaB->FieldByName("szla")->AsInteger(), print, false);
        break;
    case tConsignment:
        // the consignment stock of the selected partner, the same for both actions
        if (TblVevo->Active() && !TblVevo->IsEmpty() && TblVevo->RecNo() > 0)
            PrintConsignmentStock(TblVevo->FieldByName("ugyfel")->AsInteger());
        break;
    default:
        break;
    }
}
