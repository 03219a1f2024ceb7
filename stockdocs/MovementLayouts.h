#pragma once
#include "platform/report/Report.h"
#include <QString>
#include <functional>

// The stock-document layouts besides the delivery note that the print dispatcher hands over to;
// each takes the document, the print switch and (but the 80 mm receipt) to-PDF.
void PrintQuotation(int MovementId, bool print, bool toPdf);
void PrintConcreteDeliveryNote(int MovementId, bool print, bool toPdf);
void PrintMovementDetailed(int MovementId, bool print, bool toPdf);
void PrintPurchaseTicket(int MovementId, bool print, bool toPdf);
void PrintMovementShipTo(int MovementId, bool print, bool toPdf);
// The 80 mm receipt (with net and gross when szallevkent80 is on) on the delivery-note printer, one
// job of szallpld copies, never counted; the left margin is [Print80] MarginLeft.
void PrintMovementDocument80(int MovementId, bool print);
// The same with the left margin given in millimetres (the counter-sale program passes 0).
void PrintMovementDocument80(int MovementId, bool print, int marginLeftMm);

// Printouts the editor and the main window print directly, on the report printer (else the default
// one): never asked, never to PDF, never counted.
void PrintAssemblyDocument(int MovementId, bool print);
void PrintReceiptAcknowledgement(int MovementId, const QString &prefix, bool print, bool reversed);
void PrintDocumentSlip(int MovementId, bool print);
void PrintDocumentSlip2(int MovementId, bool print);

// One print job of several copies (the purchase ticket and the 80 mm receipts). Tests and other front
// ends may install their own; false means not printed.
using TMovementJobOutput = std::function<bool(const TReportDocument &doc, const QString &printerName, int copies)>;
extern TMovementJobOutput MovementJobOutput;

// "Fizetendő" of a receipt: the gross total rounded to a whole number (a half to the even one),
// without its sign.
QString ReceiptPayableText(double gross);
