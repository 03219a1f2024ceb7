/*
 * Shows and edits the production specification of one product at a time, with a second grid for
 * choosing another product. m_product names the product that the queries and editing calls work
 * on, and SetProduct changes it and re-reads the lines and the calculated cost. Each grid has its
 * own query: a change of the current grid row moves the query's record, and the actions then read
 * their values from that record. Editing actions store their change first and then call ReadLines,
 * because the grid holds only the last reading. While a query is reopened, m_syncing silences the
 * row-change handlers.
 */
#include "stockdocs/Konlap.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/MsgBox.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/KonlapForm.h"
#include "stockdocs/rptTermek.h"
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Background of lines whose fiktiv field is "I".
const QColor FictitiousColour(196, 224, 255);

// Every editing action first refuses a read-only user.
bool mayEdit() { return CheckNotReadOnly(); }

// Both grids are read-only views with one whole row selected, so "current row" and "current
// record" can stand for each other. Editing goes through the actions and their dialogs.
void setupGrid(TThemeDBGrid *g, TDataSetModel *m)
{
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->SetAllowTitleClick(true);
    g->setModel(m);
}
}

// Builds the actions, the product list and the line grid, then connects them. The grids' selection
// models are used only after setupGrid, since setModel gives a view a new selection model and an
// earlier connection would stay on the old one.
Tfrm_Konlap::Tfrm_Konlap(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Konlap");
    setWindowTitle("Gyártási előírás");
    QryLista = new TQuery(this);
    QryLista->setObjectName("QryLista");
    DsLista = new TDataSetModel(QryLista, this);
    QryTermek = new TQuery(this);
    QryTermek->setObjectName("QryTermek");
    DsTermek = new TDataSetModel(QryTermek, this);

    auto *tb = new QToolBar(this);
    tb->setObjectName("ToolBar1");
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aUj = AddFormAction(this, "aUj", "Új sor", QKeySequence(Qt::Key_Insert), [this] { UjClick(); });
    aImport = AddFormAction(this, "aImport", "Import másik leírásból", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                            [this] { ImportClick(); });
    aBetolt = AddFormAction(this, "aBetolt", "Betöltés file-ból", QKeySequence(), [this] { BetoltClick(); });
    aSzerkeszt = AddFormAction(this, "aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), [this] { SzerkesztClick(); });
    aTorol = AddFormAction(this, "aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { TorolClick(); });
    aTorol->setToolTip("Sor törlése");
    aNyomtat = AddFormAction(this, "aNyomtat", "Terméklista", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { NyomtatClick(); });
    aNyomtat2 = AddFormAction(this, "aNyomtat2", "Ár számít", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                              [this] { Nyomtat2Click(); });
    aModosit = AddFormAction(this, "aModosit", "Ár módosít", QKeySequence(), [this] { ModositClick(); });
    aModosit->setToolTip("Nyilvántartási ár módosítása");
    // The product list starts hidden; this shows it and puts the cursor in its search field, so a
    // product can be typed at once.
    aTermek = AddFormAction(this, "aTermek", "Termék", QKeySequence(Qt::Key_F3), [this] {
        pTermek->show();
        eTermekKeres->setFocus();
    });
    aTermek->setToolTip("Másik termék");
    aFel = AddFormAction(this, "aFel", "Fel", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { FelClick(); });
    aLe = AddFormAction(this, "aLe", "Le", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { LeClick(); });
    aMasol = AddFormAction(this, "aMasol", "Másol", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { MasolClick(); });
    aBezar = AddFormAction(this, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    auto *newButton = new QToolButton(tb);
    newButton->setObjectName("bUj");
    newButton->setDefaultAction(aUj);
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto *newMenu = new QMenu(newButton);
    newMenu->addAction(aUj);
    newMenu->addAction(aImport);
    newMenu->addAction(aBetolt);
    newButton->setMenu(newMenu);
    tb->addWidget(newButton);
    // aImport and aBetolt are reached through the drop-down of the new-line button, and aMasol is
    // left out of the toolbar and works by its shortcut.
    for (QAction *a : {aSzerkeszt, aTorol, aFel, aLe, aNyomtat, aNyomtat2, aModosit, aTermek, aBezar})
        tb->addAction(a);

    // the product list
    pTermek = new QWidget(this);
    pTermek->setObjectName("pTermek");
    auto *hideList = new QPushButton("X", pTermek);
    hideList->setObjectName("bTermekRejt");
    hideList->setFixedWidth(28);
    connect(hideList, &QPushButton::clicked, pTermek, &QWidget::hide);
    eTermekKeres = new QLineEdit(pTermek);
    eTermekKeres->setObjectName("eTermekKeres");
    DBGrid2 = new TThemeDBGrid(pTermek);
    DBGrid2->setObjectName("DBGrid2");
    setupGrid(DBGrid2, DsLista);
    auto *ll = new QVBoxLayout(pTermek);
    ll->setContentsMargins(0, 0, 0, 0);
    auto *lt = new QHBoxLayout;
    lt->addWidget(eTermekKeres, 1);
    lt->addWidget(hideList);
    ll->addLayout(lt);
    ll->addWidget(DBGrid2, 1);

    // the lines
    auto *right = new QWidget(this);
    lCikkszam = new QLabel(right);
    lCikkszam->setObjectName("lCikkszam");
    lNev = new QLabel(right);
    lNev->setObjectName("lNev");
    QFont bold = lNev->font();
    bold.setBold(true);
    lCikkszam->setFont(bold);
    lNev->setFont(bold);
    lBekerul = new QLabel(right);
    lBekerul->setObjectName("lBekerul");
    eKeres = new QLineEdit(right);
    eKeres->setObjectName("eKeres");
    DBGrid1 = new TThemeDBGrid(right);
    DBGrid1->setObjectName("DBGrid1");
    setupGrid(DBGrid1, DsTermek);
    lMegjegyzes = new QLabel(right);
    lMegjegyzes->setObjectName("lMegjegyzes");
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(lCikkszam);
    head->addWidget(lNev, 1);
    head->addWidget(new QLabel("Számított bekerülés", right));
    head->addWidget(lBekerul);
    head->addWidget(eKeres);
    rl->addLayout(head);
    rl->addWidget(DBGrid1, 1);
    rl->addWidget(lMegjegyzes);

    auto *split = new QSplitter(this);
    split->addWidget(pTermek);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(tb);
    lay->addWidget(split, 1);
    resize(1100, 600);
    pTermek->hide();

    // Moving in the product list changes the product shown on the right, through listRowChanged.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &c) { listRowChanged(c.row()); });
    // Keeps QryTermek on the row selected in the grid, which CurrentLine and the editing actions
    // depend on. Rows count from 0 and records from 1, so row 0 is record 1. The note under the
    // grid follows the same record.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &c) {
        if (m_syncing || !c.isValid() || !QryTermek->Active())
            return;
        QryTermek->SetRecNo(c.row() + 1);
        lMegjegyzes->setText(QryTermek->FieldByName("megjegyzes")->AsString());
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SzerkesztClick(); });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int column) {
        SortLines(DBGrid1->ColumnFieldName(column));
    });
    // Sorting the list is done by the database: the clicked field becomes the ORDER BY of the next
    // reading.
    connect(DBGrid2, &TThemeDBGrid::TitleClick, this, [this](int column) {
        m_listSort = DBGrid2->ColumnFieldName(column);
        ReadList();
    });
    // Each change of a search text runs the matching query again, so the filtering is done in SQL
    // and not in the grid.
    connect(eKeres, &QLineEdit::textChanged, this, [this] { ReadLines(); });
    connect(eTermekKeres, &QLineEdit::textChanged, this, [this] { ReadList(); });
    for (QWidget *w : {static_cast<QWidget *>(eKeres), static_cast<QWidget *>(eTermekKeres),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(DBGrid2)})
        w->installEventFilter(this);
    // Paints the cells of fictitious lines. m_fictitious holds grid row numbers counted from 0, as
    // ReadLines collected them.
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) {
        if (!m_fictitious.contains(index.row()))
            return;
        // The selected row and the highlighted sort column keep their own colours, so both stay
        // recognisable on a fictitious line.
        if ((opt.state & QStyle::State_Selected) || DBGrid1->ColumnColor(index.column()) == HighlightColor)
            return;
        // The fill covers whatever the cell already showed, so the text has to be drawn again
        // after it, with the model's alignment or, if that gives none, vertically centred.
        p->fillRect(opt.rect, FictitiousColour);
        p->setPen(opt.palette.color(QPalette::Text));
        const QVariant align = index.data(Qt::TextAlignmentRole);
        p->drawText(opt.rect.adjusted(2, 0, -2, 0), align.isValid() ? align.toInt() : int(Qt::AlignVCenter),
                    index.data().toString());
    };
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
}

// Offers key presses in a search field or its grid to SearchGridKey first, each field paired with
// its own grid. A key it does not take goes on to the normal handling.
bool Tfrm_Konlap::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((o == eKeres || o == DBGrid1) && SearchGridKey(o, k, eKeres, DBGrid1))
            return true;
        if ((o == eTermekKeres || o == DBGrid2) && SearchGridKey(o, k, eTermekKeres, DBGrid2))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Reads the product list again with the current search text and order. With a search text the
// first hit is selected, and through listRowChanged it becomes the product shown; without one the
// list returns to the product already shown.
void Tfrm_Konlap::ReadList()
{
    const QString keep = m_product;
    QryLista->Close();
    QryLista->SQL = QStringList{"SELECT cikkszam,cikkszam_nev FROM cikkszam",
                                "WHERE ((termek = 'I') OR (direktfogyas = 'I')) AND (torolve = 'N')" +
                                    BuildWordLikeFilter("cikkszam;cikkszam_nev", eTermekKeres->text(), true),
                                "ORDER BY " + m_listSort + ";"};
    // Reopening and refreshing can move the grid's current row; without this flag listRowChanged
    // could take such a move for a choice by the user. It is cleared before the selection below,
    // which is meant to be noticed.
    m_syncing = true;
    QryLista->Open();
    QryLista->FieldByName("cikkszam")->DisplayLabel = "Cikkszám";
    QryLista->FieldByName("cikkszam_nev")->DisplayLabel = "Megnevezés";
    DsLista->Refresh();
    HighlightGridColumnByField(DBGrid2, m_listSort);
    m_syncing = false;
    if (!eTermekKeres->text().isEmpty() && QryLista->RecordCount() > 0) {
        DBGrid2->setCurrentIndex(DsLista->index(0, 0));
    } else if (QryLista->Locate("cikkszam", keep, loCaseInsensitive)) {
        DBGrid2->setCurrentIndex(DsLista->index(QryLista->RecNo() - 1, 0));
    }
}

// Turns a grid row into a product change. The comparison with m_product prevents a second reading
// of lines and cost when ReadList merely returns to the same product.
void Tfrm_Konlap::listRowChanged(int row)
{
    if (m_syncing || row < 0 || !QryLista->Active())
        return;
    QryLista->SetRecNo(row + 1);
    const QString code = QryLista->FieldByName("cikkszam")->AsString();
    if (code != m_product)
        SetProduct(code);
}

// m_product must be set first, because ReadLines and ReadCost both build their queries from it.
void Tfrm_Konlap::SetProduct(const QString &code)
{
    m_product = code;
    lCikkszam->setText(code);
    lNev->setText(SelectNameByCode(code, "cikkszam"));
    ReadLines();
    ReadCost();
}

// Takes the calculated cost from vw_termekossz and keeps it in m_cost, the value ModositClick
// later writes as the book price. An empty formatft setting falls back to two decimals.
void Tfrm_Konlap::ReadCost()
{
    m_cost = SelectFloat("SELECT bekerul FROM vw_termekossz WHERE (cikkszam = " + VarToSqlStr(m_product) + ");");
    lBekerul->setText(FormatFloat(Beall.ProgramSettings.formatft.isEmpty() ? "### ### ##0.00" : Beall.ProgramSettings.formatft, m_cost));
}

// Reads the product's lines with the current filter and order, then restores the selection by line
// number. After a change of product the same number is looked for among the new product's lines.
void Tfrm_Konlap::ReadLines()
{
    // Must come before Close, since CurrentLine gives 0 for a query that is not active.
    const int keep = CurrentLine();
    QryTermek->Close();
    QryTermek->SQL = QStringList{
        "SELECT sor, cikk, cikk_nev, nyilv_ar, kisker_ar, db, gyartas_folyamat, gyartas_folyamat_nev, termek,"
        " fiktiv, megjegyzes, cikkszam",
        "FROM vw_termek", "WHERE (cikkszam = " + VarToSqlStr(m_product) + ")" +
                              BuildWordLikeFilter("cikk;cikk_nev", eKeres->text(), true),
        "ORDER BY " + m_sort + ";"};
    m_syncing = true;
    QryTermek->Open();
    SetFloatDisplayFormats(*QryTermek, false);
    const QList<QPair<const char *, const char *>> labels = {
        {"sor", "Sor"}, {"cikk", "Cikkszám"}, {"cikk_nev", "Megnevezés"}, {"nyilv_ar", "Nettó nyilv.ár"},
        {"kisker_ar", "Nettó ker.ár"}, {"db", "Mennyiség"}, {"gyartas_folyamat", "Folyamat kód"},
        {"gyartas_folyamat_nev", "Folyamat"}};
    for (const auto &l : labels)
        QryTermek->FieldByName(l.first)->DisplayLabel = l.second;
    // Set after SetFloatDisplayFormats, so that quantities keep their five decimals whatever that
    // call chose for the field.
    QryTermek->FieldByName("db")->DisplayFormat = "### ### ##0.00000";
    // These fields are hidden from the grid but stay in the query: termek is the key handed to the
    // line editor, fiktiv decides the colouring and megjegyzes fills the note label.
    for (const char *hidden : {"termek", "fiktiv", "megjegyzes", "cikkszam"})
        QryTermek->FieldByName(hidden)->Visible = false;
    DsTermek->Refresh();
    m_syncing = false;
    HighlightGridColumnByField(DBGrid1, m_sort);
    DBGrid1->setColumnWidth(DsTermek->ColumnOf("cikk_nev"), 260);
    // Row numbers change with every sort, filter or edit, so the set is rebuilt at each reading.
    // Record 4 is stored as row 3.
    m_fictitious.clear();
    for (QryTermek->First(); !QryTermek->Eof(); QryTermek->Next())
        if (QryTermek->FieldByName("fiktiv")->AsString() == QLatin1String("I"))
            m_fictitious.insert(QryTermek->RecNo() - 1);
    QryTermek->First();
    if (keep > 0)
        gotoLine(keep);
    else if (QryTermek->RecordCount() > 0)
        DBGrid1->setCurrentIndex(DsTermek->index(0, 0));
}

// An empty field name is ignored, as it would leave ORDER BY without a column.
void Tfrm_Konlap::SortLines(const QString &field)
{
    if (field.isEmpty())
        return;
    m_sort = field;
    ReadLines();
}

// Returns the sor of the current record, or 0 when there is none. Callers test for 0 before they
// edit, delete or move, so real line numbers have to start above it.
int Tfrm_Konlap::CurrentLine() const
{
    if (!QryTermek->Active() || QryTermek->RecordCount() == 0)
        return 0;
    return QryTermek->FieldByName("sor")->AsInteger();
}

// Selects the line with this sor, whatever row it stands in: found as record 3, it is grid row 2.
// If the filter hides the line or it does not exist, the selection stays.
void Tfrm_Konlap::gotoLine(int line)
{
    if (QryTermek->Locate("sor", line))
        DBGrid1->setCurrentIndex(DsTermek->index(QryTermek->RecNo() - 1, 0));
}

// Opens the line editor again after each stored line, so several can be entered in a row, until it
// returns -1. The -1 passed in stands where SzerkesztClick passes the key of an existing line.
void Tfrm_Konlap::UjClick()
{
    if (!mayEdit())
        return;
    for (;;) {
        const int key = EditProductionSpecLine(m_product, -1);
        if (key == -1)
            break;
        ReadLines();
        // The editor returns the termek key, while gotoLine looks for a sor, so the line number is
        // fetched from the table first.
        gotoLine(SelectInt("SELECT sor FROM termek WHERE termek = " + QString::number(key) + ";"));
    }
}

// Copies the lines of a picked article into this product; an empty code from the picker ends it
// without change. Afterwards the line with the highest sor is selected and the cost is read again.
void Tfrm_Konlap::ImportClick()
{
    if (!mayEdit())
        return;
    TCikk rec;
    const QString source = PickArticle(QString(), rec, false, true);
    if (source.isEmpty())
        return;
    CopySpecLines(m_product, source);
    ReadLines();
    gotoLine(SelectInt("SELECT MAX(sor) FROM termek WHERE cikkszam = " + VarToSqlStr(m_product) + ";"));
    ReadCost();
}

void Tfrm_Konlap::BetoltClick()
{
    if (!mayEdit())
        return;
    LoadProductionSpecFromText(m_product);
    ReadLines();
}

// Also runs on a double click in the grid. Any result but -1 leads to a new reading of lines and
// cost, and the selection returns to the line number noted before the dialog.
void Tfrm_Konlap::SzerkesztClick()
{
    if (!mayEdit() || CurrentLine() == 0)
        return;
    const int line = CurrentLine();
    if (EditProductionSpecLine(m_product, QryTermek->FieldByName("termek")->AsInteger()) != -1) {
        ReadLines();
        gotoLine(line);
        ReadCost();
    }
}

void Tfrm_Konlap::TorolClick()
{
    if (!mayEdit() || CurrentLine() == 0)
        return;
    if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
        return;
    DeleteSpecLine(m_product, CurrentLine());
    ReadLines();
    ReadCost();
}

// Moves the current line one place. It insists on the order by sor, because in any other order the
// neighbour on screen is not the neighbour by number.
void Tfrm_Konlap::moveLine(bool up)
{
    if (CurrentLine() == 0)
        return;
    if (m_sort != QLatin1String("sor")) {
        ShowErrorBox("Rendezze sorba sorszám szerint!", this);
        return;
    }
    const int n = CurrentLine();
    if (!up && n >= QryTermek->RecordCount())
        return;
    if (MoveSpecLine(m_product, n, up)) {
        ReadLines();
        // ReadLines returns to the old number, so the selection is then taken along with the moved
        // line: from 4 it goes to 3 when moving up and to 5 when moving down.
        gotoLine(up ? n - 1 : n + 1);
    }
}

void Tfrm_Konlap::FelClick() { moveLine(true); }
void Tfrm_Konlap::LeClick() { moveLine(false); }

// Writes the calculated cost into the article's nyilv_ar after a question that shows the amount.
void Tfrm_Konlap::ModositClick()
{
    // The book price is the article master's: besides read-only it needs the right to write it.
    if (!mayEdit() || !CheckRight(Beall.UserRights.CanWrite))
        return;
    const QString fmt = Beall.ProgramSettings.formatft.isEmpty() ? "### ### ##0.00" : Beall.ProgramSettings.formatft;
    if (!AskYesNo("Valóban módosítsam a nyilvántartási árat?\n(" + FormatFloat(fmt, m_cost) + "Ft-ra)", "Megerősítés",
                  this))
        return;
    // The statement uses m_cost itself, not the formatted text of the question, and a point as
    // decimal sign, since a comma would separate two SQL items.
    ExecSql("UPDATE cikkszam SET nyilv_ar=" + FloatToStrSep(u'.', m_cost) + " WHERE cikkszam=" + VarToSqlStr(m_product) +
            ";");
    // The hook may be empty, and calling an empty std::function throws, hence the test.
    if (ArticleListChanged)
        ArticleListChanged();
}

void Tfrm_Konlap::NyomtatClick() { PrintProductComposition(m_product); }
void Tfrm_Konlap::Nyomtat2Click() { PrintProductCost(m_product); }

// Copies according to the focus: the selected text of a line edit, otherwise one field of the
// current record. In a grid that is the field it is sorted by, so a list ordered by cikkszam_nev
// gives the name and one ordered by cikkszam the code.
void Tfrm_Konlap::MasolClick()
{
    QWidget *f = focusWidget();
    if (auto *e = qobject_cast<QLineEdit *>(f)) {
        QApplication::clipboard()->setText(e->selectedText());
        return;
    }
    if (f == DBGrid1 && CurrentLine() > 0)
        QApplication::clipboard()->setText(QryTermek->FieldByName(m_sort)->AsString());
    else if (f == DBGrid2 && QryLista->RecordCount() > 0)
        QApplication::clipboard()->setText(QryLista->FieldByName(m_listSort)->AsString());
}

// Called after ModositClick has written a new book price, so that whoever sets it can react to the
// changed article.
std::function<void()> ArticleListChanged;

// Runs the window modally and returns when it is closed. SetProduct comes before ReadList because
// ReadList looks for m_product to select its row.
void EditProductionSpec(const QString &product)
{
    Tfrm_Konlap f(QApplication::activeWindow());
    f.SetProduct(product);
    f.ReadList();
    f.exec();
}
