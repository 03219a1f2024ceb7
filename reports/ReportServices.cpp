/*
 * Asks for a month through a masked input box, opens the label window on a stock document's
 * articles, and answers the remaining report entries with one shared message.
 */
#include "reports/ReportServices.h"
#include "common/SegedText.h"
#include "reports/Dymo.h"
#include <QDate>

const QString ReportNotBuiltText = QStringLiteral("Ez a nyomtatvány ebben a változatban még nem érhető el.");

bool AskMonth(QString &month)
{
    const QString caption = QStringLiteral("Hónap megadás");
    // The point is only shown: 2024.05 on screen comes back as 202405.
    return InputQueryMask(caption, caption, QStringLiteral("AAAA.AA;0;_"), month);
}

void PrintInventorySheet(const QString &, const QString &, bool) { ShowErrorBox(ReportNotBuiltText); }

void PrintPartnerTurnover(int, const QString &, bool, const QDate &, const QDate &)
{
    ShowErrorBox(ReportNotBuiltText);
}

void PrintPriceList5(const QString &, const QString &) { ShowErrorBox(ReportNotBuiltText); }

void ShowBarcodeLabelsForMovement(int movement) { ShowBarcodeLabels(QString(), MovementLabelArticles(movement)); }
