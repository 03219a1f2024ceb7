/*
 * Opens a query inside a dialog object and lets the user pick one row of it, giving back that
 * row's integer key. PickFromSql splits its text into lines for PickFromSqlList, which opens the
 * query first and shows the window only for two or more rows. From then on the query's record
 * position and the grid's current row are kept in step, and the key is read from the query, not
 * from the grid. Each change of the search text rebuilds the condition, reopens the query and puts
 * the grid back on its record.
 */
#include "common/SqlValaszt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/Query.h"
#include <QAbstractTableModel>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The query's rows with columns the caller listed, in that order.
class TPickColumnsModel : public QAbstractTableModel {
public:
    TPickColumnsModel(TQuery *q, QObject *parent) : QAbstractTableModel(parent), m_q(q)
    {
        // Reopening can change the fields and their order, so the looked-up positions are renewed
        // on every data reset.
        QObject::connect(q, &TDataSet::DataReset, this, [this] { Reset(); });
    }
    void SetColumns(const std::vector<TPickColumn> &columns)
    {
        m_columns = columns;
        Reset();
    }
    void Reset()
    {
        beginResetModel();
        m_fieldIndex.clear();
        for (const TPickColumn &c : m_columns) {
            // Stays parallel to m_columns: a field the result lacks, or a closed query, gets -1
            // and its cells stay blank. With result fields (ar, nev), the columns nev, ar, x
            // become 1, 0, -1.
            const TField *f = m_q->Active() ? m_q->FindField(c.field) : nullptr;
            m_fieldIndex.push_back(f ? f->Index() : -1);
        }
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The table is flat, so a valid parent, meaning a cell, has no rows below it.
        return parent.isValid() || !m_q->Active() ? 0 : m_q->RecordCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int fi = index.column() < int(m_fieldIndex.size()) ? m_fieldIndex[size_t(index.column())] : -1;
        // Also covers a query closed or reopened with fewer fields before Reset has run.
        if (fi < 0 || !m_q->Active() || fi >= m_q->FieldCount())
            return QVariant();
        const TField *f = m_q->Fields(fi);
        // The row is passed in, so painting does not have to move the query's current record,
        // which decides the key.
        if (role == Qt::DisplayRole)
            return f->FormatValue(m_q->CellValue(index.row(), fi));
        if (role == Qt::TextAlignmentRole)
            return int((f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
            return QAbstractTableModel::headerData(section, o, role);
        if (role == Qt::DisplayRole)
            return m_columns[size_t(section)].caption;
        // The caption may be any text; this role gives the field name behind a column.
        if (role == Qt::UserRole)
            return m_columns[size_t(section)].field;
        return QVariant();
    }

private:
    // Not owned: the dialog is the parent of both the query and this model.
    TQuery *m_q;
    std::vector<TPickColumn> m_columns;
    std::vector<int> m_fieldIndex;
};

namespace {
// Counts entries before the check for a usable one, so a skipped entry also uses up a place.
constexpr int MaxColumnEntries = 20;
// Pixels taken off each column's share of the grid width.
constexpr int ColumnWidthLess = 44;
constexpr int MinColumnWidth = 16;

// Tells whether a key typed in the grid should start a search. Arrows and function keys carry no
// text and fail the length test.
bool startsSearch(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    if (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'z'))
        return true;
    return QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ").contains(c);
}
} // namespace

// "nev,Név,60;ar,Ár,0;kod,Kód,40" gives two columns, nev and kod. A width that is not a number
// reads as 0, so that entry is dropped too, as is one with an empty field name.
std::vector<TPickColumn> ParsePickColumns(const QString &columns)
{
    std::vector<TPickColumn> out;
    const QStringList entries = columns.split(u';');
    for (int i = 0; i < entries.size() && i < MaxColumnEntries; ++i) {
        TPickColumn c;
        c.field = ExtractField(",", entries[i], 1);
        c.caption = ExtractField(",", entries[i], 2);
        c.width = ExtractField(",", entries[i], 3).toInt();
        if (c.width > 0 && !c.field.isEmpty())
            out.push_back(c);
    }
    return out;
}

Tfrm_SqlValaszt::Tfrm_SqlValaszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SqlValaszt");
    setSizeGripEnabled(true);
    QrySql = new TQuery(this);
    QrySql->setObjectName("QrySql");
    m_model = new TPickColumnsModel(QrySql, this);

    lCim = new QLabel(this);
    lCim->setObjectName("lCim");
    QFont bold = lCim->font();
    bold.setBold(true);
    lCim->setFont(bold);
    eKeres = new QLineEdit(this);
    eKeres->setObjectName("eKeres");
    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    // Must come before the connection to selectionModel() below, because setModel gives the grid a
    // new selection model.
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    lRekord = new QLabel(StatusBar1);
    lRekord->setObjectName("lRekord");
    StatusBar1->addWidget(lRekord, 1);

    aElfogad = new QAction("Elfogad", this);
    aElfogad->setObjectName("aElfogad");
    aElfogad->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aBezar = new QAction("Bezár", this);
    aBezar->setObjectName("aBezar");
    aBezar->setShortcut(QKeySequence(Qt::Key_Escape));
    addActions({aElfogad, aBezar});
    connect(aElfogad, &QAction::triggered, this, [this] {
        trace(aElfogad);
        Elfogad();
    });
    connect(aBezar, &QAction::triggered, this, [this] {
        trace(aBezar);
        reject();
    });
    connect(DBGrid1, &QAbstractItemView::activated, aElfogad, &QAction::trigger);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(aElfogad);
        menu.addAction(aBezar);
        menu.exec(DBGrid1->viewport()->mapToGlobal(pos));
    });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this] { eKeres->setFocus(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                // Rows count from 0 and RecNo from 1, so row 4 is record 5. The comparison stops a
                // needless move when the grid was just set from the query.
                if (cur.isValid() && QrySql->Active() && QrySql->RecNo() != cur.row() + 1)
                    QrySql->SetRecNo(cur.row() + 1);
                updateStatus();
            });
    connect(QrySql, &TDataSet::AfterScroll, this, &Tfrm_SqlValaszt::updateStatus);
    connect(eKeres, &QLineEdit::textChanged, this, &Tfrm_SqlValaszt::Search);
    eKeres->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    auto *title = new QHBoxLayout;
    title->addWidget(lCim);
    title->addWidget(eKeres, 1);
    auto *top = new QVBoxLayout(this);
    top->addLayout(title);
    top->addWidget(DBGrid1, 1);
    top->addWidget(StatusBar1);
    resize(640, 420);

    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// Closes the query while the labels and the model still exist, since child objects are destroyed
// only after this body.
Tfrm_SqlValaszt::~Tfrm_SqlValaszt() { QrySql->Close(); }

void Tfrm_SqlValaszt::trace(QAction *a) { LastAction = objectName() + "." + a->objectName(); }

void Tfrm_SqlValaszt::OpenQuery(const QStringList &sql)
{
    QrySql->Close();
    QrySql->SQL = sql;
    // Recorded before Open, so the text is already there if opening fails.
    LastSql = QrySql->SqlText();
    QrySql->Open();
    syncGridToDataSet();
}

void Tfrm_SqlValaszt::SetColumns(const QString &columns)
{
    m_columns = ParsePickColumns(columns);
    m_model->SetColumns(m_columns);
    HighlightGridColumn(DBGrid1, 0);
    std::vector<TColumnShare> shares;
    for (size_t k = 0; k < m_columns.size(); ++k)
        shares.push_back({int(k), m_columns[k].width / 100.0});
    // The window is widened first because ApplyColumnWidths works from the grid's actual width.
    WidenWindowForGrid(this, DBGrid1, GridWidthForShares(DBGrid1, shares, 0, ColumnWidthLess));
    ApplyColumnWidths();
    // Resetting the model cleared the grid's current row, and OpenQuery could not set one while
    // there were no columns.
    syncGridToDataSet();
}

void Tfrm_SqlValaszt::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
    lCim->setText(caption + "  ");
}

void Tfrm_SqlValaszt::ApplyColumnWidths()
{
    // Each column takes the width of its own entry (skipped entries do not shift the widths).
    const int gridWidth = DBGrid1->width();
    for (size_t k = 0; k < m_columns.size(); ++k) {
        // With a grid of 800 pixels, 60 per cent gives 480 - 44 = 436. 5 per cent gives 40 - 44 =
        // -4, which the minimum raises to 16.
        const int w = int(std::lround(double(m_columns[k].width) * gridWidth / 100.0)) - ColumnWidthLess;
        SetColumnWidthAtLeastTitle(DBGrid1, int(k), qMax(MinColumnWidth, w));
    }
}

void Tfrm_SqlValaszt::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Before SetColumns the column list is empty and this does nothing.
    ApplyColumnWidths();
}

void Tfrm_SqlValaszt::Search(const QString &text)
{
    // Starts again from BaseCondition on each call, so the words of the previous search text are
    // not carried over into the new condition.
    QString condition = BaseCondition.trimmed();
    const QString words = BuildWordLikeFilter(SearchFields, text, false);
    if (!words.isEmpty())
        condition = condition.isEmpty() ? words : condition + " AND " + words;
    if (condition.isEmpty())
        condition = "1=1"; // a bare WHERE would not run
    QrySql->Close();
    QrySql->SetSql(SetWhere(QrySql->SQL, condition));
    LastSql = QrySql->SqlText();
    QrySql->Open();
    const QStringList fields = SearchFields.split(u';', Qt::SkipEmptyParts);
    // Jumping to a row needs one column to compare with; with several search fields the list is
    // only filtered.
    if (!text.isEmpty() && fields.size() == 1) {
        // The column may be written with its table ("u.nev"); the result field has the bare name.
        const QString name = fields[0].trimmed().section(u'.', -1);
        // A field may be searched without being in the result, and then there is nothing to locate
        // by.
        if (QrySql->FindField(name))
            QrySql->Locate(name, text, loCaseInsensitive | loPartialKey);
    }
    syncGridToDataSet();
}

void Tfrm_SqlValaszt::syncGridToDataSet()
{
    // Without a record or a column there is no valid cell to select. The selection change this
    // causes finds RecNo already equal and does not move the query again.
    if (QrySql->Active() && QrySql->RecNo() > 0 && m_model->columnCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(QrySql->RecNo() - 1, 0));
    updateStatus();
}

void Tfrm_SqlValaszt::updateStatus() { lRekord->setText(QrySql->Active() ? RecordCountText(*QrySql) : QString()); }

int Tfrm_SqlValaszt::CurrentKey() const
{
    // 0 stands for no row, which PickFromSqlList passes on when the query finds nothing.
    if (!QrySql->Active() || QrySql->IsEmpty())
        return 0;
    return QrySql->FieldByName(KeyField)->AsInteger();
}

void Tfrm_SqlValaszt::Elfogad()
{
    // An empty list has no row to choose.
    if (!QrySql->Active() || QrySql->IsEmpty())
        return;
    accept();
}

bool Tfrm_SqlValaszt::eventFilter(QObject *o, QEvent *e)
{
    if (o == eKeres && e->type() == QEvent::FocusIn) {
        // Delayed until the event queue runs, because the mouse press that gave the focus would
        // otherwise clear the selection again.
        QTimer::singleShot(0, eKeres, [this] { eKeres->selectAll(); });
    } else if (o == eKeres && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            DBGrid1->setFocus();
            // The key is used up by the change of focus; the next press moves the row.
            return true;
        default:
            break;
        }
    } else if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Ctrl and Alt combinations stay with the grid and the shortcuts; Shift is allowed, so
        // capitals start a search too.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && startsSearch(k->text())) {
            eKeres->setFocus();
            // Replaces the old search text, and the change signal runs Search.
            eKeres->setText(k->text().toLower());
            eKeres->setCursorPosition(int(eKeres->text().size()));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

int PickFromSqlList(const QStringList &sql, const QString &columns, const QString &keyField,
                    const QString &baseCondition, const QString &caption, const QString &searchFields)
{
    Tfrm_SqlValaszt f;
    f.KeyField = keyField;
    f.BaseCondition = baseCondition;
    f.SearchFields = searchFields;
    f.OpenQuery(sql);
    // Decided before captions and columns are set up, which a result of one or no row does not
    // need.
    if (f.QrySql->RecordCount() <= 1)
        return f.CurrentKey();
    f.SetCaption(caption);
    f.SetColumns(columns);
    f.eKeres->setFocus();
    // -1 keeps a cancel apart from 0, the answer for an empty result.
    if (f.exec() != QDialog::Accepted)
        return -1;
    return f.CurrentKey();
}

int PickFromSql(const QString &sql, const QString &columns, const QString &keyField, const QString &baseCondition,
                const QString &caption, const QString &searchFields)
{
    QString t = sql;
    // Without this each line of a Windows text would keep a carriage return at its end after the
    // split.
    t.replace("\r\n", "\n");
    return PickFromSqlList(t.split(u'\n'), columns, keyField, baseCondition, caption, searchFields);
}
