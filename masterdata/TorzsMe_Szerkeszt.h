#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsMe_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsMe_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eMert;
    QCheckBox *cCsakegesz;
    QComboBox *cbNavmert;
};

// Edits the unit (empty name: a new one); returns the saved name, empty on cancel.
QString EditUnit(const QString &name);
