#pragma once
#include "masterdata/TorzsAlap.h"

// Edits the current row of the service-code page's table.
class Tfrm_TorzsSzj_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzj_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eSzj, *eNev, *eTipus;
};
