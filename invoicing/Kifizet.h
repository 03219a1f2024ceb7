#pragma once
#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Kifizetés": books the whole outstanding amount of an outgoing invoice.
class Tfrm_Kifizet : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Kifizet(int invoice, QWidget *parent = nullptr);

    // The invoice was unpaid when the dialog opened; only then can OK book anything.
    bool WasUnpaid() const { return m_wasUnpaid; }
    double Outstanding() const { return m_outstanding; }
    // OK: books the payment when the invoice was unpaid and "Fizetve" is ticked; true when booked.
    bool Store();

    QDateEdit *dtpDatum;
    QLineEdit *eFizbiz;
    QLabel *lblBrutto, *lblPenzfizetve, *lblHatralek;
    QCheckBox *cbFizetve;
    QPushButton *bOK, *bMegsem;

private:
    int m_invoice;
    bool m_wasUnpaid = false;
    double m_outstanding = 0;
};

// The payment dialog for the invoice; true when a payment was booked.
bool RecordInvoicePayment(int invoice);
