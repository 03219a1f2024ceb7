#pragma once
#include "masterdata/TorzsAlap.h"

class QPlainTextEdit;

// "Számla megjegyzések": ready-made invoice remarks.
class Tfrm_TorzsSzlaMegj : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzlaMegj(bool pick, QWidget *parent = nullptr);
    QPlainTextEdit *mSzoveg;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_TorzsSzlaMegj_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsSzlaMegj_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eRovid;
    QPlainTextEdit *mSzoveg;
};

// The remark list; in pick mode the chosen remark's text, else (and on close) empty.
QString PickInvoiceRemark(bool pick);
// Edits the remark (-1: a new one); the saved key, -1 on cancel or when the key is gone.
int EditInvoiceRemark(int key);
inline const QString RemarkGoneText = QStringLiteral("A megjegyzés időközben törölve lett.");
