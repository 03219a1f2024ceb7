#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSerialPort;

namespace Sorbel {

// The till's settings: the Sorbel.ini switches, the two payment types, the graphic receipt printer
// and the scale port.
class Tfrm_Beallit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Beallit(QSerialPort *port, QWidget *parent = nullptr);
    QCheckBox *cbBlokknyomtato, *cbCsiliviliBlokk, *cbAutoNyomtat, *cbNyomEgyebAdat, *cbInkabbTelephelyAdat,
        *cbNemkerdezUgyfel, *cbArmegad, *cbVanValutasFiz, *cbVanSorMegj, *cbVanBizMegj, *cbVanMerleg;
    QComboBox *cbCsiliviliPrinter;
    QLineEdit *eFiztip1, *eFiztip2;
    QPushButton *bFiztip1, *bFiztip2, *bMerleg, *bOK, *bMegsem;
    int Fiztip1 = -1, Fiztip2 = -1;

    void PickPayment(int which);
    // The scale port's dialog; the changes go on the port at once.
    void MerlegClick();
    void OKClick();

private:
    QSerialPort *m_port;
};

void ShowTillSettings(QWidget *parent, QSerialPort *port = nullptr);

} // namespace Sorbel
