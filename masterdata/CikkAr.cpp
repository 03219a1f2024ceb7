/*
 * Loads the active articles into a memory table, lets the user edit, sort, search and filter them
 * in a grid, and writes changed rows back one UPDATE at a time. Prepare must run first, since it
 * creates the tables and the column choice; showing the form then starts a timer that calls
 * LoadRows. The field modosult carries the state between steps: "N" as loaded, "I" once the grid
 * posts an edit, "N" again after Save has written the row. m_marking holds that marking back
 * during load and save. m_searchField links sorting, searching and the highlighted column.
 */
#include "masterdata/CikkAr.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/FieldGridModel.h"
#include "masterdata/TorzsAlap.h"
#include "masterdata/TorzsKategoria.h"
#include "platform/AppError.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "reports/ReportServices.h"
#include <QAction>
#include <QCoreApplication>
#include <QCollator>
#include <algorithm>
#include <QFile>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The position in this list is the key to everything about a price column: ColumnItems, the check
// list, m_shown and the stored string of 0s and 1s all use the same index. A reordering has to be
// made in ColumnItems too, and would give stored choices another meaning.
const QStringList Tfrm_CikkAr::PriceFields = {"nyilv_ar", "ubeszar", "kisker_ar", "kisker_ar2",
                                              "kisker_ar3", "kisker_ar4", "kisker_ar5"};

namespace {
// Field, built-in caption; the grid shows them in this order.
const QList<QPair<QString, QString>> GridFields = {
    {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"}, {"kategoria", "Kategória"},
    {"nyilv_ar", "Nyilv.ár"}, {"ubeszar", "Ut.besz.ár"}, {"kisker_ar", "Ker.ár 1."},
    {"kisker_ar2", "Ker.ár 2."}, {"kisker_ar3", "Ker.ár 3."}, {"kisker_ar4", "Ker.ár 4."},
    {"kisker_ar5", "Ker.ár 5."}, {"afakulcs", ""}, {"mert", ""}};
// One text for each entry of PriceFields, in the same order; SetColumnShown receives the row
// number of this list as the price index.
const QStringList ColumnItems = {"Nyilvántartási ár", "Utolsó beszerzési ár", "Kereskedelmi ár 1.",
                                 "Kereskedelmi ár 2.", "Kereskedelmi ár 3.", "Kereskedelmi ár 4.",
                                 "Kereskedelmi ár 5."};

// The SELECT behind the grid. On gross basis each price is multiplied by 1 + afakulcs / 100, the
// factor that Save divides out again, so both places have to change together.
QStringList loadQuery(bool net)
{
    QStringList sql{"SELECT", " cikkszam,", " cikkszam_nev,", " kategoria,", " afakulcs,", " mert,"};
    // Each price ends in a comma because the constant modosult column follows. The gross
    // expression is given the plain field name as its alias, so the rest of the form finds the
    // field under one name on either basis.
    for (int i = 0; i < Tfrm_CikkAr::PriceFields.size(); ++i) {
        const QString &f = Tfrm_CikkAr::PriceFields[i];
        const QString sep = QStringLiteral(",");
        sql << (net ? " " + f + sep : " " + f + " * (1 + (afakulcs / 100)) " + f + sep);
    }
    // ORDER BY 1 is the article code, which matches the initial value of m_searchField.
    sql << " 'N' modosult" << "FROM cikkszam" << "WHERE torolve = 'N'" << "ORDER BY 1;";
    return sql;
}

// The rows in the order of one field (texts the Hungarian way, numbers by value), filter kept.
void sortMemTable(TMemTable &mem, const QString &field)
{
    // The filter is lifted first so that rows hidden by a category are copied out too; EmptyTable
    // would otherwise lose them.
    const bool filtered = mem.Filtered();
    mem.SetFiltered(false);
    const int index = mem.FieldByName(field)->Index();
    const bool numeric = mem.FieldByName(field)->IsNumeric();
    // Every field is copied in field order, modosult included, so rows edited but not yet saved
    // keep their mark through a sort.
    std::vector<QVariantList> rows;
    rows.reserve(size_t(mem.RecordCount()));
    for (int r = 0; r < mem.RecordCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < mem.FieldCount(); ++f)
            row << mem.CellValue(r, f);
        rows.push_back(row);
    }
    QCollator hu(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The sort is stable: rows with equal values keep their earlier order, so sorting by code and
    // then by category leaves the codes ordered inside each category.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        const QVariant &x = a[index], &y = b[index];
        // Compared as text, 1000 would come before 200. A null price converts to 0 and sorts with
        // the zeros.
        if (numeric)
            return x.toDouble() < y.toDouble();
        return hu.compare(x.toString(), y.toString()) < 0;
    });
    mem.DisableControls();
    mem.EmptyTable();
    for (const QVariantList &row : rows)
        mem.AppendRecord(row);
    mem.SetFiltered(filtered);
    mem.EnableControls();
    mem.First();
}

// A null stays NULL in the statement instead of becoming 0; other values get a decimal point
// whatever the locale, since a decimal comma would split the SET list.
QString sqlNumber(const QVariant &v) { return v.isNull() || !v.isValid() ? QStringLiteral("NULL") : FloatToStrSep('.', v.toDouble()); }
} // namespace

Tfrm_CikkAr::Tfrm_CikkAr(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_CikkAr");
    setWindowTitle(QStringLiteral("Árak beállítása"));
    setSizeGripEnabled(true);
    // Read once when the form is built, so that loading and saving work on the same basis even if
    // the setting changes meanwhile.
    NetBasis = Beall.ProgramSettings.nettoalap;

    MemCikk = new TMemTable(this);
    MemCikk->setObjectName("MemCikk");
    // The fields have the names and the order of the columns in loadQuery, whose result LoadRows
    // takes over into this table.
    MemCikk->AddField("cikkszam", TFieldType::String, 30);
    MemCikk->AddField("cikkszam_nev", TFieldType::String, 150);
    MemCikk->AddField("kategoria", TFieldType::String, 20);
    MemCikk->AddField("afakulcs", TFieldType::Float);
    MemCikk->AddField("mert", TFieldType::String, 25);
    for (const QString &f : PriceFields)
        MemCikk->AddField(f, TFieldType::Float);
    MemCikk->AddField("modosult", TFieldType::String, 1);
    MemNevek = new TMemTable(this);
    MemNevek->setObjectName("MemNevek");
    MemNevek->AddField("nev1", TFieldType::String, 30)->DisplayLabel = QStringLiteral("Mezőnév");
    MemNevek->AddField("nev2", TFieldType::String, 50)->DisplayLabel = QStringLiteral("Megjelenített név");

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar1");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aOszlopok = AddFormAction(this, "aOszlopok", "Oszlopok", QKeySequence(Qt::Key_F3),
                              [this] { pOszlopok->setVisible(!pOszlopok->isVisible()); });
    aMent = AddFormAction(this, "aMent", "Mentés", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    aKategoria = AddFormAction(this, "aKategoria", "Kategória", QKeySequence(Qt::Key_F4), [this] { ToggleCategory(); });
    aKategoria->setToolTip(QStringLiteral("Kategória szűrés"));
    aKategoria->setCheckable(true);
    aNyomtat = AddFormAction(this, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });
    aBezar = AddFormAction(this, "aBezar", "Bezár", QKeySequence(), [this] { close(); });
    for (QAction *a : {aOszlopok, aMent, aKategoria, aNyomtat, aBezar})
        toolBar->addAction(a);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Kereső"), this));
    eKereso = new QLineEdit(this);
    eKereso->setObjectName("eKereso");
    searchRow->addWidget(eKereso, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    searchRow->addWidget(ProgressBar1);
    connect(eKereso, &QLineEdit::textChanged, this, &Tfrm_CikkAr::Search);
    eKereso->installEventFilter(this);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    Model = new TFieldGridModel(MemCikk, this);
    Model->Owner = this;
    // Runs before the grid model posts a row and marks it for Save. While m_marking is off, as
    // before the first load has finished, a post leaves the mark alone.
    Model->BeforePostRow = [this] {
        if (m_marking)
            MemCikk->FieldByName("modosult")->SetValue(QStringLiteral("I"));
    };
    DBGrid1->setModel(Model);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a title sorts by that column and makes it the search column, so the focus goes to
    // the search box for typing straight away.
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int column) {
        SortBy(DBGrid1->ColumnFieldName(column));
        eKereso->setFocus();
    });

    // The columns panel: which price columns show, and the captions.
    pOszlopok = new QWidget(this);
    pOszlopok->setObjectName("pOszlopok");
    auto *pl = new QVBoxLayout(pOszlopok);
    auto *closeRow = new QHBoxLayout;
    closeRow->addWidget(new QLabel(QStringLiteral("Megjelenő mezők"), pOszlopok), 1);
    auto *bClose = new QPushButton(QStringLiteral("X"), pOszlopok);
    bClose->setObjectName("bOszlopBezar");
    bClose->setFixedWidth(28);
    connect(bClose, &QPushButton::clicked, pOszlopok, &QWidget::hide);
    closeRow->addWidget(bClose);
    pl->addLayout(closeRow);
    clbMezok = new QListWidget(pOszlopok);
    clbMezok->setObjectName("clbMezok");
    for (const QString &item : ColumnItems) {
        auto *it = new QListWidgetItem(item, clbMezok);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Connected only after the items have their check state: setting it reports itemChanged, and
    // SetColumnShown would then index m_shown, which is empty until Prepare fills it.
    connect(clbMezok, &QListWidget::itemChanged, this, [this](QListWidgetItem *it) {
        SetColumnShown(clbMezok->row(it), it->checkState() == Qt::Checked);
    });
    pl->addWidget(clbMezok);
    DBGrid2 = new TThemeDBGrid(pOszlopok);
    DBGrid2->setObjectName("DBGrid2");
    auto *captions = new TFieldGridModel(MemNevek, this);
    captions->SetColumns({"nev1", "nev2"}, {"nev2"});
    DBGrid2->setModel(captions);
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    pl->addWidget(DBGrid2, 1);
    pl->addWidget(new QLabel(QStringLiteral("A mezőnevek átírása csak a\r\nképernyő újraindítása után történik meg."),
                             pOszlopok));
    pOszlopok->setFixedWidth(300);
    pOszlopok->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    auto *body = new QHBoxLayout;
    body->addWidget(DBGrid1, 1);
    body->addWidget(pOszlopok);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(toolBar);
    main->addLayout(searchRow);
    main->addLayout(body, 1);
    main->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Fires once, 50 ms after the form is shown, so that the window can appear before the query
    // holds up the interface.
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_CikkAr::LoadRows);
    connect(MemCikk, &TDataSet::AfterScroll, this, &Tfrm_CikkAr::updateStatus);
    ApplyFormFont(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    resize(1000, 600);
}

Tfrm_CikkAr::~Tfrm_CikkAr() = default;

QString Tfrm_CikkAr::CaptionFile() { return DataDir + "/CikkAr.csv"; }

// Called after CreateTable and again after AdoptFrom, so that labels, formats and tags are set on
// the fields in use after either step. A field without a caption, such as modosult, gets a single
// space as its label.
void Tfrm_CikkAr::setUpFields()
{
    for (int i = 0; i < MemCikk->FieldCount(); ++i) {
        TField *f = MemCikk->Fields(i);
        const bool price = PriceFields.contains(f->FieldName);
        f->Tag = price || f->FieldName == QLatin1String("cikkszam") ? 0 : 1; // only prices are written
        if (price)
            f->DisplayFormat = Beall.ProgramSettings.formatft;
        f->DisplayLabel = m_captions.value(f->FieldName, QStringLiteral(" "));
    }
}

// Sets up everything the grid needs before any article is read. In columns, "0100000" shows only
// ubeszar; places beyond the end of a shorter string count as hidden.
void Tfrm_CikkAr::Prepare(const QString &columns)
{
    // The user's captions come from the file; when it is absent or cannot be opened, the built-in
    // ones from GridFields are used.
    QFile file(CaptionFile());
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        MemNevek->LoadFromCsv(file);
    } else {
        MemNevek->CreateTable();
        for (const auto &f : GridFields)
            MemNevek->AppendRecord({f.first, f.second});
    }
    m_captions.clear();
    // Goes through GridFields rather than the rows of the file, so a field missing from the file
    // still gets an entry, a single space.
    for (const auto &f : GridFields) {
        // an empty caption shows as itself, not as the field name
        const QString caption = MemNevek->Locate("nev1", f.first) ? MemNevek->FieldByName("nev2")->AsString() : QString();
        m_captions.insert(f.first, caption.isEmpty() ? QStringLiteral(" ") : caption);
    }
    MemNevek->First();
    MemCikk->CreateTable();
    setUpFields();
    m_shown.clear();
    for (int i = 0; i < PriceFields.size(); ++i)
        m_shown << (columns.size() > i && columns.at(i) == u'1');
    // Signals are blocked so that setting seven check marks does not rebuild the columns each
    // time; applyColumns does it once at the end.
    clbMezok->blockSignals(true);
    for (int i = 0; i < PriceFields.size(); ++i)
        clbMezok->item(i)->setCheckState(m_shown[i] ? Qt::Checked : Qt::Unchecked);
    clbMezok->blockSignals(false);
    applyColumns();
}

// Rebuilds the grid's columns from m_shown. The first three columns are fixed and read-only, and
// the shown prices follow as the only editable ones; Print relies on prices starting at index 3.
void Tfrm_CikkAr::applyColumns()
{
    QStringList cols{"cikkszam", "cikkszam_nev", "kategoria"};
    QSet<QString> editable;
    for (int i = 0; i < PriceFields.size(); ++i)
        if (m_shown.value(i)) {
            cols << PriceFields[i];
            editable << PriceFields[i];
        }
    Model->SetColumns(cols, editable);
    HighlightGridColumnByField(DBGrid1, m_searchField);
    const QColor grey(224, 224, 224);
    // The read-only columns are grey, except the search column, whose highlight set just above
    // would be painted over.
    for (int c = 0; c < 3; ++c)
        if (cols[c] != m_searchField)
            DBGrid1->SetColumnColor(c, grey);
    DBGrid1->setColumnWidth(0, 110);
    DBGrid1->setColumnWidth(1, 260);
    DBGrid1->setColumnWidth(2, 90);
}

// The reverse of what Prepare reads: seven characters, so with only kisker_ar shown the result is
// "0010000".
QString Tfrm_CikkAr::ColumnChoice() const
{
    QString s;
    for (int i = 0; i < PriceFields.size(); ++i)
        s += m_shown.value(i) ? u'1' : u'0';
    return s;
}

// Serves both the check list and direct callers. The check mark is set with signals blocked,
// because itemChanged would call this method again. Needs Prepare to have filled m_shown.
void Tfrm_CikkAr::SetColumnShown(int priceColumn, bool shown)
{
    if (priceColumn < 0 || priceColumn >= PriceFields.size())
        return;
    m_shown[priceColumn] = shown;
    clbMezok->blockSignals(true);
    clbMezok->item(priceColumn)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    clbMezok->blockSignals(false);
    applyColumns();
}

void Tfrm_CikkAr::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing the form again after a load keeps the rows in memory, along with edits not yet
    // saved.
    if (!m_loaded)
        Timer1->start();
}

void Tfrm_CikkAr::LoadRows()
{
    m_loaded = true;
    m_marking = false;
    TQuery q;
    q.setObjectName("QryCikk");
    q.SQL = loadQuery(NetBasis);
    LastSql = q.SqlText();
    // The grid is detached while the rows are replaced and gets its model back on both paths, also
    // when the query fails.
    DBGrid1->setModel(nullptr);
    // A range of 0 to 0 turns the bar into a busy indicator, as the number of rows is not known
    // yet; processEvents lets it be painted before Open blocks.
    ProgressBar1->setRange(0, 0);
    QCoreApplication::processEvents();
    try {
        q.Open();
    } catch (...) {
        ProgressBar1->setRange(0, 1);
        DBGrid1->setModel(Model);
        throw;
    }
    // The rows read are taken over whole (copying them one by one costs more than the reading),
    // each with the mark of an unchanged row.
    MemCikk->AdoptFrom(q);
    // Done again because the table now holds what came from the query.
    setUpFields();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    MemCikk->First();
    DBGrid1->setModel(Model);
    Model->Reset();
    applyColumns();
    // Only from here on do edits in the grid count as changes.
    m_marking = true;
    updateStatus();
}

// Writes the rows marked "I" and clears the mark of each one that went through. It stops at the
// first refused row and reports it after the grid has been restored.
void Tfrm_CikkAr::Save()
{
    MemCikk->CheckBrowseMode();
    const bool wasFiltered = MemCikk->Filtered();
    // Changed rows outside the current category have to be saved too, so the filter is off during
    // the loop and put back afterwards.
    MemCikk->SetFiltered(false);
    const bool marking = m_marking;
    // Posting the "N" below must not mark the row as changed again.
    m_marking = false;
    QString refusedCode, refusal;
    MemCikk->DisableControls();
    ProgressBar1->setRange(0, MemCikk->RecordCount());
    MemCikk->First();
    for (int n = 0; !MemCikk->Eof(); ++n, MemCikk->Next()) {
        ProgressBar1->setValue(n);
        if (MemCikk->FieldByName("modosult")->AsString() != QLatin1String("I"))
            continue;
        // Only the prices are written; on gross basis the written value is the net one, the grid keeps
        // what the user typed.
        const double vat = MemCikk->FieldByName("afakulcs")->AsFloat();
        QStringList sets;
        // All seven prices go into the statement, also those that were not touched or are in
        // hidden columns. On gross basis with a rate of 27, a price of 1270 is written as 1270 *
        // (1 / 1.27) = 1000.
        for (const QString &f : PriceFields) {
            QVariant v = MemCikk->FieldByName(f)->Value();
            if (!NetBasis)
                v = MemCikk->FieldByName(f)->AsFloat() * (1 / (1 + vat / 100));
            sets << f + "=" + sqlNumber(v);
        }
        const QString code = MemCikk->FieldByName("cikkszam")->AsString();
        try {
            ExecSql("UPDATE cikkszam SET " + sets.join(",") + " WHERE cikkszam=" + VarToSqlStr(code) + ";");
        } catch (const std::exception &e) {
            refusedCode = code;
            refusal = QString::fromUtf8(e.what());
            if (const auto *ae = dynamic_cast<const EAppError *>(&e))
                refusal = ae->message();
            // Rows before this one are written and stand at "N"; this row and the later changed
            // ones keep "I", so the next save takes them up again.
            break;
        }
        // Reached only when the statement succeeded, so the mark never says "N" for a change the
        // database refused.
        MemCikk->Edit();
        MemCikk->FieldByName("modosult")->SetValue(QStringLiteral("N"));
        MemCikk->Post();
    }
    ProgressBar1->setValue(0);
    MemCikk->SetFiltered(wasFiltered);
    MemCikk->EnableControls();
    MemCikk->First();
    Model->Reset();
    m_marking = marking;
    if (!refusedCode.isEmpty())
        ShowErrorBox(QStringLiteral("A(z) %1 cikk árai nem menthetők:\r\n%2").arg(refusedCode, refusal), this);
}

// An empty category removes the filter. The button's checked state is set from the category,
// because a checkable action flips by itself when clicked, whatever is then chosen.
void Tfrm_CikkAr::SetCategoryFilter(const QString &category)
{
    MemCikk->CheckBrowseMode();
    m_category = category;
    if (category.isEmpty()) {
        MemCikk->SetFiltered(false);
    } else {
        // The category is captured by value, since the filter goes on being used after this call
        // has returned.
        MemCikk->SetFilter([category](TDataSet &ds) { return ds.FieldByName("kategoria")->AsString() == category; });
        MemCikk->SetFiltered(true);
    }
    aKategoria->setChecked(!category.isEmpty());
    updateStatus();
}

// With a filter active this only removes it; otherwise the current row's category is offered as
// the starting choice. An empty answer leaves the grid unfiltered.
void Tfrm_CikkAr::ToggleCategory()
{
    if (!m_category.isEmpty()) {
        SetCategoryFilter(QString());
        return;
    }
    const QString current = MemCikk->IsEmpty() ? QString() : MemCikk->FieldByName("kategoria")->AsString();
    const QString chosen = PickCategory(current, true);
    SetCategoryFilter(chosen);
}

// Runs at each change of the search text and goes to a row whose search column begins with it,
// ignoring case. With an empty text the position stays.
void Tfrm_CikkAr::Search(const QString &text)
{
    if (text.isEmpty() || !MemCikk->Active())
        return;
    try {
        MemCikk->CheckBrowseMode();
        // Record numbers start at 1 and model rows at 0. The current column is kept; without a
        // current cell it is -1, which qMax turns into the first column.
        if (MemCikk->Locate(m_searchField, text, loCaseInsensitive | loPartialKey))
            DBGrid1->setCurrentIndex(Model->index(MemCikk->RecNo() - 1, qMax(0, DBGrid1->currentIndex().column())));
    } catch (...) {
        // A failed search leaves the position.
    }
}

// Sorting empties and refills the table, so the article code is remembered first and looked up at
// the end to return to the same article. An unknown field name changes nothing.
void Tfrm_CikkAr::SortBy(const QString &field)
{
    if (!MemCikk->FindField(field))
        return;
    MemCikk->CheckBrowseMode();
    const QString code = MemCikk->IsEmpty() ? QString() : MemCikk->FieldByName("cikkszam")->AsString();
    sortMemTable(*MemCikk, field);
    m_searchField = field;
    Model->Reset();
    applyColumns();
    if (!code.isEmpty())
        MemCikk->Locate("cikkszam", code);
}

// Hands over the shown price columns as two parallel lists, skipping the three fixed columns. Each
// entry ends in a comma: with only kisker_ar shown, fields is "kisker_ar,". With no price shown
// both are empty.
void Tfrm_CikkAr::Print()
{
    QString captions, fields;
    for (int c = 3; c < Model->columnCount(); ++c) {
        captions += Model->headerData(c, Qt::Horizontal).toString() + ",";
        fields += Model->Columns().at(c) + ",";
    }
    PrintPriceList5(captions, fields);
}

// The file is read only in Prepare, so changed captions appear the next time the form is opened.
// An edit still open is ended first so that it gets into the file.
void Tfrm_CikkAr::SaveCaptions()
{
    MemNevek->CheckBrowseMode();
    // QSaveFile replaces the old file only at commit, so an interrupted write leaves the earlier
    // captions in place.
    QSaveFile file(CaptionFile());
    if (file.open(QIODevice::WriteOnly)) {
        MemNevek->SaveToCsv(file);
        file.commit();
    }
}

void Tfrm_CikkAr::updateStatus()
{
    if (MemCikk->Active())
        StatusBar1->showMessage(RecordCountText(*MemCikk));
}

bool Tfrm_CikkAr::eventFilter(QObject *o, QEvent *e)
{
    // Selecting is put off until the focus event has been dealt with; a mouse click that gives the
    // focus would otherwise clear the selection by placing the cursor.
    if (o == eKereso && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, eKereso, &QLineEdit::selectAll);
    if (o == eKereso && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // The key is used up here: the first press only moves the focus to the grid, and the next
        // one moves the row.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The common end of the dialog, also when its window is closed. It keeps the column choice and the
// captions; prices are written by Save alone.
void Tfrm_CikkAr::done(int r)
{
    // A form closed within the first 50 ms must not start the load afterwards.
    Timer1->stop();
    MemCikk->CheckBrowseMode();
    Beall.WorkstationSettings.Oszlopok = ColumnChoice();
    SaveCaptions();
    QDialog::done(r);
}

void ShowArticlePrices()
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox(QStringLiteral("Nincs jogosultság a művelethez."));
        return;
    }
    Tfrm_CikkAr f;
    // Prepare comes before exec, because the load that starts once the form shows needs the tables
    // and m_shown.
    f.Prepare(Beall.WorkstationSettings.Oszlopok);
    f.exec();
}
