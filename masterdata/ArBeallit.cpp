/*
 * Lets the user rework article prices on a worksheet table, shown on a net and a gross tab that
 * are two column views of one dataset. A posted row passes through DoPost, which recalculates it
 * from the side whose tab is shown, so the table's GrossPage flag must follow the tab. Whole price
 * levels are computed by SQL statements instead, after which the dataset is reloaded. Actions that
 * run SQL, reorder or filter first call CheckBrowseMode to settle a row in edit, and those that
 * reload set the captions again. Save hands the worksheet over to a stored procedure.
 */
#include "masterdata/ArBeallit.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "masterdata/ArBeallitRules.h"
#include "masterdata/FieldGridModel.h"
#include "masterdata/TorzsAlap.h"
#include "stockdocs/Kozos.h"
#include "platform/AppError.h"
#include "platform/dataset/Transaction.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Category() also compares with this text, so the entry counts as no filter wherever it stands in
// the box.
const QString NoFilter = QStringLiteral("<nincs szűrés>");
// The position in this list is the button id and the mode number that LevelComputeStatements
// switches on, so entries can't be reordered on their own.
const QStringList Modes = {"Nincs kerekítés", "1 Ft-ra", "10 Ft-ra", "Bruttó egész legyen", "Bruttó 5 Ft-ra",
                           "Bruttó 9 Ft-ra", "Bruttó 10 Ft-ra"};

// Puts a level number into a column name or caption: "ar%1szorzo" with 3 gives "ar3szorzo".
QString lv(const char *stem, int n) { return QString::fromUtf8(stem).arg(n); }

// The captions of the worksheet's columns; levels 6 to 10 keep their column names.
void setCaptions(TDataSet &ds)
{
    // ar1szorzo gets its caption here because the loop over the levels skips the markup caption
    // for level 1.
    const QList<QPair<QString, QString>> fixed = {
        {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"}, {"kategoria", "Kategória"},
        {"afakulcs", "áfakulcs"}, {"nyilv_ar", "Net.nyilv.ár"}, {"brutnyilv_ar", "Brut.nyilv.ár"},
        {"ubeszar", "Net.ut.besz.ár"}, {"brutubeszar", "Brut.ut.besz.ár"}, {"ar1szorzo", "Kat 1. %"}};
    // FindField lets a column be absent here, while the FieldByName calls below count on theirs
    // being there.
    for (const auto &c : fixed)
        if (TField *f = ds.FindField(c.first))
            f->DisplayLabel = c.second;
    for (int n = 1; n <= 5; ++n) {
        ds.FieldByName(lv("netto%1", n))->DisplayLabel = lv("Nettó %1.", n);
        ds.FieldByName(lv("brutto%1", n))->DisplayLabel = lv("Bruttó %1.", n);
        ds.FieldByName(lv("haszonszaz%1", n))->DisplayLabel = lv("Haszon %1.%", n);
        if (n > 1)
            ds.FieldByName(lv("ar%1szorzo", n))->DisplayLabel = lv("Kat.%1.%", n);
        ds.FieldByName(lv("ar%1szorzo", n))->DisplayFormat = "### ### ##0.00";
        ds.FieldByName(lv("haszonszaz%1", n))->DisplayFormat = "### ### ##0.00";
    }
    const QString money = Beall.ProgramSettings.formatft;
    QStringList prices = {"nyilv_ar", "brutnyilv_ar", "ubeszar", "brutubeszar"};
    // All ten levels get the money format, unlike the captions and percent formats above, which
    // stop at level 5.
    for (int n = 1; n <= 10; ++n)
        prices << lv("netto%1", n) << lv("brutto%1", n);
    for (const QString &p : prices)
        ds.FieldByName(p)->DisplayFormat = money;
}
} // namespace

// ---- the table ----

TArBeallitTable::TArBeallitTable(QObject *parent) : TTable(parent)
{
    TableName = "arbeallit";
    KeyField = "cikkszam";
    OrderBy = "cikkszam";
}

// Copies the row's prices into a TWorksheetPrices, has RecomputeWorksheetRow bring both sides and
// the profits in line, and writes them back into the same row before the base class stores it.
void TArBeallitTable::DoPost(TRow &row, const TRow &oldRow, bool inserting)
{
    // No row can be added to the worksheet.
    if (inserting)
        throw EAppError(QStringLiteral("A munkalapra nem lehet új sort felvenni."));
    // Returns a reference into row, so assigning to at(...) changes the very values that
    // TTable::DoPost gets.
    auto at = [this, &row](const QString &name) -> QVariant & { return row[size_t(FieldByName(name)->Index())]; };
    TWorksheetPrices p;
    p.afakulcs = at("afakulcs");
    p.nyilv_ar = at("nyilv_ar");
    p.brutnyilv_ar = at("brutnyilv_ar");
    p.ubeszar = at("ubeszar");
    p.brutubeszar = at("brutubeszar");
    for (int n = 0; n < 10; ++n) {
        // The arrays count from 0 and the columns from 1: netto[0] is column netto1.
        p.netto[size_t(n)] = at(lv("netto%1", n + 1));
        p.brutto[size_t(n)] = at(lv("brutto%1", n + 1));
    }
    RecomputeWorksheetRow(p, GrossPage);
    // Both sides are written back, since which of them was recalculated depends on GrossPage.
    at("nyilv_ar") = p.nyilv_ar;
    at("brutnyilv_ar") = p.brutnyilv_ar;
    at("ubeszar") = p.ubeszar;
    at("brutubeszar") = p.brutubeszar;
    for (int n = 0; n < 10; ++n) {
        at(lv("netto%1", n + 1)) = p.netto[size_t(n)];
        at(lv("brutto%1", n + 1)) = p.brutto[size_t(n)];
        // The profits are output only; they are not read from the row beforehand, so whatever it
        // held is replaced.
        at(lv("haszonszaz%1", n + 1)) = p.haszonszaz[size_t(n)];
    }
    // Has to come last: it must get the recalculated row.
    TTable::DoPost(row, oldRow, inserting);
}

// ---- the form ----

Tfrm_ArBeallit::Tfrm_ArBeallit(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ArBeallit");
    setWindowTitle(QStringLiteral("Árak beállítása"));
    setSizeGripEnabled(true);
    Tbl = new TArBeallitTable(this);
    Tbl->setObjectName("Tbl");

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar1");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aUjratolt = AddFormAction(this, "aUjratolt", "Újratöltés", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Refill(); });
    aMent = AddFormAction(this, "aMent", "Mentés", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    aBeallit = AddFormAction(this, "aBeallit", "Árak beállítása", QKeySequence(Qt::Key_F3), [this] { ComputeLevel(); });
    aNyomtat = AddFormAction(this, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });
    aExcelbe = AddFormAction(this, "aExcelbe", "Excelbe...", QKeySequence(Qt::CTRL | Qt::Key_E),
                             [this] { ExportDataSet(*Tbl, QString(), false); });
    aHtml = AddFormAction(this, "aHtml", "Html export", QKeySequence(Qt::CTRL | Qt::Key_H),
                          [this] { ExportGridToHtml(ShownGrid(), QString(), Category()); });
    aBezar = AddFormAction(this, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { close(); });
    toolBar->addAction(aUjratolt);
    toolBar->addAction(aMent);
    toolBar->addAction(aBeallit);
    auto *printMenu = new QMenu(this);
    printMenu->addAction(aNyomtat);
    printMenu->addAction(aExcelbe);
    printMenu->addAction(aHtml);
    auto *printButton = new QToolButton(this);
    printButton->setObjectName("tbNyomtat");
    printButton->setText(QStringLiteral("Nyomtat"));
    printButton->setMenu(printMenu);
    printButton->setPopupMode(QToolButton::InstantPopup);
    toolBar->addWidget(printButton);
    toolBar->addAction(aBezar);

    // Level and rounding choices.
    auto *levelBox = new QGroupBox(QStringLiteral("Ár választás"), this);
    levelBox->setObjectName("rgAr");
    auto *ll = new QGridLayout(levelBox);
    rgAr = new QButtonGroup(this);
    for (int n = 1; n <= 10; ++n) {
        auto *r = new QRadioButton(QString::number(n) + ".ár", levelBox);
        r->setObjectName(lv("rbAr%1", n));
        // The button id is the level itself, so checkedId() can go straight into column names.
        // Buttons stand five to a row: level 7 is in row 1, column 1.
        rgAr->addButton(r, n);
        ll->addWidget(r, (n - 1) / 5, (n - 1) % 5);
    }
    rgAr->button(1)->setChecked(true);
    auto *modeBox = new QGroupBox(QStringLiteral("Kerekítés"), this);
    modeBox->setObjectName("rgKerekit");
    auto *ml = new QGridLayout(modeBox);
    rgKerekit = new QButtonGroup(this);
    for (int m = 0; m < Modes.size(); ++m) {
        auto *r = new QRadioButton(Modes[m], modeBox);
        r->setObjectName(lv("rbKerekit%1", m));
        // The id is the index in Modes, which ComputeLevel passes on as the rounding mode.
        rgKerekit->addButton(r, m);
        ml->addWidget(r, m / 4, m % 4);
    }
    rgKerekit->button(0)->setChecked(true);
    // setChecked() does not emit idClicked, so SetLevel has to call bindLevel itself.
    connect(rgAr, &QButtonGroup::idClicked, this, [this](int) { bindLevel(); });

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Kategória szűrés"), this));
    cbKategoria = new QComboBox(this);
    cbKategoria->setObjectName("cbKategoria");
    cbKategoria->setMinimumWidth(160);
    filterRow->addWidget(cbKategoria);
    filterRow->addSpacing(20);
    filterRow->addWidget(new QLabel(QStringLiteral("Kereső"), this));
    eKereso = new QLineEdit(this);
    eKereso->setObjectName("eKereso");
    filterRow->addWidget(eKereso, 1);
    // textActivated fires on a user's choice only, so the setCurrentIndex calls in SetCategory and
    // OpenWorksheet do not come back here.
    connect(cbKategoria, &QComboBox::textActivated, this, [this](const QString &t) { SetCategory(t); });
    connect(eKereso, &QLineEdit::textChanged, this, &Tfrm_ArBeallit::Search);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid2 = new TThemeDBGrid(this);
    DBGrid2->setObjectName("DBGrid2");
    PageControl1->addTab(DBGrid1, QStringLiteral("Nettó árakon"));
    PageControl1->addTab(DBGrid2, QStringLiteral("Bruttó árakon"));
    // Two models over one table: an edit, filter or sort made on one page holds for the other too.
    ModelNetto = new TFieldGridModel(Tbl, this);
    ModelBrutto = new TFieldGridModel(Tbl, this);
    ModelNetto->Owner = ModelBrutto->Owner = this;
    ModelNetto->RowColor = ModelBrutto->RowColor = [this](int row) { return rowColor(row); };
    DBGrid1->setModel(ModelNetto);
    DBGrid2->setModel(ModelBrutto);
    for (TThemeDBGrid *g : {DBGrid1, DBGrid2}) {
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        // A selected cell keeps its row colour and shows its text in yellow.
        QPalette pal = g->palette();
        pal.setColor(QPalette::Highlight, Qt::transparent);
        pal.setColor(QPalette::HighlightedText, Qt::yellow);
        g->setPalette(pal);
        // After a sort the focus goes to the search box, so the next keys typed search the column
        // just chosen.
        connect(g, &TThemeDBGrid::TitleClick, this, [this, g](int column) {
            SortBy(g->ColumnFieldName(column));
            eKereso->setFocus();
        });
        // Must come after setModel, which gives the view a new selection model; a connection made
        // earlier would be to the old one.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &i) {
                    // Grid rows count from 0 and RecNo from 1. The record is moved in Browse state
                    // only, so a row in edit is not left from here.
                    if (i.isValid() && Tbl->Active() && Tbl->State() == TDataSetState::Browse)
                        Tbl->SetRecNo(i.row() + 1);
                    updateStatus();
                });
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // DoPost reads this copy of the page choice. It starts as false, which agrees with the net
        // tab being on top at the start.
        Tbl->GrossPage = GrossPage();
        resizeColumns();
    });
    eKereso->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto *choices = new QHBoxLayout;
    choices->addWidget(levelBox);
    choices->addWidget(modeBox, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(toolBar);
    main->addLayout(choices);
    main->addLayout(filterRow);
    main->addWidget(PageControl1, 1);
    main->addWidget(StatusBar1);
    ApplyFormFont(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    resize(1000, 640);
}

Tfrm_ArBeallit::~Tfrm_ArBeallit() = default;

// The constructor leaves the table closed, so this has to run before the form is used. Open comes
// before setCaptions, which looks the fields up by name and sets their captions and formats.
void Tfrm_ArBeallit::OpenWorksheet()
{
    FillComboBox(cbKategoria, "SELECT DISTINCT kategoria FROM cikkszam ORDER BY 1;", NoFilter);
    cbKategoria->setCurrentIndex(0);
    Tbl->Open();
    setCaptions(*Tbl);
    bindLevel();
    // Column 0 is cikkszam, which is both the table's first sort order and the first search
    // column.
    HighlightGridColumn(DBGrid1, 0);
    HighlightGridColumn(DBGrid2, 0);
    updateStatus();
}

// checkedId() is -1 when no button is checked; level 1 then stands in, so the column names built
// from the result stay valid.
int Tfrm_ArBeallit::Level() const { return rgAr->checkedId() < 1 ? 1 : rgAr->checkedId(); }

// A level without a button, that is outside 1 to 10, is ignored.
void Tfrm_ArBeallit::SetLevel(int level)
{
    if (QAbstractButton *b = rgAr->button(level)) {
        b->setChecked(true);
        bindLevel();
    }
}

// Needs no rebinding as SetLevel does: the mode is read only when ComputeLevel runs.
void Tfrm_ArBeallit::SetMode(int mode)
{
    if (QAbstractButton *b = rgKerekit->button(mode))
        b->setChecked(true);
}

bool Tfrm_ArBeallit::GrossPage() const { return PageControl1->currentIndex() == 1; }

// Changing the tab raises currentChanged, which also updates Tbl->GrossPage.
void Tfrm_ArBeallit::ShowGrossPage(bool gross) { PageControl1->setCurrentIndex(gross ? 1 : 0); }

// Shows the chosen level's columns on both pages. Both lists hold eight fields in the same order
// with the level's price at index 6; the edit sets and the width shares in resizeColumns count on
// that.
void Tfrm_ArBeallit::bindLevel()
{
    const int n = Level();
    const QString markup = lv("ar%1szorzo", n), profit = lv("haszonszaz%1", n);
    const QStringList net = {"cikkszam", "cikkszam_nev", "kategoria", markup, "nyilv_ar", "ubeszar", lv("netto%1", n), profit};
    const QStringList gross = {"cikkszam", "cikkszam_nev", "kategoria", markup, "brutnyilv_ar", "brutubeszar",
                               lv("brutto%1", n), profit};
    QSet<QString> netEdit = {"nyilv_ar", "ubeszar", net[6]};
    // The markup can be edited on the net page only, and there only while PriceUpdateMode() is
    // false.
    if (!PriceUpdateMode())
        netEdit << markup;
    ModelNetto->SetColumns(net, netEdit);
    ModelBrutto->SetColumns(gross, {"brutnyilv_ar", "brutubeszar", gross[6]});
    // Set by field name once the new columns are in place; after a sort by netto1, for example,
    // the search column is not among those shown for level 2.
    HighlightGridColumnByField(DBGrid1, m_searchField);
    HighlightGridColumnByField(DBGrid2, m_searchField);
    resizeColumns();
}

void Tfrm_ArBeallit::resizeColumns()
{
    // 15 % code, 25 % name, 10 % each of the other six, of the grid width less 44 pixels.
    static const int shares[] = {15, 25, 10, 10, 10, 10, 10, 10};
    for (TThemeDBGrid *g : {DBGrid1, DBGrid2}) {
        // With a tab control 1000 pixels wide, 956 are shared out: 143 for the code, 239 for the
        // name and 95 for each other column, fractions dropped. qMax keeps a control narrower than
        // 44 pixels from giving negative widths.
        const int width = qMax(0, g->viewport()->width() > 0 ? PageControl1->width() - 44 : 0);
        for (int c = 0; c < 8 && c < g->model()->columnCount(); ++c)
            g->setColumnWidth(c, width * shares[c] / 100);
    }
}

// Lets the arrow and page keys leave the search box for the grid. The key is consumed, so the
// first press only moves the focus and the next one moves the row.
bool Tfrm_ArBeallit::eventFilter(QObject *o, QEvent *e)
{
    if (o == eKereso && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            ShownGrid()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_ArBeallit::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    resizeColumns();
}

// The models call this with a grid row number. Both pages use the net figures, so a row has the
// same colour on either. A closed table has no cells to read, hence the early return.
QColor Tfrm_ArBeallit::rowColor(int row) const
{
    if (!Tbl->Active())
        return QColor();
    const int n = Level();
    auto val = [this, row](const QString &f) { return Tbl->CellValue(row, Tbl->FieldByName(f)->Index()).toDouble(); };
    return WorksheetRowColor(val(lv("ar%1szorzo", n)), val(lv("haszonszaz%1", n)), val("ubeszar"),
                             val(lv("netto%1", n)));
}

QString Tfrm_ArBeallit::Category() const
{
    const QString t = cbKategoria->currentText();
    return cbKategoria->currentIndex() <= 0 || t == NoFilter ? QString() : t;
}

void Tfrm_ArBeallit::SetCategory(const QString &category)
{
    // An unknown category gives -1 from findText and falls back to no filter.
    const int i = category.isEmpty() ? 0 : cbKategoria->findText(category);
    cbKategoria->setCurrentIndex(i < 0 ? 0 : i);
    const QString chosen = Category();
    Tbl->CheckBrowseMode();
    if (chosen.isEmpty()) {
        Tbl->SetFiltered(false);
    } else {
        // The filter is called after this method has returned, so chosen is captured by value.
        Tbl->SetFilter([chosen](TDataSet &ds) { return ds.FieldByName("kategoria")->AsString() == chosen; });
        Tbl->SetFiltered(true);
    }
    updateStatus();
}

// Runs the statements for the chosen level and rounding on the server, then reloads the table. A
// pending edit is settled first, so that the SQL works on stored values.
void Tfrm_ArBeallit::ComputeLevel()
{
    Tbl->CheckBrowseMode();
    const QString category = Category();
    const QString condition = category.isEmpty() ? QString() : "WHERE kategoria=" + VarToSqlStr(category);
    // Without a checked rounding button the mode is -1, the list comes back empty and no price
    // changes.
    const QStringList statements = LevelComputeStatements(Level(), rgKerekit->checkedId(), condition);
    // The level's prices and every profit change together or not at all.
    RunInTransaction([&statements] {
        for (const QString &s : statements)
            ExecSql(s);
    });
    // Remembers the article and not the row number, since the reload may place it elsewhere. An
    // empty table gives an invalid key and no search.
    const QVariant key = Tbl->Active() && !Tbl->IsEmpty() ? Tbl->FieldByName("cikkszam")->Value() : QVariant();
    Tbl->Refresh();
    setCaptions(*Tbl);
    if (key.isValid())
        Tbl->Locate("cikkszam", key);
}

// A no to the first question ends it. The second has three outcomes: yes calls the procedure with
// 'I', no with 'N', and cancel calls nothing. A pending edit is settled before the questions, so
// the procedure finds it in the table.
void Tfrm_ArBeallit::Save()
{
    Tbl->CheckBrowseMode();
    if (!AskYesNo(QStringLiteral("Valóban mented az árakat? A folyamat nem visszafordítható!"),
                  QStringLiteral("Megerősítés"), this))
        return;
    const auto answer = AskYesNoCancel(QStringLiteral("A módosított cikkeket jelöljem polccímke nyomtatásra?"),
                                       QStringLiteral("Kérdés"), this);
    if (answer == QMessageBox::Yes)
        ExecSql("CALL sp_arbeallit_ment('I');");
    else if (answer == QMessageBox::No)
        ExecSql("CALL sp_arbeallit_ment('N');");
}

// An open edit is settled before the procedure runs, and Refresh then fetches what it left in the
// table.
void Tfrm_ArBeallit::Refill()
{
    Tbl->CheckBrowseMode();
    ExecSql("CALL sp_arbeallit_be();");
    Tbl->Refresh();
    setCaptions(*Tbl);
}

// The name becomes the table's OrderBy, so it must look like a plain SQL name and belong to a
// field of kind Data; others are refused with a message.
void Tfrm_ArBeallit::SortBy(const QString &field)
{
    if (!IsSqlName(field) || !Tbl->FindField(field) || Tbl->FindField(field)->FieldKind != TFieldKind::Data) {
        ShowErrorBox(QStringLiteral("Erre a mezőre nem lehet sorbarendezni"), this);
        return;
    }
    Tbl->CheckBrowseMode();
    const QVariant key = Tbl->IsEmpty() ? QVariant() : Tbl->FieldByName("cikkszam")->Value();
    const QString before = Tbl->OrderBy;
    Tbl->OrderBy = field;
    try {
        Tbl->Close();
        Tbl->Open();
    } catch (const std::exception &) {
        // The attempt may have left the table closed, so the former order is put back and opened
        // again before the message.
        Tbl->OrderBy = before;
        Tbl->Open();
        ShowErrorBox(QStringLiteral("Erre a mezőre nem lehet sorbarendezni"), this);
        return;
    }
    setCaptions(*Tbl);
    // Set only once the new order has worked, so the search column and the sort column stay the
    // same.
    m_searchField = field;
    HighlightGridColumnByField(DBGrid1, field);
    HighlightGridColumnByField(DBGrid2, field);
    if (key.isValid())
        Tbl->Locate("cikkszam", key);
}

void Tfrm_ArBeallit::Search(const QString &text)
{
    // Clearing the box keeps the current row.
    if (text.isEmpty() || !Tbl->Active())
        return;
    try {
        Tbl->CheckBrowseMode();
        // Looks for a value that begins with the text, in either letter case, in the current sort
        // column. The grid's current cell is then set from RecNo, less 1 for the zero-based row.
        Tbl->Locate(m_searchField, text, loCaseInsensitive | loPartialKey);
        const QModelIndex i = ShownGrid()->model()->index(Tbl->RecNo() - 1, 0);
        ShownGrid()->setCurrentIndex(i);
    } catch (...) {
        // A failed search leaves the position.
    }
}

QTableView *Tfrm_ArBeallit::ShownGrid() const { return GrossPage() ? DBGrid2 : DBGrid1; }

// The printout follows the page on top, net or gross, and the category filter.
void Tfrm_ArBeallit::Print() { PrintPriceWorksheet(Category(), ShownGrid()); }

void Tfrm_ArBeallit::updateStatus()
{
    if (Tbl->Active())
        StatusBar1->showMessage(RecordCountText(*Tbl));
}

// close(), reject() and accept() end here, so the table is settled and closed in one place. If
// settling the edit throws, QDialog::done is not reached and the window stays open.
void Tfrm_ArBeallit::done(int r)
{
    if (Tbl->Active()) {
        Tbl->CheckBrowseMode();
        Tbl->Close();
    }
    QDialog::done(r);
}

// The refill runs before OpenWorksheet, so the first load already shows its result. Answering no
// goes on with the worksheet as it was left.
void ShowPriceWorksheet()
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox(QStringLiteral("Nincs jogosultság a művelethez."));
        return;
    }
    Tfrm_ArBeallit f;
    if (AskYesNo(QStringLiteral("Frissítsem a listát a cikktörzs alapján?"), QStringLiteral("Kérdés")))
        ExecSql("CALL sp_arbeallit_be();");
    f.OpenWorksheet();
    f.exec();
}
