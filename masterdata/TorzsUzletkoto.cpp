/*
 * Lists the sales agents from a table dataset and edits the current row in a dialog that works on
 * that same dataset. The two pick functions run the list and turn its outcome into a key, with -1
 * standing for no choice.
 */
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsUzletkoto_Szerkeszt.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsUzletkoto::Tfrm_TorzsUzletkoto(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsUzletkoto", "Üzletkötők", parent)
{
    TableName = "uzletkoto";
    KeyField = "uzletkoto";
    TableList = true;
    SortColumn = "uzletkoto_nev";
    PickMode = pick;
    Columns = {{"uzletkoto_nev", "Üzletkötő", 67}, {"jutalek", "Jutalék %", 33}};
    ColumnMargin = 44;
    auto *t = new TTable(this);
    t->setObjectName("TblUzletkoto");
    t->TableName = "uzletkoto";
    t->KeyField = "uzletkoto";
    t->OrderBy = "uzletkoto_nev";
    BindDataSet(t);
}

QVariant Tfrm_TorzsUzletkoto::EditRecord(const QVariant &key)
{
    Tfrm_TorzsUzletkoto_Szerkeszt f(this);
    if (key.isNull())
        Tbl->Append();
    else
        Tbl->Edit();
    // The dialog gets the list's own dataset, already put into append or edit state above, so its
    // fields write straight into the list's row.
    f.Data = Tbl;
    return f.Run("uzletkoto");
}

int PickSalesAgent(int current, bool pick, QString &name)
{
    Tfrm_TorzsUzletkoto f(pick);
    // -1 goes on as a null key, any other number as the key itself.
    if (!f.Run(current == -1 ? QVariant() : QVariant(current))) {
        name.clear();
        return -1;
    }
    name = f.CurrentValue("uzletkoto_nev").toString();
    return f.CurrentKey().toInt();
}

int PickSalesAgentId(int current, bool pick)
{
    QString name;
    return PickSalesAgent(current, pick, name);
}
