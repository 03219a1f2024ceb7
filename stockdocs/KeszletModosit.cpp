/*
 * Collects stock counts, shows them against the recorded stock and has them applied. An article's
 * count stands in cikkszam.ujdb beside the stock in db, and NULL there means not counted. In
 * Tfrm_KeszletModosit a typed count passes through TCountModel to SetCount, which writes it at
 * once, while files go through LoadCounts; OpenGrid rebuilds the list after a change of filter,
 * sort or many counts. Tfrm_GyujtoOlvas exchanges files with the data collector, and
 * TqrKeszletFrissit2 prints the differences. ApplyCounts closes the work.
 */
#include "stockdocs/KeszletModosit.h"
#include "common/FormHabits.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Stocktaking.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// GridFields, GridTitles and GridShares run in parallel, one entry per column in the same order.
// The shares add up to 100, so a new column has to take its share from the others.
const QStringList GridFields = {"cikkszam", "cikkszam_nev", "kategoria", "mert", "db", "ujdb", "elteres"};
const QStringList GridTitles = {"Cikkszám", "Megnevezés", "Kategória", "M.e.", "Készlet", "Felvéve", "Eltérés"};
const QList<double> GridShares = {15, 33, 13, 7, 10, 11, 11};
// OpenGrid appends m_filter directly to this text, so a filter has to bring its own AND.
const QString BaseFilter = QStringLiteral("(torolve = 'N') AND (fiktiv = 'N') AND (vanmeret = 'N')");
const QColor CurrentRowColor(196, 224, 255);
const QColor DifferentRowColor(255, 221, 221);
// A QPointer becomes null by itself when the window is destroyed, so callers of
// OpenStocktakingWindow get either a living window or null.
QPointer<Tfrm_KeszletModosit> OpenWindow;

QString chDefault(const char *file) { return QDir(DataDir).filePath(QStringLiteral("Ch8000/")) + QString::fromLatin1(file); }

// The count is the one cell typed into; the row's colour tells a differing count.
class TCountModel : public TDataSetModel {
public:
    TCountModel(TDataSet *ds, Tfrm_KeszletModosit *form) : TDataSetModel(ds, form), m_form(form) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        if (index.column() == ColumnOf(QStringLiteral("ujdb")))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The editor receives the bare number, or an empty text for an article not yet counted. For
    // the background the current row wins over a differing one, and the column in the highlight
    // colour is left to the base class.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::EditRole && index.column() == ColumnOf(QStringLiteral("ujdb")))
            if (TField *f = FieldAt(index.column())) {
                const QVariant v = DataSet()->CellValue(index.row(), f->Index());
                return v.isNull() ? QString() : NumberFieldText(v.toDouble());
            }
        if (role == Qt::BackgroundRole && m_form->DBGrid1 &&
            m_form->DBGrid1->ColumnColor(index.column()) != HighlightColor) {
            if (m_form->DBGrid1->currentIndex().row() == index.row())
                return CurrentRowColor;
            if (m_form->RowDiffers(index.row()))
                return DifferentRowColor;
        }
        return TDataSetModel::data(index, role);
    }
    // Refuses everything but an edit of the count. Model rows start at 0 and dataset records at 1,
    // hence the + 1 for SetCount.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != ColumnOf(QStringLiteral("ujdb")))
            return false;
        return m_form->SetCount(index.row() + 1, value.toString());
    }

private:
    Tfrm_KeszletModosit *m_form;
};

QString quantityFormat() { return QString(Beall.ProgramSettings.formatdb).remove(u' '); }
} // namespace

Tfrm_KeszletModosit *OpenStocktakingWindow() { return OpenWindow; }

// Builds the window but leaves the query closed, so the caller has to run OpenGrid before showing
// it. DBGrid1 is set to null before the model is made, because TCountModel::data tests it and the
// grid is created much later.
Tfrm_KeszletModosit::Tfrm_KeszletModosit(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_KeszletModosit");
    setWindowTitle(QStringLiteral("Készletek módosítása"));
    resize(960, 600);
    Tbl = new TQuery(this);
    Tbl->setObjectName("Tbl");
    Tbl->SQL = QStringList{"SELECT", " cikkszam,cikkszam_nev,kategoria,mert,db,ujdb,ujdb-db elteres", "FROM cikkszam",
                           "WHERE " + BaseFilter, "ORDER BY cikkszam;"};
    DBGrid1 = nullptr;
    Model = new TCountModel(Tbl, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aModosit = AddFormAction(this, "aModosit", QStringLiteral("Módosít"), QKeySequence(Qt::Key_F5), [this] {
        if (AskYesNo(QStringLiteral("A készlet frissítés folyamat nem visszafordítható. Folytassam?"),
                     QStringLiteral("Megerősítés"), this))
            ApplyCounts();
    });
    aModosit->setToolTip(QStringLiteral("Módosítások végrehajtása"));
    aMegnyit = AddFormAction(this, "aMegnyit", QStringLiteral("File-ból"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("File-ból"), QString(),
            QStringLiteral("Szöveges file-ok (*.txt *.csv);;Minden file (*.*)"));
        if (file.isEmpty())
            return;
        LoadCountFile(file, AskYesNo(QStringLiteral("Teljes leltárat töltesz be?"), QStringLiteral("Teljes leltár"), this));
    });
    aMegnyit->setToolTip(QStringLiteral("File betöltése (cikkszám;új mennyiség formátumban)"));
    aAdatgyujto = AddFormAction(this, "aAdatgyujto", QStringLiteral("Adatgyűjtőről (ChiperLab 800x)"), QKeySequence(),
                                [] { ShowDataCollectorExchange(); });
    aAlaphelyzet = AddFormAction(this, "aAlaphelyzet", QStringLiteral("Alaphelyzet"), QKeySequence(), [this] {
        ResetCounts();
        OpenGrid();
    });
    aAlaphelyzet->setToolTip(QStringLiteral("Minden készlet marad,\ncsak a módosításokat fogja\nfigyelembe venni"));
    aNulla = AddFormAction(this, "aNulla", QStringLiteral("Minden 0"), QKeySequence(), [this] {
        if (!AskYesNo(QStringLiteral("Teljes leltárat fogsz felvenni? Ez a művelet az összes készletet nullára állítja. "
                                     "Folytatod?"),
                      QStringLiteral("Megerősítés"), this))
            return;
        ZeroCounts();
        OpenGrid();
    });
    aNulla->setToolTip(QStringLiteral("Minden készlet nulla,\nteljes leltár kezdődik."));
    aNyomtat = AddFormAction(this, "aNyomtat", QStringLiteral("Nyomtat"), QKeySequence(Qt::CTRL | Qt::Key_P),
                             [] { PrintStocktakingDifferences(); });
    aLeltarlap = AddFormAction(this, "aLeltarlap", QStringLiteral("Leltárlap"), QKeySequence(), [this] {
        ShowInfoBox(QStringLiteral("A leltárfelvételi lap nyomtatása még nem készült el."), this);
    });
    aExcelbe = AddFormAction(this, "aExcelbe", QStringLiteral("Excelbe..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                             [this] { ExportDataSet(*Tbl, QStringLiteral("Készletmódosítás.csv"), false); });
    aHTML = AddFormAction(this, "aHTML", QStringLiteral("HTML export"), QKeySequence(Qt::CTRL | Qt::Key_H),
                          [this] { ExportGridToHtml(DBGrid1, windowTitle()); });
    aBezar = AddFormAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The two mode actions only record the choice in the ini file. InstantSearch asks which one is
    // checked, so a switch takes effect with the next change of the search text and does not
    // reload the list.
    aAzonnal = AddFormAction(this, "aAzonnal", QStringLiteral("Azonnal keres"), QKeySequence(), [] {
        IniWriteString(QStringLiteral("frm_KeszletModosit"), QStringLiteral("Azonnal"), QStringLiteral("I"));
    });
    aVonalkod = AddFormAction(this, "aVonalkod", QStringLiteral("Vonalkód"), QKeySequence(), [] {
        IniWriteString(QStringLiteral("frm_KeszletModosit"), QStringLiteral("Azonnal"), QStringLiteral("N"));
    });
    // The group is exclusive, so checking one mode unchecks the other. A missing ini entry gives
    // instant search.
    auto *modes = new QActionGroup(this);
    for (QAction *a : {aAzonnal, aVonalkod}) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    (IniReadString(QStringLiteral("frm_KeszletModosit"), QStringLiteral("Azonnal"), QStringLiteral("I")) ==
             QLatin1String("I")
         ? aAzonnal
         : aVonalkod)
        ->setChecked(true);

    ToolBar1->addAction(aModosit);
    // A click on the button itself runs the main action and the arrow beside it opens the menu.
    // The main action is listed there again as the first entry.
    auto dropDown = [this](QAction *main, std::initializer_list<QAction *> items) {
        auto *menu = new QMenu(this);
        for (QAction *a : items)
            menu->addAction(a);
        auto *b = new QToolButton(this);
        b->setDefaultAction(main);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        ToolBar1->addWidget(b);
    };
    dropDown(aMegnyit, {aMegnyit, aAdatgyujto});
    ToolBar1->addAction(aAlaphelyzet);
    ToolBar1->addAction(aNulla);
    dropDown(aNyomtat, {aNyomtat, aExcelbe, aHTML});
    ToolBar1->addAction(aLeltarlap);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aAzonnal);
    ToolBar1->addAction(aVonalkod);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aBezar);
    lay->addWidget(ToolBar1);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Keresés:"), this));
    edKeres = new QLineEdit(this);
    edKeres->setObjectName("edKeres");
    edKeres->installEventFilter(this);
    searchRow->addWidget(edKeres, 1);
    auto *pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName("bCikk");
    pick->setFixedWidth(32);
    // Without focus of its own the button leaves the cursor in the search field, where Enter can
    // follow the pick at once.
    pick->setFocusPolicy(Qt::NoFocus);
    connect(pick, &QPushButton::clicked, this, [this] {
        TCikk rec;
        // Setting the text fires textChanged, so in instant mode a picked article filters the list
        // immediately; in barcode mode it waits for Enter. A cancelled pick keeps the typed text.
        const QString code = PickArticle(edKeres->text(), rec, false, false);
        if (!code.isEmpty())
            edKeres->setText(code);
    });
    searchRow->addWidget(pick);
    lay->addLayout(searchRow);
    connect(edKeres, &QLineEdit::textChanged, this, [this] {
        if (InstantSearch())
            SearchChanged();
    });

    DBGrid1 = NewPickerGrid(this, Model, Tbl);
    // Nothing is selected in this grid; the row mark comes from the background colour in
    // TCountModel::data.
    DBGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key typed on the count opens its editor, so a number can be entered without a separate
    // editing key.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->SetAllowTitleClick(true);
    DBGrid1->installEventFilter(this);
    for (QAction *a : {aModosit, aAlaphelyzet, aNulla, aNyomtat, aExcelbe, aHTML})
        DBGrid1->addAction(a);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) { sortBy(c); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // The row colour depends on the current index, but Qt repaints only the two cells
                // directly concerned. Without the full update the rest of both rows would keep its
                // former colour.
                if (now.row() != before.row())
                    DBGrid1->viewport()->update();
                // the cursor always returns to the count
                const int count = Model->ColumnOf(QStringLiteral("ujdb"));
                // The step back to the count column is queued, because changing the current cell
                // inside its own change signal would enter this handler again before it has
                // finished.
                if (now.isValid() && now.column() != count)
                    QMetaObject::invokeMethod(this, [this, now, count] {
                        DBGrid1->setCurrentIndex(Model->index(now.row(), count));
                    }, Qt::QueuedConnection);
                // The dataset follows the grid cursor, so code that reads the current record gets
                // the article shown as current.
                if (now.isValid())
                    Tbl->SetRecNo(now.row() + 1);
                StatusPanel0->setText(RecordCountText(*Tbl));
            });
    // Enter in the count stores it, moves to the next row and hands the keys back to the search field
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // The standard delegate gives this hint on Enter. Tab, Escape and a loss of focus
                // bring other hints and are left to the view.
                if (hint != QAbstractItemDelegate::SubmitModelCache)
                    return;
                // The delegate commits before it closes, so an accepted count has already put its
                // row into m_editedRow. The move is queued because the view is still closing the
                // editor. After row 4 comes model row 5, which is record 6, hence row + 2 for the
                // dataset and row + 1 for the model.
                const int row = m_editedRow;
                QMetaObject::invokeMethod(this, [this, row] {
                    if (row + 1 < Tbl->RecordCount()) {
                        Tbl->SetRecNo(row + 2);
                        DBGrid1->setCurrentIndex(Model->index(row + 1, Model->ColumnOf(QStringLiteral("ujdb"))));
                    }
                    edKeres->setFocus();
                    edKeres->selectAll();
                }, Qt::QueuedConnection);
            });
    lay->addWidget(DBGrid1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusBar1->addWidget(StatusPanel0, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setVisible(false);
    StatusBar1->addPermanentWidget(ProgressBar1);
    lay->addWidget(StatusBar1);
    // the list neither adds nor deletes rows
    auto *swallow = new QAction(this);
    swallow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Insert)});
    // With window scope the action takes these keys before the grid sees them, and as it has no
    // handler nothing happens.
    swallow->setShortcutContext(Qt::WindowShortcut);
    addAction(swallow);

    // OpenGrid closes and opens the query each time, so formats, column order and widths are set
    // again after every opening.
    connect(Tbl, &TDataSet::AfterOpen, this, &Tfrm_KeszletModosit::arrangeColumns);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    OpenWindow = this;
}

Tfrm_KeszletModosit::~Tfrm_KeszletModosit() = default;

bool Tfrm_KeszletModosit::InstantSearch() const { return aAzonnal->isChecked(); }

// An uncounted article does not differ, but one counted as 0 can: stock 5 gives false with a NULL
// count and true with 0. Missing fields and rows out of range give false as well, so the painting
// code may ask at any time.
bool Tfrm_KeszletModosit::RowDiffers(int row) const
{
    TField *db = Tbl->FindField(QStringLiteral("db")), *uj = Tbl->FindField(QStringLiteral("ujdb"));
    if (!db || !uj || row < 0 || row >= Tbl->RecordCount())
        return false;
    const QVariant u = Tbl->CellValue(row, uj->Index()), d = Tbl->CellValue(row, db->Index());
    return !u.isNull() && !d.isNull() && u.toDouble() != d.toDouble();
}

// Rebuilds the query from m_filter and m_sort and returns to the article it stood on. The
// article's code is remembered, not the record number, because a new filter or order moves the
// rows.
void Tfrm_KeszletModosit::OpenGrid()
{
    const QString at = Tbl->Active() && !Tbl->IsEmpty() ? Tbl->FieldByName("cikkszam")->AsString() : QString();
    Tbl->Close();
    QString where = BaseFilter + m_filter;
    // The code is added as a second key, so that rows with an equal sort value, such as the
    // articles of one category, keep a fixed order. Sorting by the code itself needs no second
    // key.
    const QString order = m_sort == QLatin1String("cikkszam") ? QStringLiteral("cikkszam")
                                                              : m_sort + QStringLiteral(",cikkszam");
    Tbl->SQL = QStringList{"SELECT", " cikkszam,cikkszam_nev,kategoria,mert,db,ujdb,ujdb-db elteres", "FROM cikkszam",
                           "WHERE " + where, "ORDER BY " + order + ";"};
    Tbl->Open();
    if (!at.isEmpty())
        Tbl->Locate(QStringLiteral("cikkszam"), at);
    focusCount();
    StatusPanel0->setText(RecordCountText(*Tbl));
}

// Runs on AfterOpen. The sort column is highlighted here, which is the colour TCountModel::data
// leaves alone. The width arguments are the same as in resizeEvent and have to stay so, or the
// columns would jump at the first resize.
void Tfrm_KeszletModosit::arrangeColumns()
{
    for (const char *f : {"db", "ujdb", "elteres"})
        if (TField *field = Tbl->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = quantityFormat();
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumnByField(DBGrid1, m_sort);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

// Turns the dataset's 1-based record into a 0-based model row. qMax lifts a record number below 1
// to the first row, so the index cannot become negative.
void Tfrm_KeszletModosit::focusCount()
{
    if (Tbl->RecordCount() == 0)
        return;
    const QModelIndex at = Model->index(qMax(Tbl->RecNo(), 1) - 1, Model->ColumnOf(QStringLiteral("ujdb")));
    DBGrid1->setCurrentIndex(at);
    DBGrid1->scrollTo(at);
}

// The field name goes straight into ORDER BY, so the calculated elteres can be sorted by as well.
// A second click on the same title keeps the ascending order.
void Tfrm_KeszletModosit::sortBy(int column)
{
    TField *f = Model->FieldAt(column);
    if (!f)
        return;
    m_sort = f->FieldName;
    OpenGrid();
}

// Checks the text and writes this one count straight to the database, without a separate save.
// Empty text stores NULL and so takes a count back, while 0 is a real count of nothing. row is
// 1-based. The stock in db is not touched here.
bool Tfrm_KeszletModosit::SetCount(int row, const QString &text)
{
    QVariant value; // empty: not counted
    if (!text.trimmed().isEmpty()) {
        double d = 0;
        const QString refusal = NumberInputError(text, QStringLiteral("Felvéve"));
        if (!refusal.isEmpty() || !ReadNumberText(text, d)) {
            // When only ReadNumberText refused the text there is no message yet, so one is fetched
            // by asking NumberInputError about a question mark.
            ShowErrorBox(refusal.isEmpty() ? NumberInputError(QStringLiteral("?"), QStringLiteral("Felvéve")) : refusal,
                         this);
            return false;
        }
        value = d;
    }
    // The code for the WHERE is read from the current record, so the record has to be set before
    // the update is built. m_editedRow keeps the 0-based row for the step to the next one after
    // Enter.
    Tbl->SetRecNo(row);
    m_editedRow = row - 1;
    TQuery upd;
    upd.SQL = QStringList{"UPDATE cikkszam", "SET ujdb = :ujdb", "WHERE (cikkszam = :OLD_cikkszam);"};
    upd.ParamByName("ujdb").SetValue(value);
    upd.ParamByName("OLD_cikkszam").SetValue(Tbl->FieldByName("cikkszam")->AsString());
    upd.ExecSQL();
    // Reading the rows again lets the server work out elteres for the new count. The record is set
    // once more afterwards, so the cursor does not depend on where Refresh leaves it.
    Tbl->Refresh();
    Tbl->SetRecNo(row);
    return true;
}

// Narrows the list by code, name and category, then goes to a row whose sort field begins with the
// text. That overrides the return to the earlier article made in OpenGrid; with an empty search
// text OpenGrid's position stands.
void Tfrm_KeszletModosit::SearchChanged()
{
    const QString text = edKeres->text();
    m_filter = text.isEmpty() ? QString()
                              : BuildLikeFilter(QStringLiteral("cikkszam;cikkszam_nev;kategoria"), text, true);
    OpenGrid();
    if (!text.isEmpty())
        Tbl->Locate(m_sort, text, loCaseInsensitive | loPartialKey);
    const int row = Tbl->RecNo();
    if (row > 0)
        DBGrid1->setCurrentIndex(Model->index(row - 1, Model->ColumnOf(QStringLiteral("ujdb"))));
}

// In instant mode the list already stands on the wanted row. In barcode mode the text is looked up
// as a cikkszam among the loaded rows; without a hit nothing moves and the focus stays in the
// search field for the next try.
void Tfrm_KeszletModosit::SearchEnter()
{
    if (!InstantSearch() && !Tbl->Locate(QStringLiteral("cikkszam"), edKeres->text()))
        return;
    focusCount();
    DBGrid1->setFocus();
}

// Keeps the counting loop on the keyboard: Enter in the search field leads to the count, Enter in
// the grid leads back. Returning true keeps Enter from the dialog, which would press its default
// button. Arrow and page keys in the search field are used up too, so the first press only enters
// the grid and does not change the row.
bool Tfrm_KeszletModosit::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == edKeres) {
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                SearchEnter();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                focusCount();
                DBGrid1->setFocus();
                return true;
            default:
                break;
            }
        } else if (o == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Serves the grid without an open editor; with one open, the closeEditor handler makes
            // the same step. On the last row the cursor stays. With no current cell the row is -1
            // and the cursor goes to the first row.
            const int row = DBGrid1->currentIndex().row();
            if (row + 1 < Tbl->RecordCount())
                DBGrid1->setCurrentIndex(Model->index(row + 1, Model->ColumnOf(QStringLiteral("ujdb"))));
            edKeres->setFocus();
            edKeres->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_KeszletModosit::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // While the query is closed there is nothing to size; arrangeColumns sets the widths on
    // opening.
    if (Tbl->Active())
        SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

// full only chooses the starting state given to LoadCounts: Zero for a complete stocktaking,
// Cleared for a partial one. Codes that were not recognised come back as a list and are shown one
// to a line, after which the grid is reloaded.
void Tfrm_KeszletModosit::LoadCountFile(const QString &fileName, bool full)
{
    const QList<TCountLine> lines = ParseCountFile(LoadTextFile(fileName));
    // The upper end is at least 1, because a range of 0 to 0 turns a QProgressBar into a busy
    // indicator.
    ProgressBar1->setRange(0, qMax<int>(lines.size(), 1));
    ProgressBar1->setVisible(true);
    const QStringList unknown = LoadCounts(lines, TCountSource::CountFile, full ? TCountStart::Zero : TCountStart::Cleared);
    ProgressBar1->setVisible(false);
    if (!unknown.isEmpty()) {
        QString text = unknown.join(QStringLiteral("\r\n"));
        EditMemoText(QStringLiteral("Ismeretlen kódok"), text, QString(), false, 0);
    }
    OpenGrid();
}

// The member shares its name with the free function that does the work, and the leading :: selects
// the latter. The question to the user sits in the aModosit action, so a direct call applies the
// counts without asking.
void Tfrm_KeszletModosit::ApplyCounts()
{
    ::ApplyCounts(Beall.CurrentUser);
    OpenGrid();
}

// ---- the exchange dialog ----

Tfrm_GyujtoOlvas::Tfrm_GyujtoOlvas(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_GyujtoOlvas");
    setWindowTitle(QStringLiteral("ChiperLab 800x olvasás"));
    auto *lay = new QVBoxLayout(this);
    // Makes one labelled edit, filled from the Ch8000 section of the ini file or with def when the
    // key is missing. StoreSettings writes under the same keys, so a key has to be renamed in both
    // places.
    auto field = [this](QGridLayout *g, int row, const QString &caption, const char *name, const QString &key,
                        const QString &def) {
        g->addWidget(new QLabel(caption, this), row, 0);
        auto *e = new QLineEdit(IniReadString(QStringLiteral("Ch8000"), key, def), this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(380);
        g->addWidget(e, row, 1);
        return e;
    };
    auto *in = new QGroupBox(QStringLiteral("Adatok beolvasása készülékről"), this);
    auto *gi = new QGridLayout(in);
    edCommandIn = field(gi, 0, QStringLiteral("Parancssor"), "edCommandIn", QStringLiteral("CommandIn"),
                        chDefault("Ciph8000.exe i 1"));
    edTextIn = field(gi, 1, QStringLiteral("Betöltendő file"), "edTextIn", QStringLiteral("TextIn"), chDefault("kody.txt"));
    auto *bLetoltes = new QPushButton(QStringLiteral("Letöltés"), this);
    bLetoltes->setObjectName("bLetoltes");
    auto *bBetoltes = new QPushButton(QStringLiteral("Betöltés"), this);
    bBetoltes->setObjectName("bBetoltes");
    auto *rowIn = new QHBoxLayout;
    rowIn->addStretch(1);
    rowIn->addWidget(bLetoltes);
    rowIn->addWidget(bBetoltes);
    gi->addLayout(rowIn, 2, 0, 1, 2);
    lay->addWidget(in);

    auto *out = new QGroupBox(QStringLiteral("Adatok feltöltése készülékre"), this);
    auto *go = new QGridLayout(out);
    edCommandOut = field(go, 0, QStringLiteral("Parancssor"), "edCommandOut", QStringLiteral("CommandOut"),
                         chDefault("Ciph8000.exe e 1"));
    edTextOut = field(go, 1, QStringLiteral("Feltöltendő file"), "edTextOut", QStringLiteral("TextOut"),
                      chDefault("produkty.txt"));
    cbAr = new QCheckBox(QStringLiteral("Ár feltöltése"), this);
    cbAr->setObjectName("cbAr");
    cbMennyiseg = new QCheckBox(QStringLiteral("Mennyiség feltöltése"), this);
    cbMennyiseg->setObjectName("cbMennyiseg");
    auto *bFeltoltes = new QPushButton(QStringLiteral("Feltöltés"), this);
    bFeltoltes->setObjectName("bFeltoltes");
    auto *rowOut = new QHBoxLayout;
    rowOut->addWidget(cbAr);
    rowOut->addWidget(cbMennyiseg);
    rowOut->addStretch(1);
    rowOut->addWidget(bFeltoltes);
    go->addLayout(rowOut, 2, 0, 1, 2);
    lay->addWidget(out);

    auto *bBezar = new QPushButton(QStringLiteral("Bezár"), this);
    bBezar->setObjectName("bBezar");
    auto *rowClose = new QHBoxLayout;
    rowClose->addStretch(1);
    rowClose->addWidget(bBezar);
    lay->addLayout(rowClose);

    // The command lines start as a program and its arguments, never through a shell.
    auto run = [](const QString &commandLine) {
        // splitCommand cuts at spaces and respects double quotes: tool.exe i 1 becomes the program
        // tool.exe with the arguments i and 1. A blank command line starts nothing.
        QStringList parts = QProcess::splitCommand(commandLine);
        if (parts.isEmpty())
            return;
        const QString program = parts.takeFirst();
        RunOutsideProgram(program, true, parts);
    };
    connect(bLetoltes, &QPushButton::clicked, this, [this, run] { run(edCommandIn->text()); });
    // Fetching from the device and loading the file are separate steps. This one starts no program
    // and reads whatever file edTextIn names.
    connect(bBetoltes, &QPushButton::clicked, this, [this] {
        if (LoadTerminalFile())
            ShowInfoBox(QStringLiteral("Folyamat kész."), this);
    });
    connect(bFeltoltes, &QPushButton::clicked, this, [this, run] {
        // The file comes first. Its QFile closes when WriteArticleFile returns, so the content is
        // on disk before the command is started.
        WriteArticleFile();
        run(edCommandOut->text());
        ShowInfoBox(QStringLiteral("Folyamat kész."), this);
    });
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_GyujtoOlvas::StoreSettings() const
{
    IniWriteString(QStringLiteral("Ch8000"), QStringLiteral("CommandIn"), edCommandIn->text());
    IniWriteString(QStringLiteral("Ch8000"), QStringLiteral("TextIn"), edTextIn->text());
    IniWriteString(QStringLiteral("Ch8000"), QStringLiteral("CommandOut"), edCommandOut->text());
    IniWriteString(QStringLiteral("Ch8000"), QStringLiteral("TextOut"), edTextOut->text());
}

// accept, reject and closing the window all pass through done, so commands and paths are stored
// however the dialog ends.
void Tfrm_GyujtoOlvas::done(int r)
{
    StoreSettings();
    QDialog::done(r);
}

// Passes Kept as the starting state, where LoadCountFile passes Zero or Cleared. Only a missing
// file gives false; unknown codes are listed for the user and the result is still true.
bool Tfrm_GyujtoOlvas::LoadTerminalFile()
{
    if (!QFileInfo::exists(edTextIn->text())) {
        ShowErrorBox(QStringLiteral("A file nem található"), this);
        return false;
    }
    const QStringList unknown =
        LoadCounts(ParseTerminalFile(LoadTextFile(edTextIn->text())), TCountSource::Terminal, TCountStart::Kept);
    // The exchange dialog can also run without a stocktaking window. If there is one, its list is
    // reloaded to show the new counts.
    if (Tfrm_KeszletModosit *w = OpenStocktakingWindow())
        w->OpenGrid();
    if (!unknown.isEmpty()) {
        QString text = unknown.join(QStringLiteral("\r\n"));
        EditMemoText(QStringLiteral("Ismeretlen kódok"), text, QString(), false, 0);
    }
    return true;
}

void Tfrm_GyujtoOlvas::WriteArticleFile()
{
    const QStringList lines = TerminalArticleLines(cbAr->isChecked(), cbMennyiseg->isChecked());
    QFile f(edTextOut->text());
    // Opened without the Text flag, so the CR LF added below is written unchanged on every
    // platform. Truncate drops the content of an earlier upload.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowErrorBox(QStringLiteral("A file nem írható: ") + edTextOut->text(), this);
        return;
    }
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    // The text is converted to windows-1250 bytes here, so the file does not hold UTF-8.
    f.write(TextToCodePage(text, "windows-1250"));
}

// ---- the differences report ----

TqrKeszletFrissit2::TqrKeszletFrissit2()
    : TReportFrame(QStringLiteral("QrKeszletFrissit2"), QStringLiteral("Készlet frissítés")), Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    // Reads only counted articles whose count differs from the stock. The difference is new minus
    // old: stock 10, count 7 and a nyilv_ar of 200 give -3 in kulonbseg and -600 in nyilvaron. The
    // order has to begin with kategoria, because the report group breaks on that field. COALESCE
    // keeps katstr from becoming NULL when no category row matches.
    Qry->SQL = QStringList{
        "SELECT cikkszam.cikkszam, cikkszam.cikkszam_nev, cikkszam.kategoria, cikkszam.nyilv_ar, cikkszam.kisker_ar, "
        "CONCAT(cikkszam.kategoria,': ',COALESCE(kategoria.kategoria_nev,'')) AS katstr, cikkszam.db, cikkszam.ujdb, "
        "IF(cikkszam.ujdb IS NULL,0.0,cikkszam.ujdb-cikkszam.db) AS kulonbseg, "
        "IF(cikkszam.ujdb IS NULL,0.0,cikkszam.ujdb-cikkszam.db)*cikkszam.nyilv_ar AS nyilvaron, "
        "IF(cikkszam.ujdb IS NULL,0.0,cikkszam.ujdb-cikkszam.db)*cikkszam.kisker_ar AS kiskeraron "
        "FROM cikkszam LEFT JOIN kategoria ON (cikkszam.kategoria=kategoria.kategoria) "
        "WHERE (cikkszam.db<>cikkszam.ujdb) AND (cikkszam.ujdb IS NOT NULL) "
        "ORDER BY cikkszam.kategoria,cikkszam.cikkszam;"};
    SetMaster(Qry);
    FontSize = 9;
    const double w = UsableWidth();
    TitleLabel()->Caption = QStringLiteral("Készlet frissítés");
    TReportBand *head = PageHeader();
    const double top = HeaderTop;
    head->Height = top + 18;
    // Each entry places a title in the page header and a field in the detail band with the same
    // left and width, so they stand above each other. The columns are 5 apart: 325 plus 65 ends at
    // 390 and the next begins at 395.
    struct TCol {
        const char *label, *caption, *name, *field;
        double left, width;
        bool number;
    } cols[] = {
        {"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 0, 95, false},
        {"lblMegnevezes", "Megnevezés", "qrMegnevezes", "cikkszam_nev", 100, 220, false},
        {"lblKeszlet", "Készlet", "qrKeszlet", "db", 325, 65, true},
        {"lblUjKeszlet", "új készlet", "qrUjKeszlet", "ujdb", 395, 65, true},
        {"lblElteres", "Eltérés", "qrElteres", "kulonbseg", 465, 65, true},
    };
    TReportBand *detail = Detail();
    detail->Height = 13;
    for (const TCol &c : cols) {
        TReportElement *l = head->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->Bold = true;
        TReportElement *e = detail->AddField(c.name, QString::fromLatin1(c.field), c.left, 0, c.width);
        if (c.number) {
            e->DisplayFormat = Beall.ProgramSettings.formatdb;
            l->Alignment = e->Alignment = Qt::AlignRight;
        }
    }
    head->AddLine("qrFejVonal", 0, top + 14, w);
    // the engine has no text joining: the count and its word " tétel" stand side by side
    const QString count = QStringLiteral("FORMATNUMERIC('### ### ##0',COUNT)");
    TReportGroup *group = AddGroup(QStringLiteral("qrKategoria"), QStringLiteral("Qry.kategoria"));
    group->Header->Height = 18;
    group->Header->AddField("qrKatstr", "Qry.katstr", 0, 3, w, 14)->SetFont(10, true);
    TReportBand *foot = AddGroupFooter(group, QStringLiteral("qrKategoriaLab"));
    foot->Height = 18;
    foot->AddLabel("lblKatOsszesen", QStringLiteral("Kategória összesen"), 0, 2, 150)->Bold = true;
    // The count is right-aligned and ends at 395 plus 95, which is 490, just before the word that
    // starts at 493. The summary band uses the same positions, so both counts line up.
    foot->AddExpr("qrKatDarab", count, 395, 2, 95)->Alignment = Qt::AlignRight;
    foot->AddLabel("lblKatTetel", QStringLiteral("tétel"), 493, 2, 40);
    TReportBand *summary = Summary();
    summary->Height = 20;
    summary->AddLabel("lblOsszesen", QStringLiteral("Összesen"), 0, 4, 150)->Bold = true;
    summary->AddExpr("qrDarab", count, 395, 4, 95)->Alignment = Qt::AlignRight;
    summary->AddLabel("lblTetel", QStringLiteral("tétel"), 493, 4, 40);
    // this report names the program with its version in the footer
    if (TReportElement *program = FindElement(QStringLiteral("lblProgram"))) {
        program->Caption = QStringLiteral("Tarnix V") + ProgramVersion;
        program->Width = 75;
        // The program text is 75 wide now, so lblWeb is moved to 465 at the least. Its width is
        // set anew, so that it still ends at the usable width.
        if (TReportElement *web = FindElement(QStringLiteral("lblWeb")))
            web->Left = qMax(web->Left, 465.0), web->Width = w - web->Left;
    }
    // Runs last, when the captions it is to translate are all in place.
    TranslateReport(*this);
}

// The query was created without a parent, so the report has to delete it itself.
TqrKeszletFrissit2::~TqrKeszletFrissit2() { delete Qry; }

// Closing and opening again reads the present counts even if the query was open. The formats
// follow the opening: formatdb for the three quantities, formatft for prices and values. A field
// that is not found is passed over.
void TqrKeszletFrissit2::OpenData()
{
    Qry->Close();
    Qry->Open();
    for (const char *f : {"db", "ujdb", "kulonbseg"})
        if (TField *field = Qry->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = Beall.ProgramSettings.formatdb;
    for (const char *f : {"nyilv_ar", "kisker_ar", "nyilvaron", "kiskeraron"})
        if (TField *field = Qry->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = Beall.ProgramSettings.formatft;
    OpenOwner();
}

// Read-only users are turned away before the window is built, since a count typed into it is
// written at once.
void ShowStocktaking()
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox(QStringLiteral("Nincs jogosultság a művelethez."));
        return;
    }
    Tfrm_KeszletModosit dlg(QApplication::activeWindow());
    dlg.OpenGrid();
    dlg.exec();
}

void ShowDataCollectorExchange()
{
    Tfrm_GyujtoOlvas dlg(QApplication::activeWindow());
    dlg.exec();
}

// Takes the differences from the database and not from the grid, so the search filter has no
// influence on the print. The data has to be opened before the output, and both the query and the
// report's owner are closed after it.
void PrintStocktakingDifferences()
{
    TqrKeszletFrissit2 report;
    report.OpenData();
    OutputListReport(report, *report.Qry);
    report.Qry->Close();
    report.Tulaj()->Close();
}
