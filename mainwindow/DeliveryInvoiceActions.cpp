// "Számla" and "Több szállító összevonása egy számlára": invoices made of delivery notes.
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/OsszevontSzamla.h"
#include "invoicing/Szla.h"
#include "mainwindow/Main.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"

void Tfrm_Main::buildDeliveryInvoiceActions()
{
    handle("aSzla", [this] { InvoiceSelectedMovement(); });
    handle("aOsszevont", [this] { CombineDeliveryNotes(); });
}

void Tfrm_Main::InvoiceSelectedMovement()
{
    // The tab is tested as well as the rows, because TblMozgas also serves the quotes and orders
    // tabs, whose rows must not be invoiced here.
    if (!OnTab(tMovements) || !TblMozgas || !TblMozgas->Active() || TblMozgas->IsEmpty())
        return;
    const QString kind = TblMozgas->FieldByName("prntip")->AsString();
    if (kind != QLatin1String("S") && kind != QLatin1String("V") && kind != QLatin1String("Z")) {
        ShowErrorBox(QStringLiteral("Bizonylattípus hiba: ez a bizonylattípus nem számlázható."), this);
        return;
    }
    // Only EAppError is turned into a message box; any other exception leaves the method.
    try {
        InvoiceFromDeliveryNote(TblMozgas->FieldByName("mozgas")->AsInteger());
    } catch (const EAppError &e) {
        // the server's refusal, such as another workstation's invoice of the same note
        ShowErrorBox(e.message(), this);
    }
}

void Tfrm_Main::CombineDeliveryNotes()
{
    // Stays -1 unless the movements tab has a current row, whose customer is then handed to the
    // picker.
    int current = -1;
    if (OnTab(tMovements) && TblMozgas && TblMozgas->Active() && !TblMozgas->IsEmpty())
        current = TblMozgas->FieldByName("ugyfel")->AsInteger();
    QString name;
    const int customer = PickCustomer(current, true, name);
    // Both -1 answers, from the picker and from the combining step, end the action with no invoice
    // opened.
    if (customer == -1)
        return;
    const int invoice = CombineDeliveryNotesToInvoice(customer, name);
    if (invoice == -1)
        return;
    // Refresh comes before Locate, since the new invoice is not among the rows loaded earlier. The
    // editor opens below even when the jump to the tab fails.
    if (JumpToTab(tInvoices) && TblSzla->Active()) {
        TblSzla->Refresh();
        TblSzla->Locate("szla", invoice);
    }
    EditInvoice(invoice);
}
