#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsOrszag_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsOrszag_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eKod, *eNev;
    QCheckBox *cUnios;
};

// Edits the country (empty code: a new one); saved receives the saved code, empty on cancel.
void EditCountry(const QString &code, QString &saved);
