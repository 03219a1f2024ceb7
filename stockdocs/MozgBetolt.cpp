/*
 * Turns text records into stock documents and invoices and shows the results in two grids. The
 * text of the upper editor is split into numbered lines by TImportTextReader; a head line and the
 * lines after it, up to the next head, become one document in one transaction. The keys of what
 * was made collect in m_movements and m_invoices, and both grid queries are rebuilt from those
 * lists, so the grids hold just the last run. Documents come first and invoices second, through a
 * stored procedure, for the heads marked I. A refusal is written to the log and ends the run, but
 * the documents already made stay.
 */
#include "stockdocs/MozgBetolt.h"
#include "common/FormHabits.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "invoicing/rptSzla.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// A line the run refuses: the reason, its line number and the value that was wrong.
class TImportFault : public EAppError {
public:
    // Builds a message such as "Ismeretlen cikkszám a 7. sorban: AB12". The line number is filled
    // into the literal before the reason and the value are joined on, so a percent sign in either
    // of them stays as it is. The separate type lets makeDocument tell a message that already
    // names its line from one that does not.
    TImportFault(const QString &reason, int line, const QString &value)
        : EAppError(reason + QStringLiteral(" a %1. sorban: ").arg(line) + value)
    {
    }
};

// Row backgrounds of the documents grid: grey for a document that is not booked, then by kind for
// booked ones, green for E and J, blue for S and Z, violet for X and Y.
const QColor DocGrey{233, 233, 233};
const QColor DocGreen{193, 255, 224};
const QColor DocBlue{196, 224, 255};
const QColor DocViolet{255, 210, 255};

// Keys 4 and 9 on column szla give "szla IN (4,9)". An empty IN list is not valid SQL, so no keys
// become a range that holds only 0, which is not the key of a stored row. The keys are integers
// and go in without quoting.
QString rangeOf(const QString &column, const QList<int> &keys)
{
    if (keys.isEmpty())
        return column + QStringLiteral(" BETWEEN 0 AND 0");
    QStringList list;
    for (int k : keys)
        list << QString::number(k);
    return column + QStringLiteral(" IN (") + list.join(u',') + u')';
}

// Counts fields from 1, while the reader counts from 0: in "2;A1;5;100;x" field 1 is the record
// kind and field 3 the quantity 5.
QString field(const TImportLine &line, int number)
{
    return TImportTextReader::Field(line, number - 1);
}
} // namespace

// Kind S with number 42 reads S00042 in mozgazstr. The left join keeps a document in the list even
// when its customer row is not found. The columns prntip, konyvelve and szamlazva are hidden in
// the grid but must stay in the select, because cell painting and booking read them.
QStringList MovementImportDocumentsSql(const QList<int> &keys)
{
    // the customer's name from the customer table: the head keeps only its key
    return {"SELECT m.mozgas, m.prntip, m.konyvelve, m.szamlazva, CONCAT(m.prntip,LPAD(m.mozgaz,5,'0')) AS mozgazstr,",
            "m.datum, u.ugyfel_nev, m.ar, m.brutto", "FROM mozgas m LEFT JOIN ugyfel u ON u.ugyfel=m.ugyfel",
            "WHERE " + rangeOf("m.mozgas", keys), "ORDER BY 1;"};
}

// Unlike the documents, an invoice carries the customer's name itself, so no join is needed. The
// order is by the composed number; the zeros in front make text order agree with number order
// within one prefix, A00009 before A00010.
QStringList MovementImportInvoicesSql(const QList<int> &keys)
{
    return {"SELECT szla, CONCAT(szlatip,LPAD(szlaszam,5,'0')) AS szlastr,",
            "dat_szallhat, ugyfel_nev, netto, brutto", "FROM szla", "WHERE " + rangeOf("szla", keys), "ORDER BY 2;"};
}

// The order of building matters: the queries come before their models, the models before the
// grids, and both grids before the tab handler is connected and the window is resized, since the
// tab handler and resizeEvent lay out both grids. Opening the queries comes last, because it also
// writes to the status label.
Tfrm_MozgBetolt::Tfrm_MozgBetolt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_MozgBetolt");
    setWindowTitle(QStringLiteral("Mozgás interface"));
    auto *lay = new QVBoxLayout(this);
    // Records the action in LastAction, for example "frm_MozgBetolt.aMegnyit", before its method
    // runs, so the name is already there if the method fails. The lambda keeps only the pointer to
    // the name, so pass a string literal.
    auto act = [this](const char *name, const QString &caption, const QKeySequence &key, void (Tfrm_MozgBetolt::*fn)()) {
        return AddFormAction(this, name, caption, key, [this, name, fn] {
            LastAction = objectName() + u'.' + QLatin1String(name);
            (this->*fn)();
        });
    };
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aBezar = AddFormAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] {
        LastAction = objectName() + QStringLiteral(".aBezar");
        reject();
    });
    ToolBar1->addAction(aBezar);
    lay->addWidget(ToolBar1);

    Panel1 = new QLabel(QStringLiteral("Mozgások betöltése"), this);
    Panel1->setObjectName("Panel1");
    QFont big = Panel1->font();
    big.setBold(true);
    Panel1->setFont(big);
    lay->addWidget(Panel1);
    // Visible only while Generate works.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setVisible(false);
    lay->addWidget(ProgressBar1);

    aMegnyit = act("aMegnyit", QStringLiteral("Megnyit"), QKeySequence("Ctrl+O"), &Tfrm_MozgBetolt::OpenClick);
    aEllenorzes = act("aEllenorzes", QStringLiteral("Ellenőrzés"), QKeySequence(Qt::Key_F4), &Tfrm_MozgBetolt::CheckClick);
    aGeneral = act("aGeneral", QStringLiteral("Generál"), QKeySequence(Qt::Key_F3), &Tfrm_MozgBetolt::GenerateClick);
    aMegnez = act("aMegnez", QStringLiteral("Megnéz"), QKeySequence("Ctrl+K"), &Tfrm_MozgBetolt::PreviewClick);
    aKonyvel = act("aKonyvel", QStringLiteral("Könyvel"), QKeySequence(Qt::Key_F9), &Tfrm_MozgBetolt::BookClick);
    aOsszesKonyvel =
        act("aOsszesKonyvel", QStringLiteral("Összes könyvel"), QKeySequence("Shift+F9"), &Tfrm_MozgBetolt::BookAllClick);
    aNyomtat = act("aNyomtat", QStringLiteral("Nyomtat"), QKeySequence("Ctrl+P"), &Tfrm_MozgBetolt::PrintClick);
    aOsszesNyomtat =
        act("aOsszesNyomtat", QStringLiteral("Összes nyomtat"), QKeySequence("Ctrl+Shift+P"), &Tfrm_MozgBetolt::PrintAllClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Each page gets a vertical layout with its toolbar on top; the casts to QVBoxLayout further
    // down rely on that type. The actions aMegnez, aNyomtat and aOsszesNyomtat sit on two pages,
    // so their methods ask onDocumentsPage which query they are meant for.
    auto page = [this](const char *name, const QString &caption, const QList<QAction *> &actions) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(name);
        auto *l = new QVBoxLayout(w);
        auto *bar = new QToolBar(w);
        bar->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addActions(actions);
        l->addWidget(bar);
        PageControl1->addTab(w, caption);
        return w;
    };
    TabSheet1 = page("TabSheet1", QStringLiteral("Betöltendő file"), {aMegnyit, aEllenorzes, aGeneral});
    TabSheet2 = page("TabSheet2", QStringLiteral("Generált mozgások"),
                     {aMegnez, aKonyvel, aOsszesKonyvel, aNyomtat, aOsszesNyomtat});
    TabSheet3 = page("TabSheet3", QStringLiteral("Generált számlák"), {aMegnez, aNyomtat, aOsszesNyomtat});

    // The log names lines by number, so the source text shows line numbers and does not wrap: one
    // row on screen is one record.
    Memo1 = new TMemoEditor(TabSheet1);
    Memo1->setObjectName("Memo1");
    Memo1->SetLineNumbers(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2 = new TMemoEditor(TabSheet1);
    Memo2->setObjectName("Memo2");
    Memo2->SetLineNumbers(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *l1 = static_cast<QVBoxLayout *>(TabSheet1->layout());
    l1->addWidget(Memo1, 3);
    auto *logCaption = new QLabel(QStringLiteral("Ellenőrzés napló"), TabSheet1);
    logCaption->setObjectName("Label1");
    l1->addWidget(logCaption);
    l1->addWidget(Memo2, 1);

    QryMozgas = new TQuery(this);
    QryMozgas->setObjectName("QryMozgas");
    // With an empty key list the statement is complete and returns no rows, so the grid has its
    // columns before the first run.
    QryMozgas->SQL = MovementImportDocumentsSql({});
    QrySzla = new TQuery(this);
    QrySzla->setObjectName("QrySzla");
    QrySzla->SQL = MovementImportInvoicesSql({});
    DsMozgas = new TDataSetModel(QryMozgas, this);
    DsSzla = new TDataSetModel(QrySzla, this);
    auto grid = [this](const char *name, TDataSetModel *model, TQuery *q, QWidget *sheet) {
        auto *g = new TThemeDBGrid(sheet);
        g->setObjectName(name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setModel(model);
        connect(g, &TThemeDBGrid::TitleClick, this, [this, g, q](int column) { sortGrid(g, q, column); });
        // Connected after setModel, because setModel gives the view a new selection model and a
        // connection to the earlier one would be lost. Grid rows count from 0 and records from 1,
        // so row 0 selects record 1. Preview, print and booking work on the query's current record
        // and depend on this step.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, q](const QModelIndex &i) {
            if (i.isValid())
                q->SetRecNo(i.row() + 1);
            showRecordCount();
        });
        static_cast<QVBoxLayout *>(sheet->layout())->addWidget(g, 1);
        return g;
    };
    DBGrid1 = grid("DBGrid1", DsMozgas, QryMozgas, TabSheet2);
    DBGrid2 = grid("DBGrid2", DsSzla, QrySzla, TabSheet3);
    // Only the documents grid has its own cell painting; the colours show booking and invoicing
    // states that invoices do not have.
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        paintDocumentCell(p, o, i);
    };
    lay->addWidget(PageControl1, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // a hidden page's grid had no width to share out
        layoutGrid(DBGrid1);
        layoutGrid(DBGrid2);
        showRecordCount();
    });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusBar1->addWidget(StatusPanel0, 1);
    lay->addWidget(StatusBar1);

    resize(900, 600);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    openGrids();
}

void Tfrm_MozgBetolt::LoadFile(const QString &path)
{
    // Reading comes before the editor is touched, so an error raised here leaves the old text in
    // place.
    const QString text = ReadImportTextFile(path);
    Memo1->setPlainText(text);
}

void Tfrm_MozgBetolt::OpenClick()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Megnyit"), QString(),
        QStringLiteral("Szöveges file-ok (*.txt *.csv);;Minden file (*)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    try {
        LoadFile(path);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
    }
}

void Tfrm_MozgBetolt::appendLog(const QStringList &lines)
{
    for (const QString &l : lines)
        Memo2->appendPlainText(l);
}

// Remembers both answers, known and unknown, so a code that stands on a hundred lines costs one
// query. CheckClick and Generate empty the memory at their start, so an article added to the
// database between two runs is found.
bool Tfrm_MozgBetolt::articleKnown(const QString &code)
{
    auto it = m_articles.constFind(code);
    if (it != m_articles.constEnd())
        return *it;
    const bool known =
        !SelectStr(QStringLiteral("SELECT cikkszam FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code))).isEmpty();
    m_articles.insert(code, known);
    return known;
}

// A dry run over customer codes and article codes alone. The document kind, the length of the
// reference, the rules for invoicing and the stock are tested only in makeDocument, so text that
// passes here can still be refused there.
void Tfrm_MozgBetolt::CheckClick()
{
    const TImportTextReader reader(Memo1->toPlainText());
    QStringList log{QStringLiteral("Hibanapló")};
    QHash<int, bool> customers;
    m_articles.clear();
    for (const TImportLine &line : reader.Lines()) {
        const QString kind = line.Text.left(1);
        if (kind == QLatin1String("2")) {
            const QString code = field(line, 2);
            if (!articleKnown(code))
                log << QStringLiteral("Ismeretlen cikkszám a %1. sorban: ").arg(line.Number) + code;
        } else if (kind == QLatin1String("1")) {
            // The answer is remembered under the number that was read, but the log quotes the
            // field as it was typed, so the user can find it in the text.
            const int customer = StrToIntLoose(field(line, 3), 0);
            if (!customers.contains(customer))
                customers.insert(customer, !SelectStr(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=%1;")
                                                          .arg(customer))
                                                .isEmpty());
            if (!customers.value(customer))
                log << QStringLiteral("Ismeretlen ügyfélkód a %1. sorban: ").arg(line.Number) + field(line, 3);
        }
    }
    // The list starts with its heading, so a size of 1 means that nothing was found.
    if (log.size() == 1)
        log << QStringLiteral("*** Nincs hiba.");
    appendLog(log);
}

void Tfrm_MozgBetolt::GenerateClick()
{
    if (!AskYesNo(QStringLiteral("Valóban generáljam a bizonylatokat?"), QStringLiteral("Megerősítés"), this))
        return;
    Generate();
}

void Tfrm_MozgBetolt::showLine(int index, int number)
{
    ProgressBar1->setValue(index);
    QTextCursor c(Memo1->document()->findBlockByNumber(number - 1));
    Memo1->setTextCursor(c);
    // Lets the bar and the cursor repaint during the run. User input is held back, so no click or
    // key can start a second run or close the window while a transaction is open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Makes one document from the half-open range: from is the head and to is one past its last line.
// What can be judged from the head and the record kinds is tested first, before anything is
// written; the rest happens in one transaction. An EAppError leaves here as a TImportFault that
// names a line. Returns the new document's key.
int Tfrm_MozgBetolt::makeDocument(const QList<TImportLine> &lines, int from, int to)
{
    const TImportLine &head = lines.at(from);
    const QString kind = field(head, 2);
    const QString customerText = field(head, 3);
    const int customer = StrToIntLoose(customerText, 0);
    const QString reference = field(head, 4);
    const bool invoice = field(head, 6) == QLatin1String("I");
    if (!IsDocumentTypeCode(kind))
        throw TImportFault(QStringLiteral("Ismeretlen bizonylatfajta"), head.Number, kind);
    if (customer <= 0 || SelectStr(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfel=%1;").arg(customer)).isEmpty())
        throw TImportFault(QStringLiteral("Ismeretlen ügyfélkód"), head.Number, customerText);
    // A reference of 50 characters passes and one of 51 is refused, rather than being cut without
    // notice.
    if (reference.size() > 50)
        throw TImportFault(QStringLiteral("Túl hosszú hivatkozás"), head.Number, reference);
    if (invoice && !QStringLiteral("SVZ").contains(kind))
        throw TImportFault(QStringLiteral("Nem számlázható bizonylatfajta"), head.Number, kind);
    // Only records of kind 2 count as lines, so a head followed by other kinds still has none.
    bool hasLines = false;
    for (int i = from + 1; i < to; ++i)
        hasLines = hasLines || field(lines.at(i), 1) == QLatin1String("2");
    if (invoice && !hasLines)
        throw TImportFault(QStringLiteral("Tétel nélküli bizonylat nem számlázható"), head.Number, kind);

    int movement = 0;
    // The text line being worked on. It lives outside the lambda so that the catch below can still
    // read how far the work had got.
    int current = head.Number;
    try {
        RunInTransaction([&] {
            current = head.Number;
            showLine(from, head.Number);
            int number = 0;
            movement = CreateMovementHead(kind, customer, reference, 0, number);
            for (int i = from + 1; i < to; ++i) {
                const TImportLine &line = lines.at(i);
                if (field(line, 1) != QLatin1String("2"))
                    continue;
                current = line.Number;
                showLine(i, line.Number);
                const QString code = field(line, 2);
                // Throwing inside the transaction undoes the head and the lines written before
                // this one.
                if (!articleKnown(code))
                    throw TImportFault(QStringLiteral("Ismeretlen cikkszám"), line.Number, code);
                // The remark goes before the quantity and the price in this call, though it comes
                // after them in the record: "2;A1;5;100;x" passes x, 5 and 100.
                AddMovementLineWithRemark(movement, code, field(line, 5), QString(),
                                          StrToFloatLoose(field(line, 3), 0), StrToFloatLoose(field(line, 4), 0));
            }
            // Repricing and booking concern the whole document, so from here a failure is reported
            // at the head line, not at the last article.
            current = head.Number;
            RepriceMovement(movement);
            if (invoice) {
                const QStringList shortArticles = MovementShortArticles(movement, kind);
                if (!shortArticles.isEmpty())
                    throw TImportFault(QStringLiteral("Nincs elegendő készlet"), head.Number,
                                       shortArticles.join(QStringLiteral(", ")));
                BookMovement(kind, movement, false);
            }
        });
    } catch (const TImportFault &) {
        throw;
    } catch (const EAppError &e) {
        // the server's refusal, at the line being written
        QString value;
        // The variable current holds a line number of the text, not an index into the list, so the
        // line has to be looked up.
        for (const TImportLine &l : lines)
            if (l.Number == current)
                value = l.Text;
        throw TImportFault(e.message(), current, value);
    }
    return movement;
}

void Tfrm_MozgBetolt::Generate()
{
    const TImportTextReader reader(Memo1->toPlainText());
    const QList<TImportLine> &lines = reader.Lines();
    m_movements.clear();
    m_invoices.clear();
    m_articles.clear();
    QList<int> toInvoice;
    // At least 1, because a progress bar whose minimum and maximum are both 0 turns into a busy
    // indicator; an empty text would cause that.
    ProgressBar1->setMaximum(qMax(1, int(lines.size())));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    bool stopped = false;
    int i = 0;
    while (i < lines.size()) {
        if (field(lines.at(i), 1) != QLatin1String("1")) {
            // a line record before the first head, or any other kind: skipped
            showLine(i, lines.at(i).Number);
            ++i;
            continue;
        }
        // Finds the next head or the end of the text. With heads at indexes 0 and 4 in a list of
        // seven, the ranges are 0 to 3 and 4 to 6.
        int to = i + 1;
        while (to < lines.size() && field(lines.at(to), 1) != QLatin1String("1"))
            ++to;
        try {
            const int movement = makeDocument(lines, i, to);
            // Reached only when makeDocument has returned, so the list never holds the key of a
            // document that was rolled back.
            m_movements << movement;
            if (field(lines.at(i), 6) == QLatin1String("I"))
                toInvoice << movement;
        } catch (const EAppError &e) {
            appendLog({e.message()});
            stopped = true;
            break;
        }
        i = to;
    }
    if (!stopped) {
        ProgressBar1->setMaximum(qMax(1, int(toInvoice.size())));
        int n = 0;
        for (int movement : toInvoice) {
            ProgressBar1->setValue(++n);
            try {
                // The procedure returns the key of the new invoice, which the invoices grid later
                // selects by. Each invoice is a call of its own: a failure ends the loop, and the
                // invoices before it stay in the list and are shown.
                m_invoices << SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(movement));
            } catch (const EAppError &e) {
                appendLog({e.message()});
                break;
            }
        }
    }
    ProgressBar1->setVisible(false);
    // Runs after a stopped run too, so the grids show whatever was made before the refusal.
    openGrids();
}

// Layout comes after opening, because layoutGrid sets labels and visibility on the fields of the
// open query and does nothing on a closed one.
void Tfrm_MozgBetolt::openGrid(TQuery *q, TThemeDBGrid *grid, const QStringList &sql)
{
    q->Close();
    q->SQL = sql;
    q->Open();
    LastSql = q->SqlText();
    layoutGrid(grid);
}

// Both statements are built anew from the key lists, so an order chosen by a title click is
// dropped.
void Tfrm_MozgBetolt::openGrids()
{
    openGrid(QryMozgas, DBGrid1, MovementImportDocumentsSql(m_movements));
    openGrid(QrySzla, DBGrid2, MovementImportInvoicesSql(m_invoices));
    HighlightGridColumn(DBGrid1, 0);
    HighlightGridColumn(DBGrid2, 0);
    showRecordCount();
}

// Runs after each opening and again on a resize or a page change, since the column widths are
// shares of the current viewport.
void Tfrm_MozgBetolt::layoutGrid(TThemeDBGrid *grid)
{
    auto *model = static_cast<TDataSetModel *>(grid->model());
    TDataSet *ds = model->DataSet();
    if (!ds->Active())
        return;
    struct Col {
        const char *name, *label;
    };
    static const Col docCols[] = {{"mozgas", "Gépi kód"}, {"mozgazstr", "Bizonylat"}, {"datum", "Dátum"},
                                  {"ugyfel_nev", "ügyfél"},  {"ar", "Nettó"},           {"brutto", "Bruttó"}};
    static const Col invCols[] = {{"szla", "Gépi kód"},      {"szlastr", "Bizonylat"}, {"dat_szallhat", "Teljesítés"},
                                  {"ugyfel_nev", "ügyfél"}, {"netto", "Nettó"},       {"brutto", "Bruttó"}};
    const Col *cols = grid == DBGrid1 ? docCols : invCols;
    // Only the documents query has these fields; the null test lets the same loop run for
    // invoices.
    for (const char *hidden : {"prntip", "konyvelve", "szamlazva"})
        if (TField *f = ds->FindField(QLatin1String(hidden)))
            f->Visible = false;
    for (int c = 0; c < 6; ++c)
        if (TField *f = ds->FindField(QLatin1String(cols[c].name)))
            f->DisplayLabel = QString::fromUtf8(cols[c].label);
    SetFloatDisplayFormats(*ds, false);
    model->Refresh();
    // The shares are percentages and add up to 100. A viewport of 800 gives 80, 120, 120, 240, 120
    // and 120; integer division rounds down, so the columns do not outgrow the viewport.
    static const int shares[] = {10, 15, 15, 30, 15, 15};
    const int width = grid->viewport()->width();
    for (int c = 0; c < 6 && c < model->columnCount(); ++c)
        grid->setColumnWidth(c, width * shares[c] / 100);
}

void Tfrm_MozgBetolt::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    layoutGrid(DBGrid1);
    layoutGrid(DBGrid2);
}

// Changes only the order of the statement the query has now, so its key filter stays. SetOrderBy
// returns one text, which is split at its line ends because SQL is kept as a list of lines. A
// column without a field name is ignored.
void Tfrm_MozgBetolt::sortGrid(TThemeDBGrid *grid, TQuery *q, int column)
{
    const QString name = grid->ColumnFieldName(column);
    if (name.isEmpty())
        return;
    q->Close();
    q->SQL = SetOrderBy(q->SQL, name).split(QStringLiteral("\r\n"));
    q->Open();
    LastSql = q->SqlText();
    layoutGrid(grid);
    HighlightGridColumn(grid, column);
    showRecordCount();
}

void Tfrm_MozgBetolt::showRecordCount()
{
    const TQuery *q = PageControl1->currentWidget() == TabSheet3 ? QrySzla : QryMozgas;
    StatusPanel0->setText(q->Active() ? RecordCountText(*q) : QString());
}

// The file page counts as the documents page too: only the invoices page makes the shared actions
// work on invoices.
bool Tfrm_MozgBetolt::onDocumentsPage() const
{
    return PageControl1->currentWidget() != TabSheet3;
}

// Being unbooked wins over the kind: an unbooked S is grey, not blue. Among booked documents
// szamlazva matters only for S and Z, where unselected text is dark blue once invoiced and bright
// blue before. A booked document of another kind returns before anything is drawn here.
void Tfrm_MozgBetolt::paintDocumentCell(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index)
{
    // the state columns are hidden: read them from the row
    auto value = [&](const char *name) {
        // Reads by row number rather than from the current record, because painting covers rows
        // other than the selected one, and moving the query would change the selection's record.
        const TField *f = QryMozgas->FindField(QLatin1String(name));
        return f ? QryMozgas->CellValue(index.row(), f->Index()).toString() : QString();
    };
    const QString booked = value("konyvelve"), kind = value("prntip"), invoiced = value("szamlazva");
    const bool selected = o.state & QStyle::State_Selected;
    QColor text, back;
    if (booked != QLatin1String("I")) {
        text = selected ? QColor(192, 192, 192) : QColor(128, 128, 128);
        back = DocGrey;
    } else if (kind == QLatin1String("E") || kind == QLatin1String("J")) {
        text = selected ? QColor(255, 255, 0) : QColor(0, 128, 0);
        back = DocGreen;
    } else if (kind == QLatin1String("S") || kind == QLatin1String("Z")) {
        text = selected ? QColor(255, 255, 255) : invoiced == QLatin1String("I") ? QColor(0, 0, 128) : QColor(0, 0, 255);
        back = DocBlue;
    } else if (kind == QLatin1String("X") || kind == QLatin1String("Y")) {
        text = selected ? QColor(255, 0, 255) : QColor(128, 0, 128);
        back = DocViolet;
    } else
        return;
    // the sort column keeps its highlight
    if (DBGrid1->ColumnColor(index.column()) == HighlightColor)
        back = HighlightColor;
    // Saved and restored so that this cell's pen and font do not carry over to whatever is painted
    // next.
    p->save();
    p->fillRect(o.rect, back);
    p->setPen(text);
    p->setFont(o.font);
    // Three pixels are left free on each side, and the text is shortened to that same inner width,
    // so a long name ends in an ellipsis instead of running into the next column.
    const QRect r = o.rect.adjusted(3, 0, -3, 0);
    const QVariant align = index.data(Qt::TextAlignmentRole);
    p->drawText(r, (align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
                o.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width()));
    p->restore();
}

// Differs from PrintClick only in the second argument, the print switch, which is false here. An
// empty grid does nothing.
void Tfrm_MozgBetolt::PreviewClick()
{
    if (onDocumentsPage()) {
        if (!QryMozgas->IsEmpty())
            PrintMovementDocument(QryMozgas->FieldByName("mozgas")->AsInteger(), false, false);
    } else if (!QrySzla->IsEmpty())
        PrintInvoice(QrySzla->FieldByName("szla")->AsInteger(), false, false);
}

void Tfrm_MozgBetolt::PrintClick()
{
    if (onDocumentsPage()) {
        if (!QryMozgas->IsEmpty())
            PrintMovementDocument(QryMozgas->FieldByName("mozgas")->AsInteger(), true, false);
    } else if (!QrySzla->IsEmpty())
        PrintInvoice(QrySzla->FieldByName("szla")->AsInteger(), true, false);
}

// Walks the query itself, so the printouts come in the order the grid is sorted in at the moment.
// The walk moves the current record, and at the end it is put back to the first one.
void Tfrm_MozgBetolt::PrintAllClick()
{
    TQuery *q = onDocumentsPage() ? QryMozgas : QrySzla;
    for (q->First(); !q->Eof(); q->Next())
        if (q == QryMozgas)
            PrintMovementDocument(q->FieldByName("mozgas")->AsInteger(), true, false);
        else
            PrintInvoice(q->FieldByName("szla")->AsInteger(), true, false);
    q->First();
}

// Only a row marked N is booked. Kind and key both come from the current record, which follows the
// grid's selected row.
void Tfrm_MozgBetolt::BookClick()
{
    if (!onDocumentsPage() || QryMozgas->IsEmpty())
        return;
    if (QryMozgas->FieldByName("konyvelve")->AsString() == QLatin1String("N"))
        BookMovement(QryMozgas->FieldByName("prntip")->AsString(), QryMozgas->FieldByName("mozgas")->AsInteger(), false);
}

// Each document is booked by a separate call with no common transaction here, so an error raised
// by one ends the loop before the later ones are tried.
void Tfrm_MozgBetolt::BookAllClick()
{
    if (!onDocumentsPage())
        return;
    for (QryMozgas->First(); !QryMozgas->Eof(); QryMozgas->Next())
        if (QryMozgas->FieldByName("konyvelve")->AsString() == QLatin1String("N"))
            BookMovement(QryMozgas->FieldByName("prntip")->AsString(), QryMozgas->FieldByName("mozgas")->AsInteger(),
                         false);
    QryMozgas->First();
}

void ShowMovementImport()
{
    Tfrm_MozgBetolt f(QApplication::activeWindow());
    f.exec();
}
