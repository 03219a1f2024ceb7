/*
 * Edits the header of one production order and asks what the production summary should cover.
 * EditProductionHeader turns away read-only users, runs Tfrm_Gyartas modally and hands back the
 * stored key, or -1. The dialog keeps employee, customer and job as codes in members beside their
 * read-only edits; the setters change both together, and Save writes the codes, not the displayed
 * texts, to the gyartas table. Tfrm_NyomGyartValaszt collects period, order and possibly one key
 * for PrintProductionSummary and stays open after a print, so that another can follow.
 */
#include "stockdocs/Gyartas.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsMunkaszam.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/MySqlDatabase.h"
#include "stockdocs/rptTermek.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// An empty code becomes a NULL of string type, so Save stores a missing employee or job as NULL
// and not as an empty text.
QVariant nullIfEmpty(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// The edit takes all the stretch and the button keeps its natural width. The layout has no parent
// yet; the form row that receives it becomes its owner.
QHBoxLayout *withButton(QWidget *edit, QPushButton *button)
{
    auto *l = new QHBoxLayout;
    l->addWidget(edit, 1);
    l->addWidget(button);
    return l;
}
}

// For a new header the key argument is ignored. Loading and Save both test m_key > 0, so a key of
// 0 or below also behaves as a new header.
Tfrm_Gyartas::Tfrm_Gyartas(bool isNew, int key, QWidget *parent) : QDialog(parent), m_key(isNew ? -1 : key)
{
    setObjectName("frm_Gyartas");
    setWindowTitle("Gyártás fejléc");
    eGyartas = readOnlyEdit(this, "eGyartas");
    dDatum = new QDateEdit(this);
    dDatum->setObjectName("dDatum");
    dDatum->setCalendarPopup(true);
    dDatum->setDisplayFormat("yyyy.MM.dd");
    eAlkalmazott = readOnlyEdit(this, "eAlkalmazott");
    bAlkalmazott = new QPushButton("...", this);
    bAlkalmazott->setObjectName("bAlkalmazott");
    cKonyvelve = new QCheckBox(this);
    cKonyvelve->setObjectName("cKonyvelve");
    cKonyvelve->setEnabled(false);
    eUgyfel = readOnlyEdit(this, "eUgyfel");
    bUgyfel = new QPushButton("...", this);
    bUgyfel->setObjectName("bUgyfel");
    eSzerzodes = new QLineEdit(this);
    eSzerzodes->setObjectName("eSzerzodes");
    eSzerzodes->setMaxLength(50);
    eMunkaszam = readOnlyEdit(this, "eMunkaszam");
    bMunkaszam = new QPushButton("...", this);
    bMunkaszam->setObjectName("bMunkaszam");
    auto *bMentes = new QPushButton("Mentés", this);
    bMentes->setObjectName("bMentes");
    auto *bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");
    // The action carries the save; the button and the Enter handling only trigger it. The dialog
    // closes only when Save returns a key, so a -1 leaves it open with the input intact.
    aMentes = AddFormAction(this, "aMentes", "Mentés", QKeySequence(Qt::CTRL | Qt::Key_Return), [this] {
        if (aMentes->isEnabled() && Save() != -1)
            accept();
    });
    aMegsem = AddFormAction(this, "aMegsem", "Mégsem", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    connect(bMentes, &QPushButton::clicked, aMentes, &QAction::trigger);
    // Connected before the booked state is applied further down, so that disabling aMentes greys
    // its button too.
    connect(aMentes, &QAction::enabledChanged, bMentes, &QWidget::setEnabled);
    connect(bMegsem, &QPushButton::clicked, aMegsem, &QAction::trigger);

    auto *form = new QFormLayout;
    form->addRow("Gyártás", eGyartas);
    form->addRow("Dátum", dDatum);
    form->addRow("Alkalmazott", withButton(eAlkalmazott, bAlkalmazott));
    form->addRow("Legyártva", cKonyvelve);
    form->addRow("Ügyfél", withButton(eUgyfel, bUgyfel));
    form->addRow("Szerződés", eSzerzodes);
    form->addRow("Munkaszám", withButton(eMunkaszam, bMunkaszam));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bMentes);
    buttons->addWidget(bMegsem);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(460, sizeHint().height());

    // An empty result means nothing was picked and the present employee stays. The customer and
    // job buttons work alike, so a picker replaces a value but cannot clear it.
    connect(bAlkalmazott, &QPushButton::clicked, this, [this] {
        QString chosen;
        PickStrCode(m_employee, true, "alkalmazott", "Alkalmazott választás", false, chosen);
        if (!chosen.isEmpty())
            SetEmployee(chosen);
    });
    connect(bUgyfel, &QPushButton::clicked, this, [this] {
        QString name;
        const int c = PickCustomer(m_customer, true, name);
        if (c != -1)
            SetCustomer(c);
    });
    // The current customer is handed to the job picker. Changing the customer afterwards does not
    // touch a job already set.
    connect(bMunkaszam, &QPushButton::clicked, this, [this] {
        const QString j = PickJobNumber(m_job, true, m_customer);
        if (!j.isEmpty())
            SetJobNumber(j);
    });

    if (m_key > 0) {
        QSqlQuery q = MainConnection()->ExecBound(
            "SELECT gyartas, datum, alkalmazott, konyvelve, ugyfel, szerzodes, munkaszam FROM gyartas WHERE gyartas = ?;",
            {m_key});
        if (q.next()) {
            // The key is padded to five digits, so 42 shows as 00042; a longer key is shown whole.
            eGyartas->setText(QString::number(q.value(0).toInt()).rightJustified(5, u'0'));
            dDatum->setDate(q.value(1).toDate());
            SetEmployee(q.value(2).toString());
            m_booked = q.value(3).toString() == QLatin1String("I");
            // A NULL customer is -1 in the form, which Save turns back into NULL.
            SetCustomer(q.value(4).isNull() ? -1 : q.value(4).toInt());
            eSzerzodes->setText(q.value(5).toString());
            SetJobNumber(q.value(6).toString());
        }
    } else {
        dDatum->setDate(QDate::currentDate());
    }
    // m_booked is settled here: still false for a new header, read from konyvelve for a loaded
    // one. The locks below come from it, so a further editable field needs its own line among
    // them.
    cKonyvelve->setChecked(m_booked);
    // a booked production is only looked at
    for (QWidget *w : {static_cast<QWidget *>(bAlkalmazott), static_cast<QWidget *>(bUgyfel),
                       static_cast<QWidget *>(bMunkaszam)})
        w->setVisible(!m_booked);
    dDatum->setEnabled(!m_booked);
    aMentes->setEnabled(!m_booked);
    eSzerzodes->setReadOnly(m_booked);
    InstallDialogHabits(this, TFormPlacement::Position);
    InstallEnterMovesFocus(this, [this] { aMentes->trigger(); });
    if (!m_booked)
        dDatum->setFocus();
    TranslateForm(this);
}

void Tfrm_Gyartas::SetEmployee(const QString &code)
{
    m_employee = code;
    eAlkalmazott->setText(code);
}

// The name is looked up by key on each call, except for -1, which stands for no customer and
// empties the edit.
void Tfrm_Gyartas::SetCustomer(int key)
{
    m_customer = key;
    eUgyfel->setText(key == -1 ? QString() : SelectNameById(key, "ugyfel"));
}

void Tfrm_Gyartas::SetJobNumber(const QString &code)
{
    m_job = code;
    eMunkaszam->setText(code);
}

// Refuses a booked header with -1. Otherwise m_key decides between UPDATE and INSERT. Both bind
// the same five values in the same order, so a new column must take the same place in the list and
// in both statements.
int Tfrm_Gyartas::Save()
{
    if (m_booked)
        return -1;
    const QVariant customer = m_customer == -1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(m_customer);
    // The date goes out as yyyy-MM-dd, the form MySQL expects, and not in the display format.
    const QVariantList values{dDatum->date().toString("yyyy-MM-dd"), nullIfEmpty(m_employee), customer,
                              eSzerzodes->text(), nullIfEmpty(m_job)};
    if (m_key > 0) {
        QVariantList v = values;
        v << m_key;
        // The konyvelve condition is tested by the server at the moment of writing, so a header
        // booked elsewhere after this dialog loaded it is not overwritten.
        MainConnection()->ExecBound("UPDATE gyartas SET datum = ?, alkalmazott = ?, ugyfel = ?, szerzodes = ?, "
                                    "munkaszam = ? WHERE gyartas = ? AND konyvelve = 'N';",
                                    v);
        SavedKey = m_key;
    } else {
        QSqlQuery q = MainConnection()->ExecBound(
            "INSERT INTO gyartas (datum, alkalmazott, ugyfel, szerzodes, munkaszam, konyvelve) "
            "VALUES (?, ?, ?, ?, ?, 'N');",
            values);
        SavedKey = q.lastInsertId().toInt();
    }
    return SavedKey;
}

int EditProductionHeader(bool isNew, int key)
{
    if (!CheckNotReadOnly())
        return -1;
    Tfrm_Gyartas f(isNew, key, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return -1;
    return f.SavedKey;
}

Tfrm_NyomGyartValaszt::Tfrm_NyomGyartValaszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_NyomGyartValaszt");
    setWindowTitle("Gyártás nyomtatás választás");
    auto *period = new QGroupBox("Időszak", this);
    // addMonths stops at the end of a shorter month: opened on 31 March, the period starts on the
    // last day of February.
    dTol = new QDateEdit(QDate::currentDate().addMonths(-1), period);
    dTol->setObjectName("dTol");
    dIg = new QDateEdit(QDate::currentDate(), period);
    dIg->setObjectName("dIg");
    for (QDateEdit *d : {dTol, dIg}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy.MM.dd");
    }
    auto *pl = new QHBoxLayout(period);
    pl->addWidget(dTol);
    pl->addWidget(dIg);
    auto *orderBox = new QGroupBox("Sorrend", this);
    orderBox->setObjectName("rgSorrend");
    auto *og = new QGridLayout(orderBox);
    auto *group = new QButtonGroup(this);
    group->setObjectName("bgSorrend");
    const char *captions[] = {"Alkalmazottanként", "Termékenként", "Dátum szerint", "Ügyfelenként"};
    // The index is both the button's id and the order number passed to PrintProductionSummary, so
    // the sequence of the captions is fixed. i % 2 and i / 2 fill by columns: 0 and 1 stand on the
    // left, 2 and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(captions[i]), orderBox);
        r->setObjectName(QString("rbSorrend%1").arg(i));
        group->addButton(r, i);
        og->addWidget(r, i % 2, i / 2);
    }
    group->button(0)->setChecked(true);
    cCsakEgy = new QCheckBox("Csak egy (alkalmazott v. termék v. ügyfél)", this);
    cCsakEgy->setObjectName("cCsakEgy");
    bNyomtat = new QPushButton("Nyomtat", this);
    bNyomtat->setObjectName("bNyomtat");
    bBezar = new QPushButton("Bezár", this);
    bBezar->setObjectName("bBezar");
    connect(bNyomtat, &QPushButton::clicked, this, [this] { NyomtatClick(); });
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bNyomtat);
    buttons->addWidget(bBezar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(period);
    lay->addWidget(orderBox);
    lay->addWidget(cCsakEgy);
    lay->addLayout(buttons);
    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

int Tfrm_NyomGyartValaszt::Order() const
{
    return findChild<QButtonGroup *>("bgSorrend")->checkedId();
}

// order must be 0 to 3, because the group has no button for another id.
void Tfrm_NyomGyartValaszt::SetOrder(int order)
{
    findChild<QButtonGroup *>("bgSorrend")->button(order)->setChecked(true);
}

// Without the tick, key and customer keep their starting values, empty and -1, and nothing narrows
// the summary. With it the order selects the picker: 0 an employee, 1 an article, 3 a customer.
// Order 2 goes by date and has no single key, so the tick has no effect there.
bool Tfrm_NyomGyartValaszt::NyomtatClick()
{
    const int order = Order();
    QString key;
    int customer = -1;
    if (cCsakEgy->isChecked() && order != 2) {
        if (order == 0) {
            PickStrCode(QString(), true, "alkalmazott", "Alkalmazott választás", false, key);
            if (key.isEmpty())
                return false;
        } else if (order == 1) {
            TCikk rec;
            key = PickArticle(QString(), rec, false, true);
            if (key.isEmpty())
                return false;
        } else {
            QString name;
            customer = PickCustomer(-1, true, name);
            if (customer == -1)
                return false;
        }
    }
    // key carries either an employee or an article code; order tells the two apart.
    PrintProductionSummary(key, customer, false, order, dTol->date(), dIg->date());
    return true;
}

void ShowProductionPrintChoice()
{
    Tfrm_NyomGyartValaszt f(QApplication::activeWindow());
    f.exec();
}
