/*
 * Serves lookup tables keyed by text, again from the table name alone. The constructor settles on
 * one of three row conditions, EditRecord leaves the editing to EditStrCodeRow, and the functions
 * at the end run the list and give back code and name. An empty text stands for no row, both as
 * the key of a new row and as the result of a cancel.
 */
#include "masterdata/TorzsadatStr.h"
#include "masterdata/TorzsadatStr_Szerkeszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include <QAction>

// Read in the constructor, so a change reaches only lists created afterwards.
bool StrCodeHideEmptyKeys = false;

Tfrm_TorzsadatStr::Tfrm_TorzsadatStr(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                                     bool softDelete, QWidget *parent)
    : TTorzsLista("frm_TorzsadatStr", caption, parent), Tabla(table), Felirat(caption)
{
    // The name becomes part of the SQL as table and column name, where it can't be passed as a
    // quoted value, so one that fails the check ends the constructor with EAppError.
    if (!IsSqlName(table))
        throw EAppError("Érvénytelen táblanév: " + table);
    TableName = table;
    KeyField = table;
    TextKey = true;
    const QString nev = table + "_nev";
    SearchColumns = table + ";" + nev;
    SortColumn = table;
    CopyColumn = table;
    SearchLiteral = true;
    RightsNew = RightsEdit = RightsDelete = rnNotReadOnly;
    NoChooseRowText = "Nincs kiválasztott sor.";
    PickMode = pick;
    ReadOnlyView = readOnlyView;
    Columns = {{table, "Kód", 20}, {nev, caption, 80}};
    ColumnMargin = 40;
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    SoftDelete = softDelete;
    // Soft delete is tested first, so StrCodeHideEmptyKeys has no effect together with it. For a
    // table named szin the second branch gives (szin <> '').
    if (softDelete)
        BaseCondition = QStringLiteral("(torolve = 'N')");
    else if (StrCodeHideEmptyKeys)
        BaseCondition = "(" + table + " <> '')";
    else
        BaseCondition = QStringLiteral("(1 = 1)");
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM " + table, "WHERE " + BaseCondition, "ORDER BY " + table + ";"};
    BindDataSet(q);
}

QVariant Tfrm_TorzsadatStr::EditRecord(const QVariant &key)
{
    // A null key becomes an empty text here, which opens a new row.
    QString saved;
    EditStrCodeRow(key.toString(), Tabla, saved, Felirat);
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

void ShowStrCodeTable(const QString &current, bool pick, const QString &table, const QString &caption,
                      QString &name, bool readOnlyView, bool softDelete, QString &chosen)
{
    Tfrm_TorzsadatStr f(table, caption, pick, readOnlyView, softDelete);
    if (!f.Run(current)) {
        chosen.clear();
        return;
    }
    chosen = f.CurrentKey().toString();
    name = f.Qry->FieldByName(table + "_nev")->DisplayText();
}

void PickStrCode(const QString &current, bool pick, const QString &table, const QString &caption, bool readOnlyView,
                 QString &chosen)
{
    // The name is fetched and dropped.
    QString name;
    ShowStrCodeTable(current, pick, table, caption, name, readOnlyView, false, chosen);
}
