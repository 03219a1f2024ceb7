#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class TEditEx;

// One number or quantity, optionally whole numbers only and with an upper limit (the free stock).
class Tfrm_Inp : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Inp(QWidget *parent = nullptr);

    QLabel *lPrompt, *lSzabad;
    TEditEx *eErtek;
    QPushButton *bMindet, *bOK, *bMegsem;
    QAction *aElfogad;

    static constexpr double NoLimit = -9999;
    bool WholeOnly = false;
    double Limit = NoLimit;
    // An amount to book: text that is no number, 0 or less stays in the dialog.
    bool PositiveOnly = false;

    // Checks the typed value; closes with OK when it passes, else tells the user and stays open.
    bool Elfogad();
    // Writes the limit in the quantity format into the field.
    void Mindet();
    // The typed value as the real and as the whole-number entry routines read it.
    double RealValue() const;
    int IntValue() const;
};

bool InputFloat(const QString &caption, const QString &prompt, double &value);
bool InputInt(const QString &caption, const QString &prompt, int &value);
bool InputNumber(const QString &caption, const QString &prompt, double &value, bool wholeOnly);
bool InputQuantityInt(const QString &caption, const QString &prompt, int &quantity, int freeStock);
bool InputQuantity(const QString &caption, const QString &prompt, double &quantity, double freeStock);
// A positive amount up to the limit, which "Mindet" fills in, whatever the stock settings say.
bool InputAmount(const QString &caption, const QString &prompt, double &amount, double limit);
