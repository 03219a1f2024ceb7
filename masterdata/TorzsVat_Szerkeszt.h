#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsVat_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsVat_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eVat, *eNev, *eBank, *eSwift, *eIban, *eJel;
    TNumberEdit *eSzorzo, *eEcovat, *eTizedes;
    // Leaving the code field: an empty name is filled from the reference list.
    void VatExit();

protected:
    bool Validate() override;
    void BeforeSave() override;
};

// Edits the currency (empty code: a new one); saved receives the saved code, empty on cancel.
void EditCurrency(const QString &code, QString &saved);
