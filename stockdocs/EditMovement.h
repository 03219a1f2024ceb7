#pragma once
#include <QString>
#include <functional>

// Opens the stock-document editor on a document (-1: a new one of that kind).
void EditMovement(const QString &kind, int document, int partner, double quantity, const QString &product);
// Installed by the document editor; while none is installed nothing opens.
using TEditMovement = std::function<void(const QString &kind, int document, int partner, double quantity,
                                         const QString &product)>;
extern TEditMovement EditMovementHook;
