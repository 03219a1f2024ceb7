/*
 * Lists the currencies through a query and returns the chosen code as text. Editing runs through
 * EditCurrency by code and not through the list's own dataset, so the list hands over only the key
 * and gets back the saved one.
 */
#include "masterdata/TorzsVat.h"
#include "common/LangLoadMy.h"
#include "masterdata/TorzsVat_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QAction>

Tfrm_TorzsVat::Tfrm_TorzsVat(bool pick, QWidget *parent) : TTorzsLista("frm_TorzsVat", "Devizanemek", parent)
{
    TableName = "vat";
    KeyField = "vat";
    TextKey = true;
    BaseCondition = "(1=1)";
    SearchColumns = "vat;vat_nev;swift;iban";
    SortColumn = "vat";
    CopyFollowsClick = false;
    PickMode = pick;
    Columns = {{"vat", "Devizanem", 10},      {"vat_nev", "Megnevezés", 15},   {"jel", "Jel", 5},
               {"bankszamlaszam", "Bankszámlaszám", 25}, {"swift", "SWIFT", 15}, {"iban", "IBAN", 30}};
    ColumnMargin = 44;
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vat", "WHERE (1=1)", "ORDER BY vat;"};
    BindDataSet(q);
    TranslateForm(this);
}

QVariant Tfrm_TorzsVat::EditRecord(const QVariant &key)
{
    // A null key turns into an empty text, which EditCurrency takes as a new currency; an empty
    // result goes back as null, so nothing was saved.
    QString saved;
    EditCurrency(key.toString(), saved);
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

void PickCurrency(const QString &current, bool pick, bool noEdit, QString &chosen)
{
    Tfrm_TorzsVat f(pick);
    f.ReadOnlyView = noEdit;
    // With these options a current value of "eu" can match the row keyed "EUR".
    if (!f.Run(current, loCaseInsensitive | loPartialKey)) {
        chosen.clear();
        return;
    }
    chosen = f.CurrentKey().toString();
}
