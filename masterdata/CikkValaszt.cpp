/*
 * Runs a modal list from which the user picks an article, and copies the chosen row into a TCikk
 * record. An entry routine sets the dialog's conditions and sort field and writes the SQL of Tbl,
 * and only then calls runPicker, which opens the list, runs the dialog and reads the result before
 * the dataset closes. Filtering and sorting rewrite the WHERE or ORDER BY in Tbl->SQL and reopen,
 * so that text is the state they share. Each open fires afterOpen, which lays out the columns
 * again. Dataset and grid keep each other's current row in step through two signal handlers.
 */
#include "masterdata/CikkValaszt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/Meret.h"
#include "masterdata/TorzsCikkszam.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

// ---- shared picker habits ----

void ArrangeGridColumns(TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields,
                        const QStringList &titles)
{
    // Fields outside the list are hidden, not dropped, so code such as FillArticleRecord can still
    // read them by name. Labels and visibility are set before the model is refreshed, and the
    // header is arranged last, from the model's new columns.
    TDataSet *ds = model->DataSet();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields(i);
        const int at = fields.indexOf(f->FieldName);
        f->Visible = at >= 0;
        // A field with no entry in titles keeps the label it already had.
        if (at >= 0 && at < titles.size())
            f->DisplayLabel = titles[at];
    }
    model->Refresh();
    QHeaderView *h = grid->horizontalHeader();
    for (int i = 0; i < fields.size(); ++i) {
        const int logical = model->ColumnOf(fields[i]);
        if (logical < 0)
            continue;
        // The model's column number is logical, while moveSection wants places on screen, hence
        // visualIndex. Going from left to right leaves finished places alone: with A at 0 and B at
        // 1 and the order B, A wanted, step 0 moves B to 0, A slides to 1, and step 1 finds it in
        // place.
        const int from = h->visualIndex(logical);
        if (from != i)
            h->moveSection(from, i);
    }
}

TThemeDBGrid *NewPickerGrid(QWidget *form, TDataSetModel *model, TDataSet *ds)
{
    auto *grid = new TThemeDBGrid(form);
    grid->setObjectName("DBGrid1");
    // Qt makes the grid's selection model in setModel, so the connection to selectionModel() below
    // has to come after this. Setting another model later would leave that connection on the old
    // selection model.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, form,
                     [ds](const QModelIndex &cur) {
                         // View rows count from 0 and RecNo from 1, so row 4 is record 5. The
                         // comparison also stops an echo: UpdateStatus moves the grid to the
                         // dataset's row, which comes back here and finds both equal.
                         if (cur.isValid() && ds->Active() && ds->RecNo() != cur.row() + 1)
                             ds->SetRecNo(cur.row() + 1);
                     });
    return grid;
}

void SizeGridColumns(TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields, const QList<double> &shares,
                     int margin, int fixedLast)
{
    // With a grid 744 wide and a margin of 44, w is 700, and a share of 15 asks for 105 pixels.
    const int w = grid->width() - margin;
    for (int i = 0; i < fields.size(); ++i) {
        const int c = model->ColumnOf(fields[i]);
        if (c < 0)
            continue;
        // Fields past the end of shares get fixedLast, or keep their width when it is 0.
        if (i < shares.size())
            SetColumnWidthAtLeastTitle(grid, c, int(w * shares[i] / 100.0));
        else if (fixedLast > 0)
            SetColumnWidthAtLeastTitle(grid, c, fixedLast);
    }
}

void WidenPickerForColumns(QWidget *form, TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields,
                           const QList<double> &shares, int margin)
{
    // The shares become fractions here, 15 turning into 0.15. A field without a share takes no
    // part in the widening.
    std::vector<TColumnShare> columns;
    for (int i = 0; i < fields.size() && i < shares.size(); ++i)
        columns.push_back({model->ColumnOf(fields[i]), shares[i] / 100.0});
    WidenWindowForGrid(form, grid, GridWidthForShares(grid, columns, margin));
}

// ---- the record ----

void FillArticleRecord(TDataSet &ds, TCikk &rec)
{
    // Tested once for the whole record: on a closed or empty dataset both readers below give their
    // blank value. They do the same for a column the query does not select, so queries with
    // different column lists can share this function.
    const bool empty = !ds.Active() || ds.IsEmpty();
    auto s = [&](const char *n) {
        const TField *f = empty ? nullptr : ds.FindField(QString::fromLatin1(n));
        return f ? f->AsString() : QString();
    };
    auto d = [&](const char *n) {
        const TField *f = empty ? nullptr : ds.FindField(QString::fromLatin1(n));
        return f ? f->AsFloat() : 0.0;
    };
    rec.cikkszam = s("cikkszam");
    rec.cikkszam_nev = s("cikkszam_nev");
    rec.fiktiv = s("fiktiv");
    rec.kisker_ar = d("kisker_ar");
    rec.kisker_ar2 = d("kisker_ar2");
    rec.kisker_ar3 = d("kisker_ar3");
    rec.kisker_ar4 = d("kisker_ar4");
    rec.kisker_ar5 = d("kisker_ar5");
    rec.kisker_ar6 = d("kisker_ar6");
    rec.kisker_ar7 = d("kisker_ar7");
    rec.kisker_ar8 = d("kisker_ar8");
    rec.kisker_ar9 = d("kisker_ar9");
    rec.nyilv_ar = d("nyilv_ar");
    // A subject-tax-exempt owner charges no VAT, whatever the article holds.
    rec.afakulcs = Beall.ProgramSettings.am ? 0.0 : d("afakulcs");
    rec.db = d("db");
    rec.termdij = s("termdij");
    rec.termdij1 = s("termdij1");
    rec.termcikk1 = s("termcikk1");
    rec.termszorzo1 = d("termszorzo1");
    rec.termdij2 = s("termdij2");
    rec.termcikk2 = s("termcikk2");
    rec.termszorzo2 = d("termszorzo2");
    rec.ark1ft = d("ark1ft");
    rec.ark1db = d("ark1db");
    rec.ark2ft = d("ark2ft");
    rec.ark2db = d("ark2db");
    rec.ark3ft = d("ark3ft");
    rec.ark3db = d("ark3db");
    // Yes/no columns hold 'I' for yes; other values, and a missing column, give false.
    rec.direktfogyas = s("direktfogyas") == QLatin1String("I");
    rec.hiperlink = s("hiperlink");
    rec.ubeszar = d("ubeszar");
    // The stock goes into two members, db and keszlet2, from the same column.
    rec.keszlet2 = d("db");
    rec.szarmazas = s("szarmazas");
    rec.sormegj = s("sormegj");
    rec.vanmeret = s("vanmeret") == QLatin1String("I");
}

// Tries the text as an article code first and as a size's barcode second. The record is written
// only after a hit, so a false answer leaves the caller's data as they were.
bool LoadArticleByCodeOrBarcode(const QString &text, TCikk &rec)
{
    TQuery QryTmp;
    QryTmp.setObjectName("QryTmp");
    bool found = false;
    try {
        // The added meret column gives both queries that field, so it can be read by name below
        // whichever of them matched.
        QryTmp.SetSql(QStringLiteral("SELECT cikkszam.*, '' meret FROM cikkszam WHERE cikkszam=%1;")
                          .arg(SearchTextLiteral(text)));
        // Stored before Open, so that if Open throws, LastSql still holds the statement that was
        // being run.
        LastSql = QryTmp.SqlText();
        QryTmp.Open();
        // An article without a name counts as not found, so a nameless hit by code still goes on
        // to the barcode. The test after the second query applies the same rule.
        if (QryTmp.IsEmpty() || QryTmp.FieldByName("cikkszam_nev")->AsString().isEmpty()) {
            QryTmp.Close();
            QryTmp.SetSql(QStringLiteral("SELECT meret.meret, cikkszam.* FROM meret JOIN cikkszam ON "
                                         "(cikkszam.cikkszam = meret.cikkszam) WHERE meret.vonalkod=%1;")
                              .arg(SearchTextLiteral(text)));
            LastSql = QryTmp.SqlText();
            QryTmp.Open();
        }
        found = !QryTmp.IsEmpty() && !QryTmp.FieldByName("cikkszam_nev")->AsString().isEmpty();
        if (found) {
            FillArticleRecord(QryTmp, rec);
            // FillArticleRecord does not touch meret, so the size is copied separately.
            rec.meret = QryTmp.FieldByName("meret")->AsString();
        }
    } catch (...) {
        // A database error goes on to the caller after the close; false means only that nothing
        // matched.
        QryTmp.Close();
        throw;
    }
    QryTmp.Close();
    return found;
}

// ---- the picker ----

namespace {
// This list and the two below run in parallel: entry i gives a column's field, title and share of
// the width. The shares add up to 100, so a column added here needs a title and a share taken from
// the others.
const QStringList GridFields = {"cikkszam", "cikkszam_nev", "termekszam", "mert", "kategoria",
                                "kisker_ar", "brut_kisker_ar", "db"};
const QStringList GridTitles = {"Cikkszám", "Megnevezés", "Termékszám", "M.e.", "Kategória",
                                "Nettó", "Bruttó", "Készlet"};
const QList<double> GridShares = {15, 20, 15, 10, 10, 10, 10, 10};

QStringList defaultSql()
{
    // Gross prices are worked out by the server from net price and VAT rate: 1000 at 27 per cent
    // gives 1000*(1+27/100) = 1270.
    QStringList cols = {"cikkszam", "cikkszam_nev", "termekszam", "mert", "kategoria", "kisker_ar",
                        "kisker_ar*(1+(afakulcs/100)) AS brut_kisker_ar", "db", "fiktiv", "vanmeret"};
    for (int i = 2; i <= 10; ++i)
        cols << QStringLiteral("kisker_ar%1").arg(i);
    cols << "nyilv_ar" << "afakulcs" << "termdij" << "termdij1" << "termcikk1" << "termszorzo1" << "termdij2"
         << "termcikk2" << "termszorzo2" << "ark1ft" << "ark2ft" << "ark3ft" << "ark1db" << "ark2db" << "ark3db"
         << "direktfogyas" << "hiperlink" << "ubeszar" << "szarmazas" << "sormegj" << "foglalva" << "ugyfel"
         << "szin" << "minkeszlet";
    // The number stands inside the alias, as in brut_kisker2_ar, and afterOpen looks the columns
    // up by that same pattern.
    for (int i = 2; i <= 10; ++i)
        cols << QStringLiteral("kisker_ar%1*(1+(afakulcs/100)) AS brut_kisker%1_ar").arg(i);
    cols << "nyilv_ar*(1+(afakulcs/100)) AS brut_nyilv_ar";
    // The conditions and order are only a start: PickArticle puts its own in their place before
    // the first open.
    return {QStringLiteral("SELECT ") + cols.join(u','), "FROM cikkszam", "WHERE (cikkszam.torolve='N')",
            "ORDER BY cikkszam;"};
}

QStringList customerStockSql(int customer, const QString &sortField)
{
    // Gives the column names that the grid and FillArticleRecord read, so both work on this query
    // as on defaultSql. Each price level carries keszlet.ar, so whichever level the caller takes
    // is the customer's own price. sortField enters the text as it stands and has to have passed
    // isColumnName.
    QStringList l = {"SELECT", " cikkszam.cikkszam,cikkszam.cikkszam_nev,cikkszam.fiktiv,", " keszlet.ar AS kisker_ar,"};
    for (int i = 2; i <= 9; ++i)
        l << QStringLiteral(" keszlet.ar AS kisker_ar%1,").arg(i);
    l << " cikkszam.nyilv_ar,cikkszam.afakulcs,keszlet.db,cikkszam.termdij,cikkszam.termdij1,cikkszam.termcikk1,"
         "cikkszam.termszorzo1,cikkszam.termdij2,cikkszam.termcikk2,"
      << " cikkszam.termszorzo2,cikkszam.ark1ft,cikkszam.ark2ft,cikkszam.ark3ft,cikkszam.ark1db,cikkszam.ark2db,"
         "cikkszam.ark3db,cikkszam.direktfogyas,cikkszam.hiperlink,"
      << " cikkszam.ubeszar,cikkszam.szarmazas,cikkszam.sormegj,cikkszam.vanmeret,"
      << " cikkszam.foglalva,cikkszam.kategoria,cikkszam.mert,cikkszam.ugyfel,cikkszam.szin,cikkszam.minkeszlet,"
         "cikkszam.termekszam,"
      << " keszlet.ar*(1+(afakulcs/100)) AS brut_kisker_ar,";
    for (int i = 2; i <= 9; ++i)
        l << QStringLiteral(" keszlet.ar*(1+(afakulcs/100)) AS brut_kisker%1_ar,").arg(i);
    l << " cikkszam.nyilv_ar*(1+(afakulcs/100)) AS brut_nyilv_ar"
      << "FROM cikkszam"
      << " JOIN keszlet ON (cikkszam.cikkszam=keszlet.cikkszam)"
      << QStringLiteral("WHERE (cikkszam.torolve='N') AND (keszlet.ugyfel=%1)").arg(customer)
      << QStringLiteral("ORDER BY %1;").arg(sortField);
    return l;
}

// A sort column read from the INI file goes into SQL text: only a plain column name is taken.
bool isColumnName(const QString &s)
{
    // "kisker_ar2" and "cikkszam.db" pass, while "db DESC" fails at its space. The limit of 127 on
    // the character code shuts out accented letters, which isLetterOrNumber would let through.
    if (s.isEmpty() || s.size() > 64)
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.') || c.unicode() > 127)
            return false;
    return true;
}
} // namespace

Tfrm_CikkValaszt::Tfrm_CikkValaszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_CikkValaszt");
    setWindowTitle("Cikkszám választás");
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent does not
    // run before DBGrid1 exists.
    resize(760, 460);
    // The query gets its text but is not opened in the constructor, which leaves the entry routine
    // free to set conditions and SQL first.
    Tbl = new TQuery(this);
    Tbl->setObjectName("Tbl");
    Tbl->SQL = defaultSql();
    Model = new TDataSetModel(Tbl, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The action is added to the dialog itself, so its shortcut works even when no toolbar shows
    // it, as with aSugo.
    auto act = [this](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aUj = act("aUj", "Új cikk", QKeySequence(Qt::Key_Insert));
    aSzerkeszt = act("aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2));
    aTorol = act("aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aMeretek = act("aMeretek", "Méretek", QKeySequence());
    aElfogad = act("aElfogad", "Elfogad", QKeySequence(Qt::CTRL | Qt::Key_Return));
    aBezar = act("aBezar", "Mégsem", QKeySequence(Qt::Key_Escape));
    aSugo = act("aSugo", "Súgó", QKeySequence(Qt::Key_F1));
    aAzonnal = act("aAzonnal", "1", QKeySequence());
    aAzonnal->setToolTip("Keresés módja: Billentyű leütésre azonnal keres");
    aCsakEnter = act("aCsakEnter", "2", QKeySequence());
    aCsakEnter->setToolTip("Keresés módja: Enter után keres");
    aSzur = act("aSzur", "3", QKeySequence());
    aSzur->setToolTip("Keresés módja: Cikkszámban, és megnevezésben szűrés");
    // A QActionGroup is exclusive unless told otherwise: checking one mode unchecks the other two,
    // so SetMode and showEvent need to check just one.
    auto *group = new QActionGroup(this);
    for (QAction *a : {aAzonnal, aCsakEnter, aSzur}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    aAzonnal->setChecked(true);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aMeretek, aElfogad, aBezar})
        ToolBar1->addAction(a);
    const bool sizes = Beall.ProgramSettings.vanmeret;
    // Toolbar and context menu share this QAction, so hiding it once removes it from both.
    aMeretek->setVisible(sizes);
    aMeretek->setEnabled(sizes);
    lay->addWidget(ToolBar1);

    auto *searchRow = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    searchRow->addWidget(Edit1, 1);
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName("ToolBar2");
    for (QAction *a : {aAzonnal, aCsakEnter, aSzur})
        ToolBar2->addAction(a);
    searchRow->addWidget(ToolBar2);
    lay->addLayout(searchRow);

    DBGrid1 = NewPickerGrid(this, Model, Tbl);
    for (QAction *a : {aElfogad, aBezar, aUj, aSzerkeszt, aTorol, aMeretek})
        DBGrid1->addAction(a);
    lay->addWidget(DBGrid1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    Panel0 = new QLabel(this);
    Panel1 = new QLabel(this);
    Panel2 = new QLabel(this);
    StatusBar1->addWidget(Panel0, 1);
    StatusBar1->addWidget(Panel1, 1);
    StatusBar1->addWidget(Panel2, 1);
    lay->addWidget(StatusBar1);

    // In these handlers record comes before the work, so LastAction already names the action while
    // a message box or another form is open.
    connect(aUj, &QAction::triggered, this, [this] { record("aUj"); UjClick(); });
    connect(aSzerkeszt, &QAction::triggered, this, [this] { record("aSzerkeszt"); SzerkesztClick(); });
    connect(aTorol, &QAction::triggered, this, [this] { record("aTorol"); TorolClick(); });
    connect(aMeretek, &QAction::triggered, this, [this] { record("aMeretek"); MeretekClick(); });
    connect(aElfogad, &QAction::triggered, this, [this] { record("aElfogad"); ElfogadClick(); });
    connect(aBezar, &QAction::triggered, this, [this] { record("aBezar"); reject(); });
    connect(aSugo, &QAction::triggered, this, [this] { record("aSugo"); });
    // triggered is sent for a user's choice but not for setChecked, so the checking done in
    // SetMode and showEvent does not come back here.
    connect(aAzonnal, &QAction::triggered, this, [this] { record("aAzonnal"); SetMode(0); });
    connect(aCsakEnter, &QAction::triggered, this, [this] { record("aCsakEnter"); SetMode(1); });
    connect(aSzur, &QAction::triggered, this, [this] { record("aSzur"); SetMode(2); });
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_CikkValaszt::SearchChanged);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { record("aElfogad"); ElfogadClick(); });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    // Has to be connected before the first OpenList, because the columns are laid out only in
    // afterOpen.
    connect(Tbl, &TDataSet::AfterOpen, this, &Tfrm_CikkValaszt::afterOpen);
    connect(Tbl, &TDataSet::AfterScroll, this, &Tfrm_CikkValaszt::UpdateStatus);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
}

void Tfrm_CikkValaszt::record(const char *action)
{
    // Gives for example "frm_CikkValaszt.aUj".
    LastAction = objectName() + u'.' + QString::fromLatin1(action);
}

QString Tfrm_CikkValaszt::BaseCondition() const
{
    // Parts are joined by AND as the entry's settings ask. With ProductsOnly alone the result is
    // (cikkszam.torolve='N') AND (fiktiv='N') AND (termek='I').
    QString w = QStringLiteral("(cikkszam.torolve='N')");
    if (!AllowFictitious)
        w += QStringLiteral(" AND (fiktiv='N')");
    if (ProductsOnly)
        w += QStringLiteral(" AND (termek='I')");
    // -1 stands for no customer, while 0 counts as one. The condition names keszlet, which only
    // customerStockSql joins, so StockCustomer may be set only together with that query.
    if (StockCustomer >= 0)
        w += QStringLiteral(" AND (keszlet.ugyfel=%1)").arg(StockCustomer);
    return w;
}

void Tfrm_CikkValaszt::afterOpen()
{
    for (const char *q : {"db", "foglalva"})
        if (TField *f = Tbl->FindField(QString::fromLatin1(q)))
            f->Tag = 1;
    SetFloatDisplayFormats(*Tbl, false);
    QStringList labels = {"Nyilv.ár", "Brut.nyilv.ár", "Áfakulcs", "Foglalva", "Származás", "Net.ut.besz.ár",
                          "Megjegyzés"};
    // Parallel to labels, and the loop adds to both in the same order: i = 2 gives kisker_ar2
    // "Nettó 2." and brut_kisker2_ar "Bruttó 2.". Names the query does not select are passed over
    // below.
    QStringList names = {"nyilv_ar", "brut_nyilv_ar", "afakulcs", "foglalva", "szarmazas", "ubeszar", "sormegj"};
    for (int i = 2; i <= 9; ++i) {
        names << QStringLiteral("kisker_ar%1").arg(i) << QStringLiteral("brut_kisker%1_ar").arg(i);
        labels << QStringLiteral("Nettó %1.").arg(i) << QStringLiteral("Bruttó %1.").arg(i);
    }
    for (int i = 0; i < names.size(); ++i)
        if (TField *f = Tbl->FindField(names[i]))
            f->DisplayLabel = labels[i];
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumnByField(DBGrid1, SortField);
    // The window is widened before the width is shared out, since the shares are taken from the
    // grid's width. The margin of 44 is the same here, in the next call and in resizeEvent.
    WidenPickerForColumns(this, DBGrid1, Model, GridFields, GridShares, 44);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
    UpdateStatus();
}

void Tfrm_CikkValaszt::OpenList()
{
    // Runs Tbl->SQL as it stands, so a caller changes the text first and then calls this.
    Tbl->Close();
    LastSql = Tbl->SqlText();
    Tbl->Open();
}

void Tfrm_CikkValaszt::reopenOn(const QString &code)
{
    // Reopening loses the current row, so the code has to be read before the call. A code that the
    // new list lacks is not reported.
    OpenList();
    if (!code.isEmpty())
        Tbl->Locate("cikkszam", code, loCaseInsensitive);
}

bool Tfrm_CikkValaszt::HasRow() const
{
    // The order of the tests matters: the field is read only once the dataset is known to be open
    // and to have a row.
    return Tbl->Active() && !Tbl->IsEmpty() && !Tbl->FieldByName("cikkszam")->IsNull();
}

QString Tfrm_CikkValaszt::CurrentCode() const
{
    // Empty means no row, and callers test for that instead of asking HasRow again.
    return HasRow() ? Tbl->FieldByName("cikkszam")->AsString() : QString();
}

void Tfrm_CikkValaszt::SetMode(int mode)
{
    SearchMode = mode;
    QAction *a = mode == 1 ? aCsakEnter : mode == 2 ? aSzur : aAzonnal;
    a->setChecked(true);
    // clear() sends textChanged at once, which in mode 2 would make SearchChanged run the query an
    // extra time. The flag keeps it silent.
    m_searching = true;
    Edit1->clear();
    m_searching = false;
    // Mode 2 may have left a word filter in the WHERE, so the entry's own condition is put back
    // whichever mode comes next. The text is split because SQL is kept as a list of lines.
    Tbl->SQL = SetWhere(Tbl->SQL, BaseCondition()).split(QStringLiteral("\r\n"));
    const QString code = CurrentCode();
    reopenOn(code);
}

void Tfrm_CikkValaszt::SearchChanged(const QString &text)
{
    if (m_searching)
        return;
    // Mode 0 only moves the cursor in the open list, to a row whose sort column begins with the
    // text, whatever its case. Mode 1 does nothing while typing and waits for SearchEnter.
    if (SearchMode == 0) {
        if (!text.trimmed().isEmpty())
            Tbl->Locate(SortField, text, loCaseInsensitive | loPartialKey);
    } else if (SearchMode == 2) {
        QString w = QStringLiteral("(cikkszam.torolve='N')");
        // The filter is appended without a joining AND, so it has to bring its own. An empty
        // filter means there is nothing to search for, and the full list returns.
        const QString words = BuildLiteralWordFilter(
            QStringLiteral("cikkszam.cikkszam;cikkszam.cikkszam_nev;cikkszam.termekszam"), text.trimmed(), true);
        if (words.isEmpty()) {
            w = BaseCondition();
        } else {
            w += words;
            if (!AllowFictitious)
                w += QStringLiteral(" AND (cikkszam.fiktiv='N')");
            if (ProductsOnly)
                w += QStringLiteral(" AND (cikkszam.termek='I')");
            if (StockCustomer >= 0)
                w += QStringLiteral(" AND (keszlet.ugyfel=%1)").arg(StockCustomer);
        }
        Tbl->SQL = SetWhere(Tbl->SQL, w).split(QStringLiteral("\r\n"));
        OpenList();
    }
}

void Tfrm_CikkValaszt::SearchEnter()
{
    const QString text = Edit1->text();
    // In modes 0 and 2 the typing has already moved or filtered the list, so Enter simply accepts
    // the current row.
    if (SearchMode != 1) {
        record("aElfogad");
        ElfogadClick();
        return;
    }
    if (text.isEmpty())
        return;
    // The whole value must match in the current sort column, which may be the name. accept() is
    // called directly because ElfogadClick compares the text with the article code and would
    // refuse a hit by name or barcode.
    if (Tbl->Locate(SortField, text, loNone)) {
        accept();
        return;
    }
    // A scanned size barcode leads to its article.
    const QString code =
        SelectStr(QStringLiteral("SELECT cikkszam FROM vw_cikkeresomeret WHERE (vonalkod=%1);").arg(SearchTextLiteral(text)));
    // The article must also be in the open list, so a barcode does not reach one that the entry's
    // conditions leave out. Without a match the window stays open.
    if (!code.isEmpty() && Tbl->Locate("cikkszam", code, loNone))
        accept();
}

void Tfrm_CikkValaszt::SortBy(const QString &field)
{
    if (!isColumnName(field))
        return;
    const QString code = CurrentCode();
    Tbl->SQL = SetOrderBy(Tbl->SQL, field).split(QStringLiteral("\r\n"));
    // Set before reopening because afterOpen highlights by it. Searches in modes 0 and 1 look in
    // this column from now on, and hideEvent saves it for the next opening.
    SortField = field;
    reopenOn(QString());
    if (!code.isEmpty())
        Tbl->Locate("cikkszam", code, loNone);
    HighlightGridColumnByField(DBGrid1, SortField);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void Tfrm_CikkValaszt::ElfogadClick()
{
    if (!HasRow()) {
        ShowErrorBox("Nincs kiválasztva termék", this);
        return;
    }
    // In mode 1 the typed text must equal the code of the current row, letter case included: "ab1"
    // does not accept AB1. An empty field is refused too.
    if (SearchMode == 1 && Edit1->text() != CurrentCode()) {
        ShowErrorBox("Nincs egyezés.", this);
        return;
    }
    accept();
}

void Tfrm_CikkValaszt::UjClick()
{
    // The search text is passed on to the article form. An empty answer means no article was made,
    // and the list stays as it is.
    const QString code = EditArticle(QString(), Edit1->text());
    if (code.isEmpty())
        return;
    reopenOn(QString());
    if (!Tbl->Locate("cikkszam", code, loNone)) {
        // The search or the entry's conditions hide the new article: it is chosen all the same.
        QString w = QStringLiteral("(cikkszam.cikkszam=") + VarToSqlStr(code) + u')';
        // The same article may be in several customers' stock, so the customer condition stays. If
        // this customer holds none of it, the list is empty and the record gets blanks, but
        // NewCode still carries the code back.
        if (StockCustomer >= 0)
            w += QStringLiteral(" AND (keszlet.ugyfel=") + QString::number(StockCustomer) + u')';
        Tbl->SQL = SetWhere(Tbl->SQL, w).split(QStringLiteral("\r\n"));
        reopenOn(code);
    }
    NewCode = code;
    accept();
}

void Tfrm_CikkValaszt::SzerkesztClick()
{
    if (!HasRow())
        return;
    // The code handed back is the one located afterwards, not the one that went in.
    const QString code = EditArticle(CurrentCode(), QString());
    if (!code.isEmpty()) {
        reopenOn(QString());
        Tbl->Locate("cikkszam", code, loNone);
    }
}

void Tfrm_CikkValaszt::TorolClick()
{
    if (!CheckRight(Beall.UserRights.CanWrite))
        return;
    if (!HasRow())
        return;
    // Stock is rounded to a whole number first: 0.4 counts as none, while 0.5 rounds to 1 and
    // stops the deletion, as does -2.
    if (std::lround(Tbl->FieldByName("db")->AsFloat()) != 0) {
        ShowErrorBox("Ezen a cikkszámon még van készlet.", this);
        return;
    }
    // The row is only marked, not removed. The entry's condition asks for torolve='N', so the
    // article leaves the list on the refresh.
    ExecSql(QStringLiteral("UPDATE cikkszam SET torolve='I' WHERE cikkszam=%1;").arg(VarToSqlStr(CurrentCode())));
    LastSql = Tbl->SqlText();
    Tbl->Refresh();
}

void Tfrm_CikkValaszt::MeretekClick()
{
    if (HasRow())
        PickArticleSizeText(CurrentCode(), false);
}

void Tfrm_CikkValaszt::UpdateStatus()
{
    Panel0->setText(RecordCountText(*Tbl));
    double price = 0;
    if (HasRow()) {
        price = Tbl->FieldByName("ubeszar")->AsFloat();
        // Without nettoalap the purchase price is shown gross: 200 at 27 per cent becomes 254.
        if (!Beall.ProgramSettings.nettoalap)
            price *= 1 + Tbl->FieldByName("afakulcs")->AsFloat() / 100;
    }
    Panel1->setText(QStringLiteral("Ut.besz.ár: ") + FormatFloat(Beall.ProgramSettings.formatft, price));
    Panel2->clear();
    if (Tbl->Active() && !Tbl->IsEmpty()) {
        const QModelIndex cur = DBGrid1->currentIndex();
        // Brings the grid to the dataset's record, RecNo 5 being row 4, and only when they differ,
        // so the selection handler of NewPickerGrid has nothing to send back. The user's column is
        // kept.
        if (!cur.isValid() || cur.row() != Tbl->RecNo() - 1) {
            const int col = std::max(0, cur.isValid() ? cur.column() : Model->ColumnOf("cikkszam"));
            DBGrid1->setCurrentIndex(Model->index(Tbl->RecNo() - 1, col));
        }
    }
}

void Tfrm_CikkValaszt::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    bool ok = false;
    // Text that is not a number, or one outside 0 to 2, falls back to mode 0.
    const int mode = IniReadString(objectName(), "Keres", "0").toInt(&ok);
    const int m = ok && mode >= 0 && mode <= 2 ? mode : 0;
    // Set directly and not through SetMode, which would run the query again after runPicker has
    // already opened the list and found the starting row.
    SearchMode = m;
    (m == 1 ? aCsakEnter : m == 2 ? aSzur : aAzonnal)->setChecked(true);
    ApplyFormFont(this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void Tfrm_CikkValaszt::hideEvent(QHideEvent *e)
{
    // Runs on accept and on cancel alike, as both hide the dialog. The sort column is stored under
    // the form's name, where savedSortField looks for it.
    IniWriteString(objectName(), "Keres", QString::number(SearchMode));
    IniWriteString(objectName(), "Sorrend", SortField);
    QDialog::hideEvent(e);
}

void Tfrm_CikkValaszt::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

bool Tfrm_CikkValaszt::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter is neither an arrow or page key nor a search character.
        if (SearchGridKey(o, k, Edit1, DBGrid1))
            return true;
        // Ctrl+Enter is left alone, as it is the shortcut of aElfogad. Returning true uses the key
        // up, so QDialog does not handle Enter as well.
        if (o == Edit1 && enter && !(k->modifiers() & Qt::ControlModifier)) {
            SearchEnter();
            return true;
        }
        // Enter in the grid takes the current row without the text comparison of ElfogadClick;
        // with no row the key is swallowed.
        if (o == DBGrid1 && enter && !(k->modifiers() & Qt::ControlModifier)) {
            if (HasRow())
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- entry routines ----

namespace {
QString runPicker(Tfrm_CikkValaszt &f, const QString &code, TCikk &rec, bool exactLocate)
{
    f.OpenList();
    // Without exactLocate the beginning of a code is enough, so "AB" may land on AB12; with it the
    // whole code must match. Letter case is ignored both ways.
    if (!code.isEmpty())
        f.Tbl->Locate("cikkszam", code, exactLocate ? loCaseInsensitive : (loCaseInsensitive | loPartialKey));
    const bool ok = f.exec() == QDialog::Accepted;
    // A newly made article goes before the current row. Code and record are both read before the
    // close, since CurrentCode gives nothing on a closed dataset.
    const QString result = !ok ? QString() : f.NewCode.isEmpty() ? f.CurrentCode() : f.NewCode;
    FillArticleRecord(*f.Tbl, rec);
    f.Tbl->Close();
    return result;
}

QString savedSortField(const QString &form)
{
    const QString s = IniReadString(form, "Sorrend", "cikkszam");
    return isColumnName(s) ? s : QStringLiteral("cikkszam");
}
} // namespace

std::function<QString(const QString &, TCikk &, bool, bool)> PickArticleOverride;

QString PickArticle(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly)
{
    // Asked before a dialog is built, and the replacement's answer is returned unchanged.
    // PickArticleFromCustomerStock does not consult it.
    if (PickArticleOverride)
        return PickArticleOverride(code, rec, allowFictitious, productsOnly);
    Tfrm_CikkValaszt f(qApp->activeWindow());
    f.AllowFictitious = allowFictitious;
    f.ProductsOnly = productsOnly;
    f.StockCustomer = -1;
    f.SortField = savedSortField(f.objectName());
    f.Tbl->SQL = SetOrderBy(f.Tbl->SQL, f.SortField).split(QStringLiteral("\r\n"));
    // BaseCondition reads the three settings above, so they have to be in place by now.
    f.Tbl->SQL = SetWhere(f.Tbl->SQL, f.BaseCondition()).split(QStringLiteral("\r\n"));
    return runPicker(f, code, rec, false);
}

QString PickArticle(const QString &code, int, TCikk &rec, int, double)
{
    return PickArticle(code, rec, false, false);
}

QString PickArticleFromCustomerStock(const QString &code, TCikk &rec, int customer)
{
    Tfrm_CikkValaszt f(qApp->activeWindow());
    // The form name is the same as in PickArticle, so both lists share one saved sort column and
    // search mode.
    f.SortField = savedSortField(f.objectName());
    f.AllowFictitious = false;
    f.ProductsOnly = false;
    f.StockCustomer = customer;
    f.Tbl->SQL = customerStockSql(customer, f.SortField);
    return runPicker(f, code, rec, true);
}
