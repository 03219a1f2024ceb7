#pragma once
#include "masterdata/TorzsAlap.h"

class QPlainTextEdit;

// "Záradékok": the legal clause texts, one for each clause field of an invoice.
class Tfrm_TorzsZaradek : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsZaradek(bool pick, QWidget *parent = nullptr);
    QPlainTextEdit *mSzoveg;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_TorzsZaradek_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsZaradek_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eZaradek;
    QPlainTextEdit *mSzoveg;
};

// The clause list on the first clause whose name begins with start; the chosen name in pick mode.
QString PickInvoiceClause(const QString &start, bool pick);
// Edits a clause (empty: a new one); the saved name, empty on cancel.
QString EditClauseText(const QString &name);
