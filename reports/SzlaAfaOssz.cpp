/*
 * Shows the invoices of a period in one grid, with net and gross amounts per VAT code. Start sets
 * the period and the filters and runs Compute, which has a stored procedure fill a shared work
 * table, reads the rows and the sums per code in one transaction, and then lays out, sorts and
 * counts the result. Later sorting works in memory on the rows already read, without asking the
 * server again. SortField ties the parts together: sorting, highlighting, searching and copying
 * all use the column it names.
 */
#include "reports/SzlaAfaOssz.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ScreenFit.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Transaction.h"
#include "reports/rptSzlaAfaOssz.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

// With "EUR" as currency and "<Nincs szűrés>" as payment the result is (szla > 0) AND (vat =
// 'EUR'). An empty text still adds its condition, since only a leading "<" switches a filter off.
QString SummaryCondition(const QString &currencyFilter, const QString &paymentFilter)
{
    // This first term keeps the condition from being empty, so Compute can put WHERE before it and
    // each filter can be joined on with AND. SortBy also relies on it, as it uses 0 for "no
    // invoice".
    QString condition = QStringLiteral("(szla > 0)");
    if (!currencyFilter.startsWith(u'<'))
        condition += QStringLiteral(" AND (vat = ") + VarToSqlStr(currencyFilter) + u')';
    if (!paymentFilter.startsWith(u'<'))
        condition += QStringLiteral(" AND (fiztip_nev = ") + VarToSqlStr(paymentFilter) + u')';
    return condition;
}

// For key 2 (rate 27, turnover 1000), key 1 (rate 0, turnover 500) and key 3 (turnover 0) the
// columns are n1, n2, b2. Key 1 gets no gross column because its rate is 0, and key 3 gets none at
// all.
std::vector<TAmountColumn> SummaryAmountColumns(const std::vector<TVatCodeTurnover> &codes)
{
    std::vector<TVatCodeTurnover> sorted = codes;
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.Key < b.Key; });
    std::vector<TAmountColumn> cols;
    for (const TVatCodeTurnover &c : sorted) {
        // Keys outside 1 to SummaryVatCodes have no column in the work table, so a field name
        // built from them would match nothing.
        if (c.Key < 1 || c.Key > SummaryVatCodes || !(c.AbsNet > 0))
            continue;
        cols.push_back({QStringLiteral("n%1").arg(c.Key), QStringLiteral("Nettó: ") + c.Name});
        if (c.Rate > 0)
            cols.push_back({QStringLiteral("b%1").arg(c.Key), QStringLiteral("Bruttó: ") + c.Name});
    }
    return cols;
}

// ---- sorting in memory ----

namespace {
// Gives a negative, zero or positive result for a before, equal to or after b. A null comes before
// every value and equals another null: with only a null the subtraction is 0 - 1 = -1.
int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // The type of a alone picks the way of comparing, which is enough because SortBy passes two
    // values of the same column.
    switch (a.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        // Both texts are lowered first, so texts that differ only in case count as equal and the
        // invoice key decides between them.
        return QString::localeAwareCompare(a.toString().toLower(), b.toString().toLower());
    }
}
} // namespace

// Rewrites the order of the stored rows themselves, so grid rows and record numbers follow it and
// Search can walk them in the shown order. Does nothing when the query is closed or when the field
// or szla is missing.
void TSummaryRows::SortBy(const QString &field)
{
    if (!Active())
        return;
    TField *f = FindField(field);
    TField *key = FindField(QStringLiteral("szla"));
    if (!f || !key)
        return;
    // The invoice is remembered by key, as its row number changes with the sort. 0 stands for no
    // current row, which no invoice read here can have because the condition asks for szla > 0.
    const int current = IsEmpty() ? 0 : key->AsInteger();
    TRowStore &store = Rows();
    const int count = store.RowCount(), cols = store.ColumnCount();
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    const int fi = f->Index(), ki = key->Index();
    // Sorts row numbers, not rows, so the store stays unchanged while the comparison reads it.
    std::stable_sort(order.begin(), order.end(), [&store, fi, ki](int x, int y) {
        const int c = compareValues(store.Value(x, fi), store.Value(y, fi));
        if (c != 0)
            return c < 0;
        // Equal values fall back to the invoice key, which makes the order the same whatever
        // column was sorted before.
        return store.Value(x, ki).toInt() < store.Value(y, ki).toInt();
    });
    // The rows are copied out before any is written back. With the order 2, 0, 1, writing row 2
    // straight to place 0 would destroy the old row 0 that place 1 still needs.
    std::vector<TRow> rows;
    rows.reserve(order.size());
    for (int i : order)
        rows.push_back(store.Row(i, cols));
    for (int i = 0; i < count; ++i)
        store.SetRow(i, rows[size_t(i)]);
    // The store was changed directly, so the view and its listeners are reset before the current
    // invoice is looked up at its new place.
    ResetView();
    NotifyReset();
    if (current)
        Locate(QStringLiteral("szla"), current);
    else
        First();
}

// ---- the window ----

Tfrm_SzlaAfaOssz::Tfrm_SzlaAfaOssz(QWidget *parent) : QDialog(parent)
{
    // Builds the controls and their connections only. The window holds no rows until Start has set
    // the dates and filled the filters.
    setObjectName("frm_SzlaAfaOssz");
    setWindowTitle("Áfa összesítés");
    Qry = new TSummaryRows(this);
    Qry->setObjectName("Qry");

    pBeallit = new QWidget(this);
    pBeallit->setObjectName("pBeallit");
    auto *gbIdoszak = new QGroupBox("Időszak", pBeallit);
    dtpTol = new QDateEdit(gbIdoszak);
    dtpTol->setObjectName("dtpTol");
    dtpIg = new QDateEdit(gbIdoszak);
    dtpIg->setObjectName("dtpIg");
    for (QDateEdit *d : {dtpTol, dtpIg}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy.MM.dd");
    }
    auto *dl = new QHBoxLayout(gbIdoszak);
    dl->addWidget(dtpTol);
    dl->addWidget(dtpIg);
    rgDatum = new QGroupBox("Dátum", pBeallit);
    rgDatum->setObjectName("rgDatum");
    rbKiadas = new QRadioButton("Kiadás dátuma", rgDatum);
    rbKiadas->setObjectName("rbKiadas");
    rbTeljesites = new QRadioButton("Teljesítés dátuma", rgDatum);
    rbTeljesites->setObjectName("rbTeljesites");
    // The issue date is the basis until the user picks the other one; Compute reads only the state
    // of rbTeljesites.
    rbKiadas->setChecked(true);
    auto *rl = new QHBoxLayout(rgDatum);
    rl->addWidget(rbKiadas);
    rl->addWidget(rbTeljesites);
    // Makes one captioned filter box. The combo box comes back through the reference into the
    // member, while the returned group is what goes into the layout.
    auto filter = [this](const char *name, const QString &caption, QComboBox *&box) {
        auto *g = new QGroupBox(caption, pBeallit);
        box = new QComboBox(g);
        box->setObjectName(name);
        box->setMinimumWidth(140);
        (new QHBoxLayout(g))->addWidget(box);
        return g;
    };
    QGroupBox *gDev = filter("cbDevizanem", "Devizanem szűrés", cbDevizanem);
    QGroupBox *gFiz = filter("cbFizmod", "Fizetési mód szűrés", cbFizmod);
    bUjraolvas = new QPushButton("Újraolvas", pBeallit);
    bUjraolvas->setObjectName("bUjraolvas");
    bBeallitPanel = new QPushButton("Beállít", pBeallit);
    bBeallitPanel->setObjectName("bBeallitPanel");
    auto *pl = new QHBoxLayout(pBeallit);
    pl->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{gbIdoszak, rgDatum, gDev, gFiz})
        pl->addWidget(w);
    auto *pb = new QVBoxLayout;
    pb->addWidget(bUjraolvas);
    pb->addWidget(bBeallitPanel);
    pb->addStretch(1);
    pl->addLayout(pb);
    pl->addStretch(1);
    // The settings start hidden; F3 and either "Beállít" button turn them on and off.
    pBeallit->hide();

    lblIdoszak = new QLabel(this);
    lblIdoszak->setObjectName("lblIdoszak");
    QFont bold = lblIdoszak->font();
    bold.setBold(true);
    lblIdoszak->setFont(bold);
    eKeres = new QLineEdit(this);
    eKeres->setObjectName("eKeres");
    eKeres->setPlaceholderText("Keresés");
    bBeallit = new QPushButton("Beállít", this);
    bBeallit->setObjectName("bBeallit");
    bMasol = new QPushButton("Másol", this);
    bMasol->setObjectName("bMasol");
    bNyomtat = new QPushButton("Nyomtat", this);
    bNyomtat->setObjectName("bNyomtat");
    bBezar = new QPushButton("Bezár", this);
    bBezar->setObjectName("bBezar");
    // Buttons in a dialog are auto-default, so without this Enter in the search field would press
    // one of them.
    for (QPushButton *b : {bUjraolvas, bBeallitPanel, bBeallit, bMasol, bNyomtat, bBezar})
        b->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->addWidget(lblIdoszak);
    bar->addWidget(eKeres, 1);
    for (QPushButton *b : {bBeallit, bMasol, bNyomtat, bBezar})
        bar->addWidget(b);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    m_model = new TDataSetModel(Qry, DBGrid1);
    DBGrid1->setModel(m_model);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto *top = new QVBoxLayout(this);
    top->addWidget(pBeallit);
    top->addLayout(bar);
    top->addWidget(DBGrid1, 1);
    top->addWidget(StatusBar1);

    connect(bUjraolvas, &QPushButton::clicked, this, &Tfrm_SzlaAfaOssz::Compute);
    connect(bBeallitPanel, &QPushButton::clicked, this, &Tfrm_SzlaAfaOssz::ToggleSettings);
    connect(bBeallit, &QPushButton::clicked, this, &Tfrm_SzlaAfaOssz::ToggleSettings);
    connect(bMasol, &QPushButton::clicked, this, &Tfrm_SzlaAfaOssz::CopyValue);
    connect(bNyomtat, &QPushButton::clicked, this, [this] { PrintInvoiceVatSummary(*this); });
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, &Tfrm_SzlaAfaOssz::SortByColumn);
    connect(eKeres, &QLineEdit::textChanged, this, [this](const QString &t) { Search(t); });
    AddFormAction(this, "aBeallit", "Beállít", QKeySequence(Qt::Key_F3), [this] { ToggleSettings(); });
    AddFormAction(this, "aMasol", "Másol", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyValue(); });
    AddFormAction(this, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P),
                  [this] { PrintInvoiceVatSummary(*this); });

    resize(1000, 600);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    // A column pair for every VAT code: the grid takes a point less than the form, so that more of
    // them fit beside the eight fixed columns.
    QFont dense = DBGrid1->font();
    dense.setPointSize(std::max(7, FormFontSize() - 1));
    DBGrid1->setFont(dense);
    // Comes last, when the captions, the placeholder and the actions it may translate exist.
    TranslateForm(this);
}

void Tfrm_SzlaAfaOssz::ToggleSettings() { pBeallit->setVisible(!pBeallit->isVisible()); }

// Can be run again at will: the period, basis and filters are taken from the form each time, and
// the columns are laid out anew. The form is read before the transaction starts, so the shared
// lock is not held for that.
void Tfrm_SzlaAfaOssz::Compute()
{
    const QDate from = dtpTol->date(), to = dtpIg->date();
    const QString basis = rbTeljesites->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
    const QString condition = SummaryCondition(cbDevizanem->currentText(), cbFizmod->currentText());
    PeriodCaption = from.toString("yyyy.MM.dd") + " - " + to.toString("yyyy.MM.dd") + "  ";
    lblIdoszak->setText(PeriodCaption);

    // Absolute amounts keep a code's column when its invoices cancel out: 1000 and -1000 add up to
    // 2000, not 0. The sums cover the whole work table, not the filtered rows, so changing only a
    // filter leaves the set of columns as it was. COALESCE turns the null sum of an empty table
    // into 0.
    QString sums = QStringLiteral("SELECT ");
    for (int k = 1; k <= SummaryVatCodes; ++k)
        sums += QStringLiteral("%1COALESCE(SUM(ABS(n%2)),0) AS n%2").arg(k > 1 ? "," : "").arg(k);
    sums += QStringLiteral(" FROM tmp_szlaafa;");
    std::vector<TVatCodeTurnover> codes;
    QStringList outside;
    // Closed before its text changes; it is opened again inside the transaction, after the
    // procedure has filled the table.
    Qry->Close();
    Qry->SQL = QStringList{"SELECT * FROM vw_tmp_szlaafa", "WHERE " + condition, "ORDER BY 1;"};
    // The table is shared by every workstation: the procedure takes its guard row, and the rows and
    // sums are read before that lock is let go.
    RunInTransaction([&] {
        // Both lists are emptied inside the body, so running it again would not add the codes
        // twice.
        codes.clear();
        outside.clear();
        // Must come before the reads below, which all take their rows from the table this call
        // fills.
        ExecSql(QStringLiteral("CALL sp_tmp_szlaafa(%1,%2,'%3');").arg(DateToSql(from), DateToSql(to), basis));
        Qry->Open();
        const QSqlRecord s = SelectRecord(sums);
        TQuery names;
        names.SQL = QStringList{"SELECT afakod, afakod_nev, afakulcs FROM afakod",
                                "WHERE afakod BETWEEN 1 AND " + QString::number(SummaryVatCodes), "ORDER BY 1;"};
        names.Open();
        // Pairs each code with its sum by number: code 5 takes the value n5. The query's range
        // matches the columns of the sums, so each of those names exists in the record.
        for (names.First(); !names.Eof(); names.Next()) {
            const int k = names.FieldByName("afakod")->AsInteger();
            codes.push_back({k, names.FieldByName("afakod_nev")->AsString(), names.FieldByName("afakulcs")->AsFloat(),
                             s.value(QStringLiteral("n%1").arg(k)).toDouble()});
        }
        TQuery above;
        // Codes above the last column pair cannot show in the work table, so they are looked up in
        // the lines of the period's invoices. Lines with zero net and gross do not count. The left
        // join keeps a code that has no row in afakod, and the loop below then lists its number in
        // place of a name.
        above.SQL = QStringList{
            "SELECT DISTINCT l.afakod, COALESCE(a.afakod_nev, '') AS afakod_nev",
            "FROM tmp_szlaafa t JOIN szla_sor l ON l.szla = t.szla LEFT JOIN afakod a ON a.afakod = l.afakod",
            "WHERE l.afakod > " + QString::number(SummaryVatCodes) + " AND (l.netto <> 0 OR l.brutto <> 0)",
            "ORDER BY 1;"};
        above.Open();
        for (above.First(); !above.Eof(); above.Next()) {
            const QString name = above.FieldByName("afakod_nev")->AsString();
            outside << (name.isEmpty() ? above.FieldByName("afakod")->AsString() : name);
        }
    });
    CodesOutside = outside;
    // The layout goes first, because the highlight needs the columns to be in place. The sort then
    // brings the fresh rows, read in szla order, back to the column the user had chosen.
    layoutColumns(codes);
    Qry->SortBy(SortField);
    HighlightGridColumnByField(DBGrid1, SortField);
    updateStatus();
    // Shown at the end, so the finished grid already stands behind the message.
    if (!CodesOutside.isEmpty())
        ShowWarningBox("Ezeknek az áfa kódoknak a forgalma nem fér az összesítésbe: " + CodesOutside.join(", "), this);
}

// Chooses the visible fields, their titles and formats, then measures the columns and widens the
// window. Needs Qry open, since it works on the fields of the result.
void Tfrm_SzlaAfaOssz::layoutColumns(const std::vector<TVatCodeTurnover> &codes)
{
    static const struct {
        const char *field, *title;
    } fixed[] = {{"szla", "Gépi kód"},         {"szlastr", "Számlaszám"}, {"dat_kiadva", "Kiadva"},
                 {"dat_szallhat", "Teljesítés"}, {"ugyfel_nev", "Ügyfél"},  {"adoszam", "Adószám"},
                 {"fiztip_nev", "Fizetési mód"}, {"vat", "Devizanem"}};
    // Everything is hidden first; otherwise the amount columns of an earlier period would stay
    // visible after a new Compute.
    for (int i = 0; i < Qry->FieldCount(); ++i)
        Qry->Fields(i)->Visible = false;
    for (const auto &f : fixed)
        if (TField *field = Qry->FindField(QString::fromLatin1(f.field))) {
            field->Visible = true;
            field->DisplayLabel = QString::fromUtf8(f.title);
            if (field->DataType == TFieldType::Date)
                field->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        }
    if (TField *tax = Qry->FindField("adoszam"))
        tax->EditMask = Beall.ProgramSettings.adoszammaszk;
    // The format is set on every net and gross field, hidden ones included; which of them show is
    // decided separately below.
    for (int k = 1; k <= SummaryVatCodes; ++k)
        for (const QString &p : {QStringLiteral("n"), QStringLiteral("b")})
            if (TField *f = Qry->FindField(p + QString::number(k)))
                f->DisplayFormat = Beall.ProgramSettings.formatft;
    AmountColumns = SummaryAmountColumns(codes);
    for (const TAmountColumn &c : AmountColumns)
        if (TField *f = Qry->FindField(c.Field)) {
            f->Visible = true;
            f->DisplayLabel = c.Title;
        }
    // The model has to take over the new visibility before its columns are counted and measured.
    m_model->Refresh();
    // Each column as wide as its title and texts (the customer at most 100 pixels), so that a
    // period's columns fit the screen where they can; the window widens for them before it opens.
    for (int i = 0; i < m_model->columnCount(); ++i) {
        int w = ContentWidth(DBGrid1, i);
        // Column 4, counted from 0, is the customer name. The number depends on the visible fields
        // standing in the order of the list above, so a column added before it needs this index
        // changed too.
        if (i == 4)
            w = std::min(w, 100);
        SetColumnWidthAtLeastTitle(DBGrid1, i, w);
    }
    WidenWindowForGrid(this, DBGrid1,
                       DBGrid1->horizontalHeader()->length() + DBGrid1->verticalHeader()->width() +
                           2 * DBGrid1->frameWidth() + DBGrid1->verticalScrollBar()->sizeHint().width());
}

void Tfrm_SzlaAfaOssz::SortByColumn(int column)
{
    if (TField *f = m_model->FieldAt(column))
        SortByField(f->FieldName);
}

// An unknown field leaves the present sort as it is. Otherwise SortField is set first, and Compute
// sorts by it again after the next read.
void Tfrm_SzlaAfaOssz::SortByField(const QString &field)
{
    if (!Qry->FindField(field))
        return;
    SortField = field;
    Qry->SortBy(field);
    HighlightGridColumnByField(DBGrid1, field);
    // Typing right after a click on a title then searches the column just sorted.
    eKeres->setFocus();
}

// Starts from the first row at every call, so each further letter typed narrows the same search
// instead of moving on from the last hit.
bool Tfrm_SzlaAfaOssz::Search(const QString &text)
{
    if (text.isEmpty() || !Qry->Active())
        return false;
    TField *f = Qry->FindField(SortField);
    if (!f)
        return false;
    const int count = Qry->RecordCount();
    // Reading a field's text needs its row to be current, so the loop moves the real cursor. The
    // old place is kept to go back to when nothing matches.
    const int keep = Qry->RecNo();
    for (int i = 1; i <= count; ++i) {
        Qry->SetRecNo(i);
        // Compares the text as displayed: a date shown as 2024.05.01 is found by "05.0".
        if (f->DisplayText().contains(text, Qt::CaseInsensitive)) {
            // Record numbers start at 1 and model rows at 0, hence the i - 1. A negative column
            // means the sort field is not in the grid; the record is then current without a cell
            // being selected.
            const int col = m_model->ColumnOf(SortField);
            if (col >= 0)
                DBGrid1->setCurrentIndex(m_model->index(i - 1, col));
            return true;
        }
    }
    Qry->SetRecNo(keep);
    return false;
}

void Tfrm_SzlaAfaOssz::CopyValue()
{
    if (eKeres->hasFocus()) {
        QApplication::clipboard()->setText(eKeres->selectedText());
        return;
    }
    if (!Qry->Active() || Qry->IsEmpty())
        return;
    // Copies the displayed form of the value, with its format or mask applied, not the raw one.
    if (TField *f = Qry->FindField(SortField))
        QApplication::clipboard()->setText(f->DisplayText());
}

void Tfrm_SzlaAfaOssz::updateStatus()
{
    StatusBar1->showMessage(Qry->Active() ? RecordCountText(*Qry) : QString());
}

// The filters have to be filled before Compute, which reads their current texts, and SortField has
// to be set because Compute sorts by it.
void Tfrm_SzlaAfaOssz::Start(const QDate &from, const QDate &to)
{
    dtpTol->setDate(from);
    dtpIg->setDate(to);
    FillComboBox(cbDevizanem, "SELECT vat FROM vat ORDER BY 1;", "<Nincs szűrés>");
    // Lists the payment names found on invoices of any date, so a choice may have no row in the
    // period.
    FillComboBox(cbFizmod, "SELECT DISTINCT fiztip_nev FROM szla ORDER BY 1;", "<Nincs szűrés>");
    SortField = QStringLiteral("szla");
    Compute();
}

void ShowInvoiceVatSummary(const QDate &from, const QDate &to)
{
    Tfrm_SzlaAfaOssz f;
    f.Start(from, to);
    f.exec();
}
