/*
 * Lists the package types from a table object and lets the user edit or pick one. Adding and
 * editing work on the list's own table, which EditRecord puts into the right state before lending
 * it to the dialog. The pick functions run the window and read the result from its current row,
 * with -1 standing for no key in both directions.
 */
#include "masterdata/TorzsCsomTipus.h"
#include "common/LangLoadMy.h"
#include "masterdata/TorzsCsomTipus_Szerkeszt.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsCsomTipus::Tfrm_TorzsCsomTipus(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsCsomTipus", "Csomagolás típusok", parent)
{
    TableName = "csomtipus";
    KeyField = "csomtipus";
    TableList = true;
    SortColumn = "csomtipus_nev";
    PickMode = pick;
    Columns = {{"csomtipus_nev", "Csomagolás típus", 75},
               {"szorzo", "Szorzó", 25, 0, TSwitchDraw::Letter, "### ##0.00"}};
    ColumnMargin = 44;
    auto *t = new TTable(this);
    t->setObjectName("TblCsomTipus");
    t->TableName = "csomtipus";
    t->KeyField = "csomtipus";
    t->OrderBy = "csomtipus_nev";
    BindDataSet(t);
    TranslateForm(this);
}

QVariant Tfrm_TorzsCsomTipus::EditRecord(const QVariant &key)
{
    Tfrm_TorzsCsomTipus_Szerkeszt f(this);
    // The key only decides between a new row and an edit; Edit takes the row the table stands on,
    // so that must already be the one meant.
    if (key.isNull())
        Tbl->Append();
    else
        Tbl->Edit();
    f.Data = Tbl;
    return f.Run("csomtipus");
}

int PickPackageTypeAndName(int current, bool pick, QString &name)
{
    Tfrm_TorzsCsomTipus f(pick);
    // On cancel name keeps the value the caller gave it.
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    name = f.CurrentValue("csomtipus_nev").toString();
    return f.CurrentKey().toInt();
}

int PickPackageType(int current, bool pick)
{
    QString name;
    return PickPackageTypeAndName(current, pick, name);
}
