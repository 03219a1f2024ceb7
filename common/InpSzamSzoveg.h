#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TEditEx;

// A number and a text asked together.
class Tfrm_InpSzamSzoveg : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_InpSzamSzoveg(QWidget *parent = nullptr);

    QLabel *lSzam, *lSzoveg;
    TEditEx *eSzam;
    QLineEdit *eSzoveg;
    QPushButton *bOK, *bMegsem;

    // "OK": the number must be a valid real number; else a message and the focus back on it.
    bool Elfogad();
    double Number() const;
};

bool InputNumberAndText(const QString &caption, const QString &numberPrompt, double &number,
                        const QString &textPrompt, QString &text);
