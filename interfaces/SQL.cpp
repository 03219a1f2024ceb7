/*
 * Runs SQL typed by an administrator and shows the rows in a grid that can also edit a table. The
 * dialog takes the selection or the whole text from the editor and refuses it if a read-only user
 * may not run it. It then opens it as a query or splits it into statements and executes them one
 * by one; a first line "table:name" opens that table instead. Query and table each have a data
 * set, and m_shown points to the one on display, which the grid, the status line, the search and
 * the copy follow. Whether a table may be edited must be settled before it is shown.
 */
#include "interfaces/SQL.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

// ---- Script splitting ----

namespace {
// Text that holds nothing but blanks and comments ("-- ", "#" and "/* */").
bool OnlyComments(const QString &text)
{
    QString rest = text;
    rest.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    for (const QString &line : rest.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--")) && !t.startsWith(u'#'))
            return false;
    }
    return true;
}
} // namespace

// Takes a script line by line and returns true when a line completes a statement, which is handed
// over without its delimiter. Lines are collected trimmed, so indentation is lost. After
// "delimiter //" a line ending in ";" no longer closes anything, and "END//" does.
bool TScriptSplitter::Feed(const QString &rawLine, QString &statement)
{
    const QString line = rawLine.trimmed();
    if (line.isEmpty())
        return false;
    if (line.startsWith(QLatin1String("delimiter"), Qt::CaseInsensitive)) {
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The whole first word is compared, so a line that merely begins with these letters
        // remains part of the statement. The command itself is for the splitter and never reaches
        // the server.
        if (words.size() > 1 && words.first().compare(QLatin1String("delimiter"), Qt::CaseInsensitive) == 0) {
            m_delimiter = words.at(1);
            return false;
        }
    }
    m_lines << line;
    // The delimiter counts only at the end of a line. With ";" the line "SELECT 1; SELECT 2;" is
    // therefore handed over as one statement.
    if (!line.endsWith(m_delimiter))
        return false;
    QString text = m_lines.join(u'\n').trimmed();
    text.chop(m_delimiter.size());
    m_lines.clear();
    statement = text.trimmed();
    // A delimiter with nothing before it gives an empty statement, which is dropped; the collected
    // lines are cleared all the same.
    return !statement.isEmpty();
}

// What was collected after the last delimiter, to be asked for once the script has ended. Closing
// comments alone give an empty text, so they are not sent as a statement. The collected lines are
// kept.
QString TScriptSplitter::Rest() const
{
    const QString text = m_lines.join(u'\n').trimmed();
    return OnlyComments(text) ? QString() : text;
}

QStringList SplitSqlScript(const QString &script)
{
    TScriptSplitter s;
    QStringList out;
    QString statement;
    // The CRLF pair stands first in the pattern, so it is one line break and not two.
    for (const QString &line : script.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (s.Feed(line, statement))
            out << statement;
    if (!s.Rest().isEmpty())
        out << s.Rest();
    return out;
}

// Only the first line is looked at, in either case: "Table: ugyfel" gives "ugyfel". The name is
// what follows the first colon, trimmed, and it may be empty even when the result is true.
bool TableModeName(const QString &text, QString &table)
{
    const QString first = text.section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0);
    if (first.left(5).toLower() != QLatin1String("table") || !first.contains(u':'))
        return false;
    table = first.section(u':', 1).trimmed();
    return true;
}

// Goes by the first word only. A query that begins with a comment or a bracket is not recognised:
// it is then run as a script without showing rows, or refused to a read-only user.
bool IsQueryText(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    return t.startsWith(QLatin1String("SELECT")) || t.startsWith(QLatin1String("SHOW"));
}

QString FirstStatement(const QString &text) { return text.section(u';', 0, 0); }

// True when nothing but blanks and comments follows the first ";" outside quotes: "SELECT 1; --
// end" passes, "SELECT 1; DELETE" does not. The text is read once from left to right; quoted texts
// and comments are jumped over, so a ";" inside them does not count.
bool IsSingleStatement(const QString &text)
{
    bool ended = false; // a ";" outside quotes and comments was seen
    const qsizetype n = text.size();
    // Gives a null character past the end, so looking ahead needs no check of the length.
    auto at = [&](qsizetype i) { return i < n ? text[i] : QChar(); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            if (ended)
                return false;
            for (++i; i < n; ++i) {
                // A backslash escapes the next character in single and double quotes, but not in a
                // backquoted name. A doubled quote does not end the text either: 'it''s; ok' is
                // read as one.
                if (text[i] == u'\\' && c != u'`') {
                    ++i;
                } else if (text[i] == c) {
                    if (at(i + 1) != c)
                        break;
                    ++i;
                }
            }
        } else if (c == u'#' || (c == u'-' && at(i + 1) == u'-' && (i + 2 >= n || at(i + 2).isSpace()))) {
            // "--" starts a comment only before a blank or at the end of the text, so 5--3 is
            // still read as arithmetic.
            while (i < n && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && at(i + 1) == u'*') {
            // "/*! ... */" and "/*M! ... */" are run by the server: their text is SQL.
            if (at(i + 2) == u'!' || (at(i + 2) == u'M' && at(i + 3) == u'!')) {
                if (ended)
                    return false;
                // Stops on the "!", which the loop then steps over; what follows is read as
                // ordinary SQL.
                i += at(i + 2) == u'!' ? 2 : 3;
                continue;
            }
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            // The comment is never closed and takes the rest of the text with it, so no second
            // statement can follow.
            if (end < 0)
                return true;
            i = end + 1;
        } else if (c == u'*' && at(i + 1) == u'/') {
            ++i;
        } else if (c == u';') {
            ended = true;
        } else if (ended && !c.isSpace()) {
            return false;
        }
    }
    return true;
}

// The server returns one row for each column of the key, so a key of two columns gives two names.
// The list is empty for a table without a primary key.
QStringList PrimaryKeyColumns(TMySQLDatabase *db, const QString &table)
{
    QStringList columns;
    QSqlQuery q = db->Exec(QStringLiteral("SHOW KEYS FROM %1 WHERE Key_name = 'PRIMARY'").arg(SqlIdent(table)));
    const int column = q.record().indexOf(QStringLiteral("Column_name"));
    while (q.next())
        columns << q.value(column).toString();
    return columns;
}

// ---- Editor ----

namespace {
// Colours the text line by line. Qt calls highlightBlock for each changed line, and the state
// saved with a line tells the next one whether it begins inside a block comment.
class TSqlHighlighter : public QSyntaxHighlighter {
public:
    explicit TSqlHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc)
    {
        m_keyword.setForeground(Qt::darkBlue);
        m_keyword.setFontWeight(QFont::Bold);
        m_comment.setForeground(Qt::darkGreen);
        m_number.setForeground(Qt::blue);
        m_string.setForeground(Qt::red);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        // Static, so the patterns are compiled once and not for every line coloured.
        static const QRegularExpression keyword(
            QStringLiteral("\\b(SELECT|FROM|WHERE|AND|OR|NOT|INSERT|INTO|VALUES|UPDATE|SET|DELETE|CREATE|DROP|"
                           "ALTER|TABLE|VIEW|PROCEDURE|FUNCTION|BEGIN|END|CALL|SHOW|JOIN|LEFT|RIGHT|INNER|ON|AS|"
                           "GROUP|BY|ORDER|HAVING|LIMIT|UNION|IS|NULL|LIKE|IN|DELIMITER|IF|THEN|ELSE|DECLARE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression number(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
        static const QRegularExpression string(QStringLiteral("'(?:[^'\\\\]|\\\\.|'')*'|\"(?:[^\"\\\\]|\\\\.)*\""));
        static const QRegularExpression comment(QStringLiteral("(--|#).*$"));
        // The order matters because a later format replaces an earlier one: a keyword or number
        // inside quotes ends up in the colour of the string.
        for (const auto &[re, format] : {std::pair{&keyword, &m_keyword}, {&number, &m_number}, {&string, &m_string},
                                         {&comment, &m_comment}})
            for (auto it = re->globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), *format);
            }
        // Block comments over several lines.
        setCurrentBlockState(0);
        // State 1 means that the line before ended inside a comment; this line is then a comment
        // from its first character, without an opening mark of its own.
        int start = previousBlockState() == 1 ? 0 : int(text.indexOf(QLatin1String("/*")));
        while (start >= 0) {
            const int end = int(text.indexOf(QLatin1String("*/"), start + (previousBlockState() == 1 && start == 0 ? 0 : 2)));
            const int len = end < 0 ? int(text.size()) - start : end - start + 2;
            if (end < 0)
                setCurrentBlockState(1);
            setFormat(start, len, m_comment);
            start = end < 0 ? -1 : int(text.indexOf(QLatin1String("/*"), start + len));
        }
    }

private:
    QTextCharFormat m_keyword, m_comment, m_number, m_string;
};

// The strip of line numbers beside the text. It leaves the painting to the editor, because the
// positions of the text blocks are available only inside QPlainTextEdit and its subclasses.
class TLineNumbers : public QWidget {
public:
    explicit TLineNumbers(TSqlEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor->LineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *e) override { m_editor->PaintLineNumbers(e); }

private:
    TSqlEditor *m_editor;
};

// The grid's model; in table mode a typed cell is posted at once.
class TEditableModel : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    // Set by showResult; while it is false, no cell can be opened for editing and setData refuses
    // any value.
    bool Editable = false;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        return Editable ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        TDataSet *ds = DataSet();
        TField *f = FieldAt(index.column());
        if (!Editable || role != Qt::EditRole || !ds || !f)
            return false;
        // Grid rows count from 0 and records from 1. The data set is moved first, so that the edit
        // goes to the row that was typed in.
        ds->SetRecNo(index.row() + 1);
        // A cell left with the same text is not posted, so opening and closing an editor writes
        // nothing to the database.
        if (f->AsString() == value.toString())
            return false;
        ds->Edit();
        try {
            // An emptied cell becomes NULL in a number or date column, where an empty text is no
            // value; a text column keeps the empty text.
            f->SetValue(value.toString().isEmpty() && !f->IsTextType() ? QVariant() : value);
            ds->Post();
        } catch (...) {
            // The database refused it: the row shows what it holds, the error goes to the handler.
            ds->Cancel();
            throw;
        }
        return true;
    }
};
} // namespace

TSqlEditor::TSqlEditor(QWidget *parent) : QPlainTextEdit(parent), m_numbers(new TLineNumbers(this))
{
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    setFont(f);
    setTabStopDistance(2 * QFontMetricsF(f).horizontalAdvance(u' '));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette p = palette();
    p.setColor(QPalette::Highlight, QColor(Qt::gray));
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    setPalette(p);
    // Belongs to the document and is deleted with it, so no pointer to it is kept.
    new TSqlHighlighter(document());
    setViewportMargins(LineNumberWidth(), 0, 0, 0);
    // Keeps the numbers level with the text: a scroll moves the strip by the same distance, any
    // other change repaints only the height concerned.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &r, int dy) {
        if (dy)
            m_numbers->scroll(0, dy);
        else
            m_numbers->update(0, r.y(), m_numbers->width(), r.height());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TSqlEditor::highlightCurrentLine);
    highlightCurrentLine();
}

// Room for three digits and a small gap. The margin of the text and the strip itself both take
// their width from here, so they match.
int TSqlEditor::LineNumberWidth() const { return 6 + fontMetrics().horizontalAdvance(QStringLiteral("999")); }

// The constructor has kept a margin free at the left; the strip is laid over it again whenever the
// size changes.
void TSqlEditor::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    m_numbers->setGeometry(QRect(cr.left(), cr.top(), LineNumberWidth(), cr.height()));
}

// Goes down from the first visible block and adds up the heights, until it is below the area to be
// repainted. Block numbers count from 0, hence the 1 added.
void TSqlEditor::PaintLineNumbers(QPaintEvent *e)
{
    QPainter p(m_numbers);
    p.fillRect(e->rect(), palette().window());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= e->rect().bottom()) {
        const int h = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            p.drawText(0, top, m_numbers->width() - 3, h, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        block = block.next();
        top += h;
    }
}

// The selection is cleared on a copy of the cursor, so the user's own selection stays and only the
// cursor's line gets the band. The new list replaces the old one, which removes the band from the
// previous line.
void TSqlEditor::highlightCurrentLine()
{
    QTextEdit::ExtraSelection s;
    s.format.setBackground(QColor(225, 240, 255));
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    s.cursor = textCursor();
    s.cursor.clearSelection();
    setExtraSelections({s});
}

// ---- Console ----

Tfrm_SQL::Tfrm_SQL(QWidget *parent, TMySQLDatabase *db) : QDialog(parent), m_db(db)
{
    setObjectName("frm_SQL");
    setWindowTitle("SQL lekérdezés");
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    QrySql = new TQuery(this, db);
    QrySql->setObjectName("QrySql");
    TblSql = new TTable(this, db);
    TblSql->setObjectName("TblSql");
    // Starts without a data set and gets one from showResult. That method casts m_model back to
    // this class, so nothing else may be put into it.
    auto *model = new TEditableModel(nullptr, this);
    m_model = model;

    auto *menuBar = new QMenuBar(this);
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QMenu *mFajl = menuBar->addMenu("Fájl");
    QMenu *mSql = menuBar->addMenu("SQL");
    // Creates an action and hangs it on the dialog, a menu and the toolbar. Triggering it records
    // its name first and then calls the method given. With a null method only the name is
    // recorded, and what the action does is connected separately below.
    auto make = [this, toolBar](QAction *&a, const char *name, const QString &caption, const QList<QKeySequence> &keys,
                                QMenu *menu, void (Tfrm_SQL::*fn)()) {
        a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        menu->addAction(a);
        toolBar->addAction(a);
        connect(a, &QAction::triggered, this, [this, a, fn] {
            LastAction = objectName() + "." + a->objectName();
            if (fn)
                (this->*fn)();
        });
    };
    make(aUj, "aUj", "Új SQL file", {QKeySequence(Qt::CTRL | Qt::Key_N)}, mFajl, nullptr);
    make(aTablak, "aTablak", "Táblák", {QKeySequence(Qt::Key_F4)}, mFajl, nullptr);
    make(aMegnyit, "aMegnyit", "Megnyit", {QKeySequence(Qt::CTRL | Qt::Key_O)}, mFajl, &Tfrm_SQL::Megnyit);
    make(aMentes, "aMentes", "Mentés", {QKeySequence(Qt::CTRL | Qt::Key_S)}, mFajl, &Tfrm_SQL::Mentes);
    make(aExport, "aExport", "Export", {QKeySequence(Qt::CTRL | Qt::Key_E)}, mFajl, &Tfrm_SQL::Export);
    make(aMasol, "aMasol", "Másol", {QKeySequence(Qt::Key_F3)}, mFajl, &Tfrm_SQL::Masol);
    make(aFuttat, "aFuttat", "Futtat",
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         mSql, &Tfrm_SQL::Futtat);
    make(aEredmeny, "aEredmeny", "Eredmény", {QKeySequence(Qt::Key_F9)}, mSql, &Tfrm_SQL::Eredmeny);
    make(aTab, "aTab", "Tab", {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, mSql, nullptr);
    make(aBezar, "aBezar", "Bezár", {}, mFajl, nullptr);
    // The widgets named here do not exist yet; they are looked up through the members when the
    // action is triggered, after the constructor has finished.
    connect(aUj, &QAction::triggered, this, [this] { SynEdit1->clear(); });
    connect(aTablak, &QAction::triggered, this, [this] { ListBox1->setVisible(!ListBox1->isVisible()); });
    connect(aTab, &QAction::triggered, this,
            [this] { PageControl1->setCurrentWidget(PageControl1->currentWidget() == tsSQL ? tsEredmeny : tsSQL); });
    connect(aBezar, &QAction::triggered, this, &QDialog::reject);
    // There is nothing to export or copy before the first result; showResult enables both.
    aExport->setEnabled(false);
    aMasol->setEnabled(false);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Takes the same way as a typed command: the text replaces what is in the editor, and Futtat
    // recognises it as a table name.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        SynEdit1->setPlainText("table:" + item->text());
        Futtat();
    });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    tsSQL = new QWidget;
    tsSQL->setObjectName("tsSQL");
    SynEdit1 = new TSqlEditor(tsSQL);
    SynEdit1->setObjectName("SynEdit1");
    auto *sqlLay = new QVBoxLayout(tsSQL);
    sqlLay->setContentsMargins(0, 0, 0, 0);
    sqlLay->addWidget(SynEdit1);
    auto *editorMenu = new QMenu(SynEdit1);
    for (QAction *a : {aFuttat, aEredmeny, aMegnyit, aMentes, aUj})
        editorMenu->addAction(a);
    SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynEdit1, &QWidget::customContextMenuRequested, editorMenu,
            [this, editorMenu](const QPoint &pos) { editorMenu->popup(SynEdit1->mapToGlobal(pos)); });

    tsEredmeny = new QWidget;
    tsEredmeny->setObjectName("tsEredmeny");
    eKeres = new QLineEdit(tsEredmeny);
    eKeres->setObjectName("eKeres");
    bKovetkezo = new QPushButton("Következő", tsEredmeny);
    bKovetkezo->setObjectName("bKovetkezo");
    // In a dialog, Enter would also press an automatic default button, and the search would run
    // twice, as the field's own returnPressed starts it already.
    bKovetkezo->setAutoDefault(false);
    connect(bKovetkezo, &QPushButton::clicked, this, &Tfrm_SQL::Kovetkezo);
    connect(eKeres, &QLineEdit::returnPressed, this, &Tfrm_SQL::Kovetkezo);
    DBGrid1 = new TThemeDBGrid(tsEredmeny);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(m_model);
    // Set for every result alike; whether an editor really opens is decided by the model's flags.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    auto *gridMenu = new QMenu(DBGrid1);
    for (QAction *a : {aExport, aMasol, aEredmeny})
        gridMenu->addAction(a);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, gridMenu,
            [this, gridMenu](const QPoint &pos) { gridMenu->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    auto *resLay = new QVBoxLayout(tsEredmeny);
    resLay->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(eKeres, 1);
    searchRow->addWidget(bKovetkezo);
    resLay->addLayout(searchRow);
    resLay->addWidget(DBGrid1, 1);
    PageControl1->addTab(tsSQL, "SQL");
    PageControl1->addTab(tsEredmeny, "Eredmény");

    auto *split = new QSplitter(this);
    split->addWidget(ListBox1);
    split->addWidget(PageControl1);
    split->setStretchFactor(1, 1);
    split->setSizes({160, 640});

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setVisible(false);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusPanel = new QLabel(status);
    StatusPanel->setObjectName("StatusPanel");
    status->addWidget(StatusPanel);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setMenuBar(menuBar);
    lay->addWidget(toolBar);
    lay->addWidget(split, 1);
    lay->addWidget(ProgressBar1);
    lay->addWidget(status);

    // Both data sets stay connected for the life of the dialog, so each handler first checks that
    // its data set is the one on display.
    for (TDataSet *ds : std::initializer_list<TDataSet *>{QrySql, TblSql}) {
        connect(ds, &TDataSet::AfterScroll, this, [this, ds] {
            if (ds == m_shown) {
                updateStatus();
                syncGridToDataSet();
            }
        });
        connect(ds, &TDataSet::AfterPost, this, [this, ds] {
            if (ds == m_shown)
                updateStatus();
        });
        connect(ds, &TDataSet::AfterDelete, this, [this, ds] {
            if (ds == m_shown)
                updateStatus();
        });
    }
    // The other half of the link between grid and data set: here the grid moves the record, in
    // syncGridToDataSet the record moves the grid. Each side acts only on a difference, which
    // stops them from calling each other endlessly. The grid must already have its model here.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_shown && current.isValid() && m_shown->RecNo() != current.row() + 1)
                    m_shown->SetRecNo(current.row() + 1);
            });

    resize(800, 560);
    ApplyFormFont(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
    SynEdit1->setFocus();
}

Tfrm_SQL::~Tfrm_SQL() { QrySql->Close(); }

TMySQLDatabase *Tfrm_SQL::connection() const { return m_db ? m_db : MainConnection(); }

QString Tfrm_SQL::SqlFolder() { return QDir(DataDir).filePath(QStringLiteral("SQL")); }

// A failed query leaves m_shown pointing to a data set that has just been closed, so the pointer
// alone is not enough.
TDataSet *Tfrm_SQL::Shown() const { return m_shown && m_shown->Active() ? m_shown : nullptr; }

void Tfrm_SQL::FillTableList()
{
    ListBox1->clear();
    QSqlQuery q = connection()->Exec(QStringLiteral("SHOW TABLES"));
    // Read by position, because the name of this column contains the name of the database.
    while (q.next())
        ListBox1->addItem(q.value(0).toString());
}

void Tfrm_SQL::updateStatus() { StatusPanel->setText(m_shown ? RecordCountText(*m_shown) : QString()); }

// Does nothing while there is no current record. The column stays where the user left it; with no
// current cell yet, -1 is raised to 0.
void Tfrm_SQL::syncGridToDataSet()
{
    if (!m_shown || m_shown->RecNo() < 1)
        return;
    const int row = m_shown->RecNo() - 1;
    if (DBGrid1->currentIndex().row() != row)
        DBGrid1->setCurrentIndex(m_model->index(row, qMax(0, DBGrid1->currentIndex().column())));
}

// Puts an already open data set on display. Widths are either 100 for each column or fitted to the
// content with 100 as the limit.
void Tfrm_SQL::showResult(TDataSet *ds, bool allColumns100)
{
    m_shown = ds;
    auto *model = static_cast<TEditableModel *>(m_model);
    // Only the table can be written, and only when openTable found it writable; the result of a
    // query is always read-only.
    model->Editable = ds == TblSql && m_tableWritable;
    m_model->SetDataSet(ds);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (allColumns100)
            DBGrid1->setColumnWidth(c, 100);
        else {
            DBGrid1->resizeColumnToContents(c);
            if (DBGrid1->columnWidth(c) > 100)
                DBGrid1->setColumnWidth(c, 100);
        }
    }
    aExport->setEnabled(true);
    aMasol->setEnabled(true);
    PageControl1->setCurrentWidget(tsEredmeny);
    syncGridToDataSet();
    updateStatus();
}

// Opens a table for viewing and, when it has a primary key and the user may write, for editing.
bool Tfrm_SQL::openTable(const QString &name)
{
    QrySql->Close();
    TblSql->Close();
    TblSql->TableName = name;
    // The same object serves every table, so the key of the previous one must not remain. With the
    // write flag cleared as well, a failure below leaves nothing editable.
    TblSql->KeyField.clear();
    TblSql->KeyFields.clear();
    m_tableWritable = false;
    try {
        TblSql->Open();
        // A row is written and deleted by its whole primary key, never by one column of it.
        TblSql->KeyFields = PrimaryKeyColumns(connection(), name);
    } catch (const std::exception &e) {
        // Reading the key can fail after the table itself has opened, so it is closed in either
        // case.
        TblSql->Close();
        ShowErrorBox(QString::fromUtf8(e.what()), this);
        return false;
    }
    const bool keyed = !TblSql->KeyFields.isEmpty();
    m_tableWritable = keyed && !Beall.UserRights.ReadOnly;
    showResult(TblSql, false);
    if (!keyed)
        ShowInfoBox(QStringLiteral("A(z) %1 táblának nincs elsődleges kulcsa, ezért csak olvasható.").arg(name), this);
    return true;
}

// True means refused, and the user has been told; the caller only has to return. A text that
// passes here still runs inside a read-only transaction in openQuery.
bool Tfrm_SQL::readOnlyRefused(const QString &text)
{
    // Read-only holds for administrators too: such a user runs one SELECT (or SHOW) at a time.
    if (!Beall.UserRights.ReadOnly || (IsQueryText(text) && IsSingleStatement(text)))
        return false;
    ShowErrorBox(QStringLiteral("Csak olvasási joga van: csak egy SELECT lekérdezés futtatható."), this);
    return true;
}

bool Tfrm_SQL::openQuery(const QString &sql)
{
    // Both are closed, so at most one data set is open at a time; Export relies on this to find
    // the right one.
    TblSql->Close();
    QrySql->Close();
    QrySql->SetSql(sql);
    // For a read-only user the server itself refuses any write the query might still hold.
    const bool guarded = Beall.UserRights.ReadOnly;
    // The start of the transaction is inside the block too, so an error there is shown like an
    // error in the query.
    try {
        if (guarded)
            connection()->Exec(QStringLiteral("START TRANSACTION READ ONLY"));
        QrySql->Open();
        if (guarded)
            connection()->Exec(QStringLiteral("ROLLBACK"));
    } catch (const std::exception &e) {
        if (guarded) {
            // The transaction is closed after an error as well, or it would stay open on the
            // connection. A failure of the ROLLBACK itself is swallowed, so that the message tells
            // the error of the query.
            try {
                connection()->Exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        ShowErrorBoxTr("SQL hiba:\r\n" + QString::fromUtf8(e.what()), this);
        return false;
    }
    return true;
}

// Executes a script statement by statement and stops at the first error. No transaction is opened
// here, so what ran before the error is not taken back by this method.
bool Tfrm_SQL::RunScript(const QString &script)
{
    const QStringList lines = script.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    ProgressBar1->setRange(0, int(lines.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    TScriptSplitter splitter;
    // Shows the error and hides the progress bar itself, so the callers only have to return.
    auto run = [this](const QString &statement) {
        try {
            connection()->Exec(statement);
        } catch (const std::exception &e) {
            ProgressBar1->setVisible(false);
            ShowErrorBox("Hiba: " + QString::fromUtf8(e.what()), this);
            return false;
        }
        return true;
    };
    QString statement;
    for (int i = 0; i < lines.size(); ++i) {
        if (splitter.Feed(lines.at(i), statement) && !run(statement))
            return false;
        ProgressBar1->setValue(i + 1);
        // Lets the bar repaint while the script runs. Keys and clicks are held back, so a second
        // run cannot be started in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The last statement counts without its delimiter too.
    if (!splitter.Rest().isEmpty() && !run(splitter.Rest()))
        return false;
    ProgressBar1->setVisible(false);
    ShowInfoBoxTr("SQL futtatás kész.", this);
    return true;
}

// Chooses what to run: a table name on the first line comes before everything, then the selection,
// then the text, whole or up to its first ";".
QString Tfrm_SQL::textToRun(bool firstStatementOnly)
{
    const QString all = SynEdit1->toPlainText();
    QString table;
    if (TableModeName(all, table)) {
        openTable(table);
        // The table has been opened here already; the empty text makes the caller stop without
        // running anything.
        return {};
    }
    // Qt separates the lines of a selection with a paragraph mark. Without the exchange, the
    // script would be a single line to the splitter.
    const QString selected = SynEdit1->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (!selected.isEmpty())
        return selected;
    return firstStatementOnly ? FirstStatement(all) : all;
}

// A query shows its rows in columns of equal width; anything else runs as a script and reports
// only that it has finished.
void Tfrm_SQL::Futtat()
{
    const QString text = textToRun(false);
    if (text.trimmed().isEmpty() || readOnlyRefused(text))
        return;
    if (IsQueryText(text)) {
        if (openQuery(text))
            showResult(QrySql, true);
        return;
    }
    RunScript(text);
}

// Opens the statement as a query whatever its first word is, so a CALL or DESCRIBE can show its
// rows here, while Futtat would run it without showing them. Without a selection only the first
// statement is taken.
void Tfrm_SQL::Eredmeny()
{
    const QString text = textToRun(true);
    if (text.trimmed().isEmpty() || readOnlyRefused(text))
        return;
    if (openQuery(text))
        showResult(QrySql, false);
}

void Tfrm_SQL::Kovetkezo()
{
    TDataSet *ds = Shown();
    const QString needle = eKeres->text().toLower();
    if (!ds || ds->IsEmpty())
        return;
    const int start = qMax(1, ds->RecNo());
    for (int r = start; r <= ds->RecordCount(); ++r) {
        for (int c = 0; c < ds->FieldCount(); ++c)
            if (ds->Fields(c)->PlainText(ds->CellValue(r - 1, c)).toLower().contains(needle)) {
                ds->SetRecNo(r);
                return;
            }
    }
    // No match down to the end: the last record becomes the current one.
    ds->Last();
}

void Tfrm_SQL::Export()
{
    // At most one of the two is open, so the order of the question does not matter; with neither
    // open, nothing happens.
    if (TDataSet *ds = QrySql->Active() ? static_cast<TDataSet *>(QrySql) : TblSql->Active() ? TblSql : nullptr)
        ExportDataSet(*ds, QString(), false);
}

void Tfrm_SQL::Masol()
{
    TDataSet *ds = Shown();
    if (!ds)
        return;
    QStringList lines;
    // Tabs between the cells and CRLF between the rows let a spreadsheet paste the text into
    // separate cells.
    DataSetToLines(*ds, lines, true, false, true, u'\t');
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

// The file is read as UTF-8 and replaces the editor's text. After a failure both the text and the
// remembered file name stay as they were.
bool Tfrm_SQL::LoadFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("A(z) %1 állomány nem olvasható.").arg(QDir::toNativeSeparators(fileName)), this);
        return false;
    }
    SynEdit1->setPlainText(QString::fromUtf8(f.readAll()));
    FileName = fileName;
    return true;
}

bool Tfrm_SQL::SaveFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(SynEdit1->toPlainText().toUtf8()) < 0) {
        ShowErrorBox(QStringLiteral("A(z) %1 állomány nem írható.").arg(QDir::toNativeSeparators(fileName)), this);
        return false;
    }
    // Remembered only after a successful write; the next save offers this name.
    FileName = fileName;
    return true;
}

void Tfrm_SQL::Megnyit()
{
    // Created first, so that the dialog has an existing folder to start in.
    QDir().mkpath(SqlFolder());
    QFileDialog d(this, TranslateText("SQL megnyitás"), SqlFolder());
    d.setNameFilter(TranslateText("SQL állományok") + " (*.sql)");
    d.setDefaultSuffix("sql");
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        LoadFile(d.selectedFiles().constFirst());
}

void Tfrm_SQL::Mentes()
{
    QDir().mkpath(SqlFolder());
    QFileDialog d(this, TranslateText("SQL mentése"), SqlFolder());
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(TranslateText("SQL file-ok") + " (*.sql)");
    // A name typed without an extension gets ".sql".
    d.setDefaultSuffix("sql");
    if (!FileName.isEmpty())
        d.selectFile(FileName);
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        SaveFile(d.selectedFiles().constFirst());
}

// Every opening checks the right first, before the dialog is created. The list of tables is filled
// once for each opening, so a table created in the console appears there only the next time.
void ShowSqlConsole(QWidget *parent)
{
    if (!CheckAdminRight())
        return;
    Tfrm_SQL f(parent);
    f.FillTableList();
    f.exec();
}
