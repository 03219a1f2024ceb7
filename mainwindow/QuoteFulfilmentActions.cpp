// "Teljesül" and "Részben teljesült": a quotation becomes a delivery note, a reservation or a concrete
// sale, an order the goods receipt of what arrived, a reservation a delivery note; wholly or with the
// quantities marked for this delivery.
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/ReszbenTeljesult.h"
#include "invoicing/TeljTipus.h"
#include "mainwindow/Main.h"
#include "platform/AppError.h"
#include "common/Login.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"

void Tfrm_Main::buildQuoteFulfilmentActions()
{
    handle("aTeljesult", [this] {
        if (OnTab(tReservations))
            FulfilReservation();
        else if (OnTab(tOrders))
            FulfilOrder(false);
        else
            FulfilQuote(false);
    });
    handle("aReszbenTeljesult", [this] {
        if (OnTab(tOrders))
            FulfilOrder(true);
        else
            FulfilQuote(true);
    });
}

namespace {
// Runs a fulfilment chain on the server: one transaction there, so a refusal or a failure changes
// nothing; its message is shown. The new document's key, 0 when none was made.
int RunFulfilment(const QString &call, QWidget *owner)
{
    try {
        return SelectInt(call);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), owner);
        return 0;
    }
}

QString fulfilmentUser() { return VarToSqlStr(Beall.CurrentUser.left(15)); }
} // namespace

int Tfrm_Main::SelectedFulfilmentSource()
{
    if (!TblMozgas || !TblMozgas->Active() || TblMozgas->IsEmpty())
        return 0;
    return TblMozgas->FieldByName("mozgas")->AsInteger();
}

void Tfrm_Main::OpenFulfilled(const QString &kind, int made, TTab tab)
{
    JumpToTab(tab);
    RepriceMovement(made);
    if (TblMozgas->Active()) {
        TblMozgas->Refresh();
        TblMozgas->Locate("mozgas", made);
    }
    EditMovement(kind, made, -1, 0, QString());
}

void Tfrm_Main::FulfilReservation()
{
    const int key = SelectedFulfilmentSource();
    if (key == 0 || !CheckIssueRight(u'S') ||
        !AskYesNo(QStringLiteral("Elkészítsem a szállítólevelet?"), QStringLiteral("Kérdés"), this))
        return;
    // The booking taken back, the copy and the cancelling of the reservation in one transaction.
    const int made =
        RunFulfilment(QStringLiteral("CALL sp_foglalasteljesit(%1,%2);").arg(key).arg(fulfilmentUser()), this);
    if (made != 0)
        OpenFulfilled(QStringLiteral("S"), made, tMovements);
}

void Tfrm_Main::FulfilOrder(bool partial)
{
    const int key = SelectedFulfilmentSource();
    if (key == 0)
        return;
    if (SelectStr(QStringLiteral("SELECT teljesult FROM mozgas WHERE mozgas=%1;").arg(key)) == QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("A megrendelés már teljesült."), this);
        return;
    }
    if (!CheckIssueRight(u'B'))
        return;
    if (partial ? !EditPartialFulfilment(key)
                : !AskYesNo(QStringLiteral("Valóban teljesült az áru rendelés"), QStringLiteral("Megerősítés"), this))
        return;
    // Marking the order, the receipt, the lines left numbered again and the quantities on order in
    // one transaction.
    const int made = RunFulfilment(QStringLiteral("CALL sp_rendelesteljesit(%1,%2,%3);")
                                       .arg(key)
                                       .arg(VarToSqlStr(partial ? "I" : "N"), fulfilmentUser()),
                                   this);
    if (made == 0)
        return;
    if (partial)
        RepriceAndRefresh(key);
    OpenFulfilled(QStringLiteral("B"), made, tMovements);
}

bool Tfrm_Main::CheckQuoteFulfilment(int MovementId, bool partial)
{
    if (Beall.ProgramSettings.lehetnegativ)
        return true;
    TStoredProc QryTeljesulhet;
    QryTeljesulhet.setObjectName("QryTeljesulhet");
    QryTeljesulhet.StoredProcName = QStringLiteral("sp_teljesulhet");
    QryTeljesulhet.AddParam("pmozgas", TParamDirection::In, MovementId);
    try {
        QryTeljesulhet.Open();
    } catch (const EAppError &e) {
        ShowErrorBox(QStringLiteral("Nem várt hiba:\n") + e.message(), this);
        return false;
    }
    bool ok = true;
    for (QryTeljesulhet.First(); !QryTeljesulhet.Eof(); QryTeljesulhet.Next()) {
        const double wanted = QryTeljesulhet.FieldByName(partial ? "teljdb" : "mozgdb")->AsFloat();
        if (wanted > QryTeljesulhet.FieldByName("kltdb")->AsFloat()) {
            ShowErrorBox(QStringLiteral("Nincs elegendő készlet:\n") + QryTeljesulhet.FieldByName("cikkszam")->AsString(),
                         this);
            ok = false;
        }
    }
    return ok;
}

void Tfrm_Main::FulfilQuote(bool partial)
{
    if (!OnTab(tQuotes))
        return;
    const int key = SelectedFulfilmentSource();
    if (key == 0)
        return;
    if (SelectStr(QStringLiteral("SELECT teljesult FROM mozgas WHERE mozgas=%1;").arg(key)) == QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("Az árajánlat már teljesült."), this);
        return;
    }
    const bool reservations = Beall.Modules.Reservations;
    QString kind = QStringLiteral("S");
    if (partial) {
        if (!EditPartialFulfilment(key) || !CheckQuoteFulfilment(key, true))
            return;
        if (reservations)
            kind = ChooseFulfilmentType(true);
    } else {
        if (!AskYesNo(QStringLiteral("Valóban teljesült az árajánlat?"), QStringLiteral("Megerősítés"), this) ||
            !CheckQuoteFulfilment(key, false))
            return;
        if (reservations || Beall.ProgramSettings.betonkevero)
            kind = ChooseFulfilmentType(reservations);
    }
    if (kind.isEmpty() || !CheckIssueRight(kind.at(0)))
        return;
    // The copy, the quotation marked fulfilled or its lines left numbered again, and the concrete
    // mark of a whole fulfilment as T, in one transaction.
    const int made = RunFulfilment(QStringLiteral("CALL sp_ajanlatteljesit(%1,%2,%3,%4);")
                                       .arg(key)
                                       .arg(VarToSqlStr(kind), VarToSqlStr(partial ? "I" : "N"), fulfilmentUser()),
                                   this);
    if (made == 0)
        return;
    if (partial)
        RepriceAndRefresh(key);
    JumpToTab(kind == QLatin1String("S") || (!partial && kind == QLatin1String("T")) ? tMovements : tReservations);
    RepriceMovement(made);
    if (TblMozgas->Active()) {
        TblMozgas->Refresh();
        TblMozgas->Locate("mozgas", made);
    }
    EditMovement(kind, made, -1, 0, QString());
}
