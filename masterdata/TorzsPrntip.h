#pragma once
#include "masterdata/TorzsAlap.h"

// Document kinds (table prntip): one fixed row per kind; names and switches are edited, no row is
// added or deleted.
class Tfrm_TorzsPrntip : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsPrntip(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_TorzsPrntip_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsPrntip_Szerkeszt(QWidget *parent = nullptr);
    QLabel *lKod;
    QLineEdit *eNev, *eNev1, *eNev2, *eLink;
    QCheckBox *cKellar, *cMervo, *cVanemil;
    QPlainTextEdit *mSzoveg;
};

// Edits one document kind; the saved letter, or an empty text on cancel.
QString EditDocumentType(const QString &kind);
// The list window "Bizonylat típusok".
void ShowDocumentTypes();
// The same window as a picker: the chosen kind letter, an empty text on cancel.
QString PickDocumentType();
