// "Vevő forgalom böngésző", "Száll.forg.", "Vevő bizonylat történet", "Szállítótörténet",
// "Megjegyzés" and "Összes megjegyzés".
#include "common/Idoszak.h"
#include "mainwindow/Main.h"
#include "masterdata/CustomerHistory.h"
#include "masterdata/CustomerNotes.h"
#include "masterdata/CustomerTurnover.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QTabWidget>

namespace {
// The partner the windows open for: the current row of the customers (or consignment) or the
// suppliers tab, else -1 (the window asks).
int partnerOfTab(Tfrm_Main *w, bool buyers)
{
    if (buyers && w->OnTab(Tfrm_Main::tConsignment) && w->QryBizomany->Active() && !w->QryBizomany->IsEmpty())
        if (TField *f = w->QryBizomany->FindField("ugyfel"))
            return f->AsInteger();
    return w->SelectedPartner(buyers);
}

// The main window's list shown on the jump's tab, on its document; on the first row when the list
// no longer holds it.
void jumpTo(Tfrm_Main *w, const TDocumentJump &j)
{
    if (j.Tab < 0 || !MainDocHooks.ShowTab)
        return;
    MainDocHooks.ShowTab(j.Tab);
    w->WaitForLists();
    TDataSet *ds = j.Invoice ? w->TblSzla : w->TblMozgas;
    if (!ds->Active())
        return;
    if (j.Key <= 0 || !ds->Locate(j.Invoice ? QStringLiteral("szla") : QStringLiteral("mozgas"), j.Key))
        ds->First();
}

template <typename F> void withPeriod(Tfrm_Main *w, bool buyers, F show)
{
    const int partner = partnerOfTab(w, buyers);
    QDate from, to;
    DefaultPartnerPeriod(from, to);
    if (!InputPeriod(from, to))
        return;
    jumpTo(w, show(partner, buyers, from, to));
}
} // namespace

void Tfrm_Main::buildCustomerHistoryActions()
{
    handle("aVevoForg", [this] { withPeriod(this, true, ShowCustomerTurnover); });
    handle("aBeszallForg", [this] { withPeriod(this, false, ShowCustomerTurnover); });
    handle("aVevoTortenet", [this] { withPeriod(this, true, ShowCustomerHistory); });
    handle("aSzallitoTortenet", [this] { withPeriod(this, false, ShowCustomerHistory); });
    handle("aUgyfelMegj", [this] {
        const int partner = OnTab(tCustomers) ? SelectedPartner(true) : OnTab(tSuppliers) ? SelectedPartner(false) : -1;
        if (partner > 0)
            ShowCustomerNotes(partner);
    });
    handle("aUgyfelMegj2", [] { ShowCustomerNotes(-1); });
}
