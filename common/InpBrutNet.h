#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// A price given either net or gross, with a discount percent; the result is always the net price.
class Tfrm_InpBrutNet : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_InpBrutNet(QWidget *parent = nullptr);

    QTabWidget *pcAr;
    QWidget *tsNetto, *tsBrutto;
    QLabel *lPromptNetto, *lPromptBrutto;
    QLineEdit *eNetto, *eBrutto, *eSzazalekNetto, *eSzazalekBrutto;
    QLabel *lEredetiNetto, *lKedvezmenyNetto, *lNettoAron;
    QLabel *lEredetiBrutto, *lKedvezmenyBrutto, *lBruttoAron;
    QPushButton *bSzazalekNetto, *bSzazalekBrutto, *bOKNetto, *bOKBrutto, *bMegsemNetto, *bMegsemBrutto;
    QAction *aOK, *aMegsem, *aSzazalek;

    // Net price given by the caller, the VAT rate in percent; fills the fields and labels.
    void Setup(const QString &prompt, double net, double vatRate, bool netPage);
    bool NetPage() const;
    double NetValue() const;
    double GrossValue() const;
    // What the dialog returns: the net field on the net page, else the gross field over the multiplier.
    double Result() const;
    // After typing in the net or in the gross field.
    void NetEdited();
    void GrossEdited();
    // "- %": the net price less the current page's percent.
    void ApplyDiscount();

private:
    void trace(QAction *a);
    void setNetLabels(double net);
    void setGrossLabels(double gross);
    double m_net = 0;
    double m_multiplier = 1;
};

bool InputPriceNetGross(const QString &caption, const QString &prompt, double &netPrice, bool &netPage,
                        double vatRate);
