#include "masterdata/TorzsAfakod.h"
#include "common/Seged.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/TorzsAfakod_Szerkeszt.h"
#include "platform/dataset/Query.h"

Tfrm_TorzsAfakod::Tfrm_TorzsAfakod(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsAfakod", "Áfa kódok", parent)
{
    TableName = "afakod";
    KeyField = "afakod";
    HasNew = false;
    HasDelete = false;
    RightsEdit = rnBoth;
    PickMode = pick;
    BaseCondition = pick ? "(torolve = 'N') and (valaszthato = 'I')" : "(1 = 1)";
    // The list opens sorted by its first column, which is painted as the sort column; the search
    // looks in the name until a title click chooses another column.
    SortColumn = "afakod";
    SearchField = "afakod_nev";
    Columns = {{"afakod", "Áfa kód", 20}, {"afakod_nev", "Név", 60}, {"afakulcs", "Áfa kulcs", 20}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM afakod", "WHERE (1 = 1)", "ORDER BY 1;"};
    BindDataSet(q);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this] { SearchField.clear(); });
}

QVariant Tfrm_TorzsAfakod::EditRecord(const QVariant &key)
{
    ShowWarningBox("Az áfa kódok módosítása a program hibás működését vonhatja maga után.\n"
                   "Mindenképp kérjen tanácsot attól, akitől a programot vásárolta.",
                   this);
    const int saved = EditVatCode(key.toInt());
    return saved > 0 ? QVariant(saved) : QVariant();
}

int PickVatCodeEx(int current, bool pick, QString &tm, double &afakulcs, QString &afakod_nev)
{
    Tfrm_TorzsAfakod f(pick);
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)))
        return -1;
    tm = f.CurrentValue("tm").toString();
    afakulcs = f.CurrentValue("afakulcs").isNull() ? 0 : f.CurrentValue("afakulcs").toDouble();
    afakod_nev = f.CurrentValue("afakod_nev").toString();
    return f.CurrentKey().toInt();
}

int PickVatCode(int current, bool pick, TAfa &afa)
{
    QString tm, nev;
    double kulcs = 0;
    const int key = PickVatCodeEx(current, pick, tm, kulcs, nev);
    if (key == -1)
        return -1;
    afa.afakod = key;
    afa.afakod_nev = nev;
    afa.afakulcs = kulcs;
    afa.tm = tm == QLatin1String("I");
    return key;
}

int PickVatCodeId(int current, bool pick)
{
    QString tm, nev;
    double kulcs = 0;
    return PickVatCodeEx(current, pick, tm, kulcs, nev);
}
