/*
 * Lists the units of measure, where the name itself is the key. The constructor sets up the
 * inherited list, and EditRecord hands the row to EditUnit. PickUnit returns the name only in pick
 * mode.
 */
#include "masterdata/TorzsMe.h"
#include "common/LangLoadMy.h"
#include "masterdata/TorzsMe_Szerkeszt.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsMe::Tfrm_TorzsMe(bool pick, QWidget *parent) : TTorzsLista("frm_TorzsMe", "Mértékegységek", parent)
{
    TableName = "mert";
    KeyField = "mert";
    TextKey = true;
    BaseCondition = "(mert <> '')";
    SearchColumns = "mert";
    SortColumn = "mert";
    TitleSorts = false;
    ShowNeed = rnCanWrite;
    PickMode = pick;
    Columns = {{"mert", "Mértékegység", 50},
               {"navmert", "NAV mért.egys", 50},
               {"csakegesz", "Csak egész?", 0, 77, TSwitchDraw::TickCross}};
    ColumnMargin = 121;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    // Repeats the condition and the sort column set above, so a change has to be made in both
    // places. The empty unit is filtered out, which leaves an empty text free to mean "none
    // chosen" in PickUnit.
    q->SQL = QStringList{"SELECT * FROM mert", "WHERE (mert <> '')", "ORDER BY 1;"};
    BindDataSet(q);
    TranslateForm(this);
}

QVariant Tfrm_TorzsMe::EditRecord(const QVariant &key)
{
    const QString saved = EditUnit(key.toString());
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

QString PickUnit(const QString &name, bool pick)
{
    Tfrm_TorzsMe f(pick);
    if (!f.Run(name) || !pick)
        return QString();
    return f.CurrentKey().toString();
}
