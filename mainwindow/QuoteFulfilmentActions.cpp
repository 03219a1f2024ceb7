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
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QDate>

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
// The lines left on a partly fulfilled document are numbered 1, 2, 3 ... again.
void RenumberLeftLines(int key)
{
    TStoredProc spMS;
    spMS.setObjectName("spMS");
    spMS.StoredProcName = QStringLiteral("sp_ms");
    spMS.AddParam("pmozgas", TParamDirection::In, key);
    spMS.Open();
    QList<int> lines;
    for (spMS.First(); !spMS.Eof(); spMS.Next())
        lines << spMS.FieldByName("sor")->AsInteger();
    spMS.Close();
    for (int n = 1; n <= lines.size(); ++n)
        if (lines[n - 1] != n)
            ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET sor=%1 WHERE (mozgas_sorok1.mozgas=%2) AND "
                                   "(mozgas_sorok1.sor=%3);")
                        .arg(n)
                        .arg(key)
                        .arg(lines[n - 1]));
}

void RecountOrderedFlags() { ExecSql(QStringLiteral("CALL sp_setrendelve()")); }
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
    if (key == 0 || !AskYesNo(QStringLiteral("Elkészítsem a szállítólevelet?"), QStringLiteral("Kérdés"), this))
        return;
    if (SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(key)) == QLatin1String("I"))
        BookMovement(QStringLiteral("F"), key, true);
    const int made = CopyMovement(key, QStringLiteral("S"));
    ExecSql(QStringLiteral("UPDATE mozgas SET storno='I' WHERE mozgas=%1;").arg(key));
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
    int made = 0;
    if (partial) {
        if (!EditPartialFulfilment(key))
            return;
        made = CopyOrder(key, QStringLiteral("I"));
        RenumberLeftLines(key);
        RepriceMovement(key);
        RecountOrderedFlags();
    } else {
        if (!AskYesNo(QStringLiteral("Valóban teljesült az áru rendelés"), QStringLiteral("Megerősítés"), this))
            return;
        ExecSql(QStringLiteral("UPDATE mozgas SET teljesult='I',dat_teljesult=%1,rendeles=mozgaz WHERE "
                               "mozgas.mozgas=%2;")
                    .arg(VarToSqlStr(QDate::currentDate().toString("yyyy-MM-dd")))
                    .arg(key));
        RecountOrderedFlags();
        made = CopyOrder(key, QStringLiteral("N"));
    }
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
    if (kind.isEmpty())
        return;
    const int made = CopyQuote(key, kind, partial ? QStringLiteral("I") : QStringLiteral("N"));
    if (partial) {
        RenumberLeftLines(key);
        RepriceMovement(key);
        TblMozgas->Refresh();
    }
    JumpToTab(kind == QLatin1String("S") || (!partial && kind == QLatin1String("T")) ? tMovements : tReservations);
    RepriceMovement(made);
    if (!partial && kind == QLatin1String("T"))
        ExecSql(QStringLiteral("UPDATE mozgas SET ezbeton = 'I' WHERE mozgas = %1").arg(made));
    if (TblMozgas->Active()) {
        TblMozgas->Refresh();
        TblMozgas->Locate("mozgas", made);
    }
    EditMovement(kind, made, -1, 0, QString());
}
