/*
 * Keeps the mozgstatusz table through a list form, an edit form and a small question for the
 * document kind. The list hands a row to EditMovementStatus, and a new row first gets its kind
 * letter from NewStatusKind, which asks only when the list shows every kind. The free functions
 * use -1 for "no key" while the forms use a null QVariant, so each crossing between them converts
 * one into the other.
 */
#include "stockdocs/TorzsMozgStatusz.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "platform/dataset/Query.h"
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_TorzsMozgStatusz::Tfrm_TorzsMozgStatusz(const QString &letter, bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsMozgStatusz", "Mozgás státuszok", parent), Letter(letter)
{
    TableName = "mozgstatusz";
    KeyField = "mozgstatusz";
    // With no letter the condition is true for every row, so it stays valid SQL and lists every
    // kind.
    BaseCondition = letter.isEmpty() ? QStringLiteral("(1=1)") : "(prntip =" + VarToSqlStr(letter) + ")";
    SearchColumns = "mozgstatusz_nev";
    SortColumn = "prntip";
    CopyFollowsClick = false;
    ShowNeed = rnCanWrite;
    PickMode = pick;
    Columns = {{"prntip", "Mozgás típus", 15},
               {"sorrend", "Sorrend", 15},
               {"mozgstatusz_nev", "Státusz", 35},
               {"prntip_nev", "Dokumentum címe", 35}};
    ColumnMargin = 44;
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    // The text names no kind, since that limit is held apart in BaseCondition. Sorting by prntip
    // before sorrend keeps the rows of one kind together, each kind in its own order.
    q->SQL = QStringList{"SELECT * FROM mozgstatusz", "WHERE (mozgstatusz > 0)", "ORDER BY prntip, sorrend;"};
    BindDataSet(q);
    TranslateForm(this);
}

QVariant Tfrm_TorzsMozgStatusz::EditRecord(const QVariant &key)
{
    QString letter = Letter;
    if (key.isNull()) {
        // Only a new row needs a kind, and it is settled before the editor opens, so cancelling
        // the question creates nothing. For an existing row the letter is passed on but serves
        // only as a default for new rows.
        letter = NewStatusKind(Letter, this);
        if (letter.isEmpty())
            return QVariant();
    }
    const int saved = EditMovementStatus(key.isNull() ? -1 : key.toInt(), letter);
    return saved == -1 ? QVariant() : QVariant(saved);
}

Tfrm_TorzsMozgStatusz_Szerkeszt::Tfrm_TorzsMozgStatusz_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsMozgStatusz_Szerkeszt", "Mozgás státusz szerkesztés", parent)
{
    // The kind is shown but cannot be typed here; a new row has it from the default set in
    // EditMovementStatus.
    lPrntip = AddShow("Mozgás típus", "prntip", "lPrntip");
    eSorrend = AddInt("Sorrend", "sorrend", "eSorrend");
    eNev = AddEdit("Státusz", "mozgstatusz_nev", "eNev", true);
    ePrntipNev = AddEdit("Dokumentum címe", "prntip_nev", "ePrntipNev", true);
    ePrntipNev2 = AddEdit("Dokumentum címe 2. nyelven", "prntip_nev2", "ePrntipNev2", true);
    ePrntipNev3 = AddEdit("Dokumentum címe 3. nyelven", "prntip_nev3", "ePrntipNev3", true);
    for (QLineEdit *e : {eNev, ePrntipNev, ePrntipNev2, ePrntipNev3})
        e->setMaxLength(50);
    SaveInOk = true;
    SaveErrorPrefix = QStringLiteral("Hibás, vagy hiányos adatmegadás\r\n");
    SaveErrorTr = true;
    TranslateForm(this);
}

Tfrm_MozgStatuszTipus::Tfrm_MozgStatuszTipus(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_MozgStatuszTipus");
    setWindowTitle("Mozgás típus");
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel("Melyik bizonylattípus státusza legyen?", this));
    rArajanlat = new QRadioButton("Árajánlat (A)", this);
    rArajanlat->setObjectName("rArajanlat");
    rRendeles = new QRadioButton("Megrendelés (R)", this);
    rRendeles->setObjectName("rRendeles");
    auto *group = new QButtonGroup(this);
    group->addButton(rArajanlat);
    group->addButton(rRendeles);
    // One button is checked from the start, so OK always has an answer and Letter() needs no
    // "none" case.
    rArajanlat->setChecked(true);
    lay->addWidget(rArajanlat);
    lay->addWidget(rRendeles);
    // This fills bOK and bMegsem, so it must come before the row layout and the connect that use
    // them.
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    ApplyFormFont(this);
    TranslateForm(this);
}

QString Tfrm_MozgStatuszTipus::Letter() const { return rRendeles->isChecked() ? "R" : "A"; }

QString NewStatusKind(const QString &listLetter, QWidget *parent)
{
    if (!listLetter.isEmpty())
        return listLetter;
    Tfrm_MozgStatuszTipus f(parent);
    return f.exec() == QDialog::Accepted ? f.Letter() : QString();
}

int PickMovementStatus(int current, const QString &letter, bool pick)
{
    // The list runs in both modes; pick is tested only after Run, so maintenance mode still shows
    // the form and then returns -1.
    Tfrm_TorzsMozgStatusz f(letter, pick);
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)) || !pick)
        return -1;
    return f.CurrentKey().toInt();
}

int EditMovementStatus(int key, const QString &letter)
{
    Tfrm_TorzsMozgStatusz_Szerkeszt f;
    f.OpenOwn("mozgstatusz", "mozgstatusz", key == -1 ? QVariant() : QVariant(key));
    if (f.IsNew()) {
        // Defaults can be set only after OpenOwn, which decides whether the row is new. The texts
        // start empty instead of null.
        f.SetDefault("prntip", letter);
        f.SetDefault("sorrend", 0);
        for (const char *text : {"mozgstatusz_nev", "prntip_nev", "prntip_nev2", "prntip_nev3"})
            f.SetDefault(text, "");
    }
    const QVariant saved = f.Run("mozgstatusz");
    return saved.isNull() ? -1 : saved.toInt();
}
