// "Teljesül" and "Részben teljesült" on the quotations tab: a quotation becomes a delivery note, a
// reservation or a concrete sale, wholly or with the quantities marked for this delivery.
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/ReszbenTeljesult.h"
#include "invoicing/TeljTipus.h"
#include "mainwindow/Main.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"

void Tfrm_Main::buildQuoteFulfilmentActions()
{
    handle("aTeljesult", [this] { FulfilQuote(false); });
    handle("aReszbenTeljesult", [this] { FulfilQuote(true); });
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
    // the orders and reservations tabs fulfil through their own procedures, not built here
    if (!OnTab(tQuotes) || !TblMozgas || !TblMozgas->Active() || TblMozgas->IsEmpty())
        return;
    const int key = TblMozgas->FieldByName("mozgas")->AsInteger();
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
        // the lines left on the quotation are numbered 1, 2, 3 ... again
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
