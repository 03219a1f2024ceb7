// The report actions of the main window: each gathers its arguments and calls the report's entry.
#include "common/FormHabits.h"
#include "mainwindow/Main.h"
#include "masterdata/NyomArlista.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/rptUgyfel_reszl.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QMenuBar>
#include <QTabBar>

// Registers the commands for the price list and for the detail sheet of a customer or supplier.
// The sheet is printed for the partner selected on the matching tab; when there is none, a picker
// asks for one first.
void Tfrm_Main::buildReportActions()
{
    handle("aArlista", [] { ShowPriceListPrint(); });
    handle("aVevoAdatlap", [this] { PrintPartnerSheet(true); });
    handle("aVevoBeszAdatlap", [this] { PrintPartnerSheet(false); });
}

// Gives -1 unless the tab that matches buyers is the current one and its list is open with rows,
// so a selection left on another tab is not used.
int Tfrm_Main::SelectedPartner(bool buyers) const
{
    const TTab tab = buyers ? tCustomers : tSuppliers;
    TQuery *ds = buyers ? TblVevo : TblSzallito;
    if (TabKind(TabControl1->currentIndex()) == tab && ds->Active() && !ds->IsEmpty())
        return ds->FieldByName("ugyfel")->AsInteger();
    return -1;
}

void Tfrm_Main::PrintPartnerSheet(bool buyers)
{
    int key = SelectedPartner(buyers);
    if (key < 0) {
        QString name;
        key = PickCustomer(-1, buyers, name);
        // A negative key from the picker ends the command without printing.
        if (key < 0)
            return;
    }
    PrintCustomerDetails(key, 0);
}
