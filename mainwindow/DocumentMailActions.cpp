// Proforma, worksheet and the document letters from the document and invoice tabs.
#include "mainwindow/Main.h"
#include "common/SegedText.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptMLap.h"
#include "stockdocs/rptProforma.h"
#include <QTabBar>

namespace {
// Gives the key of the current row, or 0 when there is none, so the callers can fetch and test it
// in one condition. RecNo is checked too, as an open list with rows may still have no current one.
int selected(TDataSet *ds, const char *key)
{
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
        return 0;
    return ds->FieldByName(QString::fromLatin1(key))->AsInteger();
}
} // namespace

void Tfrm_Main::buildDocumentMailActions()
{
    handle("aLevelKuld", [this] { MailSelectedDocument(false); });
    handle("aLevelCSV", [this] { MailSelectedDocument(true); });
    handle("aNyomProforma", [this] {
        // TblMozgas is shared with the movements and orders tabs, so the tab alone tells that the
        // current row is a quote.
        if (TabKind(TabControl1->currentIndex()) != tQuotes)
            return;
        if (const int id = selected(TblMozgas, "mozgas"))
            PrintProforma(id, true, false);
    });
    handle("aProformaLevel", [this] {
        if (TabKind(TabControl1->currentIndex()) != tQuotes)
            return;
        // The last argument separates this letter from the one MailSelectedDocument sends for the
        // same row with false.
        if (const int id = selected(TblMozgas, "mozgas"))
            EmailMovement(TblMozgas, id, true);
    });
    handle("aMLap", [this] {
        // On any other tab the id is 0 and the action ends without a message.
        const int id = TabKind(TabControl1->currentIndex()) == tMovements ? selected(TblMozgas, "mozgas") : 0;
        if (!id)
            return;
        if (TblMozgas->FieldByName("prntip")->AsString() != QLatin1String("S")) {
            ShowWarningBox(QStringLiteral("Csak áru kiadás nyomtatható munkalapként."));
            return;
        }
        // The two flags are true only when "storno" and "konyvelve" hold exactly "I".
        PrintWorkSheet(id, true, TblMozgas->FieldByName("storno")->AsString() == QLatin1String("I"),
                       TblMozgas->FieldByName("konyvelve")->AsString() == QLatin1String("I"));
    });
}

void Tfrm_Main::MailSelectedDocument(bool csv)
{
    switch (TabKind(TabControl1->currentIndex())) {
    case tMovements:
    case tQuotes:
    case tOrders:
        // The CSV letter gets only the list, not the id; there the id just proves that a row is
        // selected.
        if (const int id = selected(TblMozgas, "mozgas"))
            csv ? EmailMovementCsv(TblMozgas) : EmailMovement(TblMozgas, id, false);
        break;
    case tInvoices:
        if (const int id = selected(TblSzla, "szla"))
            csv ? EmailInvoiceCsv() : EmailInvoice(TblSzla, id);
        break;
    default:
        break;
    }
}
