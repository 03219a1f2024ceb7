// "Ügyfelek vásárlási értékei böngésző", "Befizetések böngésző", the bonus-point lists, "Boríték" and
// "Ajánlott postai szelvény kitöltés".
#include "common/Idoszak.h"
#include "mainwindow/Main.h"
#include "masterdata/CustomerRanking.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/rptCustomerRanking.h"
#include "platform/dataset/Query.h"

namespace {
// Gives 0 when the list is null, closed or empty, or has no "ugyfel" field, so a caller needs only
// one test for "no partner".
int customerOf(TQuery *ds)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return 0;
    TField *f = ds->FindField("ugyfel");
    return f ? f->AsInteger() : 0;
}

// The partner a postal printout is for (0: none) and whether it goes with an invoice.
int postalPartner(Tfrm_Main *w, bool &invoice)
{
    invoice = false;
    // A negative answer from SelectedPartner is raised to 0, so the result keeps to the "0: none"
    // rule.
    if (w->OnTab(Tfrm_Main::tCustomers))
        return std::max(0, w->SelectedPartner(true));
    if (w->OnTab(Tfrm_Main::tSuppliers))
        return std::max(0, w->SelectedPartner(false));
    // The first of these tabs that is open decides: its customer is returned even when it is 0,
    // and the invoices tab is not tried after it.
    for (Tfrm_Main::TTab t : {Tfrm_Main::tMovements, Tfrm_Main::tQuotes, Tfrm_Main::tOrders})
        if (w->OnTab(t))
            return customerOf(w->DataSetOf(t));
    if (w->OnTab(Tfrm_Main::tInvoices)) {
        invoice = true;
        return customerOf(w->DataSetOf(Tfrm_Main::tInvoices));
    }
    return 0;
}
} // namespace

void Tfrm_Main::buildCustomerRankingActions()
{
    handle("aUgyfelSor", [] {
        QDate from = QDate::currentDate(), to = from;
        if (InputPeriod(from, to))
            ShowCustomerRanking(from, to);
    });
    handle("aPont", [] {
        // addMonths keeps to the end of a shorter month: with 31 March as the end date the offered
        // start is the last day of February.
        QDate to = QDate::currentDate(), from = to.addMonths(-1);
        if (InputPeriod(from, to))
            PrintBonusPoints(from, to);
    });
    handle("aPontSzla", [] { PrintInvoiceBonusPoints(); });
    handle("aBefBong", [this] {
        // On another tab, or with no customer selected, the value is not positive and the user is
        // asked to pick one.
        int customer = OnTab(tCustomers) ? SelectedPartner(true) : -1;
        if (customer <= 0) {
            QString name;
            customer = PickCustomer(-1, true, name);
        }
        // If the picker gives no positive id either, nothing opens.
        if (customer > 0)
            ShowCustomerPayments(customer);
    });
    handle("aBoritekNyomtat", [this] {
        bool invoice = false;
        if (const int partner = postalPartner(this, invoice); partner > 0)
            PrintEnvelope(partner, true, invoice);
    });
    handle("aAjanlott", [this] {
        bool invoice = false;
        if (const int partner = postalPartner(this, invoice); partner > 0)
            PrintRegisteredMailList(partner, true);
    });
}
