#pragma once
#include "masterdata/TorzsAlap.h"

// The till lists only rows with a key; it turns this on at start-up.
extern bool StrCodeHideEmptyKeys;

// The text-keyed lookup tables kept by table name alone (columns T and T_nev).
class Tfrm_TorzsadatStr : public TTorzsLista {
    Q_OBJECT
public:
    // The soft-delete switch lists only rows not marked deleted and makes delete mark the row.
    Tfrm_TorzsadatStr(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                      bool softDelete = false, QWidget *parent = nullptr);
    QString Tabla, Felirat;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the list of table T on the current code; on choose the key output gets the code and name its
// T_nev; otherwise the key output is emptied and name left unchanged.
void ShowStrCodeTable(const QString &current, bool pick, const QString &table, const QString &caption,
                      QString &name, bool readOnlyView, bool softDelete, QString &chosen);
void PickStrCode(const QString &current, bool pick, const QString &table, const QString &caption, bool readOnlyView,
                 QString &chosen);
