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

extern const QString InvalidDateText;

// Caption "Dátum megadása" when empty; OK refuses a date that is not whole.
bool InputDate(QDate &date, const QString &caption = QString());
