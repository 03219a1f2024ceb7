// Layouts that are not built yet: each tells the user so and prints nothing.
#include "stockdocs/MovementLayouts.h"
#include "common/SegedText.h"
#include <QString>

namespace {
void notYet(const char *layout)
{
    ShowWarningBox(QStringLiteral("A(z) \"%1\" nyomtatási kép még nem érhető el.")
                       .arg(QString::fromUtf8(layout)));
}
} // namespace

void PrintQuotation(int, bool, bool) { notYet("Árajánlat"); }
void PrintConcreteDeliveryNote(int, bool, bool) { notYet("Beton szállítólevél"); }
void PrintMovementDetailed(int, bool, bool) { notYet("Termék részletező szállítólevél"); }
void PrintPurchaseTicket(int, bool, bool) { notYet("Vételi jegy"); }
void PrintMovementShipTo(int, bool, bool) { notYet("Szállítási címes szállítólevél"); }
void PrintMovementDocument80(int, bool) { notYet("80 mm-es bizonylat"); }
