/*
 * Edits the clause fields of one invoice in a dialog built from a table of field descriptions, so
 * widgets, binding and date checks follow that table. The constructor binds the widgets to the
 * invoice's szla row, loads the values and puts the row in edit state if typing is allowed. A
 * click on a field records the clause that belongs to it, and F2, the right button or bSzoveg
 * opens the clause list there. KeszClick checks the input and posts the row; reject cancels the
 * pending edit.
 */
#include "invoicing/Zaradek.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/TBeall.h"
#include "invoicing/SzlaRules.h"
#include "invoicing/TorzsZaradek.h"
#include "masterdata/CardBinding.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "platform/IniFile.h"
#include "platform/ProcessStart.h"
#include <QUrl>
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The kind picks the widget and its binding: Switch a check box, Float a number edit, Text a plain
// line, Date a line that CheckDates reads again before saving.
enum class TClauseKind { Switch, Float, Text, Date };
// width is the maximum text length, not a size on the screen; 0 sets no limit. A Float with an
// empty caption has no row of its own: it belongs to the Switch listed just before it, as
// termekdij_szlas_atvallalas does to termekdij_szlas_atvallalasin.
struct TClauseField {
    const char *field;
    const char *caption;
    TClauseKind kind;
    int width;
};
using CK = TClauseKind;
// The order here is the order on the screen. 24 rows fill the first column, not counting amounts
// that share a row, so it ends with reszenkent_forg_hoz and vevo_nyilatkozat starts the second.
// field doubles as the szla column name in the binding.
const TClauseField clauseFields[] = {
    {"penzforgelsz", "Pénzforgalmi elszámolás", CK::Switch, 0},
    {"onszamla", "Önszámla", CK::Switch, 0},
    {"termekdij_szlas_atvallalasin", "Termékdíj számlás átvállalás", CK::Switch, 0},
    {"termekdij_szlas_atvallalas", "", CK::Float, 0},
    {"termekdij_szerzes_atvallalas", "Termékdíj szerződéses átvállalás", CK::Switch, 0},
    {"bekezdes_pontja", "Bekezdés pontja", CK::Text, 30},
    {"bekezdes_alpontja", "Bekezdés alpontja", CK::Text, 30},
    {"vissz_igeny", "Visszaigénylés igény", CK::Switch, 0},
    {"kot_szla", "kötelezett számla", CK::Text, 50},
    {"kot_szla_kelte", "számla kelte", CK::Date, 10},
    {"kotelezett_neve", "kötelezett neve", CK::Text, 50},
    {"kotelezett_adoszama", "kötelezett adószáma", CK::Text, 50},
    {"kt_irsz", "irsz.", CK::Text, 10},
    {"kt_varos", "település", CK::Text, 25},
    {"kt_kerulet", "kerület", CK::Text, 10},
    {"kt_cim", "közterület", CK::Text, 50},
    {"kt_kozterulet", "közterület jellege", CK::Text, 15},
    {"kt_hazszam", "házszám", CK::Text, 15},
    {"kt_epulet", "épület", CK::Text, 15},
    {"kt_lepcsohaz", "lépcsőház", CK::Text, 15},
    {"kt_szint", "szint", CK::Text, 15},
    {"kt_ajto", "ajtó", CK::Text, 15},
    {"csomszer_forg_hoz", "Csom.szer, műsz.cikk forgalomba hozás", CK::Switch, 0},
    {"termek_dij", "termékdíj", CK::Float, 0},
    {"reszenkent_forg_hoz", "Részeként forgalomba hozott", CK::Switch, 0},
    {"vevo_nyilatkozat", "Vevő nyilatkozat", CK::Switch, 0},
    {"vevo_nem_fizet", "Vevő nem fizet", CK::Switch, 0},
    {"iktatott_idoszak", "Iktatott időszak", CK::Text, 25},
    {"reklam_papirin", "Reklám papír", CK::Switch, 0},
    {"reklam_papir", "", CK::Float, 0},
    {"energia_adoin", "Energia adó", CK::Switch, 0},
    {"energia_ado", "", CK::Float, 0},
    {"csomagk_jovedeki_adoin", "Csomagküldő: jövedéki termék", CK::Switch, 0},
    {"csomagk_jovedeki_ado", "", CK::Float, 0},
    {"eng_import_adoin", "Jövedéki termék vételárban felsz. adó", CK::Switch, 0},
    {"eng_import_ado", "", CK::Float, 0},
    {"jovedeki_vamtarifa", "Jövedéki vámtarifa", CK::Switch, 0},
    {"jov_eng_ker", "Jövedéki engedélyes kereskedő", CK::Switch, 0},
    {"jov_eng_keresk_jov_ert", "Jövedéki termék értékesítés", CK::Switch, 0},
    {"eng_szam", "Engedélyszám", CK::Text, 30},
    {"vevo_szam", "Vevő szám (Őstermelő ig. szám)", CK::Text, 30},
    {"nem_jov_eng_keresk_szla", "Nem jövedéki engedélyes kereskedő érték felett", CK::Switch, 0},
    {"import_vamtarifa", "Import vámtarifa", CK::Switch, 0},
    {"fa", "Fordított adózás (előre beállított)", CK::Switch, 0},
    {"neta", "NETA", CK::Switch, 0},
    {"adoment_hiv", "Adómentesség hivatkozás", CK::Switch, 0},
    {"jov_eng_keresk_szla", "Jövedéki termék szárm. ig. nem alkalmas", CK::Switch, 0},
};
} // namespace

Tfrm_Zaradek::Tfrm_Zaradek(int invoice, QWidget *parent) : QDialog(parent), m_invoice(invoice)
{
    setObjectName("frm_Zaradek");
    setWindowTitle(QStringLiteral("Záradék szerkesztő"));
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = QStringLiteral("szla");
    Tbl->KeyField = QStringLiteral("szla");
    // Limits the table to this one invoice; an id that matches no row leaves it empty, and the
    // fields are then read-only.
    Tbl->Where = QStringLiteral("szla = %1").arg(invoice);
    m_bind = std::make_unique<TCardBinding>(*Tbl, this);
    using K = TCardBinding::TKind;

    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    top->addLayout(g);
    int r = 0, c = 0;
    QWidget *previousSwitch = nullptr;
    for (const TClauseField &f : clauseFields) {
        const QString field = QString::fromLatin1(f.field);
        QWidget *w = nullptr;
        if (f.kind == CK::Switch) {
            w = m_bind->check(this, field, QString::fromUtf8(f.caption));
        } else {
            QLineEdit *e = f.kind == CK::Float ? new TNumberEdit(this) : new QLineEdit(this);
            if (f.width)
                e->setMaxLength(f.width);
            if (f.kind == CK::Date)
                e->setPlaceholderText(QStringLiteral("éééé-hh-nn"));
            m_bind->bind(e, field, f.kind == CK::Float ? K::Number : f.kind == CK::Date ? K::Masked : K::Text);
            w = e;
        }
        w->setToolTip(u'<' + field + u'>');
        // eventFilter reads this property to tell which clause field got the event.
        w->setProperty("clauseField", field);
        w->installEventFilter(this);
        // Keeps a line edit's own menu from opening, as the right button opens the clause list.
        w->setContextMenuPolicy(Qt::NoContextMenu);
        // The switch has already moved r on, so r - 1 is its row: termekdij_szlas_atvallalasin
        // takes row 2, r becomes 3, and its amount lands in row 2, grid column 1. A switch with an
        // amount must not fill the last row of a column, because r is then back at 0 and r - 1
        // would be -1.
        if (f.kind == CK::Float && !*f.caption && previousSwitch) {
            // the amount stands beside its switch
            g->addWidget(w, r - 1, c * 2 + 1);
            continue;
        }
        if (f.kind == CK::Switch) {
            if (c == 1 && r > 0) {
            }
            g->addWidget(w, r, c * 2, 1, 1);
            previousSwitch = w;
        } else {
            g->addWidget(new QLabel(QString::fromUtf8(f.caption), this), r, c * 2);
            g->addWidget(w, r, c * 2 + 1);
            previousSwitch = nullptr;
        }
        // Each screen column takes two grid columns, one for the check box or label and one for
        // the editor, so the second starts at grid column 2.
        if (++r == 24) {
            r = 0;
            ++c;
        }
    }
    auto *note = new QLabel(QStringLiteral("Záradék szöveg szerkesztéséhez kattintson jobb egér gombbal a "
                                           "kiválasztott mezőre, vagy nyomja meg az F2 gombot"),
                            this);
    note->setWordWrap(true);
    top->addWidget(note);
    auto *buttons = new QHBoxLayout;
    bKesz = new QPushButton(QStringLiteral("Kész, megjegyzés beszúr"), this);
    bKesz->setObjectName("bKesz");
    bSzoveg = new QPushButton(QStringLiteral("Záradék szöveg"), this);
    bSzoveg->setObjectName("bSzoveg");
    bSugo = new QPushButton(QStringLiteral("Súgó"), this);
    bSugo->setObjectName("bSugo");
    bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName("bMegsem");
    for (QPushButton *b : {bKesz, bSzoveg, bSugo, bMegsem}) {
        // In a QDialog, Enter in a field presses an auto-default button; with that off, none of
        // these is set off that way.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    connect(bKesz, &QPushButton::clicked, this, &Tfrm_Zaradek::KeszClick);
    connect(bSzoveg, &QPushButton::clicked, this, &Tfrm_Zaradek::ZaradekSzovegClick);
    connect(bMegsem, &QPushButton::clicked, this, &Tfrm_Zaradek::reject);
    connect(bSugo, &QPushButton::clicked, this, [] {
        // the maker's documentation site is the installation's "HelpUrl" setting
        QUrl url(TIniFile(IniPath).ReadString(QStringLiteral("Services"), QStringLiteral("HelpUrl"), QString()).trimmed());
        // An unset or unusable HelpUrl ends here: nothing opens and no message appears.
        if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
            return;
        QString path = url.path();
        // Paths of "/a" and "/a/" both lead to "/a/prgdocs/index.php".
        if (!path.endsWith(u'/'))
            path += u'/';
        url.setPath(path + QStringLiteral("prgdocs/index.php"));
        url.setQuery(QStringLiteral("prg=3&fejezet=6&alfejezet=7"));
        PlatformOpenLink(url);
    });
    auto *f2 = new QAction(this);
    f2->setShortcut(Qt::Key_F2);
    connect(f2, &QAction::triggered, this, &Tfrm_Zaradek::ZaradekSzovegClick);
    addAction(f2);
    auto *ctrlEnter = new QAction(this);
    // Return is the main key and Enter the one on the numeric keypad; both are listed so that
    // either works.
    ctrlEnter->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(ctrlEnter, &QAction::triggered, this, [this] {
        // The shortcut does not pass through the button, so the button's hidden or disabled state
        // is asked here.
        if (bKesz->isVisible() && bKesz->isEnabled())
            KeszClick();
    });
    addAction(ctrlEnter);

    Tbl->Open();
    m_bind->LoadAll();
    // Typing needs an existing row whose kesz is N. The value is read once, as the dialog opens.
    m_editable = !Tbl->IsEmpty() &&
                 SelectStr(QStringLiteral("SELECT kesz FROM szla WHERE szla = %1;").arg(invoice)) == QLatin1String("N");
    bKesz->setVisible(m_editable);
    bKesz->setEnabled(!Beall.UserRights.ReadOnly);
    const bool canType = m_editable && !Beall.UserRights.ReadOnly;
    for (const TClauseField &f : clauseFields) {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(f.field));
        // fa stays fixed even where the others can be typed in, as its caption says it is set
        // beforehand.
        const bool fixed = !canType || QLatin1String(f.field) == QLatin1String("fa");
        // A line edit has a read-only mode; a check box has none, so it is cut off from the mouse
        // and from keyboard focus instead and still looks enabled.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(fixed);
        else if (auto *cb = qobject_cast<QCheckBox *>(w))
            cb->setAttribute(Qt::WA_TransparentForMouseEvents, fixed), cb->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
    }
    // The row must be in edit state before saving: CheckDates writes and KeszClick posts only
    // outside Browse.
    if (canType)
        Tbl->Edit();
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

// Defined here, where TCardBinding is a complete type, because unique_ptr needs that to delete it;
// the header only declares the class.
Tfrm_Zaradek::~Tfrm_Zaradek() = default;

bool Tfrm_Zaradek::eventFilter(QObject *o, QEvent *e)
{
    const QString field = o->property("clauseField").toString();
    if (!field.isEmpty()) {
        if (e->type() == QEvent::MouseButtonPress) {
            FieldTouched(field);
            // The clause is recorded first, so the list opens at the field just pressed. Returning
            // true keeps the right press from the widget itself.
            if (static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
                ZaradekSzovegClick();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn && field == QLatin1String("termekdij_szlas_atvallalasin")) {
            // Keyboard focus counts for this one field; the others become current on a mouse
            // press.
            FieldTouched(field);
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Zaradek::FieldTouched(const QString &field)
{
    // The clause list is searched by clause name, not by column name, hence the conversion.
    m_clause = ClauseNameOfField(field);
}

void Tfrm_Zaradek::ZaradekSzovegClick()
{
    // In browse mode PickInvoiceClause returns an empty string, so the result is dropped.
    PickInvoiceClause(m_clause, false);
}

void Tfrm_Zaradek::KeszClick()
{
    // Repeats the tests behind the button's state, since the method is public and can be called
    // without the button.
    if (!m_editable || Beall.UserRights.ReadOnly)
        return;
    // Both checks come before Post, and a failed one leaves the dialog open with the row still
    // being edited. CheckDates is second and sets the date fields just before the row is posted.
    if (!m_bind->CheckInput(this) || !CheckDates())
        return;
    if (Tbl->State() != TDataSetState::Browse)
        Tbl->Post();
    accept();
}

bool Tfrm_Zaradek::CheckDates()
{
    for (const TClauseField &f : clauseFields) {
        if (f.kind != CK::Date)
            continue;
        auto *e = findChild<QLineEdit *>(QString::fromLatin1(f.field));
        // A fixed field cannot have been typed in, so its stored value is left alone.
        if (!e || e->isReadOnly())
            continue;
        const QString text = e->text().trimmed();
        const QDate day = StrToDateLoose(text);
        // An empty text passes and is written as null, which clears the date.
        if (!text.isEmpty() && !day.isValid()) {
            // The caption starts the message, so its first letter is raised: "számla kelte"
            // becomes "Számla kelte". A Date field therefore needs a caption that is not empty.
            QString caption = QString::fromUtf8(f.caption);
            caption[0] = caption[0].toUpper();
            ShowErrorBox(QStringLiteral("%1: \"%2\" nem érvényes dátum.").arg(caption, text), this);
            e->setFocus();
            return false;
        }
        // The date as read, never the text: the server would take a text it cannot read as no date.
        if (Tbl->State() != TDataSetState::Browse)
            Tbl->FieldByName(QString::fromLatin1(f.field))->SetValue(day.isValid() ? QVariant(day) : QVariant());
    }
    return true;
}

void Tfrm_Zaradek::reject()
{
    // Drops the edit begun in the constructor. Escape and the window's close button end here too,
    // as QDialog sends them to reject.
    if (Tbl->Active() && Tbl->State() != TDataSetState::Browse)
        Tbl->Cancel();
    QDialog::reject();
}

QString EditInvoiceClauses(int InvoiceId)
{
    // The result of exec is not passed on: the caller gets an empty string after saving and after
    // cancelling alike.
    Tfrm_Zaradek f(InvoiceId, QApplication::activeWindow());
    f.exec();
    return QString();
}
