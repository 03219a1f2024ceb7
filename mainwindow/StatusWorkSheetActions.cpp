// The status of the selected quotation or order, the status list, the mechanics and the work sheets.
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap.h"
#include "stockdocs/TorzsMozgStatusz.h"
#include "stockdocs/TorzsSzerelo.h"
#include <QTabBar>

// Registers the commands for document statuses, mechanics and work sheets. The status command
// works only on the quotation and order tabs: it reads the selected document's status, has the
// user pick one, stores it through a server procedure and reloads the tab's list. The others just
// open their windows.
void Tfrm_Main::buildStatusWorkSheetActions()
{
    handle("aMozgStatusz", [this] {
        const TTab tab = TabKind(TabControl1->currentIndex());
        if (tab != tQuotes && tab != tOrders)
            return;
        TQuery *ds = DataSetOf(tab);
        if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
            return;
        const int id = ds->FieldByName("mozgas")->AsInteger();
        // Read from the server rather than from the list row; a null status becomes -1.
        const int current =
            SelectInt(QStringLiteral("SELECT COALESCE(mozgstatusz, -1) FROM mozgas WHERE mozgas = %1;").arg(id), -1);
        // The letter passed is A for quotations and R for orders. A -1 in return leaves the status
        // as it was.
        const int status = PickMovementStatus(current, tab == tQuotes ? "A" : "R", true);
        if (status == -1)
            return;
        ExecSql(QStringLiteral("CALL sp_setmozgstatusz(%1, %2, %3);").arg(id).arg(status).arg(VarToSqlStr(Beall.CurrentUser)));
        RefreshAfterSql(tab);
    });
    handle("aTorzsMozgStatusz", [] { PickMovementStatus(-1, QString(), false); });
    handle("aSzerelo", [] { PickMechanic(-1, false); });
    handle("aMunkalap", [] { ShowWorkSheets(); });
}
