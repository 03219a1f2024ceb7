#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_TorzsadatStr_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsadatStr_Szerkeszt(const QString &caption, QWidget *parent = nullptr);
    QLineEdit *eKod, *eNev;
};

// Edits the row of table T with the code (empty: a new row with a typed code). saved receives the
// saved row's code, an empty text on cancel. The caption is the open list's.
void EditStrCodeRow(const QString &key, const QString &table, QString &saved, const QString &caption = QString());
