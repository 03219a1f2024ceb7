#pragma once

// The warranty certificate ("Garanciajegy") of a stock document (InvoiceId -1), or of every document
// of an invoice (MovementId -1); print on the report printer, else preview.
void PrintWarrantyCard(int MovementId, int InvoiceId, bool print);
