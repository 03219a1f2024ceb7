#include "countersale/DailyRates.h"
#include "common/Datumbe.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "masterdata/TorzsVat.h"
#include "platform/dataset/Query.h"
#include <QAction>

namespace Sorbel {

Tfrm_NapiArfolyam::Tfrm_NapiArfolyam(QWidget *parent)
    : TTorzsLista("frm_NapiArfolyam", QString::fromUtf8("Valuta árfolyamok"), parent)
{
    TableName = "vat_napi";
    KeyField = "kulcs";
    TextKey = true;
    HasDelete = false;
    BaseCondition = "(1=1)";
    SearchColumns = "vat";
    SortColumn = "datum";
    Columns = {{"vat", "Devizanem", 30}, {"datum", QString::fromUtf8("Dátum"), 35}, {"szorzo", QString::fromUtf8("Árfolyam"), 35}};
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    // The table's key is two columns; the list keys its rows by both in one text.
    q->SQL = QStringList{"SELECT CONCAT(vat, '|', DATE_FORMAT(datum, '%Y-%m-%d')) AS kulcs, vat, datum, szorzo",
                         "FROM vat_napi", "WHERE (1=1)", "ORDER BY datum DESC, vat;"};
    BindDataSet(q);
}

QVariant Tfrm_NapiArfolyam::EditRecord(const QVariant &key)
{
    QString currency;
    QDate day = QDate::currentDate();
    double rate = 1;
    if (key.isNull() || key.toString().isEmpty()) {
        PickCurrency(QString(), true, true, currency);
        if (currency.isEmpty() || !InputDate(day))
            return QVariant();
    } else {
        const QStringList parts = key.toString().split('|');
        if (parts.size() != 2)
            return QVariant();
        currency = parts[0];
        day = QDate::fromString(parts[1], "yyyy-MM-dd");
        rate = SelectFloat("SELECT szorzo FROM vat_napi WHERE vat=" + VarToSqlStr(currency) +
                           " AND datum=" + DateToSql(day) + ";", 1);
    }
    if (!InputFloat(QString::fromUtf8("Árfolyam"), QString::fromUtf8("Add meg az árfolyamot!"), rate))
        return QVariant();
    ExecSql("INSERT INTO vat_napi (vat, datum, szorzo) VALUES (" + VarToSqlStr(currency) + "," + DateToSql(day) + "," +
            FloatToStrSep('.', rate) + ") ON DUPLICATE KEY UPDATE szorzo=VALUES(szorzo);");
    return currency + '|' + day.toString("yyyy-MM-dd");
}

void ShowDailyRates()
{
    Tfrm_NapiArfolyam f;
    f.Run(QVariant());
}

} // namespace Sorbel
