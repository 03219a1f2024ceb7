// Sales agents' commissions: the ledger window, the payout and the commission bands.
#include "invoicing/SalesAgentCommissions.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/Idoszak.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsUzletkoto.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include <QAction>
#include <QActionGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

// Shown when PayMarkedCommissions returns false, that is when the marks in the table are not the
// ones the window has collected.
const QString MarksChangedText =
    QStringLiteral("A jelölések közben megváltoztak, jelölje újra a kifizetendő sorokat.");

// Builds the ledger's condition. Agent -1 adds no agent filter; tab is the index in TabNames,
// where 0 keeps unpaid rows, 1 paid ones and another value both. BETWEEN takes in both end dates.
// The columns carry their table's name because the list joins tables with columns of the same
// name, such as szla.fizetve.
QString CommissionListWhere(int agent, const QDate &from, const QDate &to, int tab)
{
    QString w = "(ugynokfolyo.storno = 'N') AND (ugynokfolyo.dat_kiadva BETWEEN " + DateToSql(from) + " AND " +
                DateToSql(to) + ")";
    if (agent != -1)
        w = "(ugynokfolyo.uzletkoto=" + QString::number(agent) + ") AND " + w;
    if (tab == 0)
        w += " AND (ugynokfolyo.fizetve='N')";
    else if (tab == 1)
        w += " AND (ugynokfolyo.fizetve='I')";
    return w;
}

// Unlike the list, the totals do not follow the tab: they count unpaid rows whichever tab is open.
// The unprefixed column names work because the totals query reads a single table.
QString CommissionTotalsWhere(int agent, const QDate &from, const QDate &to)
{
    QString w = "(fizetve ='N') AND (ugynokfolyo.dat_kiadva BETWEEN " + DateToSql(from) + " AND " + DateToSql(to) + ")";
    if (agent != -1)
        w = "(uzletkoto = " + QString::number(agent) + ") AND " + w;
    return w;
}

// Pays an agent's marked rows, provided the marks in the table are exactly the expected keys;
// otherwise it returns false without calling the payout procedure. With {11, 12} expected and 13
// marked as well, the sets differ and nothing is paid.
bool PayMarkedCommissions(int agent, const QSet<int> &expected, const QDate &date, const QString &voucher)
{
    bool paid = false;
    RunInTransaction([&] {
        // Set inside the body, so that if the transaction runs it again, the result of an earlier
        // attempt does not survive.
        paid = false;
        const QString a = QString::number(agent);
        // the agent's row first: a second payout or a marking of this agent waits here, and on a
        // cluster the written guard makes two payouts conflict
        SelectInt("SELECT uzletkoto FROM uzletkoto WHERE uzletkoto=" + a + " FOR UPDATE;");
        ExecSql("UPDATE uzletkoto SET valtozat = valtozat + 1 WHERE uzletkoto=" + a + ";");
        TQuery q;
        // FOR UPDATE holds the marked rows until the transaction ends, so what is compared below
        // is still what the procedure finds.
        q.SetSql("SELECT ugynokfolyo FROM ugynokfolyo WHERE uzletkoto=" + a +
                 " AND jelolve='I' AND storno='N' FOR UPDATE;");
        q.Open();
        QSet<int> marked;
        for (q.First(); !q.Eof(); q.Next())
            marked.insert(q.FieldByName("ugynokfolyo")->AsInteger());
        // The sets are compared as a whole: a mark that is missing and a mark that was added both
        // stop the payout. Two empty sets are equal.
        if (marked != expected)
            return;
        // The flag is set after the call, so it becomes true only once the procedure has returned.
        ExecSql("CALL sp_uzl_kifizet_sorok(" + a + "," + DateToSql(date) + "," + VarToSqlStr(voucher) + ");");
        paid = true;
    });
    return paid;
}

namespace {
// Fields, Titles and the shares in layoutColumns are matched by position; a new column needs an
// entry in each of the three.
const QStringList Fields = {"szlastr",    "ugyfel_nev", "uzletkoto_nev", "dat_kiadva", "szlafizetve", "ft_teljes",
                            "jutszaz",    "ft_jutalek", "dat_fizetve",   "fizetve",    "jelolve"};
const QStringList Titles = {"Számlaszám", "ügyfél", "üzletkötő", "Kiadva",   "Szla.fiz?", "Bruttó",
                            "Jut%",       "Jutalék", "Dat.fiz.", "Fizetve?", "Jelölve"};
// Columns holding a yes/no letter, 'I' for yes. They are drawn as icons and sized by their titles
// instead of sharing the free width.
const QStringList SwitchFields = {"szlafizetve", "fizetve", "jelolve"};
// The order is a rule: the tab's index goes to CommissionListWhere, and the name goes to the
// printed list.
const QStringList TabNames = {"Függő", "Kifizetett", "Összes"};

QString amountFormat()
{
    const QString f = Beall.ProgramSettings.formatft;
    // A setting made up of blanks counts as missing too.
    return f.trimmed().isEmpty() ? QStringLiteral("### ### ##0") : f;
}

// WHERE (1=1) is the place where BuildFilters puts the real condition. The invoice number is
// padded to seven digits after its type: type A and number 123 give A0000123. ugynokfolyo.* also
// brings the keys that are not shown as columns, szla and uzletkoto, which the jump, marking and
// payout read.
const QStringList ListSql = {"SELECT",
                             " ugynokfolyo.*,",
                             " uzletkoto.uzletkoto_nev,",
                             " szla.szlaszam,",
                             " szla.szlatip,",
                             " CONCAT(szla.szlatip,LPAD(szla.szlaszam,7,'0')) szlastr,",
                             " ugyfel.ugyfel_nev",
                             "FROM ugynokfolyo",
                             " INNER JOIN szla ON (ugynokfolyo.szla = szla.szla)",
                             " INNER JOIN ugyfel ON (ugynokfolyo.ugyfel = ugyfel.ugyfel)",
                             " INNER JOIN uzletkoto ON (ugynokfolyo.uzletkoto = uzletkoto.uzletkoto)",
                             "WHERE (1=1)",
                             "ORDER BY ugynokfolyo.ugynokfolyo;"};
} // namespace

// Builds the window without opening a query; Start does that. With jump false the action that
// leads to the invoice is hidden and disabled.
Tfrm_UzletkotoEgyenleg::Tfrm_UzletkotoEgyenleg(int agent, bool jump, QWidget *parent)
    : QDialog(parent), Agent(agent)
{
    setObjectName("frm_UzletkotoEgyenleg");
    setWindowTitle(QStringLiteral("Üzletkötői jutalékok"));
    resize(1100, 600);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = ListSql;
    QryOssz = new TQuery(this);
    QryOssz->setObjectName("QryOssz");
    // The three sums feed the labels in the header. fizetesre adds the commission of marked rows
    // alone: 500 marked and 300 unmarked give jut 800 and fizetesre 500.
    QryOssz->SQL = QStringList{"SELECT",
                               " uzletkoto,",
                               " SUM(ft_teljes) AS ossz,",
                               " SUM(ft_jutalek) AS jut,",
                               " SUM(IF(jelolve='I',ft_jutalek,0)) as fizetesre",
                               "FROM ugynokfolyo",
                               "WHERE (1=1)",
                               "GROUP BY uzletkoto;"};
    Model = new TDataSetModel(Qry, this);
    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto act = [this](const char *n, const QString &caption, const QKeySequence &key, std::function<void()> fn) {
        QAction *a = AddFormAction(this, n, caption, key, std::move(fn));
        ToolBar1->addAction(a);
        return a;
    };
    aJelol = act("aJelol", "Jelöl", QKeySequence(Qt::Key_F3), [this] { JelolClick(); });
    aKifizet = act("aKifizet", "Kifizetés", QKeySequence(Qt::Key_F9), [this] { KifizetClick(); });
    aValaszt = act("aValaszt", "Üzletkötő szűrés", QKeySequence(Qt::Key_F4), [this] { ValasztClick(); });
    aOsszes = act("aOsszes", "Összes", QKeySequence(Qt::Key_F8), [this] { OsszesClick(); });
    aUgrik = act("aUgrik", "Számlára...", QKeySequence(Qt::Key_F7), [this] { UgrikClick(); });
    aUgrik->setToolTip(QStringLiteral("Ugrás a számlára"));
    aUgrik->setStatusTip(QStringLiteral("Ugrás a számlára"));
    aNyomtat = act("aNyomtat", "Nyomtatás", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { NyomtatClick(); });
    aBezar = act("aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The group is exclusive, so a click moves the tick before the handler has run; ValasztClick
    // has to set it back when nothing is picked.
    UzletkotoGroup = new QActionGroup(this);
    for (QAction *a : {aValaszt, aOsszes}) {
        a->setCheckable(true);
        UzletkotoGroup->addAction(a);
    }
    aUgrik->setEnabled(jump);
    aUgrik->setVisible(jump);
    lay->addWidget(ToolBar1);

    auto *head = new QHBoxLayout;
    lUzletkoto = new QLabel(this);
    lUzletkoto->setObjectName("lUzletkoto");
    QFont big = lUzletkoto->font();
    big.setBold(true);
    lUzletkoto->setFont(big);
    MarkRuntimeText(lUzletkoto);
    head->addWidget(lUzletkoto, 1);
    // Adds a caption and its value label to the header; value is a reference, so the helper fills
    // the member pointer itself.
    auto total = [&](const QString &caption, QLabel *&value, const char *name) {
        head->addWidget(new QLabel(caption, this));
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        value->setMinimumWidth(90);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(big);
        head->addWidget(value);
    };
    total("Teljes bevétel:", lTeljes, "lTeljes");
    total("Függő kifizetés:", lFuggo, "lFuggo");
    total("Kifizetésre jelölve:", lJelolve, "lJelolve");
    lay->addLayout(head);

    auto *dates = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    // The whole current calendar year is the starting period. From and To hold the period in
    // force, while the two date editors hold what is being typed.
    From = QDate(today.year(), 1, 1);
    To = QDate(today.year(), 12, 31);
    dtpTol = new QDateEdit(From, this);
    dtpIg = new QDateEdit(To, this);
    dtpTol->setObjectName("dtpTol");
    dtpIg->setObjectName("dtpIg");
    for (QDateEdit *d : {dtpTol, dtpIg}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    }
    bSzur = new QPushButton(QStringLiteral("Szűrés"), this);
    bSzur->setObjectName("bSzur");
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName("TabControl1");
    for (const QString &t : TabNames)
        TabControl1->addTab(t);
    // every row at first: a payout leaves the paid row in view, ticked
    TabControl1->setCurrentIndex(2);
    dates->addWidget(TabControl1);
    dates->addStretch(1);
    dates->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    dates->addWidget(dtpTol);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(dtpIg);
    dates->addWidget(bSzur);
    lay->addLayout(dates);

    DBGrid1 = NewPickerGrid(this, Model, Qry);
    DBGrid1->addActions({aJelol, aKifizet});
    // The icons are fetched once and copied into the handler, which runs for each painted cell.
    QIcon yes = style()->standardIcon(QStyle::SP_DialogApplyButton), no = style()->standardIcon(QStyle::SP_DialogCancelButton);
    DBGrid1->OnDrawColumnCell = [this, yes, no](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const QString field = DBGrid1->ColumnFieldName(i.column());
        const bool selected = o.state & QStyle::State_Selected;
        const int row = i.row();
        // The mark is read by the painted row's number, not from the current record, because
        // painting covers rows the cursor is not on; FieldByName is used just for the column's
        // index.
        const bool marked = Qry->CellValue(row, Qry->FieldByName("jelolve")->Index()).toString() == QLatin1String("I");
        // An ordinary cell is painted here only when its row is marked and not selected; in the
        // other cases the handler leaves it as it is.
        if (!SwitchFields.contains(field)) {
            if (marked && !selected) {
                // a marked row: blue text on light blue
                p->fillRect(o.rect, QColor(196, 224, 255));
                p->setPen(Qt::blue);
                p->drawText(o.rect.adjusted(2, 0, -2, 0), int(o.displayAlignment | Qt::AlignVCenter),
                            Model->data(i, Qt::DisplayRole).toString());
            }
            return;
        }
        // The fill covers the whole cell, so the stored letter does not show behind the icon.
        p->fillRect(o.rect, selected ? o.palette.highlight().color()
                                     : (marked ? QColor(196, 224, 255) : o.palette.base().color()));
        // A letter other than 'I', or an empty cell, gets the cross. The icon is centred in
        // height: in a row 24 pixels high it starts 4 pixels down.
        const bool on = Model->data(i, Qt::EditRole).toString() == QLatin1String("I");
        (on ? yes : no).paint(p, QRect(o.rect.left() + 8, o.rect.top() + (o.rect.height() - 16) / 2, 16, 16));
    };
    lay->addWidget(DBGrid1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(this);
    StatusBar1->addWidget(StatusPanel0, 1);
    lay->addWidget(StatusBar1);

    // Connected after the starting tab has been chosen, so that choice does not open the queries
    // before Start has prepared the table.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { BuildFilters(); });
    // the header names the agent of the current row
    connect(Qry, &TDataSet::AfterScroll, this, [this] {
        if (Qry->Active() && !Qry->IsEmpty())
            lUzletkoto->setText(Qry->FieldByName("uzletkoto_nev")->AsString());
    });
    // New dates take effect here. Until the button is pressed, changing the tab or the agent still
    // filters by the previous period.
    connect(bSzur, &QPushButton::clicked, this, [this] {
        From = dtpTol->date();
        To = dtpIg->date();
        BuildFilters();
    });
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// Has to run after construction and before exec: it brings the table into a known state and then
// loads the list.
void Tfrm_UzletkotoEgyenleg::Start()
{
    // Copies each invoice's paid state into the ledger rows, because JelolClick decides by
    // szlafizetve whether a row can be marked.
    ExecSql("update ugynokfolyo,szla set ugynokfolyo.szlafizetve=szla.fizetve where ugynokfolyo.szla=szla.szla;");
    // Clears the marks of all agents, not just the chosen one; Marked is emptied with them so that
    // the table and the window start out equal.
    ExecSql("update ugynokfolyo set jelolve='N';");
    Marked.clear();
    (Agent == -1 ? aOsszes : aValaszt)->setChecked(true);
    BuildFilters();
}

// The common end of each change of tab, period, agent or mark: it reopens the list and the totals
// and keeps the current row where it can.
void Tfrm_UzletkotoEgyenleg::BuildFilters()
{
    // Marking and payout belong to one agent, so both actions disappear while all agents are
    // listed.
    const bool one = Agent != -1;
    aJelol->setEnabled(one);
    aJelol->setVisible(one);
    aKifizet->setEnabled(one);
    aKifizet->setVisible(one);
    // Read before Close, since a closed query has no current record to ask.
    const int key = currentKey();
    Qry->Close();
    Qry->SetSql(SetWhere(Qry->SQL, CommissionListWhere(Agent, From, To, TabControl1->currentIndex())));
    Qry->Open();
    // Formats and column order are set after each open, because they belong to the fields of the
    // opened query.
    for (const char *f : {"ft_teljes", "ft_jutalek"})
        Qry->FieldByName(QString::fromLatin1(f))->DisplayFormat = amountFormat();
    ArrangeGridColumns(DBGrid1, Model, Fields, Titles);
    layoutColumns();
    // currentKey gives 0 when there was no row to return to. A row that the new filter leaves out
    // is not found either.
    if (key > 0)
        Qry->Locate("ugynokfolyo", key);
    StatusPanel0->setText(RecordCountText(*Qry));
    // Comes last because the agent's name in the header is taken from the reopened list.
    OpenTotals();
}

void Tfrm_UzletkotoEgyenleg::OpenTotals()
{
    QryOssz->Close();
    QryOssz->SetSql(SetWhere(QryOssz->SQL, CommissionTotalsWhere(Agent, From, To)));
    QryOssz->Open();
    auto amount = [&](const char *f) {
        // With no unpaid row in the period the query has no group at all, so 0 is shown in the
        // same format instead of reading a field.
        return FormatFloat(amountFormat(), QryOssz->IsEmpty() ? 0 : QryOssz->FieldByName(QString::fromLatin1(f))->AsFloat());
    };
    lTeljes->setText(amount("ossz"));
    lFuggo->setText(amount("jut"));
    lJelolve->setText(amount("fizetesre"));
    // An empty list has no row to take the name from: the chosen agent's name is then looked up by
    // key, and with all agents listed the label stays empty.
    lUzletkoto->setText(Qry->IsEmpty() ? (Agent == -1 ? QString() : SelectNameById(Agent, "uzletkoto"))
                                       : Qry->FieldByName("uzletkoto_nev")->AsString());
}

void Tfrm_UzletkotoEgyenleg::layoutColumns()
{
    // the switch columns are as wide as their titles need (at least 32 pixels); the others share what
    // is left, less room for the row marker and the scroll bar
    static const QList<double> shares = {10, 25, 15, 10, 0, 10, 10, 10, 10, 0, 0};
    auto titleWidth = [this](int i) { return DBGrid1->fontMetrics().horizontalAdvance(Titles[i]) + 14; };
    int switches = 0;
    for (int i = 0; i < Fields.size(); ++i)
        if (SwitchFields.contains(Fields[i]))
            switches += qMax(32, titleWidth(i));
    // With a grid 1060 pixels wide and 200 taken by the switch columns, 800 are left, and a share
    // of 10 becomes 80 pixels. In a very narrow window the result is held at 0 instead of turning
    // negative.
    const int avail = qMax(0, DBGrid1->width() - switches - 60);
    for (int i = 0; i < Fields.size(); ++i) {
        const int c = Model->ColumnOf(Fields[i]);
        // A field that the model does not have is skipped, so the remaining columns still get
        // their widths.
        if (c >= 0)
            DBGrid1->setColumnWidth(c, SwitchFields.contains(Fields[i]) ? qMax(32, titleWidth(i))
                                                                        : int(avail * shares[i] / 100));
    }
}

// The ledger key of the current row, or 0 when the query is closed, empty or not on a row; callers
// use the 0 as "no row".
int Tfrm_UzletkotoEgyenleg::currentKey() const
{
    if (!Qry->Active() || Qry->IsEmpty() || Qry->RecNo() <= 0)
        return 0;
    return Qry->FieldByName("ugynokfolyo")->AsInteger();
}

// Flips the mark of the current row and steps to the next one, so pressing the key repeatedly
// works down the list.
void Tfrm_UzletkotoEgyenleg::JelolClick()
{
    // the mark decides a payout
    if (!CheckNotReadOnly() || Agent == -1)
        return;
    const int key = currentKey();
    if (!key)
        return;
    // Remembered before BuildFilters reopens the query and the position is lost.
    const int row = Qry->RecNo();
    // A row whose invoice is not paid cannot be marked; the cursor still moves on.
    if (Qry->FieldByName("szlafizetve")->AsString() == QLatin1String("I")) {
        const bool on = Qry->FieldByName("jelolve")->AsString() != QLatin1String("I");
        ExecSql(QStringLiteral("UPDATE ugynokfolyo SET jelolve=%1 WHERE ugynokfolyo=%2;")
                    .arg(on ? QStringLiteral("'I'") : QStringLiteral("'N'"))
                    .arg(key));
        // Marked keeps the ledger key with its agent. It is the window's own record of the marks,
        // which KifizetClick later compares with the table.
        if (on)
            Marked.insert(key, Qry->FieldByName("uzletkoto")->AsInteger());
        else
            Marked.remove(key);
    }
    BuildFilters();
    if (Qry->RecordCount() > 0) {
        // On the last row the cursor stays: at row 3 of 3, the smaller of 4 and 3 is 3.
        Qry->SetRecNo(qMin(row + 1, Qry->RecordCount()));
        // The grid's column is kept, and column 0 is used when no cell was current (-1).
        DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, qMax(0, DBGrid1->currentIndex().column())));
    }
}

void Tfrm_UzletkotoEgyenleg::KifizetClick()
{
    if (!CheckNotReadOnly() || Agent == -1)
        return;
    // The current row names the agent; an empty list falls back on the agent of the filter.
    const int agent = currentKey() ? Qry->FieldByName("uzletkoto")->AsInteger() : Agent;
    Tfrm_JutKif f(agent, SelectNameById(agent, "uzletkoto"), this);
    if (f.exec() != QDialog::Accepted)
        return;
    // Marked can hold keys of several agents after the filter has changed, so those of the agent
    // being paid are picked out.
    QSet<int> expected;
    for (auto it = Marked.cbegin(); it != Marked.cend(); ++it)
        if (it.value() == agent)
            expected.insert(it.key());
    if (!PayMarkedCommissions(agent, expected, f.dtpDatum->date(), f.eBizonylat->text())) {
        ShowErrorBox(MarksChangedText, this);
        // what the screen shows after the re-read is what the window now stands for
        TQuery q;
        q.SetSql("SELECT ugynokfolyo FROM ugynokfolyo WHERE uzletkoto=" + QString::number(agent) +
                 " AND jelolve='I' AND storno='N';");
        q.Open();
        // erase returns the element after the removed one, which is why the loop header has no
        // step of its own; advancing an erased iterator would be invalid.
        for (auto it = Marked.begin(); it != Marked.end();)
            it = it.value() == agent ? Marked.erase(it) : std::next(it);
        for (q.First(); !q.Eof(); q.Next())
            Marked.insert(q.FieldByName("ugynokfolyo")->AsInteger(), agent);
    } else {
        // These marks have been paid; left in Marked, they would be expected again at the agent's
        // next payout.
        for (auto it = Marked.begin(); it != Marked.end();)
            it = it.value() == agent ? Marked.erase(it) : std::next(it);
    }
    // Runs after a payout and after a refused one, so the rows on screen match the table in both
    // cases.
    BuildFilters();
}

void Tfrm_UzletkotoEgyenleg::ValasztClick()
{
    const int current = currentKey() ? Qry->FieldByName("uzletkoto")->AsInteger() : Agent;
    const int agent = PickSalesAgentId(current, true);
    // Nothing was picked, but the click has already ticked this action; the tick goes back to the
    // filter that is still in force.
    if (agent == -1) {
        (Agent == -1 ? aOsszes : aValaszt)->setChecked(true);
        return;
    }
    SetAgent(agent);
}

void Tfrm_UzletkotoEgyenleg::OsszesClick() { SetAgent(-1); }

// Setting the tick from code does not emit triggered, so the click handlers are not called again
// from here.
void Tfrm_UzletkotoEgyenleg::SetAgent(int agent)
{
    Agent = agent;
    (Agent == -1 ? aOsszes : aValaszt)->setChecked(true);
    BuildFilters();
}

void Tfrm_UzletkotoEgyenleg::UgrikClick()
{
    if (!aUgrik->isEnabled())
        return;
    // The window closes and leaves the invoice's key in JumpInvoice for ShowAgentCommissions to
    // return; without a current row it is 0.
    JumpInvoice = currentKey() ? Qry->FieldByName("szla")->AsInteger() : 0;
    accept();
}

void Tfrm_UzletkotoEgyenleg::NyomtatClick()
{
    // The list's present SQL is handed over with its condition, so the print follows the same
    // agent, period and tab as the screen.
    PrintAgentCommissionList(-1, Qry->SqlText(), TabNames.value(TabControl1->currentIndex()));
}

void Tfrm_UzletkotoEgyenleg::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A resize can arrive before Start has opened the query; BuildFilters sets the widths once the
    // columns exist.
    if (Qry->Active())
        layoutColumns();
}

// Collects the date and the voucher number and shows the payable amount. It pays nothing itself:
// the caller runs the payout after OK.
Tfrm_JutKif::Tfrm_JutKif(int agent, const QString &agentName, QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_JutKif");
    setWindowTitle(QStringLiteral("Üzletkötő jutalék kifizetés"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    lUzletkoto = new QLabel(agentName, this);
    lUzletkoto->setObjectName("lUzletkoto");
    MarkRuntimeText(lUzletkoto);
    // Read once when the dialog is built and used for display; the amount is not passed on to the
    // payout.
    const double payable = SelectFloat(
        "select jutalek from vw_uzl_fizetheto where uzletkoto=" + QString::number(agent) + ";", 0);
    lOsszeg = new QLabel(FormatFloat(amountFormat(), payable), this);
    lOsszeg->setObjectName("lOsszeg");
    dtpDatum = new QDateEdit(QDate::currentDate(), this);
    dtpDatum->setObjectName("dtpDatum");
    dtpDatum->setCalendarPopup(true);
    dtpDatum->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    eBizonylat = new QLineEdit(this);
    eBizonylat->setObjectName("eBizonylat");
    eBizonylat->setMaxLength(50);
    form->addRow(QStringLiteral("Üzletkötő"), lUzletkoto);
    form->addRow(QStringLiteral("Kifizethető"), lOsszeg);
    form->addRow(QStringLiteral("Dátum"), dtpDatum);
    form->addRow(QStringLiteral("Bizonylatszám"), eBizonylat);
    lay->addLayout(form);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

// ---- commission bands ----

namespace {
// Edits one commission band: the amount it starts from and its percentage, the latter with 0 and
// 100 as its limits.
class Tfrm_TorzsJutsavok_Szerkeszt : public TTorzsSzerkeszt {
public:
    explicit Tfrm_TorzsJutsavok_Szerkeszt(QWidget *parent)
        : TTorzsSzerkeszt("frm_TorzsJutsavok_Szerkeszt", "Üzletkötő szerkesztés", parent)
    {
        SaveInOk = true;
        SaveErrorPrefix = MessageList.value(52) + QStringLiteral("\n");
        AddFloat("Összegtől", "osszeg", "eOsszeg", 0, 1e12);
        AddFloat("Jutalék %", "jutalek", "eJutalek", 0, 100);
        TranslateForm(this);
    }
};
} // namespace

// Sets up the general list for the band table, whose name is also the name of its key and of the
// column it is sorted by.
Tfrm_TorzsJutsavok::Tfrm_TorzsJutsavok(QWidget *parent) : TTorzsLista("frm_TorzsJutsavok", "Jutalék sávok", parent)
{
    TableName = "jutsavok";
    KeyField = "jutsavok";
    TableList = true;
    SortColumn = "jutsavok";
    Columns = {{"jutsavok", "Sáv", 33},
               {"osszeg", "összeg", 33, 0, TSwitchDraw::Letter, amountFormat()},
               {"jutalek", "Jutalék %", 33}};
    ColumnMargin = 44;
    auto *t = new TTable(this);
    t->setObjectName("TblJutsavok");
    t->TableName = "jutsavok";
    t->KeyField = "jutsavok";
    t->OrderBy = "jutsavok";
    BindDataSet(t);
    aUj->setText(QStringLiteral("Új sor"));
    aTorol->setText(QStringLiteral("Sor törlése"));
    aUjraSzamol = AddFormAction(this, "aUjraSzamol", QStringLiteral("Újraszámol"), QKeySequence(Qt::Key_F4),
                                [this] { UjraSzamolClick(); });
    // Inserted before the close action, which therefore stays last on the toolbar.
    ToolBar1->insertAction(aBezar, aUjraSzamol);
    TranslateForm(this);
}

// An empty key starts a new record, another one edits the record on which Tbl already stands; the
// key is not searched for here. Tbl is put into append or edit state before the dialog receives
// it.
QVariant Tfrm_TorzsJutsavok::EditRecord(const QVariant &key)
{
    Tfrm_TorzsJutsavok_Szerkeszt f(this);
    if (key.isNull())
        Tbl->Append();
    else
        Tbl->Edit();
    f.Data = Tbl;
    return f.Run("jutsavok");
}

void Tfrm_TorzsJutsavok::UjraSzamolClick()
{
    if (!CheckNotReadOnly())
        return;
    // The period offered is the last 28 days, for example 1 to 29 March when today is 29 March.
    // InputPeriod can change both dates, and false ends the method before anything is sent.
    QDate to = QDate::currentDate(), from = to.addDays(-28);
    if (!InputPeriod(from, to))
        return;
    ExecSql("CALL sp_jutalekszazalek(" + DateToSql(from) + "," + DateToSql(to) + ");");
    // The current band's key is passed on, so the reloaded list can return to it.
    Reload(CurrentKey());
}

// Runs the ledger window and returns the invoice to jump to. The result of exec is not needed,
// because JumpInvoice carries the answer.
int ShowAgentCommissions(int agent, bool jump)
{
    Tfrm_UzletkotoEgyenleg f(agent, jump);
    f.Start();
    f.exec();
    return f.JumpInvoice;
}

// Pays an agent without the ledger window. It calls sp_uzl_kifizet, not the procedure
// PayMarkedCommissions uses, and compares no set of marks. False means the dialog was cancelled
// and nothing was sent.
bool PayAgentCommission(int agent)
{
    Tfrm_JutKif f(agent, SelectNameById(agent, "uzletkoto"));
    if (f.exec() != QDialog::Accepted)
        return false;
    ExecSql("call sp_uzl_kifizet(" + QString::number(agent) + "," + DateToSql(f.dtpDatum->date()) + "," +
            VarToSqlStr(f.eBizonylat->text()) + ");");
    return true;
}

int PickCommissionBand(int band)
{
    Tfrm_TorzsJutsavok f;
    // A band of -1 is passed as an empty QVariant, the same form in which EditRecord receives "no
    // key".
    f.Run(band == -1 ? QVariant() : QVariant(band));
    return -1;
}
