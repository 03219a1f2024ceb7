#pragma once
#include "masterdata/TorzsAlap.h"

// The integer-keyed lookup tables kept by table name alone (columns T and T_nev).
class Tfrm_Torzsadat : public TTorzsLista {
    Q_OBJECT
public:
    // With a filter column only the rows holding the filter value are listed; the soft-delete switch
    // lists only rows not marked deleted and makes delete mark the row.
    Tfrm_Torzsadat(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                   const QString &filterColumn = QString(), int filterValue = 0, bool softDelete = false,
                   QWidget *parent = nullptr);
    QString Tabla, Felirat;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// Opens the list of table T on the current key; on choose returns the key and its T_nev through
// name, otherwise -1 (name unchanged). An empty filter column lists every row.
int ShowIntCodeTable(int current, bool pick, const QString &table, const QString &caption, QString &name,
                     int filterValue, const QString &filterColumn, bool softDelete, bool readOnlyView);
int PickIntCode(int current, bool pick, const QString &table, const QString &caption, bool readOnlyView);
