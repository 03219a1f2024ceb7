#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class QTimeEdit;

// One date.
class Tfrm_Datumbe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Datumbe(QWidget *parent = nullptr);
    QDateEdit *dtpDatum;
    QTimeEdit *dtpIdo; // never shown
    QPushButton *bOK, *bMegsem;
};

// Caption "Dátum megadása" when empty.
bool InputDate(QDate &date, const QString &caption = QString());
