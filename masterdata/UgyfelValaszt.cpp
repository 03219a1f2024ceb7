/*
 * Lets the user find, edit and choose a customer in a grid over vw_ugyfel, then copies the chosen
 * row into a TUgyfel. runPicker sets Vevo and ConsigneesOnly, puts the matching condition into the
 * SQL and only then opens the list; the pick functions at the end differ in what they ask for and
 * hand back. Typing in Edit1 jumps to a row or narrows the query, depending on whether aK1 or aK2
 * is checked. The query text is shared state: methods replace its WHERE or ORDER BY part and
 * reopen it through OpenList.
 */
#include "masterdata/UgyfelValaszt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsUgyfel.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// Copies the current row of ds into rec and returns its key. A column the dataset lacks gives an
// empty text or 0 instead of an error, so datasets with fewer columns can be passed.
int FillCustomerRecord(TDataSet &ds, TUgyfel &rec)
{
    auto s = [&](const char *n) {
        const TField *f = ds.FindField(QString::fromLatin1(n));
        return f ? f->AsString() : QString();
    };
    auto i = [&](const char *n) {
        const TField *f = ds.FindField(QString::fromLatin1(n));
        return f ? f->AsInteger() : 0;
    };
    rec.ugyfel = i("ugyfel");
    rec.ugyfel_nev = s("ugyfel_nev");
    rec.vat = s("vat");
    rec.arkat = i("arkat");
    const TField *k = ds.FindField("kedvezmeny");
    rec.kedvezmeny = k ? k->AsFloat() : 0;
    rec.kapcsolat = s("kapcsolat");
    rec.telefon = s("telefon");
    rec.emil = s("emil");
    // With the am setting on, the row's own value is ignored and N is stored.
    rec.afas = Beall.ProgramSettings.am ? QStringLiteral("N") : s("afas");
    rec.nyelv = i("nyelv");
    rec.orszag = s("orszag");
    rec.szla_irsz = s("szla_irsz");
    rec.szla_varos = s("szla_varos");
    rec.szla_cim = s("szla_cim");
    rec.szla_kerulet = s("szla_kerulet");
    rec.szla_kozterulet = s("szla_kozterulet");
    rec.szla_hazszam = s("szla_hazszam");
    rec.szla_epulet = s("szla_epulet");
    rec.szla_lepcsohaz = s("szla_lepcsohaz");
    rec.szla_szint = s("szla_szint");
    rec.szla_ajto = s("szla_ajto");
    rec.adoszam = s("adoszam");
    rec.kozadoszam = s("kozadoszam");
    // An empty or absent value is read as N, so this member of rec is never left empty.
    const QString m = s("maganszemely");
    rec.maganszemely = m.isEmpty() ? QStringLiteral("N") : m;
    return rec.ugyfel;
}

namespace {
// Fields and titles belong together by position, so a column has to be added or moved in both
// lists.
const QStringList GridFields = {"ugyfel_nev", "ugyfelkod", "cimstr", "telefon", "kapcsolat",
                                "tartozas", "adoszam", "maganszemely"};
const QStringList GridTitles = {"Ügyfél neve", "Ügyfélkód", "Cím", "Telefon", "Kapcsolat",
                                "Tartozás", "Adószám", "Magán?"};
// Shares of the first seven columns, adding up to 100; the last column, maganszemely, has no
// entry.
const QList<double> GridShares = {27, 8, 27, 11, 12, 7, 8};
const QString Crlf = QStringLiteral("\r\n");

// Draws a 16 by 16 figure, a circle over a rounded body, in blue for a private person and in grey
// otherwise.
QIcon personIcon(bool privatePerson)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor c = privatePerson ? QColor(0, 110, 200) : QColor(170, 170, 170);
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(QRectF(5, 1, 6, 6));
    g.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
    return QIcon(p);
}
} // namespace

Tfrm_UgyfelValaszt::Tfrm_UgyfelValaszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_UgyfelValaszt");
    setWindowTitle("Ügyfél választása");
    resize(820, 480);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // The condition is only a start value: runPicker puts VevoCondition in its place before the
    // list is opened.
    Qry->SQL = QStringList{"SELECT * FROM vw_ugyfel", "WHERE (vevo='I')", "ORDER BY ugyfel_nev;"};
    Model = new TDataSetModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    auto *title = new QWidget(this);
    auto *th = new QHBoxLayout(title);
    th->setContentsMargins(4, 4, 4, 4);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    th->addWidget(Edit1, 1);
    auto *modes = new QToolBar(this);
    th->addWidget(modes);
    Panel1 = new QLabel("Ügyfelek  ", this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    th->addWidget(Panel1);
    lay->addWidget(title);

    // Creates an action and adds it to the dialog, so its shortcut works wherever the focus is in
    // the window. An empty hint falls back to the caption, and an empty key sets no shortcut.
    auto act = [this](const char *name, const QString &caption, const QString &hint, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint.isEmpty() ? caption : hint);
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aUj = act("aUj", "Új ügyfél", "Új ügyfél", QKeySequence(Qt::Key_Insert));
    aSzerkeszt = act("aSzerkeszt", "Szerkesztés", "Ügyfél szerkesztése", QKeySequence(Qt::Key_F2));
    aTorol = act("aTorol", "Ügyfél törlése", "Ügyfél törlése", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aAdoszam = act("aAdoszam", "Adószám", "Adószám ellenőrzés", QKeySequence());
    aMaganszemely = act("aMaganszemely", "Magánszemély", "Magánszemély", QKeySequence());
    // No shortcut here: eventFilter takes Enter from the search field and the grid.
    aElfogad = act("aElfogad", "Elfogad", QString(), QKeySequence());
    aBezar = act("aBezar", "Bezár", "Bezár", QKeySequence(Qt::Key_Escape));
    aK1 = act("aK1", "K", "Keresés mód", QKeySequence());
    aK2 = act("aK2", "Sz", "Szűrés mód", QKeySequence());
    // An action group is exclusive by default, so checking one mode unchecks the other and the
    // code elsewhere sets just one of them.
    auto *group = new QActionGroup(this);
    aK1->setCheckable(true);
    aK2->setCheckable(true);
    group->addAction(aK1);
    group->addAction(aK2);
    aK1->setChecked(true);
    modes->addAction(aK1);
    modes->addAction(aK2);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aAdoszam, aMaganszemely, aElfogad, aBezar})
        ToolBar1->addAction(a);
    lay->addWidget(ToolBar1);

    DBGrid1 = NewPickerGrid(this, Model, Qry);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aAdoszam, aMaganszemely, aElfogad, aBezar})
        DBGrid1->addAction(a);
    // Drawn once and captured by value, so painting a cell creates no new icon.
    const QIcon yes = personIcon(true), no = personIcon(false);
    DBGrid1->OnDrawColumnCell = [this, yes, no](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) {
        const TField *f = Model->FieldAt(i.column());
        if (!f || f->FieldName != QLatin1String("maganszemely"))
            return;
        p->fillRect(opt.rect.adjusted(1, 1, -1, -1), opt.palette.base());
        // Read by row number, because the row being painted need not be the dataset's current one.
        const bool priv = Qry->CellValue(i.row(), f->Index()).toString() == QLatin1String("I");
        (priv ? yes : no).paint(p, QRect(opt.rect.center().x() - 8, opt.rect.top(), 16, 16));
    };
    lay->addWidget(DBGrid1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);
    StatusPanel2 = new QLabel(this);
    StatusBar1->addWidget(StatusPanel0, 1);
    StatusBar1->addWidget(StatusPanel1, 1);
    StatusBar1->addWidget(StatusPanel2, 1);
    lay->addWidget(StatusBar1);

    connect(aUj, &QAction::triggered, this, [this] { record("aUj"); UjClick(); });
    connect(aSzerkeszt, &QAction::triggered, this, [this] { record("aSzerkeszt"); SzerkesztClick(); });
    connect(aTorol, &QAction::triggered, this, [this] { record("aTorol"); TorolClick(); });
    connect(aAdoszam, &QAction::triggered, this, [this] { record("aAdoszam"); AdoszamClick(); });
    connect(aMaganszemely, &QAction::triggered, this, [this] { record("aMaganszemely"); MaganszemelyClick(); });
    connect(aElfogad, &QAction::triggered, this, [this] { record("aElfogad"); ElfogadClick(); });
    connect(aBezar, &QAction::triggered, this, [this] { record("aBezar"); reject(); });
    connect(aK1, &QAction::triggered, this, [this] { record("aK1"); SetSearchMode(true); });
    connect(aK2, &QAction::triggered, this, [this] { record("aK2"); SetSearchMode(false); });
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_UgyfelValaszt::SearchChanged);
    // A double click counts as the accept action, in LastAction too.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { record("aElfogad"); ElfogadClick(); });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    connect(Qry, &TDataSet::AfterOpen, this, &Tfrm_UgyfelValaszt::afterOpen);
    connect(Qry, &TDataSet::AfterScroll, this, &Tfrm_UgyfelValaszt::UpdateStatus);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
}

// Stores form and action name together, such as frm_UgyfelValaszt.aUj. The handlers call it before
// the work starts, so the value already names the action while its dialogs are open.
void Tfrm_UgyfelValaszt::record(const char *action)
{
    LastAction = objectName() + u'.' + QString::fromLatin1(action);
}

// The WHERE parts set by searching, mode switching and adding a customer start from this
// condition, so the list stays with the kind it was opened for.
QString Tfrm_UgyfelValaszt::VevoCondition() const
{
    return QStringLiteral("(vevo=%1)").arg(VarToSqlStr(Vevo ? "I" : "N"));
}

// Runs on the AfterOpen signal, so reopening the query sets up formats, filter and columns again.
void Tfrm_UgyfelValaszt::afterOpen()
{
    for (const char *n : {"tartozas", "lejart"})
        if (TField *f = Qry->FindField(QString::fromLatin1(n)))
            f->DisplayFormat = Beall.ProgramSettings.formatft;
    // The restriction sits on the dataset and not in the SQL, so replacing the WHERE part while
    // searching can't drop it.
    if (ConsigneesOnly) {
        Qry->SetFilter([](TDataSet &ds) { return ds.FieldByName("bizomanyos")->AsString() == QLatin1String("I"); });
        Qry->SetFiltered(true);
    }
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumnByField(DBGrid1, SearchField);
    WidenPickerForColumns(this, DBGrid1, Model, GridFields, GridShares, 92);
    resizeEvent(nullptr);
    UpdateStatus();
}

// Closes the query first so that changed SQL takes effect, and keeps the text about to run in
// LastSql. A negative key skips the lookup.
void Tfrm_UgyfelValaszt::OpenList(int currentKey)
{
    Qry->Close();
    LastSql = Qry->SqlText();
    Qry->Open();
    if (currentKey >= 0)
        Qry->Locate("ugyfel", currentKey);
    UpdateStatus();
}

void Tfrm_UgyfelValaszt::reopenOn(int key)
{
    OpenList(key);
}

bool Tfrm_UgyfelValaszt::HasRow() const
{
    return Qry->Active() && !Qry->IsEmpty();
}

// Returns -1 when the query is closed or empty, which OpenList in turn takes as no row to look
// for.
int Tfrm_UgyfelValaszt::CurrentKey() const
{
    return HasRow() ? Qry->FieldByName("ugyfel")->AsInteger() : -1;
}

// In filter mode each change of the text rebuilds the WHERE part and reopens the list. In search
// mode the query stays as it is and the cursor moves to a row whose SearchField begins with the
// text; an empty text moves nothing.
void Tfrm_UgyfelValaszt::SearchChanged(const QString &text)
{
    // Set while code clears Edit1, so that the clearing doesn't start a query of its own.
    if (m_quiet)
        return;
    if (aK2->isChecked()) {
        QString w = VevoCondition();
        if (!text.isEmpty()) {
            // Both sides are in upper case, so "kov" finds KOV anywhere in one of the five
            // columns, however it is written there. An empty text leaves only VevoCondition.
            const QString pattern = LikeContainsLiteral(text.toUpper());
            QStringList conds;
            for (const char *c : {"ugyfel_nev", "telefon", "mobil", "emil", "kapcsolat"})
                conds << QStringLiteral("UPPER(%1) LIKE %2").arg(QString::fromLatin1(c), pattern);
            // The column conditions are grouped so that none of them can bring in the other kind.
            w += QStringLiteral(" AND ((") + conds.join(QStringLiteral(") OR (")) + QStringLiteral("))");
        }
        // SetWhere works on the whole text, while SQL holds a list of lines, so the result is
        // split again at the CRLF line ends.
        Qry->SQL = SetWhere(Qry->SQL, w).split(Crlf);
        OpenList(-1);
    } else if (!text.isEmpty() && HasRow()) {
        try {
            Qry->Locate(SearchField, text, loCaseInsensitive | loPartialKey);
        } catch (const std::exception &) {
            // letters against a numeric column find nothing
        }
    }
}

// Clears the search text and checks the mode. Going to search mode also removes the text
// conditions and reopens the list; going to filter mode leaves the query alone until something is
// typed.
void Tfrm_UgyfelValaszt::SetSearchMode(bool search)
{
    m_quiet = true;
    Edit1->clear();
    m_quiet = false;
    (search ? aK1 : aK2)->setChecked(true);
    if (search) {
        Qry->SQL = SetWhere(Qry->SQL, VevoCondition()).split(Crlf);
        OpenList(CurrentKey());
    }
}

void Tfrm_UgyfelValaszt::SortBy(const QString &field)
{
    Edit1->setFocus(Qt::OtherFocusReason);
    // Read before the SQL is changed and reopened, so the same customer stays current in the new
    // order.
    const int key = CurrentKey();
    Qry->SQL = SetOrderBy(Qry->SQL, field).split(Crlf);
    OpenList(key);
    // The sort column becomes the search column too, so typing looks in the column the list is
    // ordered by. During OpenList afterOpen still highlighted the earlier field, hence the second
    // highlight below.
    SearchField = field;
    HighlightGridColumnByField(DBGrid1, field);
}

void Tfrm_UgyfelValaszt::ElfogadClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs sor kiválasztva.", this);
        return;
    }
    // If the chosen customer has fiztip null or 0, the update gives the default from the settings
    // to all rows of ugyfel in that state, not just to this one.
    const TField *f = Qry->FieldByName("fiztip");
    if (f->IsNull() || f->AsInteger() == 0)
        ExecSql(QStringLiteral("UPDATE ugyfel SET fiztip=%1 WHERE (fiztip IS NULL) OR (fiztip=0)")
                    .arg(Beall.ProgramSettings.alapfiztip));
    accept();
}

// Creates a customer and, if the list can show it, accepts it as the choice straight away. On a
// cancelled edit the list stays open as it was.
void Tfrm_UgyfelValaszt::UjClick()
{
    if (!CheckNotReadOnly())
        return;
    int saved = -1;
    if (!EditCustomer(-1, Qry, true, Vevo, &saved))
        return;
    if (!Qry->Locate("ugyfel", saved)) {
        // The search filter hides the new customer: the whole list again.
        m_quiet = true;
        Edit1->clear();
        m_quiet = false;
        Qry->SQL = SetWhere(Qry->SQL, VevoCondition()).split(Crlf);
        OpenList(saved);
    }
    // A consignee picker still offers consignees only.
    if (CurrentKey() == saved)
        accept();
}

void Tfrm_UgyfelValaszt::SzerkesztClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs sor kiválasztva.", this);
        return;
    }
    if (!CheckNotReadOnly())
        return;
    EditCustomer(CurrentKey(), Qry, false, Vevo);
}

void Tfrm_UgyfelValaszt::TorolClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs sor kiválasztva.", this);
        return;
    }
    if (!CheckNotReadOnly())
        return;
    if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
        return;
    // The row stays in the table and is only marked; Refresh then reads the list again.
    ExecSql(QStringLiteral("UPDATE ugyfel SET torolve='I' WHERE ugyfel=%1;").arg(CurrentKey()));
    Qry->Refresh();
    UpdateStatus();
}

// Checks the tax number of the current row with NavQueryTaxpayer. On success the address columns
// are overwritten with the answer and today's date goes into adoszamellenorizve; on failure the
// message is shown and nothing is written.
void Tfrm_UgyfelValaszt::AdoszamClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs sor kiválasztva.", this);
        return;
    }
    if (!CheckNotReadOnly())
        return;
    const QString number = Qry->FieldByName("adoszam")->AsString();
    TAdoszam data;
    QString message;
    if (!NavQueryTaxpayer(number, data, message)) {
        ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben.\r\n") + message, this);
        return;
    }
    ShowInfoBox("Adószám rendben.", this);
    const QString digits = DigitsOnly(number);
    // Index 8 is the ninth digit: 12345678-5-42 becomes 12345678542, whose ninth digit is 5, so
    // the routine stops here and leaves both address and check date as they were. The length test
    // keeps shorter numbers from being read past their end.
    if (digits.size() >= 9 && digits.at(8) == u'5')
        return;
    // Joined, not substituted: a "%1" inside the tax authority's answer stays text.
    const std::pair<const char *, const QString &> address[] = {
        {"orszag", data.orszag},       {"szla_irsz", data.irsz},         {"szla_varos", data.varos},
        {"szla_kozterulet", data.kozterulet}, {"szla_hazszam", data.hazszam}, {"szla_cim", data.cim},
        {"szla_epulet", data.epulet},  {"szla_lepcsohaz", data.lepcsohaz}, {"szla_szint", data.szint},
        {"szla_ajto", data.ajto}};
    QString sql = QStringLiteral("UPDATE ugyfel SET ");
    for (const auto &[column, value] : address)
        sql += QString::fromLatin1(column) + u'=' + VarToSqlStr(value) + QStringLiteral(", ");
    // Each address column ends with a comma, and the date closes the list, so no comma has to be
    // cut off.
    sql += QStringLiteral("adoszamellenorizve=CURDATE() WHERE ugyfel=") + QString::number(CurrentKey()) + u';';
    ExecSql(sql);
    Qry->Refresh();
}

void Tfrm_UgyfelValaszt::MaganszemelyClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs sor kiválasztva.", this);
        return;
    }
    if (!CheckNotReadOnly())
        return;
    const bool priv = Qry->FieldByName("maganszemely")->AsString() == QLatin1String("I");
    ExecSql(QStringLiteral("UPDATE ugyfel SET maganszemely = '%1' WHERE ugyfel = %2;")
                .arg(priv ? "N" : "I")
                .arg(CurrentKey()));
    Qry->Refresh();
}

// Shows the record count with the debt and overdue amounts of the current row, or 0 without a row.
// As it also runs on AfterScroll, it is what moves the grid's selection along with the dataset.
void Tfrm_UgyfelValaszt::UpdateStatus()
{
    StatusPanel0->setText(RecordCountText(*Qry));
    const bool row = HasRow();
    const QString fmt = Beall.ProgramSettings.formatft;
    StatusPanel1->setText(QStringLiteral("Tartozás: ") +
                          FormatFloat(fmt, row ? Qry->FieldByName("tartozas")->AsFloat() : 0.0));
    StatusPanel2->setText(QStringLiteral("Ebből lejárt: ") +
                          FormatFloat(fmt, row ? Qry->FieldByName("lejart")->AsFloat() : 0.0));
    // RecNo counts from 1 and grid rows from 0, so record 5 is grid row 4. The index is set only
    // when it differs, and a missing current column, -1, is raised to 0.
    if (row && DBGrid1->currentIndex().row() != Qry->RecNo() - 1)
        DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, std::max(0, DBGrid1->currentIndex().column())));
}

void Tfrm_UgyfelValaszt::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ApplyFormFont(this);
    Edit1->setFocus(Qt::OtherFocusReason);
    // Restores the mode that hideEvent stored, with search mode as the default. setChecked doesn't
    // emit triggered, so SetSearchMode isn't run and the list isn't reopened here.
    const bool search = IniReadString(objectName(), "k1", "I") == QLatin1String("I");
    (search ? aK1 : aK2)->setChecked(true);
}

void Tfrm_UgyfelValaszt::hideEvent(QHideEvent *e)
{
    IniWriteString(objectName(), "k1", aK1->isChecked() ? "I" : "N");
    QDialog::hideEvent(e);
}

void Tfrm_UgyfelValaszt::resizeEvent(QResizeEvent *e)
{
    // afterOpen passes null to size the columns without a real event, and that null must not reach
    // QDialog.
    if (e)
        QDialog::resizeEvent(e);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 92, 48);
}

// Enter in the search field or the grid accepts the row as a double click does, unless Ctrl is
// held. Other keys are offered to SearchGridKey, and what it declines goes on to QDialog.
bool Tfrm_UgyfelValaszt::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
            record("aElfogad");
            ElfogadClick();
            return true;
        }
        if (SearchGridKey(o, k, Edit1, DBGrid1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- entry routines ----

namespace {
// Runs the dialog and fills rec from the chosen row; on cancel it returns -1 and leaves rec
// untouched. Both flags have to be set before the list is opened, because VevoCondition and
// afterOpen read them.
int runPicker(int current, bool buyers, bool consignees, TUgyfel &rec)
{
    Tfrm_UgyfelValaszt f(qApp->activeWindow());
    f.Vevo = buyers;
    f.ConsigneesOnly = consignees;
    f.Qry->SQL = SetWhere(f.Qry->SQL, f.VevoCondition()).split(Crlf);
    f.OpenList(current);
    if (f.exec() != QDialog::Accepted || !f.HasRow())
        return -1;
    // The dialog is closed but still exists, and its query is still on the chosen row.
    return FillCustomerRecord(*f.Qry, rec);
}
} // namespace

int PickCustomerRecord(int current, bool buyers, TUgyfel &rec)
{
    return runPicker(current, buyers, false, rec);
}

int PickCustomer(int current, bool buyers, QString &name)
{
    TUgyfel rec;
    const int key = runPicker(current, buyers, false, rec);
    name = key == -1 ? QString() : rec.ugyfel_nev;
    return key;
}

int PickCustomerPricing(int current, bool buyers, QString &name, QString &vat, int &arkat, double &kedvezmeny)
{
    TUgyfel rec;
    const int key = runPicker(current, buyers, false, rec);
    name = key == -1 ? QString() : rec.ugyfel_nev;
    // On cancel the name is emptied, but these three outputs keep the caller's values.
    if (key != -1) {
        vat = rec.vat;
        arkat = rec.arkat;
        kedvezmeny = rec.kedvezmeny;
    }
    return key;
}

int PickConsignee(int current, QString &name)
{
    TUgyfel rec;
    // Both switches are on: the SQL keeps the buyers, and the dataset filter keeps those of them
    // with bizomanyos set to I.
    const int key = runPicker(current, true, true, rec);
    name = key == -1 ? QString() : rec.ugyfel_nev;
    return key;
}
