#pragma once
#include "masterdata/TorzsAlap.h"

// The further shipping addresses of one customer: a management window and a picker.
class Tfrm_SokCim : public TTorzsLista {
    Q_OBJECT
public:
    Tfrm_SokCim(int customer, bool pick, QWidget *parent = nullptr);
    QAction *aUjHozza;
    void UjHozzaClick();
    void ElfogadClick() override;
    int Customer() const { return m_customer; }

protected:
    QVariant EditRecord(const QVariant &key) override;

private:
    void showCustomerName();
    int m_customer;
};

// Shows the customer's addresses; the chosen key on "Elfogad" (0 with an empty list), else -1.
int PickShippingAddress(int customer, bool pick);
