/*
 * Serves integer-keyed lookup tables that differ only in name: the key column carries the table's
 * name and the text column adds _nev to it. The constructor builds the query from the checked
 * names, EditRecord hands the row to EditIntCodeRow by key, and the functions at the end run the
 * list and return the chosen key or -1.
 */
#include "masterdata/Torzsadat.h"
#include "masterdata/Torzsadat_Szerkeszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"

// Throws EAppError on a name that fails IsSqlName, before any SQL is put together.
Tfrm_Torzsadat::Tfrm_Torzsadat(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                               const QString &filterColumn, int filterValue, bool softDelete, QWidget *parent)
    : TTorzsLista("frm_Torzsadat", caption, parent), Tabla(table), Felirat(caption)
{
    // The table name goes into SQL text.
    if (!IsSqlName(table))
        throw EAppError("Érvénytelen táblanév: " + table);
    // The column name is joined into the condition too, so it gets the same check; an empty one
    // means no filter and passes.
    if (!filterColumn.isEmpty() && !IsSqlName(filterColumn))
        throw EAppError("Érvénytelen oszlopnév: " + filterColumn);
    TableName = table;
    KeyField = table;
    // A table named szin has the key column szin and the text column szin_nev.
    const QString nev = table + "_nev";
    SearchColumns = nev;
    SearchField = nev;
    SortColumn = nev;
    TitleSorts = false;
    RightsNew = RightsEdit = RightsDelete = rnNotReadOnly;
    EnableNewDeleteNeed = rnNotReadOnly;
    NoChooseRowText = "Nincs kiválasztott sor.";
    PickMode = pick;
    ReadOnlyView = readOnlyView;
    Columns = {{nev, caption, 100}};
    ColumnMargin = 44;
    SoftDelete = softDelete;
    if (!filterColumn.isEmpty()) {
        // Column tipus, value 3 and soft delete give (tipus = 3) AND (torolve = 'N').
        BaseCondition = "(" + filterColumn + " = " + QString::number(filterValue) + ")";
        if (softDelete)
            BaseCondition += " AND (torolve = 'N')";
    } else {
        // Even with nothing to restrict there is a full condition, since the query below puts it
        // after WHERE.
        BaseCondition = softDelete ? QStringLiteral("(torolve = 'N')") : QStringLiteral("(1 = 1)");
    }
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM " + table, "WHERE " + BaseCondition, "ORDER BY " + nev + ";"};
    BindDataSet(q);
}

QVariant Tfrm_Torzsadat::EditRecord(const QVariant &key)
{
    // EditIntCodeRow knows no null: -1 means a new row on the way in and a cancel on the way back.
    const int saved = EditIntCodeRow(key.isNull() ? -1 : key.toInt(), Tabla, Felirat);
    return saved == -1 ? QVariant() : QVariant(saved);
}

int ShowIntCodeTable(int current, bool pick, const QString &table, const QString &caption, QString &name,
                     int filterValue, const QString &filterColumn, bool softDelete, bool readOnlyView)
{
    Tfrm_Torzsadat f(table, caption, pick, readOnlyView, filterColumn, filterValue, softDelete);
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    name = f.Qry->FieldByName(table + "_nev")->DisplayText();
    return f.CurrentKey().toInt();
}

int PickIntCode(int current, bool pick, const QString &table, const QString &caption, bool readOnlyView)
{
    QString name;
    // The name is dropped, and the list runs without row filter and soft delete.
    return ShowIntCodeTable(current, pick, table, caption, name, 0, QString(), false, readOnlyView);
}
