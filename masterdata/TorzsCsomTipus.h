#pragma once
#include "masterdata/TorzsAlap.h"

// Package types (table csomtipus) with their multipliers.
class Tfrm_TorzsCsomTipus : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsCsomTipus(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the package types on the key; the chosen key, or -1.
int PickPackageType(int current, bool pick);
// The same with the chosen type's name.
int PickPackageTypeAndName(int current, bool pick, QString &name);
