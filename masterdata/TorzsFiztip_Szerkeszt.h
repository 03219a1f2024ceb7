#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsFiztip_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsFiztip_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eNev;
    QCheckBox *cFizetve, *cPenztarbiz, *cKerek, *cCsekkes, *cPtgszlah, *cMagan;
    TNumberEdit *eFizhat;
    QComboBox *cbNuvec;

protected:
    bool Validate() override;
    void BeforeSave() override;
};

// Edits a payment type (-1: a new one). Returns the saved key, -1 on cancel.
int EditPaymentType(int key);
