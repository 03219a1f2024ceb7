#pragma once
#include "masterdata/TorzsAlap.h"

// Letter texts of the document mails (table levelszoveg), as a list and picker.
class Tfrm_TorzsLevelSzoveg : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsLevelSzoveg(bool choose, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &) override { return QVariant(); }
};
