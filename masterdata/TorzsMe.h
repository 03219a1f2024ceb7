#pragma once
#include "masterdata/TorzsAlap.h"

// Units of measure (table mert, keyed by the unit's name).
class Tfrm_TorzsMe : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsMe(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the units on the name (exact); in pick mode returns the chosen name, otherwise and on cancel
// an empty text.
QString PickUnit(const QString &name, bool pick);
