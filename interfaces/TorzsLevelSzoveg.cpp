/*
 * Sets up a list of the letter texts without editing and, in PickLetterTextEx, runs it as a dialog
 * that hands the chosen row's title, subject, body and key back to the caller.
 */
#include "interfaces/TorzsLevelSzoveg.h"
#include "interfaces/DocumentServices.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsLevelSzoveg::Tfrm_TorzsLevelSzoveg(bool choose, QWidget *parent)
    : TTorzsLista("frm_TorzsLevelSzoveg", "Levélszövegek", parent)
{
    TableName = "levelszoveg";
    KeyField = "levelszoveg";
    BaseCondition = "1=1";
    SortColumn = "levelszoveg_nev";
    // Maintaining the texts is not part of the picker.
    HasNew = HasEdit = HasDelete = false;
    PickMode = choose;
    Columns = {{"levelszoveg_nev", "Cím", 40}, {"targysor", "Tárgysor", 60}};
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM levelszoveg", "WHERE 1=1", "ORDER BY levelszoveg_nev;"};
    BindDataSet(q);
}

int PickLetterTextEx(int current, bool choose, QString &name, QString &subject, QString &text)
{
    Tfrm_TorzsLevelSzoveg f(choose);
    // A current of -1 means no text yet, so an empty key is passed. When Run returns false, the
    // three strings keep the caller's values.
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    name = f.CurrentValue("levelszoveg_nev").toString();
    subject = f.CurrentValue("targysor").toString();
    text = f.CurrentValue("szoveg").toString();
    return f.CurrentKey().toInt();
}
