#pragma once

// The stock-document layouts besides the delivery note that the print dispatcher hands over to;
// each takes the document, the print switch and (but the 80 mm receipt) to-PDF.
void PrintQuotation(int MovementId, bool print, bool toPdf);
void PrintConcreteDeliveryNote(int MovementId, bool print, bool toPdf);
void PrintMovementDetailed(int MovementId, bool print, bool toPdf);
void PrintPurchaseTicket(int MovementId, bool print, bool toPdf);
void PrintMovementShipTo(int MovementId, bool print, bool toPdf);
void PrintMovementDocument80(int MovementId, bool print);
