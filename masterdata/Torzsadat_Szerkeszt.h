#pragma once
#include "masterdata/TorzsAlap.h"

class Tfrm_Torzsadat_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_Torzsadat_Szerkeszt(const QString &caption, QWidget *parent = nullptr);
    QLabel *lKod;
    QLineEdit *eNev;
};

// Edits row key of table T (-1: a new row, keyed by the database). Returns the saved row's key, -1 on
// cancel. The caption is the open list's.
int EditIntCodeRow(int key, const QString &table, const QString &caption = QString());
