#pragma once
#include "masterdata/TorzsAlap.h"

// Sales agents (table uzletkoto) and their commission percentage.
class Tfrm_TorzsUzletkoto : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUzletkoto(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the sales agents on the key; returns the chosen key and its name, or -1 and an empty name.
int PickSalesAgent(int current, bool pick, QString &name);
int PickSalesAgentId(int current, bool pick);
