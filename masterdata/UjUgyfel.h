#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks the kind of a new buyer (0 domestic taxpayer, 1 foreign buyer without a Hungarian tax
// number, 2 private person), the tax number (with its dashes) and the country. True when accepted.
bool QuickNewCustomer(int &kind, QString &taxNumber, QString &country);

// A Hungarian tax number in the form of its edit mask: 8 + 1 + 2 digits, with or without the dashes.
bool IsValidTaxNumber(const QString &taxNumber);

class Tfrm_UjUgyfel : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UjUgyfel(QWidget *parent = nullptr);

    QRadioButton *rbBelfoldi, *rbKulfoldi, *rbMagan;
    QLineEdit *eAdoszam, *eOrszag;
    QPushButton *bOrszag, *bOK, *bMegsem;
    QLabel *Image1;

    int Kind() const;
    void SetKind(int kind);
    QString TaxNumber() const;
    // The OK checks; true when the dialog may close.
    bool CheckOk();
    void OKClick();
    void OrszagClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
