#pragma once
#include "masterdata/TorzsAlap.h"

// Payment types (table fiztip, soft delete), list and picker.
class Tfrm_TorzsFiztip : public TTorzsLista {
    Q_OBJECT
public:
    Tfrm_TorzsFiztip(bool pick, bool nonPrivate, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the payment types on the current key (-1 none). For a non-private customer the types kept
// for private persons are not offered. Returns the chosen key and its name, or -1 (name unchanged).
int PickPaymentType(int current, bool pick, bool nonPrivate, QString &name);
// Payment-type picker; the chosen key, or -1 on cancel.
int PickPaymentTypeId(int current, bool pick = true, bool nonPrivate = false);
