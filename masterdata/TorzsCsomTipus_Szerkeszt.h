#pragma once
#include "masterdata/TorzsAlap.h"

// Edits the current row of the package-type list's table.
class Tfrm_TorzsCsomTipus_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsCsomTipus_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eNev;
    TNumberEdit *eSzorzo;
};
