#include "masterdata/Torzsadat.h"
#include "masterdata/Torzsadat_Szerkeszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"

Tfrm_Torzsadat::Tfrm_Torzsadat(const QString &table, const QString &caption, bool pick, bool readOnlyView,
                               QWidget *parent)
    : TTorzsLista("frm_Torzsadat", caption, parent), Tabla(table), Felirat(caption)
{
    // The table name goes into SQL text.
    if (!IsSqlName(table))
        throw EAppError("Érvénytelen táblanév: " + table);
    TableName = table;
    KeyField = table;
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
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM " + table, "WHERE (1 = 1)", "ORDER BY " + nev + ";"};
    BindDataSet(q);
}

QVariant Tfrm_Torzsadat::EditRecord(const QVariant &key)
{
    const int saved = EditIntCodeRow(key.isNull() ? -1 : key.toInt(), Tabla, Felirat);
    return saved == -1 ? QVariant() : QVariant(saved);
}

int ShowIntCodeTable(int current, bool pick, const QString &table, const QString &caption, QString &name,
                     bool readOnlyView)
{
    Tfrm_Torzsadat f(table, caption, pick, readOnlyView);
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    name = f.Qry->FieldByName(table + "_nev")->DisplayText();
    return f.CurrentKey().toInt();
}

int PickIntCode(int current, bool pick, const QString &table, const QString &caption, bool readOnlyView)
{
    QString name;
    return ShowIntCodeTable(current, pick, table, caption, name, readOnlyView);
}
