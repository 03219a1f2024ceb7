#pragma once
#include "masterdata/TorzsAlap.h"

// Edits the current row of the sales-agent list's table.
class Tfrm_TorzsUzletkoto_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUzletkoto_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eNev;
    TNumberEdit *eJutalek;
};
