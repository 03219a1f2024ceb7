// Recurring items: the two lists, their edit dialog and the generation of a month's documents.
#include "invoicing/RecurringItems.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/InpStr.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/SqlValaszt.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsPrntip.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Shared by the generation and the period filter, so both refuse a bad period with the same words.
const QString BadPeriodText =
    QStringLiteral("Az időszakot ééééhh formában kell megadni (például 202601), a hónap 01 és 12 között.");

// An invalid QDate is the answer to anything that isn't a period, so callers use this both as the
// check and as the conversion. "202602" gives 2026-02-01 as the first day, 28 days in the month,
// and 27 days added make 2026-02-28. Blanks around the text are ignored.
QDate RecurringPeriodLastDay(const QString &period)
{
    const QString p = period.trimmed();
    if (p.size() != 6)
        return QDate();
    // isDigit() also accepts the digits of other scripts. Their codes lie above '9', so the second
    // test leaves only 0 to 9.
    for (const QChar c : p)
        if (!c.isDigit() || c.unicode() > '9')
            return QDate();
    // "202613" splits into 2026 and 13 and is refused by the month test.
    const int year = p.left(4).toInt(), month = p.mid(4, 2).toInt();
    if (year < 1 || month < 1 || month > 12)
        return QDate();
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

// Calls the server once for each customer with an open item due in the period and returns the
// number of those customers, not of the documents made. A bad period throws before anything is
// read. The bar is optional, and null skips the progress display.
int RunRecurringGeneration(const QString &period, const QString &kind, QProgressBar *bar)
{
    const QDate last = RecurringPeriodLastDay(period);
    if (!last.isValid())
        throw EAppError(BadPeriodText);
    TQuery QryUgyfel;
    QryUgyfel.setObjectName("QryUgyfel");
    // DISTINCT keeps a customer with several due items to one row, and so to one call. Items whose
    // article is deleted drop out at the join. The WHERE line is only a place for the condition
    // that SetWhere() puts in below.
    QryUgyfel.SQL = QStringList{
        "SELECT DISTINCT rendszeres.ugyfel", "FROM rendszeres",
        " JOIN cikkszam ON (rendszeres.cikkszam = cikkszam.cikkszam) AND (cikkszam.torolve = 'N')",
        " JOIN ugyfel ON (rendszeres.ugyfel = ugyfel.ugyfel)", "WHERE (1=1)", "ORDER BY 1;"};
    QryUgyfel.SetSql(SetWhere(QryUgyfel.SQL, "(kesz = 'N') AND (kovetkezo=" + VarToSqlStr(period.trimmed()) + ")"));
    QryUgyfel.Open();
    const QString lastDay = last.toString(QStringLiteral("yyyy-MM-dd"));
    int row = 0;
    if (bar) {
        // The maximum is the number of customers, and the value is the running row, so the bar is
        // full during the last call.
        bar->setMaximum(QryUgyfel.RecordCount());
        bar->setValue(0);
        bar->show();
    }
    try {
        for (QryUgyfel.First(); !QryUgyfel.Eof(); QryUgyfel.Next()) {
            ++row;
            if (bar) {
                bar->setValue(row);
                // Lets the bar repaint during the loop. User input is held back, so a click can't
                // start a second generation or close the dialog while this one runs.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            // The server gets the customer, the first character of the document type and the
            // period's last day: for "202602" that day is 2026-02-28.
            ExecSql("CALL sp_genrendszeres(" + QString::number(QryUgyfel.FieldByName("ugyfel")->AsInteger()) + "," +
                    VarToSqlStr(kind.left(1)) + "," + VarToSqlStr(lastDay) + ");");
        }
    } catch (...) {
        // The bar is hidden on failure too, and the error goes on unchanged to the caller.
        if (bar)
            bar->hide();
        throw;
    }
    QryUgyfel.Close();
    if (bar)
        bar->hide();
    return row;
}

namespace {
// Fields, Titles and Shares go together by position, ten entries each. The own list appends two
// more fields, so OwnShares has twelve; a new column has to be entered in all four lists, at the
// same place.
const QStringList Fields = {"ugyfel_nev", "cikkszam_nev", "sormegj", "netto", "dat_legutobb", "kovetkezo",
                            "intervallum", "db", "uzletkoto_nev", "jutalek"};
const QStringList Titles = {"Ügyfél", "Cikk", "Sor megjegyzés", "Nettó", "Legutóbb", "Következő", "Intervallum",
                            "Mennyiség", "Üzletkötő", "Jutalék"};
const QList<double> Shares = {20, 18, 15, 5, 7, 5, 5, 5, 15, 5};
const QList<double> OwnShares = {15, 15, 12, 5, 7, 5, 5, 5, 5, 5, 14, 7};
// The columns the typed words are looked for in, separated by semicolons. They go into the list's
// WHERE line, which UpdateTotal() reuses, so they have to be columns of both views.
const char *const SearchColumns = "cikkszam;cikkszam_nev;ugyfel_nev;sormegj;kovetkezo;legutobb";

// A blank format in the settings falls back to whole numbers grouped by thousands.
QString amountFormat()
{
    const QString f = Beall.ProgramSettings.formatft;
    return f.trimmed().isEmpty() ? QStringLiteral("### ### ##0") : f;
}

// Gives the same six digits RecurringPeriodLastDay() expects: "202601" for any day in January
// 2026.
QString currentPeriod() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }

// The generation of a period (see GeneralClick); reached is true once the kind was asked.
int generate(QWidget *owner, QProgressBar *bar, bool &reached)
{
    // The result is -1 for a refusal or a cancelled question, 0 when the final confirmation is
    // declined, and otherwise the number of customers processed. The -1 alone doesn't tell how far
    // the user got, hence the separate flag.
    reached = false;
    if (!CheckNotReadOnly())
        return -1;
    QString period = currentPeriod();
    if (!InputString(QStringLiteral("Időszak"), QStringLiteral("Add meg az időszakot ééééhh formában"), period, 0, 6,
                     true))
        return -1;
    period = period.trimmed();
    const QDate last = RecurringPeriodLastDay(period);
    if (!last.isValid()) {
        ShowErrorBox(BadPeriodText, owner);
        return -1;
    }
    // Set before the picker opens, so cancelling the document type still counts as reached
    // although the result is -1.
    reached = true;
    const QString kind = PickDocumentType();
    if (kind.isEmpty())
        return -1;
    if (!AskYesNo(QStringLiteral("Valóban generálod a rendszeres tételeket?"), QStringLiteral("Megerősítés"), owner))
        return 0;
    return RunRecurringGeneration(period, kind, bar);
}

void refreshMainMovements()
{
    // The hook may be unset, and what it returns need not be a TQuery. The cast gives null in that
    // case, and a closed query is left closed.
    if (!MainDocHooks.TblMozgas)
        return;
    if (auto *q = qobject_cast<TQuery *>(MainDocHooks.TblMozgas()); q && q->Active())
        q->Refresh();
}
} // namespace

// Only the window is built here; no data is read until OpenList() is called. The own variant
// differs in its view and object name, and in the columns OpenList() adds.
Tfrm_Rendszeres::Tfrm_Rendszeres(bool own, QWidget *parent) : QDialog(parent), Own(own)
{
    setObjectName(own ? "frm_Rendszeres_Sajat" : "frm_Rendszeres");
    setWindowTitle(own ? QStringLiteral("Rendszeres tételek - Saját") : QStringLiteral("Rendszeres tételek"));
    resize(1180, 600);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // The WHERE and ORDER BY lines are starting values, replaced on every OpenList().
    Qry->SQL = own ? QStringList{"SELECT * FROM vw_rendszeres_sajat", "WHERE rendszeres > 0", "ORDER BY ugyfel_nev;"}
                   : QStringList{"SELECT * FROM vw_rendszeres", "WHERE rendszeres>0", "ORDER BY ugyfel_nev;"};
    Model = new TDataSetModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto act = [this](const char *n, const QString &caption, const QKeySequence &key, std::function<void()> fn) {
        QAction *a = AddFormAction(this, n, caption, key, std::move(fn));
        return a;
    };
    aFrissit = act("aFrissit", "Frissít", QKeySequence(Qt::Key_F5), [this] { OpenList(CurrentKey()); });
    aSzur0 = act("aSzur0", "Nincs szűrés", QKeySequence(), [this] { Szur0Click(); });
    aSzur1 = act("aSzur1", "Időszak szűrés", QKeySequence(), [this] { Szur1Click(); });
    aSzur2 = act("aSzur2", "Termék szűrés", QKeySequence(), [this] { Szur2Click(); });
    aUj = act("aUj", "Új", QKeySequence(Qt::Key_Insert), [this] { UjClick(); });
    aSzerkeszt = act("aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), [this] { SzerkesztClick(); });
    aTorol = act("aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { TorolClick(); });
    aGeneral = act("aGeneral", "Generál", QKeySequence(Qt::Key_F3), [this] { GeneralClick(); });
    aUzletkoto = act("aUzletkoto", "Üzletkötő", QKeySequence(Qt::Key_F6), [this] { UzletkotoClick(); });
    aBezar = act("aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The group is exclusive, so choosing a filter moves the tick before its handler has asked
    // anything. This is why the handlers call tickCondition() when the user cancels.
    SzuresGroup = new QActionGroup(this);
    for (QAction *a : {aSzur0, aSzur1, aSzur2}) {
        a->setCheckable(true);
        SzuresGroup->addAction(a);
    }
    aSzur0->setChecked(true);
    auto *szures = new QMenu(this);
    szures->addActions({aSzur0, aSzur1, aSzur2});
    auto *bSzures = new QToolButton(this);
    bSzures->setObjectName("bSzures");
    bSzures->setText(QStringLiteral("Szűrés"));
    bSzures->setMenu(szures);
    bSzures->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addAction(aFrissit);
    ToolBar1->addWidget(bSzures);
    ToolBar1->addSeparator();
    ToolBar1->addActions({aUj, aSzerkeszt, aTorol});
    ToolBar1->addSeparator();
    ToolBar1->addActions({aGeneral, aUzletkoto});
    ToolBar1->addSeparator();
    ToolBar1->addAction(aBezar);
    lay->addWidget(ToolBar1);

    auto *head = new QHBoxLayout;
    Panel1 = new QLabel(QStringLiteral("Rendszeres tételek, előfizetések  "), this);
    Panel1->setObjectName("Panel1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->installEventFilter(this);
    head->addWidget(Panel1);
    head->addWidget(Edit1, 1);
    lay->addLayout(head);

    DBGrid1 = NewPickerGrid(this, Model, Qry);
    // Edit1 and the grid share one event filter, which lets typing in the grid start a search.
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addActions({aSzur0, aSzur1, aSzur2});
    DBGrid1->SetAllowTitleClick(true);
    // A click can report a position with no column behind it, so the index is checked before it is
    // turned into a field name for sorting.
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (c >= 0 && c < DBGrid1->ColumnCount())
            SortBy(DBGrid1->ColumnFieldName(c));
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SzerkesztClick(); });
    lay->addWidget(DBGrid1, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();
    lay->addWidget(ProgressBar1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel1->setObjectName("StatusPanel1");
    StatusBar1->addWidget(StatusPanel0, 1);
    StatusBar1->addWidget(StatusPanel1, 1);
    lay->addWidget(StatusBar1);
    // Every change of the text reads the list again, including the change eventFilter() makes with
    // setText().
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_Rendszeres::Search);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// Rebuilds the query from the three things kept between calls: Condition, the search text and
// SortField. The search words are joined to the filter with AND, so they narrow it and never
// replace it. A key above 0 names the row to stand on afterwards.
void Tfrm_Rendszeres::OpenList(int key)
{
    const QString words = BuildWordLikeFilter(QString::fromLatin1(SearchColumns), m_search, false);
    const QString where = words.isEmpty() ? Condition : Condition + " AND " + words;
    Qry->Close();
    Qry->SetSql(SetOrderBy(Qry->SQL, SortField));
    Qry->SetSql(SetWhere(Qry->SQL, where));
    Qry->Open();
    // The amount format goes on all float fields first and the quantity gets its own format
    // afterwards. In the reverse order the loop could overwrite the quantity's format.
    for (int i = 0; i < Qry->FieldCount(); ++i)
        if (Qry->Fields(i)->IsFloatType())
            Qry->Fields(i)->DisplayFormat = amountFormat();
    if (TField *f = Qry->FindField("db"))
        f->DisplayFormat = Beall.ProgramSettings.formatdb;
    QStringList fields = Fields, titles = Titles;
    if (Own) {
        fields << "prgstr" << "adatb_nev";
        titles << "Szoftver" << "Adatbázis";
    }
    ArrangeGridColumns(DBGrid1, Model, fields, titles);
    layoutColumns();
    HighlightGridColumnByField(DBGrid1, SortField);
    // The wanted key comes first. Without one, a search goes to the first row whose sort column
    // begins with the typed text, ignoring case.
    if (key > 0)
        Qry->Locate("rendszeres", key);
    else if (!m_search.isEmpty())
        Qry->Locate(SortField, m_search, loCaseInsensitive | loPartialKey);
    // RecNo counts from 1, the model's rows from 0.
    if (Qry->RecNo() > 0)
        DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, 0));
    StatusPanel0->setText(RecordCountText(*Qry));
    UpdateTotal();
}

// The field list has to be put together the same way as in OpenList(), since the widths are
// matched to it by position.
void Tfrm_Rendszeres::layoutColumns()
{
    QStringList fields = Fields;
    if (Own)
        fields << "prgstr" << "adatb_nev";
    // the margin leaves room for the scroll bar and the titles' least widths
    SizeGridColumns(DBGrid1, Model, fields, Own ? OwnShares : Shares, 80);
}

void Tfrm_Rendszeres::UpdateTotal()
{
    // the own list sums from the ordinary view too: the condition names only columns of both
    const double sum = SelectFloat("SELECT SUM(db*netto) FROM vw_rendszeres " + GetWhereLine(Qry->SQL) + ";", 0);
    StatusPanel1->setText(QStringLiteral("Összesen: ") + FormatFloat(amountFormat(), sum));
}

void Tfrm_Rendszeres::Search(const QString &text)
{
    // The text is kept in a member because later calls of OpenList(), such as those after an edit
    // or a new sort, have to apply it again.
    m_search = text;
    OpenList();
}

void Tfrm_Rendszeres::SortBy(const QString &field)
{
    // The field name goes into ORDER BY as plain text, so anything that isn't a valid SQL name is
    // ignored. Sorting keeps the current item selected by passing its key on.
    if (!IsSqlName(field))
        return;
    SortField = field;
    OpenList(CurrentKey());
}

// Gives -1 when the list is closed, empty or has no current row. The callers stop at a key of 0 or
// below, and OpenList() takes such a key as no wish for a row.
int Tfrm_Rendszeres::CurrentKey() const
{
    if (!Qry->Active() || Qry->IsEmpty() || Qry->RecNo() <= 0)
        return -1;
    return Qry->FieldByName("rendszeres")->AsInteger();
}

void Tfrm_Rendszeres::setCondition(const QString &condition)
{
    // The condition is SQL text and stays in force for later searches, sorts and refreshes until
    // another filter replaces it.
    Condition = condition;
    OpenList();
}

void Tfrm_Rendszeres::Szur0Click() { setCondition(QStringLiteral("(rendszeres > 0)")); }

void Tfrm_Rendszeres::tickCondition()
{
    // a cancelled filter leaves the tick on the filter in force
    (Condition.startsWith(QLatin1String("(kovetkezo=")) ? aSzur1
     : Condition.startsWith(QLatin1String("(cikkszam=")) ? aSzur2
                                                          : aSzur0)
        ->setChecked(true);
}

void Tfrm_Rendszeres::Szur1Click()
{
    // The current month is offered as the default. A cancelled or invalid period leaves Condition
    // and the list as they were, and only the tick has to be put back.
    QString period = currentPeriod();
    if (!InputString(QStringLiteral("Időszak"), QStringLiteral("Add meg az időszakot ééééhh formában"), period, 0, 6,
                     true)) {
        tickCondition();
        return;
    }
    if (!RecurringPeriodLastDay(period).isValid()) {
        ShowErrorBox(BadPeriodText, this);
        tickCondition();
        return;
    }
    aSzur1->setChecked(true);
    setCondition("(kovetkezo=" + VarToSqlStr(period.trimmed()) + ")");
}

void Tfrm_Rendszeres::Szur2Click()
{
    TCikk rec;
    // An empty code means the picker was cancelled.
    const QString code = PickArticle(QString(), rec, true, false);
    if (code.isEmpty()) {
        tickCondition();
        return;
    }
    aSzur2->setChecked(true);
    setCondition("(cikkszam=" + VarToSqlStr(code) + ")");
}

void Tfrm_Rendszeres::UjClick()
{
    if (!CheckNotReadOnly())
        return;
    QString name;
    // Customer and article are both chosen before the edit dialog opens, and cancelling either
    // ends here with nothing written. The article's kisker_ar is offered as the net price and can
    // be changed in the dialog.
    const int customer = PickCustomer(-1, true, name);
    if (customer == -1)
        return;
    TCikk rec;
    const QString code = PickArticle(QString(), rec, true, false);
    if (code.isEmpty())
        return;
    const int key = Own ? EditOwnRecurringItem(-1, code, customer, rec.kisker_ar)
                        : EditRecurringItem(-1, code, customer, rec.kisker_ar);
    // A cancelled dialog gives -1 and the list isn't read again; otherwise the new item becomes
    // the current row.
    if (key != -1)
        OpenList(key);
}

void Tfrm_Rendszeres::SzerkesztClick()
{
    if (!CheckNotReadOnly())
        return;
    const int key = CurrentKey();
    if (key <= 0)
        return;
    // Code, customer and price are only fillers here, because the edit dialog uses them for a new
    // item alone.
    const int saved = Own ? EditOwnRecurringItem(key, QString(), -1, 0) : EditRecurringItem(key, QString(), -1, 0);
    // a deleted item is gone from the list too
    OpenList(saved != -1 ? saved : key);
}

void Tfrm_Rendszeres::TorolClick()
{
    if (!CheckNotReadOnly())
        return;
    const int key = CurrentKey();
    if (key <= 0)
        return;
    if (!AskYesNo(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), this))
        return;
    ExecSql("DELETE FROM rendszeres WHERE rendszeres=" + QString::number(key) + ";");
    // No key is passed, as the row that was current no longer exists.
    OpenList();
}

void Tfrm_Rendszeres::UzletkotoClick()
{
    if (!CheckNotReadOnly())
        return;
    const int key = CurrentKey();
    if (key <= 0)
        return;
    QString name;
    // The agent and the commission are both asked for before the UPDATE, so cancelling the second
    // question leaves the old agent in place too.
    const int agent = PickSalesAgent(Qry->FieldByName("uzletkoto")->AsInteger(), true, name);
    if (agent == -1)
        return;
    double amount = Qry->FieldByName("jutalek")->AsFloat();
    if (!InputFloat(QStringLiteral("Jutalék összeg"), QStringLiteral("Add meg a jutalék összegét!"), amount))
        return;
    // SQL needs a decimal point whatever the regional settings are, so 1500.5 must not go in with
    // a comma.
    ExecSql("UPDATE rendszeres SET uzletkoto = " + QString::number(agent) +
            ", jutalek = " + FloatToStrSep(u'.', amount) + " WHERE rendszeres = " + QString::number(key) + ";");
    OpenList(key);
}

int Tfrm_Rendszeres::GeneralClick()
{
    bool reached = false;
    // Returns what generate() gave. With -1, the reached flag decides whether the lists are read
    // again; 0, a declined confirmation, always leads to that.
    const int called = generate(this, ProgressBar1, reached);
    // a refusal or a cancelled period ends at once; from the kind on, the lists are read again
    if (called >= 0 || reached) {
        OpenList(CurrentKey());
        refreshMainMovements();
    }
    return called;
}

void Tfrm_Rendszeres::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A resize can come before the first OpenList(), when the query is still closed and the
    // columns haven't been arranged.
    if (Qry->Active())
        layoutColumns();
}

bool Tfrm_Rendszeres::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == Edit1 || o == DBGrid1)) {
        auto *k = static_cast<QKeyEvent *>(e);
        // A character typed in the grid starts a new search: it replaces the old search text, and
        // setText() leaves the cursor behind it, so the next character continues the word.
        // Combinations with Ctrl or Alt are left to the shortcuts.
        if (o == DBGrid1 && IsSearchStartChar(k->text()) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Edit1->setFocus();
            Edit1->setText(k->text().toLower());
            // The key is consumed because its character is already in the search field.
            return true;
        }
        // The remaining keys of both widgets are offered to SearchGridKey(), and those it doesn't
        // take are handled as usual.
        if (SearchGridKey(o, k, Edit1, DBGrid1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- edit dialog ----

Tfrm_Rendszeres_Szerkeszt::Tfrm_Rendszeres_Szerkeszt(bool own, int key, const QString &code, int customer,
                                                     double price, QWidget *parent)
    : TTorzsSzerkeszt(own ? "frm_Rendszeres_Sajat_Szerkeszt" : "frm_Rendszeres_Szerkeszt",
                      "Rendszeres tétel szerkesztés", parent),
      Own(own)
{
    // rows are written while the dialog is open: a refusal keeps it and the typed entry
    SaveInOk = true;
    SaveErrorPrefix = MessageList.value(52) + QStringLiteral("\n");
    // The record has to be opened first: IsNew(), the defaults and the fields added below all work
    // on it.
    OpenOwn("rendszeres", "rendszeres", key);
    // Code, customer and price matter only in this branch; an existing item keeps its stored
    // values. A new item starts with quantity 1, due in the current month and repeated monthly,
    // and takes its line remark from the article.
    if (IsNew()) {
        SetDefault("sor", 0); // the server gives the customer's next number
        SetDefault("cikkszam", code);
        SetDefault("sormegj",
                   SelectStr("SELECT sormegj FROM cikkszam WHERE cikkszam=" + VarToSqlStr(code) + ";", QString()));
        SetDefault("ugyfel", customer);
        SetDefault("netto", price);
        SetDefault("intervallum", 1);
        SetDefault("db", 1);
        SetDefault("kovetkezo", currentPeriod());
        SetDefault("reszlet", 0);
        SetDefault("reszletmost", 0);
    }
    // Builds a row with a name and a "..." button for a field that holds a key. The label and the
    // button are passed by reference, so the members are set here. The label shows the name only,
    // while the key stays in the dataset.
    auto pickRow = [this](const QString &label, QLabel *&show, QPushButton *&button, const char *labelName,
                          const char *buttonName, void (Tfrm_Rendszeres_Szerkeszt::*slot)()) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        show = new QLabel(w);
        show->setObjectName(QString::fromLatin1(labelName));
        show->setMinimumWidth(260);
        MarkRuntimeText(show);
        button = new QPushButton(QStringLiteral("..."), w);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setFixedWidth(32);
        h->addWidget(show, 1);
        h->addWidget(button);
        Form->addRow(label, w);
        connect(button, &QPushButton::clicked, this, slot);
    };
    if (own)
        AddShow("Kulcs", "rendszeres", "lKulcs");
    pickRow("Ügyfél", lUgyfel, bUgyfel, "lUgyfel", "bUgyfel", &Tfrm_Rendszeres_Szerkeszt::UgyfelClick);
    pickRow("Cikk", lCikk, bCikk, "lCikk", "bCikk", &Tfrm_Rendszeres_Szerkeszt::CikkClick);
    AddShow("Cikkszám", "cikkszam", "lCikkszam");
    AddFloat("Nettó", "netto", "eNetto");
    // Six characters are just enough for a period such as 202601.
    AddEdit("Következő", "kovetkezo", "eKovetkezo")->setMaxLength(6);
    AddInt("Intervallum (hónap)", "intervallum", "eIntervallum", 1, 120);
    AddFloat("Mennyiség", "db", "eDb");
    AddEdit("Megjegyzés", "megjegyzes", "eMegjegyzes")->setMaxLength(255);
    AddEdit("Megjegyzés a cikkhez", "sormegj", "eSormegj")->setMaxLength(100);
    pickRow("Üzletkötő", lUzletkoto, bUzletkoto, "lUzletkoto", "bUzletkoto",
            &Tfrm_Rendszeres_Szerkeszt::UzletkotoClick);
    eJutalek = AddFloat("Jutalék (összeg)", "jutalek", "eJutalek");
    AddInt("Részletek száma vagy 0", "reszlet", "eReszlet", 0, 999);
    AddShow("Részletek eddig", "reszletmost", "lReszletmost");
    AddShow("Legutóbb", "dat_legutobb", "lLegutobb");
    // The own variant chooses adatb and reg by name; the ordinary one offers adatb as a plain
    // number and has no row for reg.
    if (own) {
        pickRow("Adatbázis", lAdatb, bAdatb, "lAdatb", "bAdatb", &Tfrm_Rendszeres_Szerkeszt::AdatbClick);
        pickRow("Regisztráció", lReg, bReg, "lReg", "bReg", &Tfrm_Rendszeres_Szerkeszt::RegClick);
    } else {
        AddInt("Hivatkozás", "adatb", "eAdatb", 0, 999999999);
    }
    // Has to come after the rows are built, as it writes into the labels pickRow() created.
    ShowNames();
    TranslateForm(this);
}

void Tfrm_Rendszeres_Szerkeszt::ShowNames()
{
    // Turns the keys in the record into names for the labels. The picking handlers don't call this
    // again; each sets its own label after a choice.
    lCikk->setText(GetArticleName(Data->FieldByName("cikkszam")->AsString()));
    lUgyfel->setText(SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=" +
                               QString::number(Data->FieldByName("ugyfel")->AsInteger()) + ";"));
    lUzletkoto->setText(SelectStr("SELECT uzletkoto_nev FROM uzletkoto WHERE uzletkoto=" +
                                  QString::number(Data->FieldByName("uzletkoto")->AsInteger()) + ";"));
    // lAdatb and lReg are created only in the own variant, so they mustn't be touched in the other
    // one.
    if (Own) {
        lAdatb->setText(SelectStr("SELECT adatb_nev FROM adatb WHERE adatb=" +
                                  QString::number(Data->FieldByName("adatb")->AsInteger()) + ";"));
        lReg->setText(SelectStr("SELECT cegnev FROM regisztral WHERE regisztral = " +
                                QString::number(Data->FieldByName("reg")->AsInteger()) + ";"));
    }
}

void Tfrm_Rendszeres_Szerkeszt::UgyfelClick()
{
    QString name;
    const int customer = PickCustomer(Data->FieldByName("ugyfel")->AsInteger(), true, name);
    if (customer == -1)
        return;
    // The choice goes into the open record and not to the server; it is written when the dialog is
    // saved. The label has to be set by hand, because it shows a name the record doesn't hold.
    Data->FieldByName("ugyfel")->SetValue(customer);
    lUgyfel->setText(name);
}

void Tfrm_Rendszeres_Szerkeszt::CikkClick()
{
    TCikk rec;
    const QString code = PickArticle(Data->FieldByName("cikkszam")->AsString(), rec, true, false);
    if (code.isEmpty())
        return;
    // the price and the line remark stay as they were
    StoreFields();
    // The article code also has a display line of its own, which LoadFields() brings up to date.
    // StoreFields() comes before it so that entries typed but not yet in the record aren't
    // overwritten by older values.
    Data->FieldByName("cikkszam")->SetValue(code);
    LoadFields();
    lCikk->setText(rec.cikkszam_nev);
}

void Tfrm_Rendszeres_Szerkeszt::UzletkotoClick()
{
    QString name;
    const int agent = PickSalesAgent(Data->FieldByName("uzletkoto")->AsInteger(), true, name);
    if (agent == -1)
        return;
    Data->FieldByName("uzletkoto")->SetValue(agent);
    lUzletkoto->setText(name);
    // The commission belongs to the agent, so the cursor goes there for the next entry.
    eJutalek->setFocus();
}

void Tfrm_Rendszeres_Szerkeszt::AdatbClick()
{
    QString name;
    const int key = ShowIntCodeTable(Data->FieldByName("adatb")->AsInteger(), true, "adatb", "Adatbázis", name, 0,
                                     QString(), false, false);
    // With -1 nothing was chosen, and the record and the label stay as they were.
    if (key == -1)
        return;
    Data->FieldByName("adatb")->SetValue(key);
    lAdatb->setText(name);
}

void Tfrm_Rendszeres_Szerkeszt::RegClick()
{
    const int key = PickFromSqlList({"SELECT * FROM vw_regisztral ", "WHERE (1=1)", " ORDER BY cegnev;"},
                                    "cegnev,Regisztráció,67;prg_nev,Program,33", "regisztral", "(1=1)",
                                    "Regisztráció", "cegnev;prg_nev");
    if (key <= 0)
        return;
    Data->FieldByName("reg")->SetValue(key);
    // The picker gives back only a key, so the name is read separately.
    lReg->setText(SelectStr("SELECT cegnev FROM regisztral WHERE regisztral = " + QString::number(key) + ";"));
}

namespace {
int editItem(bool own, int key, const QString &code, int customer, double price)
{
    // The dialog is created inside the try block but run outside it, so the message about a
    // missing item can come only from opening the record.
    std::unique_ptr<Tfrm_Rendszeres_Szerkeszt> f;
    try {
        f = std::make_unique<Tfrm_Rendszeres_Szerkeszt>(own, key, code, customer, price);
    } catch (const EDatabaseError &) {
        // Database errors go on to the caller. Handling them before EAppError keeps a server
        // failure from being reported as a deleted item.
        throw;
    } catch (const EAppError &) {
        // deleted meanwhile on another workstation: never another item
        ShowErrorBox(QStringLiteral("A tétel nem található, közben törölhették."));
        return -1;
    }
    // A null result means nothing was saved and becomes -1, the same value the callers get for a
    // missing item.
    const QVariant saved = f->Run("rendszeres");
    return saved.isNull() ? -1 : saved.toInt();
}

void showList(bool own)
{
    Tfrm_Rendszeres f(own);
    // The constructor doesn't read any data, so the list is opened before the window is shown.
    f.OpenList();
    f.exec();
}
} // namespace

// A key of -1 starts a new item from the code, customer and price. With an existing key these
// three have no effect.
int EditRecurringItem(int key, const QString &code, int customer, double price)
{
    return editItem(false, key, code, customer, price);
}

int EditOwnRecurringItem(int key, const QString &code, int customer, double price)
{
    return editItem(true, key, code, customer, price);
}

void ShowRecurringItems() { showList(false); }
void ShowOwnRecurringItems() { showList(true); }

void GenerateOwnRecurringItems()
{
    // The list window is built and opened but never shown with exec(). It is needed because
    // GeneralClick() works with its query and progress bar and reads the list again afterwards.
    Tfrm_Rendszeres f(true);
    f.OpenList();
    f.GeneralClick();
}
