// "Kifizetés", "Bevételi pénztárbizonylat nyomtatás" and "Folyószámla egyenleg".
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/Login.h"
#include "invoicing/KiNemFizet.h"
#include "invoicing/TorzsZaradek.h"
#include "invoicing/Kifizet.h"
#include "invoicing/rptPenztarbiz.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"

void Tfrm_Main::buildPaymentActions()
{
    // The read-only check stands in front of sending an invoice and picking a clause; the other
    // commands here go straight to their methods.
    handle("aKifizet", [this] { PaySelectedInvoice(); });
    handle("aPenztarbiz", [this] { PrintSelectedCashVoucher(); });
    handle("aNuvec", [this] {
        if (CheckNotReadOnly())
            SendSelectedInvoiceOnline();
    });
    handle("aFolyoszamla", [] { ShowUnpaidInvoices(); });
    handle("aZaradek", [] {
        if (CheckNotReadOnly())
            PickInvoiceClause(QString(), false);
    });
}

// Gives the key of the current invoice, or 0 when another tab is in front or the list is missing,
// closed or empty. Callers take anything not above 0 as nothing to do.
int Tfrm_Main::SelectedOutgoingInvoice() const
{
    if (!OnTab(tInvoices) || !TblSzla || !TblSzla->Active() || TblSzla->IsEmpty())
        return 0;
    return TblSzla->FieldByName("szla")->AsInteger();
}

void Tfrm_Main::PaySelectedInvoice()
{
    // The same command serves two tabs: on the movements tab it switches the paid mark, elsewhere
    // it needs a selected invoice.
    if (OnTab(tMovements)) {
        ToggleMovementPaid();
        return;
    }
    const int invoice = SelectedOutgoingInvoice();
    // The list is reloaded only when the payment was recorded.
    if (invoice > 0 && RecordInvoicePayment(invoice))
        RefreshAfterSql(tInvoices);
}

void Tfrm_Main::PrintSelectedCashVoucher()
{
    const int invoice = SelectedOutgoingInvoice();
    if (invoice <= 0)
        return;
    // the stored state, not the list's copy, which may be older
    if (SelectStr(QStringLiteral("SELECT fizetve FROM szla WHERE szla=%1;").arg(invoice)) == QLatin1String("N")) {
        // Just a stored N stops the printing; any other value lets it go on.
        ShowWarningBox(QStringLiteral("Ez a számla még nem lett kifizetve."));
        return;
    }
    PrintCashVoucher(invoice, false);
    RefreshAfterSql(tInvoices);
}

void Tfrm_Main::SendSelectedInvoiceOnline()
{
    const int invoice = SelectedOutgoingInvoice();
    if (invoice <= 0)
        return;
    // the stored state, not the list's copy, which may be older
    const QSqlRecord r = SelectRecord(QStringLiteral("SELECT kesz, nav1, nav2 FROM szla WHERE szla=%1;").arg(invoice));
    // Any other nav1 value skips the question and goes straight to the check that the invoice is
    // closed.
    if (r.value("nav1").toString() == QLatin1String("OK")) {
        const QString status = r.value("nav2").toString();
        // The empty status is tested first because every string contains the empty one, which
        // would otherwise pass as a failed upload. With nav1 OK, a nav2 of ABORTED is found in the
        // list and leads to the question about sending again, while DONE is not found and ends
        // here.
        if (status.isEmpty() || !QStringLiteral(";ERROR;ABORTED;").contains(status)) {
            ShowErrorBox(QStringLiteral("A számla már fel lett töltve, be lett fogadva."), this);
            return;
        }
        if (!AskYesNo(QStringLiteral("A számla egyszer már küldve lett. Megpróbálod újraküldeni?"),
                      QStringLiteral("Megerősítés"), this))
            return;
    }
    // Checked for a repeated sending too, since the branch above falls through to it after a yes.
    if (r.value("kesz").toString() == QLatin1String("N")) {
        ShowErrorBox(QStringLiteral("A számlát először le kell zárni."), this);
        return;
    }
    QString message;
    if (!NavSendInvoice(invoice, message))
        ShowErrorBox(QStringLiteral("Hiba a feltöltés közben:\r\n") + message, this);
    // Runs after a failure as well, so the list shows whatever state the attempt left stored.
    RefreshAfterSql(tInvoices);
}
