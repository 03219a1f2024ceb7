#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: product and version, what the program is for, how to reach its maker.
class Tfrm_Nevjegy : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Nevjegy(QWidget *parent = nullptr);
    QLabel *LblVerzio, *LblLeiras, *LblElerhetoseg, *LblKapcsolat, *Image1;
    QPushButton *BtnOK;
};

// Shows the about box and waits until it is closed.
void ShowAboutBox(QWidget *parent = nullptr);
