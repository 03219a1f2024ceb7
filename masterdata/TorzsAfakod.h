#pragma once
#include "masterdata/TorzsAlap.h"
#include <QString>
#include <cstdint>

// The chosen VAT code, a value of the caller.
struct TAfa {
    int32_t afakod = 0;
    QString afakod_nev;
    double afakulcs = 0;
    bool tm = false; // tax exempt
};

// VAT codes (table afakod): only their reporting columns are edited; none is created or deleted.
class Tfrm_TorzsAfakod : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsAfakod(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// The worker of both pickers: the chosen key and its tm, rate (NULL as 0) and name, or -1.
int PickVatCodeEx(int current, bool pick, QString &tm, double &afakulcs, QString &afakod_nev);
// Fills the record on choose; leaves it unchanged on cancel.
int PickVatCode(int current, bool pick, TAfa &afa);
int PickVatCodeId(int current, bool pick);
