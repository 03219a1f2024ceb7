/*
 * Lets the user browse, pick and edit the rows of the autoadat table. The list form is set up in
 * its constructor by filling in settings inherited from its base class, and its EditRecord passes
 * a row on to the card form through EditVehicle. The card ties its editors to columns, opens its
 * own row and hands back the saved key. The free functions at the end run both forms as local
 * objects and translate between -1, which means "no row" here, and the null QVariant used by the
 * base classes.
 */
#include "masterdata/TorzsAuto.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "common/ThemeDBGrid.h"
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Tfrm_TorzsAuto::Tfrm_TorzsAuto(int customer, bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsAuto", "Gépjárművek", parent), m_customer(customer)
{
    TableName = "autoadat";
    KeyField = "autoadat";
    SoftDelete = true;
    BaseCondition = "(autoadat.torolve = 'N')";
    // A customer of 7 adds "AND (autoadat.ugyfel = 7)", while -1 leaves the list unfiltered. The
    // value is an int, so it can be joined to the SQL text without quoting.
    if (customer != -1)
        BaseCondition += " AND (autoadat.ugyfel = " + QString::number(customer) + ")";
    SearchColumns = "autoadat.rendszam;autoadat.tipus";
    SearchWholeText = true;
    SearchLiteral = true;
    SortColumn = "rendszam";
    ShowNeed = rnCanWrite;
    PickMode = pick;
    Columns = {{"rendszam", "Rendszám", 17}, {"tipus", "Típus", 33}, {"onsuly", "Önsúly", 17},
               {"ugyfel_nev", "Fenntartó", 33}};
    ColumnMargin = 44;
    aKeres->setVisible(false);
    aKeres->setEnabled(false);
    DBGrid1->removeAction(aKeres);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    // The LEFT JOIN keeps a vehicle in the list even when its keeper has no row in ugyfel; the
    // name column is then empty.
    q->SQL = QStringList{
        "SELECT autoadat.*, ugyfel.ugyfel_nev FROM autoadat LEFT JOIN ugyfel ON (autoadat.ugyfel = ugyfel.ugyfel)",
        "WHERE (autoadat.torolve = 'N')", "ORDER BY autoadat.rendszam;"};
    BindDataSet(q);
    TranslateForm(this);
}

void Tfrm_TorzsAuto::TorolClick()
{
    // Without a row the delete does nothing at all.
    if (HasRow())
        TTorzsLista::TorolClick();
}

QVariant Tfrm_TorzsAuto::EditRecord(const QVariant &key)
{
    // A null key asks for a new vehicle, which EditVehicle knows as -1. m_customer matters just
    // for that case, as the keeper proposed on the new row.
    const int saved = EditVehicle(key.isNull() ? -1 : key.toInt(), m_customer);
    return saved == -1 ? QVariant() : QVariant(saved);
}

Tfrm_TorzsAuto_Szerkeszt::Tfrm_TorzsAuto_Szerkeszt(int key, int customer, QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsAuto_Szerkeszt", "Gépjármű adatlap", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\r\n";
    auto *keeper = new QWidget(this);
    auto *kl = new QHBoxLayout(keeper);
    kl->setContentsMargins(0, 0, 0, 0);
    lFenntarto = new QLabel(keeper);
    lFenntarto->setObjectName("lFenntarto");
    bFenntarto = new QPushButton("...", keeper);
    bFenntarto->setObjectName("bFenntarto");
    bFenntarto->setAutoDefault(false);
    kl->addWidget(lFenntarto, 1);
    kl->addWidget(bFenntarto);
    Form->addRow("Fenntartó", keeper);
    eRendszam = AddEdit("Rendszám", "rendszam", "eRendszam", false, true);
    eRendszam->setMaxLength(10);
    eTipus = AddEdit("Típus", "tipus", "eTipus", true);
    eTipus->setMaxLength(50);
    eEvjarat = AddEdit("Évjárat", "evjarat", "eEvjarat");
    eEvjarat->setMaxLength(5);
    eAlvazszam = AddEdit("Alvázszám", "alvazszam", "eAlvazszam", false, true);
    eAlvazszam->setMaxLength(50);
    mMegjegyzes = AddMemo("Megjegyzés", "megjegyzes", "mMegjegyzes");
    mMegjegyzes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eOnsuly = AddFloat("Önsúly", "onsuly", "eOnsuly", 0, 1e9);
    connect(bFenntarto, &QPushButton::clicked, this, &Tfrm_TorzsAuto_Szerkeszt::FenntartoClick);

    OpenOwn("autoadat", "autoadat", key == -1 ? QVariant() : QVariant(key));
    // An existing vehicle keeps its own keeper, whichever customer the list was filtered to.
    // showKeeper reads the field, so it has to run after the row is open and the default is set.
    if (IsNew())
        SetDefault("ugyfel", customer);
    showKeeper();
    TranslateForm(this);
}

void Tfrm_TorzsAuto_Szerkeszt::showKeeper()
{
    const QVariant keeper = Data->FieldByName("ugyfel")->Value();
    lFenntarto->setText(keeper.isNull() ? QString() : SelectNameById(keeper.toInt(), "ugyfel"));
}

void Tfrm_TorzsAuto_Szerkeszt::FenntartoClick()
{
    QString name;
    const int chosen = PickCustomer(-1, true, name);
    if (chosen == -1)
        return;
    // The keeper is shown in a label with no column tied to it, so the field and the text are both
    // set by hand. The picker has already given the name, which spares a lookup.
    Data->FieldByName("ugyfel")->SetValue(chosen);
    lFenntarto->setText(name);
}

int PickVehicle(int current, int customer, bool pick, TAuto &rec)
{
    Tfrm_TorzsAuto f(customer, pick);
    // Run stands first in the test, so the list is shown in browse mode too; without pick the
    // answer is then -1 whatever the user did.
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)) || !pick)
        return -1;
    rec.autoadat = f.CurrentKey().toInt();
    rec.ugyfel = f.CurrentValue("ugyfel").toInt();
    rec.rendszam = f.CurrentValue("rendszam").toString();
    rec.onsuly = f.CurrentValue("onsuly").toDouble();
    return rec.autoadat;
}

int PickVehicleId(int current, int customer, bool pick)
{
    TAuto rec;
    return PickVehicle(current, customer, pick, rec);
}

int EditVehicle(int key, int customer)
{
    Tfrm_TorzsAuto_Szerkeszt f(key, customer);
    const QVariant saved = f.Run("autoadat");
    return saved.isNull() ? -1 : saved.toInt();
}
