#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;

// "ÁFA tartalom": an ordinary or a reverse-charge invoice.
class Tfrm_Afa : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Afa(QWidget *parent = nullptr);
    bool Reverse() const;

    QRadioButton *rbNormal, *rbForditott;
    QPushButton *bOK, *bMegsem;
};

// Asks whether the invoice for a Hungarian business customer is a reverse-charge one; other
// customers, and every customer with reverse charge switched off, get an ordinary invoice without a
// question. False only when the user cancels.
bool AskVatContent(bool &reverse, int customer);
// Whether the question is asked for the customer.
bool VatContentAsked(int customer);
