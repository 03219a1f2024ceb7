#pragma once
#include <QString>

class QDate;

// What the documents and invoicing take of the reports and labels.

// "Hónap megadás": a month as "yyyymm", shown with a point after the year. True and the typed six
// characters on OK; false and the text unchanged on cancel. No calendar check.
bool AskMonth(QString &month);

// The text the report and label entries below show while they are not built.
extern const QString ReportNotBuiltText;

// Inventory sheet of the articles between two categories (all when first is empty).
void PrintInventorySheet(const QString &firstCategory, const QString &lastCategory, bool stockOnly);
// Deliveries per customer (buyers "I") or receipts per supplier for a period; partner -1: all.
void PrintPartnerTurnover(int partner, const QString &buyers, bool onlyTypes45, const QDate &from, const QDate &to);
// The price-setting worksheet's rows in five chosen columns (captions and fields separated by ",").
void PrintPriceList5(const QString &captions, const QString &fields);
// The barcode label window on the articles of a stock document.
void ShowBarcodeLabelsForMovement(int movement);
