#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Sorbel {

// Payment partly in euro: both currencies received, both changes shown.
class Tfrm_Visszajaro2 : public QDialog {
    Q_OBJECT
public:
    Tfrm_Visszajaro2(double amount, double rate, QWidget *parent = nullptr);
    QLineEdit *eKapottFt, *eKapottEur, *eVisszajaroFt, *eVisszajaroEur, *eFizetendoFt, *eFizetendoEur;
    QPushButton *bKiszamol, *bBezar;
    double Fizetendo = 0;
    double Rate = 0;

    void KiszamolClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;
};

} // namespace Sorbel
