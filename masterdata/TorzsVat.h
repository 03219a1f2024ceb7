#pragma once
#include "masterdata/TorzsAlap.h"

// Currencies (table vat) with their bank account, SWIFT and IBAN.
class Tfrm_TorzsVat : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsVat(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the currencies on the code; chosen receives the chosen code, an empty text on cancel. With
// noEdit the list offers no new, edit or delete.
void PickCurrency(const QString &current, bool pick, bool noEdit, QString &chosen);
