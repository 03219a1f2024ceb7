#pragma once
#include "masterdata/TorzsAlap.h"

// The integer-keyed lookup tables kept by table name alone (columns T and T_nev).
class Tfrm_Torzsadat : public TTorzsLista {
    Q_OBJECT
public:
    Tfrm_Torzsadat(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                   QWidget *parent = nullptr);
    QString Tabla, Felirat;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the list of table T on the current key; on choose returns the key and its T_nev through
// name, otherwise -1 (name unchanged).
int ShowIntCodeTable(int current, bool pick, const QString &table, const QString &caption, QString &name,
                     bool readOnlyView);
int PickIntCode(int current, bool pick, const QString &table, const QString &caption, bool readOnlyView);
