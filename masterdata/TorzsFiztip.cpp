/*
 * Lists the payment types with a positive key, optionally without those reserved for private
 * persons, and returns the one picked. Rows are read from the view vw_fiztip, while TableName
 * names the table fiztip. Editing is passed to EditPaymentType, which works by key, so EditRecord
 * only translates between a null key and -1.
 */
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsFiztip_Szerkeszt.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsFiztip::Tfrm_TorzsFiztip(bool pick, bool nonPrivate, QWidget *parent)
    : TTorzsLista("frm_TorzsFiztip", "Fizetési típusok", parent)
{
    TableName = "fiztip";
    KeyField = "fiztip";
    SoftDelete = true;
    BaseCondition = "(fiztip > 0)";
    // This restriction lives in BaseCondition alone; the SQL text below repeats just the fiztip >
    // 0 part, so a change to that part has to be made in both places.
    if (nonPrivate)
        BaseCondition += " AND (csakmaganszemely = 'N')";
    SearchColumns = "fiztip_nev";
    SearchWholeText = true;
    SearchField = "fiztip_nev";
    SortColumn = "fiztip_nev";
    RightsNew = rnBoth;
    RightsEdit = rnCanWrite; // a read-only user may open the dialog but its OK is disabled
    RightsDelete = rnBoth;
    ClearSearchAfterSave = true;
    PickMode = pick;
    Columns = {{"fiztip_nev", "Fizetési mód", 70},
               {"nuvec", "NAV Online", 30},
               {"fizhat", "Fiz.határidő", 0, 80},
               {"fizetve", "Fizetve?", 0, 80, TSwitchDraw::TickCross},
               {"vanpenztarbiz", "Pénztárbiz.?", 0, 80, TSwitchDraw::TickCross},
               {"kellkerek", "Kerekítés?", 0, 80, TSwitchDraw::TickCross}};
    ColumnMargin = 364;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vw_fiztip", "WHERE fiztip > 0", "ORDER BY fiztip_nev;"};
    BindDataSet(q);
}

QVariant Tfrm_TorzsFiztip::EditRecord(const QVariant &key)
{
    // A null key goes in as -1 to ask for a new type, and -1 coming back becomes a null result,
    // meaning no saved key.
    const int saved = EditPaymentType(key.isNull() ? -1 : key.toInt());
    return saved == -1 ? QVariant() : QVariant(saved);
}

int PickPaymentType(int current, bool pick, bool nonPrivate, QString &name)
{
    Tfrm_TorzsFiztip f(pick, nonPrivate);
    // Without an accepted choice the result is -1 and name stays untouched, so callers should test
    // the result before using name.
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    name = f.CurrentValue("fiztip_nev").toString();
    return f.CurrentKey().toInt();
}

int PickPaymentTypeId(int current, bool pick, bool nonPrivate)
{
    QString name;
    return PickPaymentType(current, pick, nonPrivate, name);
}
