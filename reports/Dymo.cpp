/*
 * Lists the articles of the cikkszam table with an editable label count, vkod, and starts the
 * label outputs from there. The open query Qry is shared by the model, the grid and the status
 * panels; grid row n is record n + 1, and the code keeps the two in step. A typed count goes to
 * the database at once through SetCount, so labelRows can collect the work with a fresh query.
 * ShowBarcodeLabels gives the order of use: read the ini settings, count, open the list, run the
 * dialog, write the settings.
 */
#include "reports/Dymo.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "common/NumberEdit.h"
#include "masterdata/TorzsCikkszam.h"
#include "platform/IniFile.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString DymoSection = QStringLiteral("Dymo");

// The list's model: only the count is edited, and rows with a count are painted light blue.
class TDymoModel : public TDataSetModel {
public:
    TDymoModel(TDataSet *ds, Tfrm_Dymo *form) : TDataSetModel(ds, form), m_form(form) {}
    // Adds editing to the count cells only; other cells keep the flags of the base model.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        if (isCount(index))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor starts from the text shown in the cell instead of the base model's edit
        // value.
        if (role == Qt::EditRole && isCount(index))
            return TDataSetModel::data(index, Qt::DisplayRole);
        if (role == Qt::BackgroundRole && index.isValid()) {
            // Index() is the field's place in the dataset, which is what CellValue is given here.
            // The model's own column number is a different thing, found with ColumnOf.
            const int c = DataSet()->FieldByName("vkod")->Index();
            if (DataSet()->CellValue(index.row(), c).toInt() > 0)
                return QColor(196, 224, 255);
        }
        return TDataSetModel::data(index, role);
    }
    // The value is handed to the form, which checks and stores it. When SetCount refuses, false is
    // returned and no change is signalled, so the cell keeps its old count.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !isCount(index))
            return false;
        if (!m_form->SetCount(index.row(), value.toString()))
            return false;
        Q_EMIT dataChanged(index, index);
        return true;
    }

private:
    // Goes by field name, so it holds wherever the count column stands. An invalid index counts as
    // no.
    bool isCount(const QModelIndex &index) const
    {
        const TField *f = index.isValid() ? FieldAt(index.column()) : nullptr;
        return f && f->FieldName == u"vkod";
    }
    Tfrm_Dymo *m_form;
};

// The gross price is worked out by the server, and a missing afakulcs counts as 0: a net 1000 with
// 27 gives 1270, with null it stays 1000. The order text is joined into the SQL as it is, so it
// must be a column name from the code, never user input.
QString listSql(const QString &order)
{
    return "SELECT c.*, c.kisker_ar * (1 + COALESCE(c.afakulcs, 0) / 100) AS brutto,\r\n"
           "       c.mertvalt * c.kisker_ar * (1 + COALESCE(c.afakulcs, 0) / 100) AS mert2ar\r\n"
           "FROM cikkszam c\r\nORDER BY " +
           order + ";";
}
} // namespace

// The steps depend on each other: buildUi needs Model for the grid, and buildActions needs the
// toolbar and grid made by buildUi. Translation comes last, when all captions exist.
Tfrm_Dymo::Tfrm_Dymo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Dymo");
    setWindowTitle("Vonalkód nyomtatás");
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Model = new TDymoModel(Qry, this);
    buildUi();
    buildActions();
    InstallFormPlacement(this, TFormPlacement::Bounds);
    ApplyFormFont(this);
    TranslateForm(this);
}

Tfrm_Dymo::~Tfrm_Dymo() = default;

void Tfrm_Dymo::buildUi()
{
    auto *main = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    main->addWidget(ToolBar1);

    pBeallit = new QWidget(this);
    pBeallit->setObjectName("pBeallit");
    auto *pl = new QVBoxLayout(pBeallit);
    auto *row1 = new QHBoxLayout;
    row1->addWidget(new QLabel("Nyomtató", pBeallit));
    cbNyomtato = new QComboBox(pBeallit);
    cbNyomtato->setObjectName("cbNyomtato");
    cbNyomtato->setEditable(true);
    cbNyomtato->setMinimumWidth(220);
    row1->addWidget(cbNyomtato, 1);
    row1->addWidget(new QLabel("Cimke file", pBeallit));
    eFile = new QLineEdit(pBeallit);
    eFile->setObjectName("eFile");
    row1->addWidget(eFile, 2);
    bFile = new QToolButton(pBeallit);
    bFile->setObjectName("bFile");
    bFile->setText("...");
    row1->addWidget(bFile);
    auto *bRejt = new QToolButton(pBeallit);
    bRejt->setObjectName("bRejt");
    bRejt->setText("x");
    row1->addWidget(bRejt);
    pl->addLayout(row1);
    auto *g = new QGroupBox("Használt mezők", pBeallit);
    g->setObjectName("gbMezok");
    auto *gl = new QGridLayout(g);
    int i = 0;
    // Five boxes to a row, so the eighth (index 7) stands in row 1, column 2. Each is kept in
    // Switch under its key; ReadSettings and WriteSettings look up every key of LabelSwitches
    // there without checking for null.
    for (const TLabelSwitch &s : LabelSwitches()) {
        auto *cb = new QCheckBox(QString::fromUtf8(s.Caption), g);
        cb->setObjectName("cb" + QString::fromUtf8(s.Key));
        gl->addWidget(cb, i / 5, i % 5);
        Switch.insert(QString::fromUtf8(s.Key), cb);
        ++i;
    }
    pl->addWidget(g);
    pBeallit->hide();
    main->addWidget(pBeallit);
    connect(bRejt, &QToolButton::clicked, pBeallit, &QWidget::hide);
    connect(bFile, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, "Cimke file megnyitás", eFile->text(),
                                                       "Cimke file-ok (*.lwl *.epl *.label *.zpl *.xpml *.gpl)");
        if (!f.isEmpty())
            eFile->setText(f);
    });
    // Panel[3] is only created further down, so eFile must not be given a text before buildUi has
    // finished. The same panel shows sormegj once a row becomes current.
    connect(eFile, &QLineEdit::textChanged, this, [this](const QString &t) { Panel[3]->setText(t); });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setPlaceholderText("Keresés");
    main->addWidget(Edit1);
    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    // Setting the model gives the view a new selection model, so this must come before the
    // currentRowChanged connection below. Setting a model again later would lose that connection.
    DBGrid1->setModel(Model);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    main->addWidget(DBGrid1, 1);
    DBGrid1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_Dymo::Search);
    // Enter jumps from the search field to the count cell of the found article. Together with
    // eventFilter this lets the user search, type a count and search again from the keyboard.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        const int c = Model->ColumnOf("vkod");
        if (c >= 0 && Qry->RecNo() > 0) {
            DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, c));
            DBGrid1->setFocus();
        }
    });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int column) {
        const QString f = DBGrid1->ColumnFieldName(column);
        if (f == u"cikkszam" || f == u"cikkszam_nev")
            SortBy(f);
    });
    // Makes the query follow the grid. The row test skips the move when the query is already
    // there, as after Locate in Search, where the code moves the query first and the grid second.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid() && Qry->Active() && cur.row() + 1 != Qry->RecNo())
                    Qry->SetRecNo(cur.row() + 1);
                updateRowPanels();
            });

    auto *sb = new QStatusBar(this);
    sb->setObjectName("StatusBar1");
    for (int p = 0; p < 5; ++p) {
        Panel[p] = new QLabel(sb);
        Panel[p]->setObjectName("Panel" + QString::number(p + 1));
        sb->addWidget(Panel[p], p == 3 ? 2 : 1);
    }
    main->addWidget(sb);
    resize(1100, 620);
}

void Tfrm_Dymo::buildActions()
{
    // Stores the new action in the member passed by reference and ties it to a method. The method
    // pointer is captured by value because the action outlives this call.
    const auto add = [this](QAction *&a, const char *name, const QString &caption, const QKeySequence &key,
                            void (Tfrm_Dymo::*fn)(), bool onBar) {
        a = AddFormAction(this, name, caption, key, [this, fn] { (this->*fn)(); });
        if (onBar)
            ToolBar1->addAction(a);
    };
    add(aNyomtat, "aNyomtat", "Nyomtat", QKeySequence(Qt::Key_F4), &Tfrm_Dymo::NyomtatClick, true);
    add(aTikett, "aTikett", "Tikett file", QKeySequence(Qt::Key_F8), &Tfrm_Dymo::TikettClick, true);
    add(aCSV, "aCSV", "CSV mentés", QKeySequence(Qt::CTRL | Qt::Key_E), &Tfrm_Dymo::CSVClick, false);
    add(aCimke, "aCimke", "A4 címke", QKeySequence(Qt::Key_F7), &Tfrm_Dymo::CimkeClick, true);
    add(aSzerkeszt, "aSzerkeszt", "Cikk szerkeszt", QKeySequence(Qt::Key_F2), &Tfrm_Dymo::SzerkesztClick, true);
    add(aReset, "aReset", "Alaphelyzet", QKeySequence(Qt::Key_F6), &Tfrm_Dymo::ResetClick, true);
    add(aBeallit, "aBeallit", "Beállítások", QKeySequence(Qt::Key_F9), &Tfrm_Dymo::BeallitClick, true);
    aBezar = AddFormAction(this, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    ToolBar1->addAction(aBezar);
    // With this policy the grid's context menu consists of the actions added to the grid itself,
    // here aTikett and aCSV. CSV saving has no toolbar button, so the menu and its shortcut are
    // the ways to reach it.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(aTikett);
    DBGrid1->addAction(aCSV);
}

// Fills the settings panel from the Dymo section of the ini. Program is only read: WriteSettings
// does not write it back.
void Tfrm_Dymo::ReadSettings()
{
    TIniFile ini(IniPath);
    Tool = ini.ReadString(DymoSection, "Program", "printlabel");
    cbNyomtato->clear();
    cbNyomtato->addItems(InstalledPrinterNames());
    // The box is editable, so a saved printer that is not among the installed ones still appears
    // as text and Printer() returns it.
    cbNyomtato->setCurrentText(ini.ReadString(DymoSection, "Printer", ""));
    QString file = ini.ReadString(DymoSection, "File", DataDir + "/cimke.lwl");
    // A remembered label file that no longer exists is dropped, and LabelFile() is then empty
    // until the user picks one.
    if (!QFileInfo::exists(file))
        file.clear();
    eFile->setText(file);
    for (const TLabelSwitch &s : LabelSwitches())
        Switch[QString::fromUtf8(s.Key)]->setChecked(ini.ReadBool(DymoSection, QString::fromUtf8(s.Key), s.Default));
}

void Tfrm_Dymo::WriteSettings()
{
    TIniFile ini(IniPath);
    ini.WriteString(DymoSection, "Printer", Printer());
    ini.WriteString(DymoSection, "File", LabelFile());
    for (const TLabelSwitch &s : LabelSwitches())
        ini.WriteBool(DymoSection, QString::fromUtf8(s.Key), Switch[QString::fromUtf8(s.Key)]->isChecked());
    ini.UpdateFile();
}

TLabelSwitches Tfrm_Dymo::Switches() const
{
    TLabelSwitches sw;
    for (auto it = Switch.cbegin(); it != Switch.cend(); ++it)
        sw.insert(it.key(), it.value()->isChecked());
    return sw;
}

QString Tfrm_Dymo::Printer() const { return cbNyomtato->currentText().trimmed(); }
QString Tfrm_Dymo::LabelFile() const { return eFile->text().trimmed(); }

// Sums in the database and not over the list, so the total also includes articles that the current
// filter hides. The 0 is the fallback for an empty table, where SUM gives null.
void Tfrm_Dymo::CountLabels()
{
    LabelCount = SelectInt("SELECT SUM(vkod) FROM cikkszam;", 0);
    showCount();
}

void Tfrm_Dymo::showCount() { Panel[1]->setText(QString::asprintf("Nyomtatandó cimkék száma: %d", LabelCount)); }

// Must be called again whenever m_only or m_csvFilter changes: the filter works on copies taken
// here, not on the members.
void Tfrm_Dymo::applyFilter()
{
    const auto only = m_only;
    const bool csv = m_csvFilter;
    // Rows whose torolve is not N are hidden in every case. After that the CSV filter takes
    // precedence over the article set. No set shows all the rest, while a set that is present but
    // empty shows nothing.
    Qry->SetFilter([only, csv](TDataSet &d) {
        if (d.FieldByName("torolve")->AsString() != u"N")
            return false;
        if (csv)
            return d.FieldByName("vkod")->AsInteger() > 0;
        return !only || only->contains(d.FieldByName("cikkszam")->AsString());
    });
    Qry->SetFiltered(true);
    Model->Refresh();
}

// Opens or reopens the list in the order of SortColumn and tries to land on the given article. It
// also switches the CSV filter off, which SortBy has to make up for.
void Tfrm_Dymo::OpenList(const std::optional<QSet<QString>> &only, const QString &article)
{
    m_only = only;
    m_csvFilter = false;
    Qry->SetSql(listSql(SortColumn));
    LastSql = Qry->SqlText();
    Qry->Open();
    const QString amount = Beall.ProgramSettings.formatft;
    for (const char *f : {"kisker_ar", "brutto", "mert2ar"})
        if (TField *fld = Qry->FindField(QString::fromUtf8(f)))
            fld->DisplayFormat = amount;
    // Everything is hidden first and only the columns named below are shown again, because c.*
    // brings in all columns of the table.
    for (int i = 0; i < Qry->FieldCount(); ++i)
        Qry->Fields(i)->Visible = false;
    const QList<QPair<QString, QString>> cols{{"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"},
                                              {"szarmazas", "Származás"}, {"kategoria", "Kategória"},
                                              {"kisker_ar", "Nettó ár"},  {"brutto", "Bruttó ár"},
                                              {"vkod", "Címke db"}};
    for (const auto &c : cols) {
        TField *f = Qry->FieldByName(c.first);
        f->Visible = true;
        f->DisplayLabel = c.second;
    }
    applyFilter();
    QHeaderView *h = DBGrid1->horizontalHeader();
    // Puts the columns into the order of cols from left to right. Each move takes a column from
    // place i or later to place i, so those already placed stay put.
    for (int i = 0; i < cols.size(); ++i) {
        const int c = Model->ColumnOf(cols[i].first);
        if (c >= 0)
            h->moveSection(h->visualIndex(c), i);
    }
    ResizeColumns();
    HighlightGridColumnByField(DBGrid1, SortColumn);
    returnTo(article);
}

// Shares the grid's width by percentages that add up to 100. It does nothing before the query is
// open, since resizeEvent can come earlier than OpenList.
void Tfrm_Dymo::ResizeColumns()
{
    if (!Qry->Active())
        return;
    static const QList<QPair<const char *, int>> shares{{"cikkszam", 15}, {"cikkszam_nev", 25}, {"szarmazas", 15},
                                                        {"kategoria", 15}, {"kisker_ar", 10}, {"brutto", 10},
                                                        {"vkod", 10}};
    // 40 pixels are held back from the columns. A grid 1040 wide leaves 1000, of which
    // cikkszam_nev gets 250.
    const int width = DBGrid1->width() - 40;
    for (const auto &s : shares) {
        const int c = Model->ColumnOf(QString::fromUtf8(s.first));
        if (c >= 0)
            DBGrid1->setColumnWidth(c, width * s.second / 100);
    }
}

bool Tfrm_Dymo::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the grid goes back to the search field, its text selected for the next article.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1->setFocus();
            Edit1->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Dymo::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ResizeColumns();
}

// Selects the article again after the list was reopened or filtered. With an empty code, or one
// that is not found in the list, it goes to the first record; in an empty list no cell is
// selected.
void Tfrm_Dymo::returnTo(const QString &article)
{
    if (!Qry->Active())
        return;
    if (article.isEmpty() || !Qry->Locate("cikkszam", article))
        Qry->First();
    if (Qry->RecNo() > 0)
        DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, std::max(0, Model->ColumnOf(SortColumn))));
    Panel[0]->setText(RecordCountText(*Qry));
    updateRowPanels();
}

// Empty when the list is closed or has no current record. SzerkesztClick stops on that, and
// returnTo takes it as the first record.
QString Tfrm_Dymo::currentArticle() const
{
    return Qry->Active() && Qry->RecNo() > 0 ? Qry->FieldByName("cikkszam")->AsString() : QString();
}

void Tfrm_Dymo::updateRowPanels()
{
    if (!Qry->Active())
        return;
    Panel[0]->setText(RecordCountText(*Qry));
    // Without a current record only the record count is refreshed, as there is no row to read the
    // other panels from.
    if (Qry->RecNo() <= 0)
        return;
    Panel[3]->setText(Qry->FieldByName("sormegj")->AsString());
    Panel[4]->setText(TranslateText(Beall.ProgramSettings.mnevszin) + ": " + Qry->FieldByName("szin")->AsString());
}

// Checks a typed count and stores it both in the table and in the open list. False means that
// nothing was changed and the user has seen a message.
bool Tfrm_Dymo::SetCount(int row, const QString &text)
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox("Nincs jogosultság a művelethez.", this);
        return false;
    }
    double v = 0;
    const QString t = text.trimmed();
    // Empty text is accepted and leaves v at 0, which clears the count. Otherwise ReadNumberText
    // has to fill v before the tests that follow: whole numbers from 0 to 99999 pass, 2.5 and -1
    // do not.
    if (!t.isEmpty() && (!ReadNumberText(t, v) || v != std::floor(v) || v < 0 || v > 99999)) {
        ShowErrorBox(NumberInputError(t, "Címke db", true, 0, 99999), this);
        return false;
    }
    // The row counts from 0 and the record number from 1. The query has to stand on this record
    // before the article code is read, or another article would be updated.
    Qry->SetRecNo(row + 1);
    const QString code = Qry->FieldByName("cikkszam")->AsString();
    ExecSql("UPDATE cikkszam SET vkod = " + QString::number(int(v)) + " WHERE cikkszam = " + VarToSqlStr(code) + ";");
    // Brings the same value into the open list, so it shows the new count without being reopened
    // and keeps its place.
    Qry->Edit();
    Qry->FieldByName("vkod")->SetValue(int(v));
    Qry->Post();
    CountLabels();
    return true;
}

// Runs on every keystroke and looks in the column the list is sorted by, matching the start of the
// value without regard to case. When nothing matches, or the text is empty, the current row stays.
void Tfrm_Dymo::Search(const QString &text)
{
    if (text.isEmpty() || !Qry->Active())
        return;
    // An exception from the lookup is dropped, so a text the search cannot handle leaves the row
    // alone and does not interrupt typing.
    try {
        if (Qry->Locate(SortColumn, text, loCaseInsensitive | loPartialKey))
            DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, std::max(0, Model->ColumnOf(SortColumn))));
    } catch (...) {
    }
}

void Tfrm_Dymo::SortBy(const QString &column)
{
    const QString article = currentArticle();
    SortColumn = column;
    // Saved beforehand because OpenList resets m_csvFilter. When it was on, it is set again and
    // the filter reapplied, which calls for a second returnTo.
    const bool csv = m_csvFilter;
    OpenList(m_only, article);
    if (csv) {
        m_csvFilter = true;
        applyFilter();
        returnTo(article);
    }
    Edit1->setFocus();
}

// Reads the articles to print with a query of its own, so the list's position and filter stay
// untouched. The article set the list was opened with does not narrow it: every undeleted article
// with a count above 0 is included.
QList<TLabelRow> Tfrm_Dymo::labelRows() const
{
    TQuery q;
    // Here brutto is rounded to a whole number, unlike in the list: a net 999 with 27 is 1268.73
    // and becomes 1269. mert2ar stays unrounded.
    q.SetSql("SELECT c.*, LEFT(c.cikkszam, 7) AS cikkszam7,\r\n"
             "       ROUND(c.kisker_ar * (1 + COALESCE(c.afakulcs, 0) / 100)) AS brutto,\r\n"
             "       c.mertvalt * c.kisker_ar * (1 + COALESCE(c.afakulcs, 0) / 100) AS mert2ar\r\n"
             "FROM cikkszam c\r\nWHERE c.vkod > 0 AND c.torolve = 'N';");
    LastSql = q.SqlText();
    q.Open();
    QList<TLabelRow> rows;
    rows.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        TLabelRow r;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const TField *f = q.Fields(i);
            const QString name = f->FieldName.toLower();
            // Null is kept as an empty QVariant, distinct from 0 or an empty text. vkod is tested
            // before the general numeric case so that it stays an integer and does not become a
            // double. Keys are lower case, so lookups must be too.
            if (f->IsNull())
                r.insert(name, QVariant());
            else if (name == u"vkod")
                r.insert(name, f->AsInteger());
            else if (f->IsNumeric())
                r.insert(name, f->AsFloat());
            else
                r.insert(name, f->AsString());
        }
        rows << r;
    }
    return rows;
}

void Tfrm_Dymo::SzerkesztClick()
{
    const QString article = currentArticle();
    if (article.isEmpty())
        return;
    EditArticle(article, QString());
    // Editing may change any field, so the rows are fetched again, the filter is renewed and the
    // total recounted. If the article's code itself was changed, the old one is not found and the
    // list goes to its first record.
    Qry->Refresh();
    applyFilter();
    returnTo(article);
    CountLabels();
}

void Tfrm_Dymo::BeallitClick()
{
    pBeallit->show();
    cbNyomtato->setFocus();
}

void ShowBarcodeLabels(const QString &article, const std::optional<QSet<QString>> &only)
{
    Tfrm_Dymo f;
    f.ReadSettings();
    f.CountLabels();
    f.OpenList(only, article);
    // Read from the database only while it is still empty, then kept in Beall for later openings.
    // The sheet label rows take their tulajdonos text from it, so it has to be filled before the
    // dialog runs.
    if (Beall.OwnerName.isEmpty())
        Beall.OwnerName = SelectStr("SELECT tulajdonos FROM tulajdonos;");
    f.exec();
    // Reached however the dialog is closed, so the printer, file and switches are remembered even
    // after Escape.
    f.WriteSettings();
}

// Returns each code once, even if the text repeats it: after the first four characters, "A1", "B2"
// and "A1" on three lines give a set of two. A text with no codes gives an empty set, which
// ShowBarcodeLabels would show as an empty list, not as all articles.
QSet<QString> MovementLabelArticles(int movement)
{
    // The server's text starts with four characters of its own, then one article code a line.
    const QString text = SelectStr("SELECT fn_dymomozg(" + QString::number(movement) + ");").mid(4);
    QSet<QString> codes;
    for (const QString &c : text.split(u'\n', Qt::SkipEmptyParts))
        codes.insert(c);
    return codes;
}
