// "Betöltés": the incoming invoices that suppliers reported to the tax authority, period by period.
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/Main.h"

// Loads the period from the day before the last loaded date, at most 30 days at a time, and asks
// before going on to the next one. With szlabetoltve at 1 March and today 20 April, the first
// round covers 28 February (29 in a leap year) onwards for 30 days, and the next starts one day
// before that end.
void Tfrm_Main::buildIncomingNavActions()
{
    handle("aNuvecBejovo", [this] {
        const bool interactive = AskYesNo(
            QStringLiteral("A nem azonosítható fizetési móddal érkező számláknál rákérdezzek a fizetési módra?"),
            QStringLiteral("Kérdés"), this);
        NavImportFailures().clear();
        for (;;) {
            const QDate today = ServerDate().date();
            const QDateTime loaded = SelectDateTime(QStringLiteral("SELECT szlabetoltve FROM beallit;"));
            // Never loaded: the first period ends today.
            const QDate from = loaded.isValid() ? loaded.date().addDays(-1) : today.addDays(-30);
            const QDate to = qMin(from.addDays(30), today);
            int page = 1;
            QString message;
            NavQueryInvoiceDigest(interactive, page, ProgressBar1, from, to, message, this);
            RefreshAfterSql(tIncoming);
            // The first call takes page by reference and leaves the page count in it, so the count
            // is copied before the loop reuses page for the request.
            const int pages = page;
            for (int p = 2; p <= pages; ++p) {
                page = p;
                NavQueryInvoiceDigest(interactive, page, ProgressBar1, from, to, message, this);
                RefreshAfterSql(tIncoming);
            }
            // Stored only after the last page, so an exception on the way leaves the old date and
            // the next run repeats the whole period.
            ExecSql("UPDATE beallit SET szlabetoltve = " + VarToSqlStr(to.toString("yyyy-MM-dd")) + ";");
            if (ServerDate().date() <= to ||
                !AskYesNo(QStringLiteral("Számlák betöltése ") + to.toString("yyyy.MM.dd") +
                              QStringLiteral("-ig kész. Folytatod?"),
                          QStringLiteral("Folytatás"), this))
                break;
        }
        // The invoices that could not be read are named, so they can be asked for again.
        if (!NavImportFailures().isEmpty())
            ShowErrorBox(QStringLiteral("Ezeket a számlákat nem sikerült betölteni: ") +
                             NavImportFailures().join(QStringLiteral(", ")),
                         this);
    });
}
