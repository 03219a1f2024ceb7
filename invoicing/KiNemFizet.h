#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Ki nem fizetett számlák": the choices of the account statement; stays open after printing.
class Tfrm_KiNemFizet : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_KiNemFizet(QWidget *parent = nullptr);

    // The customer the statement is printed for: the chosen one when "Csak egy ügyfél" is ticked,
    // -1 for every customer (also when none was chosen).
    int StatementCustomer() const;
    int Order() const;
    // Sets the chosen customer (what the picker gives).
    void SetCustomer(int customer, const QString &name);

    QCheckBox *cbEgyUgyfel, *cbLejart;
    QPushButton *bUgyfel, *bNyomtat, *bBezar;
    QLineEdit *eUgyfel;
    QRadioButton *rbUgyfel, *rbFizhat, *rbUzletkoto;

private:
    void pickCustomer();
    void print();
    QButtonGroup *m_order;
    int m_customer = -1;
};

void ShowUnpaidInvoices();
