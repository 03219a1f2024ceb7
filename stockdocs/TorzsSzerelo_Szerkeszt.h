#pragma once
#include "masterdata/TorzsAlap.h"

// One mechanic: code, name, telephone, and the reset of the password to the initial one.
class Tfrm_TorzsSzerelo_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzerelo_Szerkeszt(QWidget *parent = nullptr);
    QLabel *lKulcs;
    QLineEdit *eKod, *eNev, *eTelefon;
    QPushButton *bJelszoAlap;
    // "Jelszó alaphelyzetbe:": the initial password's digest, stored with the row on OK.
    void JelszoAlapClick();
};

// Edits a mechanic (-1: a new one without a password; a key not found: a new one with the initial
// password). Returns the saved key, -1 on cancel.
int EditMechanic(int key);
