#pragma once
#include "countersale/Main.h"
#include <QString>

class TDataSet;

namespace Sorbel {

// The till's own document routines, in place of the main program's document workflows.
int MakeInvoiceFromSale(int MovementId);
bool BookSaleDocument(const QString &kind, int MovementId);
void PrintSaleDocument(int MovementId);
// Empty name (and empty values) when there is no such customer.
QString LoadCustomerData(int customer, TUgyfel &u);
// Empty name, the record unchanged, when there is no such payment type.
QString LoadPaymentType(int key, TFizTip &f);
// Today's rate of the currency: 1 for the home currency; a missing one is asked once and stored;
// 0 when the cashier cancels.
double GetTodayRate(const QString &currency);
bool InitNewCustomer(TDataSet &row, int kind, const QString &taxNumber, const QString &country);
void InitNewSupplier(TDataSet &row);
// The till never makes document-store copies.
bool CustomerWantsDocStore(int customer);
QString ChoosePrinter();
// Puts the routines above behind the shared customer card and printouts.
void InstallSaleDocRoutines();

} // namespace Sorbel
