#pragma once
#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace Sorbel {

// Amount texts of the change dialogs: the money format of the settings, with ".-" when asked.
QString ChangeAmountText(double value, bool dash = true);
// A received amount as the cashier typed it; 0 when it does not read.
double ReadReceivedAmount(const QString &text);
// The keys a received-amount field takes: digits, "," and ".".
bool ChangeKeyAccepted(QKeyEvent *k);
// An amount field of the change dialogs: large, centred; blue and typed into, or pale yellow and read-only.
QLineEdit *ChangeAmountField(QWidget *parent, const char *name, bool editable);

// What the customer pays in cash (rounded to 5) and what goes back.
class Tfrm_Visszajaro : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Visszajaro(double amount, QWidget *parent = nullptr);
    QLineEdit *eKapott, *eVisszajaro, *eFizetendo;
    QPushButton *bBezar;
    double Fizetendo = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void KapottChange();
};

void ShowChangeDue(double amount);
void ShowChangeDueEur(double amount);

} // namespace Sorbel
