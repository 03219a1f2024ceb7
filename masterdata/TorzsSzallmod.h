#pragma once
#include "masterdata/TorzsAlap.h"

// Shipping methods (table szallmod): plain names, the name being the key.
class Tfrm_TorzsSzallmod : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzallmod(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_TorzsSzallmod_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzallmod_Szerkeszt(const QString &name, QWidget *parent = nullptr);
    QLineEdit *eSzallmod;

protected:
    bool Validate() override;
};

// Shows the list on the current name; the chosen name on "Elfogad", else an empty text.
QString PickShippingMethod(const QString &current, bool pick);
// Edits the name (empty: a new one); the saved name, or an empty text when cancelled.
QString EditShippingMethod(const QString &name);
