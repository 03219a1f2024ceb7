/*
 * Lists the country codes for picking or editing and refuses to change HU. PickCountry runs the
 * list, whose EditRecord hands the row to EditCountry and passes the saved code back as the key.
 */
#include "masterdata/TorzsOrszag.h"
#include "common/Seged.h"
#include "masterdata/TorzsOrszag_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QAction>

Tfrm_TorzsOrszag::Tfrm_TorzsOrszag(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsOrszag", "Ország kódok", parent)
{
    TableName = "orszag";
    KeyField = "orszag";
    TextKey = true;
    BaseCondition = "(1=1)";
    SearchColumns = "orszag;orszag_nev";
    SortColumn = "orszag";
    PickMode = pick;
    Columns = {{"orszag", "Kód", 33}, {"orszag_nev", "Ország", 67}, {"unios", "EU?", 0, 32, TSwitchDraw::EuFlag}};
    ColumnMargin = 77;
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM orszag", "WHERE 1=1", "ORDER BY orszag;"};
    BindDataSet(q);
}

// The key is trimmed and compared without regard to case, so " hu " is refused just like "HU".
bool Tfrm_TorzsOrszag::AllowChange(const QVariant &key)
{
    if (key.toString().trimmed().compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0) {
        ShowErrorBox("Ez az országkód nem szerkeszthető.", this);
        return false;
    }
    return true;
}

QVariant Tfrm_TorzsOrszag::EditRecord(const QVariant &key)
{
    QString saved;
    EditCountry(key.toString(), saved);
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

void PickCountry(const QString &current, bool pick, QString &chosen)
{
    Tfrm_TorzsOrszag f(pick);
    if (!f.Run(current, loCaseInsensitive | loPartialKey)) {
        // Chosen is emptied here, so a value the caller left in it does not pass for a choice.
        chosen.clear();
        return;
    }
    chosen = f.CurrentKey().toString();
}
