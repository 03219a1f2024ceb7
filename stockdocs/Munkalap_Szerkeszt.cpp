/*
 * Edits one work sheet in a dialog of three pages built on the inherited record form. Text, number
 * and memo fields are bound to the record by column name, but customer, mechanic and vehicle type
 * are stored as keys while their names stand in unbound boxes. ShowNames fills those boxes once
 * the record is open, and each pick handler then writes key and name together. EditWorkSheet runs
 * the whole course: open, defaults for a new sheet, names, then Run.
 */
#include "stockdocs/Munkalap_Szerkeszt.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap.h"
#include "stockdocs/TorzsSzerelo.h"
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A read-only name with the button that picks it.
QLineEdit *pickRow(QWidget *form, QFormLayout *layout, const QString &label, const char *editName,
                   const char *buttonName, QToolButton *&button)
{
    auto *row = new QHBoxLayout;
    auto *e = new QLineEdit(form);
    e->setObjectName(editName);
    e->setReadOnly(true);
    // Tab skips the read-only name and goes to the button, which is handed back through the
    // reference parameter.
    e->setFocusPolicy(Qt::NoFocus);
    button = new QToolButton(form);
    button->setObjectName(buttonName);
    button->setText("...");
    row->addWidget(e, 1);
    row->addWidget(button);
    layout->addRow(label, row);
    return e;
}

int keyOf(const TDataSet *data, const char *field)
{
    // A missing column and a NULL both give -1, the value used here for no choice.
    const TField *f = data->FindField(field);
    return !f || f->IsNull() ? -1 : f->AsInteger();
}
} // namespace

Tfrm_Munkalap_Szerkeszt::Tfrm_Munkalap_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_Munkalap_Szerkeszt", "Munkalap szerkesztés", parent)
{
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    eUgyfel = pickRow(this, Form, "Ügyfél", "eUgyfel", "bUgyfel", bUgyfel);
    eSzerelo = pickRow(this, Form, "Szerelő", "eSzerelo", "bSzerelo", bSzerelo);
    eGktipus = pickRow(this, Form, w.Label1, "eGktipus", "bGktipus", bGktipus);
    eRendszam = AddEdit(w.Label2, "rendszam", "eRendszam", false, true);
    eRendszam->setMaxLength(15);
    eKmora = AddInt(w.Label3, "kmora", "eKmora", 0, 999999999);
    lDatum = AddShow("Dátum", "datum", "lDatum");
    mHibaleir = AddMemo("Hiba leírása", "hibaleir", "mHibaleir");
    lDatKesz = AddShow("Készre jelentve", "dat_kesz", "lDatKesz");
    cKesz = AddCheck("Kész?", "kesz", "cKesz");
    // Shown but not editable: the done mark is set from the list, together with its date.
    cKesz->setEnabled(false);
    // These two memos need no label, since they move to pages whose tabs name them.
    mElvmunka = AddMemo(QString(), "elvmunka", "mElvmunka");
    mMegjegyzes = AddMemo(QString(), "megjegyzes", "mMegjegyzes");
    connect(bUgyfel, &QToolButton::clicked, this, &Tfrm_Munkalap_Szerkeszt::UgyfelClick);
    connect(bSzerelo, &QToolButton::clicked, this, &Tfrm_Munkalap_Szerkeszt::SzereloClick);
    connect(bGktipus, &QToolButton::clicked, this, &Tfrm_Munkalap_Szerkeszt::GktipusClick);

    // The bound fields stand on three pages above the one OK and Mégsem row.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The inherited top layout must be a QVBoxLayout that holds Form; the cast gives null for any
    // other kind, and the rebuilding below depends on it.
    auto *main = qobject_cast<QVBoxLayout *>(layout());
    main->removeItem(Form);
    // A layout that still has a parent is refused by addLayout, so Form is detached before it goes
    // onto the first page.
    Form->setParent(nullptr);
    auto page = [this](const char *name, const QString &caption) {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(name);
        PageControl1->addTab(p, caption);
        return new QVBoxLayout(p);
    };
    page("tsMunkalap", "Munkalap")->addLayout(Form);
    // takeRow lifts the memo out without deleting it, where removeRow would destroy it before its
    // own page could receive it.
    for (QPlainTextEdit *m : {mElvmunka, mMegjegyzes})
        Form->takeRow(m);
    page("tsElvmunka", "Elvégzett munka")->addWidget(mElvmunka);
    page("tsMegjegyzes", "Megjegyzés")->addWidget(mMegjegyzes);
    // Placed above the button row, with stretch 1 so that the pages take the extra height.
    main->insertWidget(0, PageControl1, 1);
    // Tab moves to the next field instead of typing a tab character into the text.
    for (QPlainTextEdit *m : {mHibaleir, mElvmunka, mMegjegyzes})
        m->setTabChangesFocus(true);
    mHibaleir->setFixedHeight(90);
    resize(560, 420);
    SaveInOk = true;
    TranslateForm(this);
}

void Tfrm_Munkalap_Szerkeszt::ShowNames()
{
    // Needs an open record. A key of -1 empties the box without a query, so no name is left over.
    const int ugyfel = keyOf(Data, "ugyfel"), szerelo = keyOf(Data, "szerelo"), gktipus = keyOf(Data, "gktipus");
    eUgyfel->setText(ugyfel == -1 ? QString()
                                  : SelectStr(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=%1;").arg(ugyfel)));
    eSzerelo->setText(szerelo == -1
                          ? QString()
                          : SelectStr(QStringLiteral("SELECT szerelo_nev FROM szerelo WHERE szerelo=%1;").arg(szerelo)));
    eGktipus->setText(gktipus == -1 ? QString() : SelectNameById(gktipus, "gktipus"));
}

void Tfrm_Munkalap_Szerkeszt::UgyfelClick()
{
    QString name;
    const int key = PickCustomer(keyOf(Data, "ugyfel"), true, name);
    // Cancelling leaves both the key and the shown name as they were.
    if (key == -1)
        return;
    Data->FieldByName("ugyfel")->SetValue(key);
    eUgyfel->setText(name);
}

void Tfrm_Munkalap_Szerkeszt::SzereloClick()
{
    QString name;
    const int key = PickMechanicAndName(keyOf(Data, "szerelo"), true, name);
    if (key == -1)
        return;
    // The name box is not bound to the record, so key and name must be set together.
    Data->FieldByName("szerelo")->SetValue(key);
    eSzerelo->setText(name);
}

void Tfrm_Munkalap_Szerkeszt::GktipusClick()
{
    QString name;
    const int key = ShowIntCodeTable(keyOf(Data, "gktipus"), true, "gktipus", "Gépjármű típus", name, 0, QString(),
                                     false, false);
    if (key != -1) {
        Data->FieldByName("gktipus")->SetValue(key);
        eGktipus->setText(name);
    }
    // Reached after a cancelled pick as well, so entry goes on to the next field either way.
    eRendszam->setFocus();
}

bool Tfrm_Munkalap_Szerkeszt::Validate()
{
    const std::pair<QPlainTextEdit *, QString> texts[] = {
        {mHibaleir, "Hiba leírása"}, {mElvmunka, "Elvégzett munka"}, {mMegjegyzes, "Megjegyzés"}};
    for (const auto &[memo, caption] : texts) {
        // Exactly 512 characters pass and 513 are refused. The first text that is too long stops
        // the check, so the user meets one message at a time.
        if (memo->toPlainText().size() <= 512)
            continue;
        ShowErrorBox(QStringLiteral("%1: legfeljebb 512 karakter lehet.").arg(caption), this);
        // The page holding the memo is brought forward before setFocus, as a widget on a hidden
        // page cannot show the focus. isAncestorOf finds the memo at any depth.
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->isAncestorOf(memo))
                PageControl1->setCurrentIndex(i);
        memo->setFocus();
        return false;
    }
    return true;
}

void Tfrm_Munkalap_Szerkeszt::showEvent(QShowEvent *e)
{
    // The inherited handling runs first, so that the page and focus chosen here stand afterwards.
    TTorzsSzerkeszt::showEvent(e);
    PageControl1->setCurrentIndex(0);
    bUgyfel->setFocus();
}

int EditWorkSheet(int key)
{
    Tfrm_Munkalap_Szerkeszt f;
    f.OpenOwn("munkalap", "munkalap", key == -1 ? QVariant() : QVariant(key));
    // Defaults are set for a new record alone and before Run, so an existing sheet keeps its own
    // date, state and remark.
    if (f.IsNew()) {
        f.SetDefault("datum", QDate::currentDate());
        f.SetDefault("kesz", "N");
        f.SetDefault("megjegyzes", NewWorkSheetRemark());
        for (const char *text : {"hibaleir", "elvmunka", "rendszam"})
            f.SetDefault(text, "");
        f.SetDefault("kmora", 0);
    }
    f.ShowNames();
    const QVariant saved = f.Run("munkalap");
    return saved.isNull() ? -1 : saved.toInt();
}
