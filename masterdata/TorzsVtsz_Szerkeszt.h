#pragma once
#include "masterdata/TorzsAlap.h"

// Edits the current row of the tariff page's table.
class Tfrm_TorzsVtsz_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsVtsz_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eVtsz, *eNev, *eMert;
};
