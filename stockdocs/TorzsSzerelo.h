#pragma once
#include "masterdata/TorzsAlap.h"

// The mechanics of the workshop (table szerelo): list, picker and their passwords.
class Tfrm_TorzsSzerelo : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzerelo(bool pick, QWidget *parent = nullptr);
    QAction *aJelszo;
    // "Jelszó megadás": asks the password and stores only its digest.
    void JelszoClick();

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// The list on the mechanic (-1: none); the chosen key in pick mode, -1 otherwise or on cancel.
int PickMechanic(int current, bool pick);
// The same, also giving the chosen mechanic's name (unchanged on cancel).
int PickMechanicAndName(int current, bool pick, QString &name);
// Stores the digest of the password as the mechanic's password.
void SetMechanicPassword(int key, const QString &password);
