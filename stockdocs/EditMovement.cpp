/*
 * Passes a request to open the stock-document editor on to whatever handler is installed.
 */
#include "stockdocs/EditMovement.h"

TEditMovement EditMovementHook;

void EditMovement(const QString &kind, int document, int partner, double quantity, const QString &product)
{
    if (EditMovementHook)
        EditMovementHook(kind, document, partner, quantity, product);
}
