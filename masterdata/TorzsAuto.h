#pragma once
#include "masterdata/TorzsAlap.h"

// What the vehicle picker gives its caller.
struct TAuto {
    qint32 autoadat = -1;
    qint32 ugyfel = -1;
    QString rendszam;
    double onsuly = 0;
};

// Vehicles (table autoadat), all or those kept by one customer; deleting marks them.
class Tfrm_TorzsAuto : public TTorzsLista {
    Q_OBJECT
public:
    Tfrm_TorzsAuto(int customer, bool pick, QWidget *parent = nullptr);
    void TorolClick() override;

protected:
    QVariant EditRecord(const QVariant &key) override;

private:
    int m_customer;
};

class Tfrm_TorzsAuto_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    Tfrm_TorzsAuto_Szerkeszt(int key, int customer, QWidget *parent = nullptr);
    QLabel *lFenntarto;
    QPushButton *bFenntarto;
    QLineEdit *eRendszam, *eTipus, *eEvjarat, *eAlvazszam;
    QPlainTextEdit *mMegjegyzes;
    TNumberEdit *eOnsuly;
    void FenntartoClick();

private:
    void showKeeper();
};

// Shows the vehicles (customer -1: all) on the current key; on "Elfogad" fills the record and
// returns the key, otherwise returns -1 and leaves the record alone.
int PickVehicle(int current, int customer, bool pick, TAuto &rec);
int PickVehicleId(int current, int customer, bool pick);
// Edits the vehicle (-1: a new one kept by the customer); the saved key, or -1 when cancelled.
int EditVehicle(int key, int customer);
