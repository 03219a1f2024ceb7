#pragma once
#include "masterdata/TorzsAlap.h"

// One shipping address of a customer.
class Tfrm_SokCim_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    Tfrm_SokCim_Szerkeszt(int customer, int key, QWidget *parent = nullptr);
    QLineEdit *eNev, *eIrsz, *eVaros, *eCim, *eHazszam, *eHrsz, *eKod, *eEmil, *eMukengszam, *eWebuser, *eGln,
        *eKapcsolat, *eTelefon;
    QPushButton *bJelszo;
    // Leaving the postcode: an empty or default city follows the postcode.
    void IrszExit();
    void JelszoClick();

protected:
    void BeforeSave() override;

private:
    QString m_proposedCode;
};

// Edits the address (-1: a new one of the customer); the saved key, or -1 when cancelled.
int EditShippingAddress(int customer, int key);
