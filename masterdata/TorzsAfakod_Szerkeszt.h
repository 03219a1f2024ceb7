#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsAfakod_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsAfakod_Szerkeszt(QWidget *parent = nullptr);
    QLabel *lAfakod, *lNev, *lKulcs;
    QCheckBox *cTm, *cValaszthato;
    QLineEdit *eRlb, *eNuvec, *eNuvecNev, *ePgepafa, *eMolsoft;

protected:
    bool Validate() override;
};

// Edits the reporting columns of a VAT code that is not deleted. Returns the key after a save, -1 on
// cancel.
int EditVatCode(int key);
