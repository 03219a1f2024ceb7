#pragma once
#include "masterdata/TorzsAlap.h"

class QRadioButton;

// The statuses of quotations and orders (table mozgstatusz), kept per document kind in their own
// order: the maintenance list over every kind and the picker of one kind.
class Tfrm_TorzsMozgStatusz : public TTorzsLista {
    Q_OBJECT
public:
    // letter: the document kind listed ("A", "R"); empty lists every kind.
    Tfrm_TorzsMozgStatusz(const QString &letter, bool pick, QWidget *parent = nullptr);
    QString Letter;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_TorzsMozgStatusz_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsMozgStatusz_Szerkeszt(QWidget *parent = nullptr);
    QLabel *lPrntip;
    TNumberEdit *eSorrend;
    QLineEdit *eNev, *ePrntipNev, *ePrntipNev2, *ePrntipNev3;
};

// The kind a status made from the list of every kind belongs to.
class Tfrm_MozgStatuszTipus : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_MozgStatuszTipus(QWidget *parent = nullptr);
    QRadioButton *rArajanlat, *rRendeles;
    QPushButton *bOK, *bMegsem;
    QString Letter() const;
};

// The kind letter a new status gets: the list's own letter, else the one the user chooses ("A" or
// "R"); empty when the user cancels.
QString NewStatusKind(const QString &listLetter, QWidget *parent = nullptr);

// The status list on the current key (-1: none), of one kind (empty: every kind). Returns the chosen
// key in pick mode, -1 otherwise or on cancel.
int PickMovementStatus(int current, const QString &letter, bool pick);
// Edits a status (-1: a new one of the kind letter). Returns the saved key, -1 on cancel.
int EditMovementStatus(int key, const QString &letter);
