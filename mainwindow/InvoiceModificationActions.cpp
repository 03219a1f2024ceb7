// "Számlával egy tekintet alá eső okirat": the modifying document of the selected invoice.
#include "common/SegedText.h"
#include "invoicing/InvoiceModification.h"
#include "mainwindow/Main.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"

void Tfrm_Main::buildInvoiceModificationActions()
{
    handle("aSzlaModosit", [this] { ModifySelectedInvoice(); });
}

// The first letter of szlatip decides: 'S' starts a new modifying document from the invoice after
// a question, 'X' opens the selected document itself, and an empty type counts as 'V' and is
// refused like the others.
void Tfrm_Main::ModifySelectedInvoice()
{
    if (!OnTab(tInvoices) || !TblSzla || !TblSzla->Active() || TblSzla->IsEmpty() || TblSzla->RecNo() <= 0)
        return;
    const int invoice = TblSzla->FieldByName("szla")->AsInteger();
    const QString type = TblSzla->FieldByName("szlatip")->AsString();
    const QChar kind = type.isEmpty() ? u'V' : type.at(0);
    if (kind == u'S') {
        if (AskYesNo(QStringLiteral("A jelenlegi számlából kívánsz előállítani \"Számlával egy tekintet alá eső "
                                    "okirat\"-ot?"),
                     QStringLiteral("Megerősítés"), this))
            OpenModifyingDocument(invoice, -1);
    } else if (kind == u'X') {
        OpenModifyingDocument(-1, invoice);
    } else {
        ShowErrorBox(QStringLiteral("Módosítani csak az eredeti számlát lehet."), this);
    }
}

// One of the two keys is given and the other is -1: (invoice, -1) to create, (-1, document) to
// open an existing one.
void Tfrm_Main::OpenModifyingDocument(int invoice, int document)
{
    int opened = -1;
    try {
        opened = EditInvoiceModification(invoice, document);
    } catch (const EAppError &e) {
        // the server's refusal, such as an invoice that is not finished
        ShowErrorBox(e.message(), this);
        return;
    }
    if (opened <= 0 || !TblSzla || !TblSzla->Active())
        return;
    // The list is read again before the search, because a document just created is not among the
    // rows loaded earlier.
    TblSzla->Refresh();
    TblSzla->Locate("szla", opened);
}
