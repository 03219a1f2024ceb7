// "Kifizetés", "Bevételi pénztárbizonylat nyomtatás" and "Folyószámla egyenleg".
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/Login.h"
#include "invoicing/KiNemFizet.h"
#include "invoicing/TorzsZaradek.h"
#include "invoicing/Kifizet.h"
#include "invoicing/rptPenztarbiz.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"

void Tfrm_Main::buildPaymentActions()
{
    handle("aKifizet", [this] { PaySelectedInvoice(); });
    handle("aPenztarbiz", [this] { PrintSelectedCashVoucher(); });
    handle("aFolyoszamla", [] { ShowUnpaidInvoices(); });
    handle("aZaradek", [] {
        if (CheckNotReadOnly())
            PickInvoiceClause(QString(), false);
    });
}

int Tfrm_Main::SelectedOutgoingInvoice() const
{
    if (!OnTab(tInvoices) || !TblSzla || !TblSzla->Active() || TblSzla->IsEmpty())
        return 0;
    return TblSzla->FieldByName("szla")->AsInteger();
}

void Tfrm_Main::PaySelectedInvoice()
{
    const int invoice = SelectedOutgoingInvoice();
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
        ShowWarningBox(QStringLiteral("Ez a számla még nem lett kifizetve."));
        return;
    }
    PrintCashVoucher(invoice, false);
    RefreshAfterSql(tInvoices);
}
