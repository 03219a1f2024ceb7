// The main window's tab lists: panels, datasets, showing a tab, sorting, quick search, filters,
// painting and the picture and preview panes.
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/GridColors.h"
#include "mainwindow/ListModel.h"
#include "common/FormHabits.h"
#include "mainwindow/Main.h"
#include "mainwindow/MainLists.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/QueryLoader.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A search-mode button keeps its one-letter caption: a button bound to the action would take the
// action's long text whenever the action changes. It follows the action's tick, state and visibility.
QToolButton *modeButton(QWidget *parent, QAction *a, const QString &caption)
{
    // The action must outlive nothing special here: the button is owned by its parent, and each
    // connection below ends as soon as either the button or the action is destroyed. Caption, tick
    // and tips are copied once now and then kept up by the signals.
    auto *b = new QToolButton(parent);
    b->setText(caption);
    b->setToolTip(a->toolTip());
    b->setStatusTip(a->statusTip());
    b->setProperty("modeAction", QVariant::fromValue(static_cast<QObject *>(a)));
    b->setCheckable(true);
    b->setChecked(a->isChecked());
    // A checkable button flips its own tick before clicked arrives. Clicking the mode already in
    // force would therefore leave the button unticked while the action stays ticked in its group,
    // so the tick is copied back from the action after the trigger.
    QObject::connect(b, &QToolButton::clicked, a, [a, b] {
        a->trigger();
        b->setChecked(a->isChecked());
    });
    QObject::connect(a, &QAction::toggled, b, &QToolButton::setChecked);
    // The changed signal covers state, visibility and tips in one go, so all four are copied each
    // time. The text is left out on purpose, otherwise the short caption would be lost.
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
        b->setToolTip(a->toolTip());
        b->setStatusTip(a->statusTip());
    });
    return b;
}

using TTab = Tfrm_Main::TTab;

// The mode actions of one search field. A tab without modes has no entry, and looking it up with
// value() gives this struct with null pointers, so readers test Filter and Enter for null before
// asking for their tick.
struct TSearchModes {
    QAction *Search = nullptr; // "Keresés" / "Azonnal keres"
    QAction *Filter = nullptr; // "Szűrés"
    QAction *Enter = nullptr;  // articles only: "Csak Enter után"
    QAction *Ticked = nullptr; // the mode in force; the group's tick has moved on when a mode is chosen
};
// Outer key is the window, inner key the TTab as an int. buildActions fills it after buildLists
// has connected the search fields, which works because the handlers look their modes up when text
// changes and not when they are connected.
QHash<const Tfrm_Main *, QHash<int, TSearchModes>> g_modes;

// Being listed here is what makes typing in a grid jump to a search field: eventFilter ignores
// grids that are absent and uses Tab to find the field.
struct TGridInfo {
    TTab Tab;
    int Paint; // TListGrid, or -1 for the default drawing
};
QHash<const TThemeDBGrid *, TGridInfo> g_grids;

// Gives null when the grid has no model or one of another type; callers that can meet such a grid
// check for it.
TListModel *listModel(const TThemeDBGrid *g) { return qobject_cast<TListModel *>(g->model()); }

// The status pictures; the two image lists of the window, drawn here.
QPixmap statusIcon(TIconList list, int index)
{
    // Each picture is drawn once and then served from this cache. Painting runs for each visible
    // icon cell, so drawing the shapes anew there would slow scrolling.
    static QHash<int, QPixmap> cache;
    // The two lists number their pictures independently. The offset keeps them apart in one map:
    // index 3 of the plain list is key 3, index 103 of Tools is key 1103. This holds while plain
    // indexes stay below 1000.
    const int key = (list == TIconList::Tools ? 1000 : 0) + index;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pm(16, 16);
    // A new pixmap has undefined content. The transparent fill also serves as the result for an
    // index no case draws, which is cached like the rest.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws a filled disc with a darker rim and white text centred in it. The pen is set twice
    // because the same pen outlines the ellipse and then writes the text.
    auto letter = [&](const QColor &fill, const QString &text) {
        p.setBrush(fill);
        p.setPen(fill.darker(140));
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    };
    auto warning = [&] {
        p.setBrush(QColor(255, 200, 0));
        p.setPen(QColor(160, 110, 0));
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
        p.setPen(Qt::black);
        p.drawLine(8, 5, 8, 10);
        p.drawPoint(8, 12);
    };
    auto envelope = [&] {
        p.setBrush(QColor(220, 235, 255));
        p.setPen(QColor(0, 60, 160));
        p.drawRect(1, 3, 14, 10);
        p.drawLine(1, 3, 8, 9);
        p.drawLine(15, 3, 8, 9);
    };
    if (list == TIconList::Tools) {
        switch (index) {
        case 88: warning(); break;
        case 103: letter(QColor(0, 140, 60), QStringLiteral("fa")); break;
        case 106: letter(QColor(200, 0, 0), QStringLiteral("N")); break;
        case 130: envelope(); break;
        default: break; // 89, 104: nothing set
        }
    } else {
        switch (index) {
        case 1:
            p.setPen(QPen(QColor(0, 150, 0), 2.5));
            p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(7, 12), QPoint(13, 3)}));
            break;
        case 2: warning(); break;
        case 3: envelope(); break;
        case 4: letter(QColor(120, 60, 180), QStringLiteral("P")); break;
        case 5:
            p.setBrush(QColor(90, 120, 200));
            p.setPen(Qt::NoPen);
            p.drawEllipse(5, 1, 6, 6);
            p.drawRoundedRect(2, 8, 12, 7, 3, 3);
            break;
        default: break;
        }
    }
    // The painter has to let go of the pixmap before it is copied into the cache and returned, so
    // both copies share the finished picture.
    p.end();
    cache.insert(key, pm);
    return pm;
}

// Turns field and title pairs into grid columns, in the order given. LayoutGridColumns addresses
// columns by position, so inserting, removing or moving a pair means changing that grid's width
// list as well. Columns with an empty title hold pictures or flags.
std::vector<TGridColumn> cols(std::initializer_list<std::pair<const char *, const char *>> list)
{
    std::vector<TGridColumn> out;
    for (const auto &[f, t] : list)
        out.push_back({QString::fromUtf8(f), QString::fromUtf8(t)});
    return out;
}

// Column titles of the article fields the settings may put into the articles grid.
} // namespace

// Looks the title up in a fixed table and falls back to the field name itself, so an unknown field
// still gets a heading. The titles of szin and szinkod come from the program settings and are read
// at each call, so a changed setting shows the next time a title is asked for.
QString ArticleFieldTitle(const QString &field)
{
    static const QHash<QString, const char *> titles{
        {"cikkszam", "Cikkszám"},   {"cikkszam_nev", "Megnevezés"}, {"termekszam", "Termékszám"},
        {"tarolo", "Tároló"},       {"mert", "Me."},                {"kategoria", "Kategória"},
        {"db", "Készlet"},          {"foglalva", "Foglalva"},       {"bizomanyban", "Bizományban"},
        {"nyilv_ar", "Nyilv. ár"},  {"kisker_ar", "Kisker ár"},     {"minkeszlet", "Min. készlet"},
        {"szallito_nev", "Beszállító"}};
    const auto it = titles.constFind(field);
    QString t = it == titles.constEnd() ? field : QString::fromUtf8(*it);
    if (field == QLatin1String("szin"))
        t = Beall.ProgramSettings.mnevszin;
    else if (field == QLatin1String("szinkod"))
        t = Beall.ProgramSettings.mnevszinkod;
    return t;
}

namespace {
// Holds the lists' cursor handlers back for a scope; the flag is as before afterwards.
struct TShowing {
    // A reference, so the flag has to outlive the scope object; here it is a member of the window.
    bool &flag;
    const bool was;
    // Delegates with the flag's present value as the one to restore. It is passed by value before
    // the other constructor raises the flag, so nested scopes work: an inner one finds true and
    // leaves true, and only the outermost lowers the flag.
    explicit TShowing(bool &f) : TShowing(f, f) {}
    // For a flag that was raised earlier by other code: the caller hands in the value from before
    // that. reloadList needs this, because its Adopting step raises the flag and its Done step
    // lowers it.
    TShowing(bool &f, bool restore) : flag(f), was(restore) { f = true; }
    ~TShowing() { flag = was; }
};

// The column that identifies a row of the tab's list, used both to remember the row and to find it
// again. Movements, quotes, orders and reservations share the default because they read the same
// dataset.
QString keyFieldOf(TTab t)
{
    switch (t) {
    case Tfrm_Main::tArticles: return QStringLiteral("cikkszam");
    case Tfrm_Main::tCustomers:
    case Tfrm_Main::tSuppliers:
    case Tfrm_Main::tConsignment: return QStringLiteral("ugyfel");
    case Tfrm_Main::tInvoices:
    case Tfrm_Main::tIncoming: return QStringLiteral("szla");
    case Tfrm_Main::tProduction: return QStringLiteral("gyartas");
    default: return QStringLiteral("mozgas");
    }
}

// Points the preview grid at the document lines or the invoice lines.
void showLines(TThemeDBGrid *grid, TDataSet *ds)
{
    // Nothing is done when the grid already shows this dataset, so a plain refresh keeps the
    // model, the current cell and the header as they are.
    TListModel *old = listModel(grid);
    if (old && old->DataSet() == ds)
        return;
    // Copied before the swap, because the new model takes over the same columns: document lines
    // and invoice lines are shown under identical headings.
    const auto columns = old->Columns();
    grid->setModel(new TListModel(ds, columns, grid));
    // Deleted only after the grid has its new model, so the view never refers to a freed one. Qt
    // leaves the old model to the caller when setModel replaces it.
    delete old;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

void Tfrm_Main::buildLists()
{
    // Each list query is kept as separate SELECT, WHERE and ORDER BY lines. Later code never
    // writes a whole statement; it passes the text through SetWhere or SetOrderBy and splits the
    // result into lines again, so conditions and sorting can change independently.
    auto query = [this](const char *name, const QString &select, const QString &where, const QString &order) {
        auto *q = new TQuery(this, mySQLDatabase1);
        q->setObjectName(QString::fromLatin1(name));
        q->SQL = QStringList{select, where, order};
        return q;
    };
    TblCikkszam = query("TblCikkszam", "SELECT * FROM vw_cikkszam", "WHERE cikkszam <> ''", "ORDER BY cikkszam;");
    TblVevo = query("TblVevo", "SELECT * FROM vw_vevo", "WHERE ugyfel > 0", "ORDER BY ugyfel_nev;");
    TblSzallito = query("TblSzallito", "SELECT * FROM vw_szallito", "WHERE (ugyfel > 0)", "ORDER BY ugyfel_nev;");
    // One dataset serves the movements, quotes, orders and reservations grids. Only one of these
    // lists can be open at a time, and ShowTab puts in the condition of the tab being shown.
    // TblVevo is shared by customers and consignment in the same way.
    TblMozgas = query("TblMozgas", "SELECT * FROM vw_mozgas", "WHERE mozgas > 0", "ORDER BY mozgas DESC;");
    TblSzla = query("TblSzla", "SELECT * FROM vw_szla", "WHERE szla > 0", "ORDER BY szla DESC;");
    TblSzlaB = query("TblSzlaB", "SELECT * FROM vw_szlab", "WHERE szla > 0", "ORDER BY szla DESC;");
    TblGyartas = query("TblGyartas", "SELECT * FROM vw_gyartas", "WHERE gyartas > 0", "ORDER BY gyartas DESC;");
    // The condition starts on order number 0 and is replaced by ShowProductionLines with the
    // number of the current order.
    TblGyartas_Sorok =
        query("TblGyartas_Sorok", "SELECT * FROM gyartas_sorok", "WHERE gyartas = 0", "ORDER BY gyartas,sor;");
    // Stock placed with one partner. pugyfel has to be set before each opening, which
    // showConsignmentStock does; rows whose quantity is zero are left out.
    QryBizomany = new TQuery(this, mySQLDatabase1);
    QryBizomany->setObjectName("QryBizomany");
    QryBizomany->SQL = QStringList{
        "SELECT keszlet.ugyfel, keszlet.cikkszam, cikkszam.cikkszam_nev, cikkszam.kategoria, keszlet.ar AS "
        "kisker_ar, cikkszam.nyilv_ar, keszlet.db",
        "FROM keszlet INNER JOIN cikkszam ON keszlet.cikkszam = cikkszam.cikkszam",
        "WHERE (keszlet.db <> 0) AND (keszlet.ugyfel=:pugyfel)", "ORDER BY keszlet.cikkszam;"};
    TblKatSzur = new TTable(this, mySQLDatabase1);
    TblKatSzur->setObjectName("TblKatSzur");
    TblKatSzur->TableName = "kategoria";
    TblKatSzur->KeyField = "kategoria";
    TblKatSzur->OrderBy = "kategoria";
    // Creates a stored procedure dataset and declares its parameters up front, so that the later
    // ParamByName calls find them.
    auto proc = [this](const char *name, const char *proc, std::initializer_list<const char *> params) {
        auto *p = new TStoredProc(this, mySQLDatabase1);
        p->setObjectName(QString::fromLatin1(name));
        p->StoredProcName = QString::fromLatin1(proc);
        for (const char *n : params)
            p->AddParam(QString::fromLatin1(n));
        return p;
    };
    SpSor = proc("SpSor", "sp_sor", {"pmozgas"});
    SpSorSzla = proc("SpSorSzla", "sp_sorszla", {"pszla"});
    SpMozg = proc("SpMozg", "sp_osszesitomozg", {"pd1", "pd2"});

    // Builds a grid and ties it to its dataset in both directions: choosing a row moves the
    // dataset, and a dataset move selects the row. The model belongs to the grid. With paint at -1
    // no cell handler is set and the grid draws its cells itself.
    auto grid = [this](const char *name, TDataSet *ds, std::vector<TGridColumn> columns, TTab tab, int paint) {
        auto *g = new TThemeDBGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setModel(new TListModel(ds, std::move(columns), g));
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        g->verticalHeader()->setDefaultSectionSize(20);
        // Every grid made here is registered; those that are not tab lists are taken out again
        // further down.
        g_grids.insert(g, {tab, paint});
        g->installEventFilter(this);
        if (paint >= 0)
            g->OnDrawColumnCell = [this, g, paint](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
                paintCell(g, paint, p, o, i);
            };
        // The grid's current row is the dataset's current row.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, ds](const QModelIndex &cur) {
                    // Model rows count from 0 and record numbers from 1, so row 4 is record 5. The
                    // move is skipped while the grid is itself following the dataset, and when the
                    // dataset already stands on that record, which stops the two handlers from
                    // calling each other endlessly.
                    if (!m_syncing && cur.isValid() && ds->Active() && cur.row() + 1 != ds->RecNo())
                        ds->SetRecNo(cur.row() + 1);
                });
        connect(ds, &TDataSet::AfterScroll, g, [this, g, ds] {
            // A closed dataset or an empty one has no row to select.
            if (!ds->Active() || ds->RecNo() == 0)
                return;
            // The current column is kept, so moving through the list does not jump sideways.
            // Without a current cell the column is -1, and max turns it into 0.
            const QModelIndex want = g->model()->index(ds->RecNo() - 1, std::max(0, g->currentIndex().column()));
            if (g->currentIndex().row() == want.row())
                return;
            // setCurrentIndex emits currentRowChanged at once. The flag tells the handler above
            // that the move came from the dataset, so the record is not set a second time.
            m_syncing = true;
            g->setCurrentIndex(want);
            g->scrollTo(want);
            m_syncing = false;
        });
        connect(g, &QAbstractItemView::clicked, this,
                [this, g](const QModelIndex &i) { RememberClickedColumn(g, i.column()); });
        // The comparison with DBGrid11 happens at the double click, when the members are set;
        // while this helper runs they are still being assigned. Incoming invoices have no editor
        // on double click, and a disabled action is not triggered.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            const char *name = g == DBGrid11 ? "aGyartSzerkeszt" : "aSzerkeszt";
            if (g == DBGrid5)
                return;
            if (auto *a = findChild<QAction *>(QString::fromLatin1(name)); a && a->isEnabled())
                a->trigger();
        });
        return g;
    };
    using G = TListGrid;
    DBGrid1 = grid("DBGrid1", TblCikkszam,
                   cols({{"figyelmeztet", ""}, {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"},
                         {"termekszam", "Termékszám"}, {"db", "Készlet"}, {"mert", "Me."}, {"kisker_ar", "Kisker ár"},
                         {"kategoria", "Kategória"}, {"foglalva", "Foglalva"}, {"nyilv_ar", "Nyilv. ár"},
                         {"tarolo", "Tároló"}}),
                   tArticles, int(G::Articles));
    // Shared by customers and suppliers. The suppliers grid takes only the first eight entries, so
    // reordering this list or adding to its front changes both grids.
    const std::vector<TGridColumn> partnerCols =
        cols({{"figyelmeztet", ""}, {"ugyfel_nev", "Név"}, {"ugyfelkod", "Kód"}, {"telefon", "Telefon"},
              {"emil", "E-mail"}, {"kapcsolat", "Kapcsolattartó"}, {"adoszam", "Adószám"},
              {"szla_teljescim", "Számlázási cím"}, {"fizetokepes", "Fiz. kép."}, {"maganszemely", "Magán"}});
    DBGrid2 = grid("DBGrid2", TblVevo, partnerCols, tCustomers, int(G::Customers));
    DBGrid3 = grid("DBGrid3", TblSzallito, {partnerCols.begin(), partnerCols.begin() + 8}, tSuppliers,
                   int(G::Suppliers));
    DBGridMozgas = grid("DBGridMozgas", TblMozgas,
                        cols({{"figyelmeztet", ""}, {"fizetve", ""}, {"mozgas", "Sorszám"},
                              {"mozgazstr", "Bizonylatszám"}, {"ugyfel_nev", "Partner"}, {"datum", "Dátum"},
                              {"prntip_nev", "Típus"}, {"szlastr", "Számla"}, {"bizonylat", "Hivatkozás"},
                              {"ar", "Nettó"}, {"brutto", "Bruttó"}, {"felhasznalo", "Felhasználó"}}),
                        tMovements, int(G::Movements));
    DBGridAjanlat = grid("DBGridAjanlat", TblMozgas,
                         cols({{"figyelmeztet", ""}, {"kuldve", ""}, {"ezproforma", ""}, {"mozgaz", "Szám"},
                               {"datum", "Dátum"}, {"bizonylat", "Hivatkozás"}, {"ugyfel_nev", "Partner"},
                               {"ar", "Nettó"}, {"brutto", "Bruttó"}, {"felhasznalo", "Felhasználó"},
                               {"vanrendelve", ""}, {"megjegyzes", "Megjegyzés"}}),
                         tQuotes, int(G::Quotes));
    DBGridRendeles = grid("DBGridRendeles", TblMozgas,
                          cols({{"figyelmeztet", ""}, {"mozgaz", "Szám"}, {"datum", "Dátum"},
                                {"dat_elszamol", "Határidő"}, {"bizonylat", "Hivatkozás"}, {"ugyfel_nev", "Szállító"},
                                {"ar", "Nettó"}, {"brutto", "Bruttó"}, {"felhasznalo", "Felhasználó"},
                                {"vanrendelve", ""}}),
                          tOrders, int(G::Orders));
    DBGridSzla = grid("DBGridSzla", TblSzla,
                      cols({{"figyelmeztet", ""}, {"szla", "Azon."}, {"szlastr", "Számlaszám"},
                            {"dat_kiadva", "Kiadva"}, {"dat_szallhat", "Teljesítés"}, {"dat_fizhat", "Fiz. határidő"},
                            {"fiztip_nev", "Fizetési mód"}, {"ugyfel_nev", "Vevő"}, {"netto", "Nettó"},
                            {"brutto", "Bruttó"}, {"fizetve", ""}, {"nav1", "NAV"}, {"nav2", "Állapot"},
                            {"kuldve", ""}, {"fa", ""}, {"kellnuvec", ""}, {"szlatip", "T"}}),
                      tInvoices, int(G::Invoices));
    DBGrid5 = grid("DBGrid5", TblSzlaB,
                   cols({{"figyelmeztet", ""}, {"szla", "Azon."}, {"szlastr", "Számlaszám"}, {"dat_kiadva", "Kelt"},
                         {"dat_szallhat", "Teljesítés"}, {"dat_fizhat", "Fiz. határidő"}, {"ugyfel_nev", "Szállító"},
                         {"fa", ""}, {"netto", "Nettó"}, {"brutto", "Bruttó"}, {"fizetve", ""}}),
                   tIncoming, int(G::IncomingInvoices));
    DBGrid7 = grid("DBGrid7", TblMozgas,
                   cols({{"figyelmeztet", ""}, {"mozgaz", "Szám"}, {"bizonylat", "Hivatkozás"}, {"datum", "Dátum"},
                         {"dat_elszamol", "Elszámolás"}, {"ugyfel_nev", "Vevő"}, {"brutto", "Bruttó"},
                         {"felhasznalo", "Felhasználó"}}),
                   tReservations, int(G::Reservations));
    DBGrid8 = grid("DBGrid8", TblVevo,
                   cols({{"ugyfel_nev", "Partner"}, {"ugyfelkod", "Kód"}, {"telefon", "Telefon"},
                         {"szla_varos", "Város"}, {"adoszam", "Adószám"}}),
                   tConsignment, -1);
    DBGrid9 = grid("DBGrid9", QryBizomany,
                   cols({{"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"}, {"kategoria", "Kategória"},
                         {"kisker_ar", "Ár"}, {"nyilv_ar", "Nyilv. ár"}, {"db", "Készlet"}}),
                   tConsignment, -1);
    DBGrid11 = grid("DBGrid11", TblGyartas,
                    cols({{"gyartas", "Szám"}, {"datum", "Dátum"}, {"cikkszam_nev", "Termék"},
                          {"megjegyzes", "Megjegyzés"}}),
                    tProduction, int(G::ProductionOrders));
    DBGrid10 = grid("DBGrid10", TblGyartas_Sorok,
                    cols({{"sor", "Sor"}, {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"}, {"db", "Mennyiség"}}),
                    tProduction, int(G::Movements));
    const auto lineCols = cols({{"sor", "Sor"}, {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"},
                                {"db", "Mennyiség"}, {"mert", "Me."}, {"ar", "Ár"}, {"netto", "Nettó"},
                                {"brutto", "Bruttó"}});
    // Starts on the document lines; RefreshPreviewPane switches it between SpSor and SpSorSzla
    // through showLines, depending on the tab.
    DBGridSor = grid("DBGridSor", SpSor, lineCols, tMovements, -1);
    ThemeDBGrid1 = grid("ThemeDBGrid1", SpMozg,
                        cols({{"prntip_nev", "Típus"}, {"darab", "Darab"}, {"storno", "Sztornó"}, {"prntip", "Jel"},
                              {"netto", "Nettó"}, {"brutto", "Bruttó"}}),
                        tMovements, -1);
    DBGridKatSzur = grid("DBGridKatSzur", TblKatSzur, cols({{"kategoria", "Kategória"}}), tArticles, -1);
    // These are side panes, not tab lists. Once they are out of the registry, letters typed in
    // them are not redirected to a search field.
    for (TThemeDBGrid *g : {DBGridSor, ThemeDBGrid1, DBGridKatSzur})
        g_grids.remove(g);

    // A title click sorts the list by that column and hands the focus to the search field.
    struct TitleSort {
        // Ties a grid to the tab it sorts. currentTab chooses between the tab now showing and the
        // fixed place of the given kind.
        TThemeDBGrid *grid;
        TTab tab;
        bool currentTab;
    };
    for (const TitleSort &ts : {TitleSort{DBGrid1, tArticles, true}, {DBGrid2, tCustomers, true},
                                {DBGrid3, tSuppliers, true}, {DBGrid8, tConsignment, true},
                                {DBGridMozgas, tMovements, false}, {DBGridAjanlat, tQuotes, false},
                                {DBGridRendeles, tOrders, false}, {DBGrid7, tReservations, false},
                                {DBGridSzla, tInvoices, true}, {DBGrid5, tIncoming, true}}) {
        connect(ts.grid, &TThemeDBGrid::TitleClick, this, [this, ts](int column) {
            // The model translates the clicked column into a field name, and SortTab checks that
            // name before it reaches the SQL.
            const QString field = listModel(ts.grid)->FieldOf(column);
            SortTab(ts.currentTab ? TabControl1->currentIndex() : TabIndexOf(ts.tab), field);
            SearchFieldOf(ts.tab)->setFocus();
        });
    }
    // Production has its own handler because SortTab returns without doing anything for that tab.
    // The list is reopened in place here and not through the background loader.
    connect(DBGrid11, &TThemeDBGrid::TitleClick, this, [this](int column) {
        const QString field = listModel(DBGrid11)->FieldOf(column);
        // The name is put into the statement as it is, so only letters, digits and underscores,
        // not starting with a digit, are let through. An empty field name fails the test too.
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const int index = TabIndexOf(tProduction);
        if (index < 0 || !plainName.match(field).hasMatch())
            return;
        TabSortColumn[index] = field;
        HighlightGridColumn(DBGrid11, column);
        // Closed before the SQL changes, so the following open reads the new order. Sorting by
        // datum gives "datum,gyartas", with the order number settling ties; sorting by gyartas
        // itself puts the highest number first.
        TblGyartas->Close();
        TblGyartas->SQL =
            SetOrderBy(TblGyartas->SQL, field == QLatin1String("gyartas") ? "gyartas DESC" : field + ",gyartas").split("\r\n");
        openList(TblGyartas);
    });

    // Search fields.
    auto edit = [this](const char *name) {
        // The event filter is what gives the field its handling of Enter, arrows and focus in
        // eventFilter.
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setClearButtonEnabled(true);
        e->installEventFilter(this);
        return e;
    };
    Edit1 = edit("Edit1"), Edit2 = edit("Edit2"), Edit3 = edit("Edit3"), Edit4 = edit("Edit4");
    Edit5 = edit("Edit5"), Edit6 = edit("Edit6"), Edit7 = edit("Edit7"), Edit8 = edit("Edit8");
    Edit9 = edit("Edit9"), Edit10 = edit("Edit10"), Edit11 = edit("Edit11");
    // Typing in filter mode reopens the list once the typist pauses, so keystrokes never wait for
    // a large list; search mode only moves the cursor and runs at once.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setObjectName("TimerKeres");
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(250);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { FlushQuickSearch(); });
    for (int t = 0; t < TabKinds; ++t)
        if (QLineEdit *e = SearchFieldOf(TTab(t)))
            connect(e, &QLineEdit::textChanged, this, [this, t] {
                if (StartFailed)
                    return;
                // Looked up on each change, because buildActions fills the modes later than this
                // connection is made and the user can switch them at run time.
                const TSearchModes m = g_modes[this].value(t);
                // Search mode, tabs without modes and changes made by the program run at once. A
                // filter still waiting is flushed first, so the handlers run in the order the
                // texts were entered.
                if (m_immediateSearch || !m.Filter || !m.Filter->isChecked()) {
                    FlushQuickSearch();
                    SearchChanged(TTab(t));
                    return;
                }
                // There is room for one waiting search only. If another field's is still waiting
                // it runs now, or it would be overwritten and lost. TabKinds stands for none.
                if (m_pendingSearch != TabKinds && m_pendingSearch != t)
                    FlushQuickSearch();
                m_pendingSearch = TTab(t);
                // Starting a running timer restarts it, so the 250 ms count from the last
                // keystroke.
                m_searchTimer->start();
            });

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker2 = new QDateEdit(this);
    DateTimePicker2->setObjectName("DateTimePicker2");
    for (QDateEdit *d : {DateTimePicker1, DateTimePicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy.MM.dd");
        d->setDate(QDate::currentDate());
    }

    // Picture panes, category panel and the preview pane.
    auto picturePanel = [this](const char *name, QLabel **picture, const char *pn, QLabel **holder, const char *hn) {
        // Picture and placeholder sit on the same panel and exactly one of them is shown;
        // ShowRecordPicture switches between them. The labels are handed back through the pointer
        // arguments, and the panel's fixed width is part of the area the picture is fitted into.
        auto *p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setFixedWidth(180);
        *picture = new QLabel(p);
        (*picture)->setObjectName(QString::fromLatin1(pn));
        (*picture)->setAlignment(Qt::AlignCenter);
        (*picture)->hide();
        *holder = new QLabel(QStringLiteral("Nincs kép"), p);
        (*holder)->setObjectName(QString::fromLatin1(hn));
        (*holder)->setAlignment(Qt::AlignCenter);
        (*holder)->setGeometry(0, 0, 180, 120);
        return p;
    };
    Panel1 = picturePanel("Panel1", &Image1, "Image1", &Image2, "Image2");
    Panel13 = picturePanel("Panel13", &Image3, "Image3", &Image4, "Image4");
    Panel8 = new QWidget(this);
    Panel8->setObjectName("Panel8");
    Panel8->setFixedWidth(170);
    {
        auto *l = new QVBoxLayout(Panel8);
        l->setContentsMargins(0, 0, 0, 0);
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(QStringLiteral("  Kategória szűrés"), Panel8), 1);
        auto *off = new QToolButton(Panel8);
        off->setObjectName("bKatSzurKi");
        off->setText(QStringLiteral("×"));
        connect(off, &QToolButton::clicked, this, [this] {
            // The setting is cleared first because ApplyCategoryFilter reads it to decide between
            // applying and lifting the filter. Unticking the action emits toggled but not
            // triggered, so the handler that turns the filter on does not run.
            Beall.WorkstationSettings.KatSzur = false;
            ApplyCategoryFilter();
            if (auto *a = findChild<QAction *>("aKatSzur"))
                a->setChecked(false);
        });
        head->addWidget(off);
        l->addLayout(head);
        l->addWidget(DBGridKatSzur, 1);
    }
    Panel8->hide();
    // Moving to another category filters the articles again. The check on the setting keeps the
    // filter off while the category panel is not in use.
    connect(TblKatSzur, &TDataSet::AfterScroll, this, [this] {
        if (Beall.WorkstationSettings.KatSzur && TblKatSzur->Active())
            ApplyCategoryFilter();
    });

    Panel22 = new QWidget(this);
    Panel22->setObjectName("Panel22");
    {
        auto *l = new QHBoxLayout(Panel22);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(DBGridSor, 3);
        l->addWidget(ThemeDBGrid1, 2);
    }
    // Hidden until togglePreviewPane shows it; ShowTab hides it again on each tab change.
    Panel22->hide();

    // Panels: search row with its mode buttons, then the grid.
    auto panelLayout = [this](QWidget *panel, QLineEdit *e, std::initializer_list<QWidget *> extra, QWidget *body) {
        // buildActions depends on this structure: the search row is item 0 of the panel's vertical
        // layout, with the label at position 0 and the field at position 1. Adding the field to
        // the layout also makes the panel its parent, which is how later code finds the panel from
        // the field.
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(2, 2, 2, 2);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Keresés:"), panel));
        row->addWidget(e, 1);
        row->setObjectName(panel->objectName() + "_search");
        for (QWidget *w : extra)
            row->addWidget(w);
        v->addLayout(row);
        v->addWidget(body, 1);
        return row;
    };
    // Puts optional panels of fixed width beside the grid. Only the centre stretches, so showing
    // or hiding a side panel changes the grid's width and the columns have to be laid out again.
    auto withSide = [this](QWidget *left, QWidget *center, QWidget *right) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        if (left)
            h->addWidget(left);
        h->addWidget(center, 1);
        if (right)
            h->addWidget(right);
        return w;
    };
    panelLayout(pCikkszam, Edit1, {}, withSide(Panel8, DBGrid1, Panel1));
    panelLayout(pVevo, Edit2, {}, withSide(nullptr, DBGrid2, Panel13));
    panelLayout(pSzallito, Edit3, {}, DBGrid3);
    panelLayout(pMozgas, Edit5, {DateTimePicker1, DateTimePicker2}, DBGridMozgas);
    panelLayout(pArajanlat, Edit6, {}, DBGridAjanlat);
    panelLayout(pRendel, Edit7, {}, DBGridRendeles);
    panelLayout(pSzla, Edit8, {}, DBGridSzla);
    panelLayout(pSzlaB, Edit11, {}, DBGrid5);
    panelLayout(pFoglal, Edit4, {}, DBGrid7);
    {
        auto *body = new QWidget(this);
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(DBGrid8, 1);
        // Added without a stretch factor: its height is set in eventFilter whenever pBizomany is
        // resized, which is why the filter is installed on that panel.
        v->addWidget(DBGrid9);
        panelLayout(pBizomany, Edit9, {}, body);
        pBizomany->installEventFilter(this);
        auto *body2 = new QWidget(this);
        auto *v2 = new QVBoxLayout(body2);
        v2->setContentsMargins(0, 0, 0, 0);
        v2->addWidget(DBGrid11, 1);
        v2->addWidget(DBGrid10, 1);
        panelLayout(pGyartas, Edit10, {}, body2);
    }

    // Connected to AfterOpen, so it does not matter who opens the list: the formats are put on the
    // fresh fields each time.
    for (TDataSet *ds : formattedLists())
        connect(ds, &TDataSet::AfterOpen, this, [this, ds] { applyFieldFormats(ds); });

    // The remembered row follows every move of a tab list.
    for (TDataSet *ds : std::initializer_list<TDataSet *>{TblCikkszam, TblVevo, TblSzallito, TblMozgas, TblSzla,
                                                           TblSzlaB, TblGyartas})
        connect(ds, &TDataSet::AfterScroll, this, [this, ds] {
            // While the flag is up, rows are being swapped, sorted or placed, and passing
            // positions must not be remembered or shown in the panes.
            if (!m_showing)
                followListRow(ds);
        });
    // A list closed on the way (a tab change, a card's refresh) no longer wants the rows it was
    // reading.
    for (TQuery *ds : {TblCikkszam, TblVevo, TblSzallito, TblMozgas, TblSzla, TblSzlaB})
        connect(ds, &TDataSet::AfterClose, this, [this, ds] { ListLoader->Cancel(ds); });
    // Follows the current order while both datasets are open. The first showing of the lines comes
    // from ShowTab, since the line dataset is still closed then.
    connect(TblGyartas, &TDataSet::AfterScroll, this, [this] {
        if (m_showing || !TblGyartas->Active() || !TblGyartas_Sorok->Active())
            return;
        ShowProductionLines();
    });
}

// Brings everything that depends on the current row up to date: remembered key, status text,
// picture, stock, recurring data and preview. It is called on a user's move and once at the end of
// a background load, never for the steps in between.
void Tfrm_Main::followListRow(TDataSet *ds)
{
    if (StartFailed)
        return;
    const TTab t = TabKind(TabControl1->currentIndex());
    // A dataset that does not belong to the visible tab is ignored. The shared ones pass for each
    // of their tabs, so what follows is decided by the tab and not by the dataset.
    if (DataSetOf(t) != ds)
        return;
    RememberTabKey(TabControl1->currentIndex());
    if (t == tArticles || t == tCustomers)
        ShowRecordPicture();
    if (t == tArticles)
        RefreshStockCard();
    if (t == tCustomers)
        FollowRecurringCustomer();
    // Only when the stock list is already open; its first opening belongs to ShowTab, after the
    // remembered partner has been found.
    if (t == tConsignment && QryBizomany->Active())
        showConsignmentStock();
    if (Panel22->isVisible())
        RefreshPreviewPane();
}

// Has to run after buildLists: it finds panels and search rows through the fields created there,
// and inserts its buttons into those rows.
void Tfrm_Main::buildActions()
{
    struct TabAction {
        const char *name;
        TTab tab;
    };
    for (const TabAction &a : {TabAction{"aCikktorzs", tArticles}, {"aVevok", tCustomers}, {"aBeszallito", tSuppliers},
                               {"aMozgas", tMovements}, {"aArajanl", tQuotes}, {"aRendeles", tOrders},
                               {"aSzlaNyit", tInvoices}, {"aSzlaBNyit", tIncoming}, {"aFoglal", tReservations},
                               {"aBizo", tConsignment}, {"aGyartas", tProduction}}) {
        QAction *act = newAction(a.name);
        const TTab t = a.tab;
        connect(act, &QAction::triggered, this, [this, t] {
            const int index = TabIndexOf(t);
            // The module behind this tab is not in use, so there is no tab to go to.
            if (index < 0)
                return;
            TabControl1->setCurrentIndex(index);
            // Called outright because selecting the tab that is already current emits no change
            // signal. Choosing the action again therefore still reads the list anew.
            ShowTab(index);
        });
    }

    // Search modes: one radio group per field; filter mode at start.
    struct Modes {
        // The names of one field's mode actions; enter is null where the tab has no such mode.
        TTab tab;
        const char *search, *filter, *enter;
    };
    auto &modes = g_modes[this];
    for (const Modes &m : {Modes{tArticles, "aKeres1", "aKeres3", "aKeres2"},
                           {tCustomers, "aKeresV1", "aKeresV2", nullptr},
                           {tSuppliers, "aKeresB1", "aKeresB2", nullptr},
                           {tMovements, "aKeresM1", "aKeresM2", nullptr},
                           {tQuotes, "aKeresA1", "aKeresA2", nullptr},
                           {tOrders, "aKeresR1", "aKeresR2", nullptr},
                           {tReservations, "aKeresF1", "aKeresF2", nullptr},
                           {tInvoices, "aKeresSz1", "aKeresSz2", nullptr},
                           {tIncoming, "aKeresSzB1", "aKeresSzB2", nullptr}}) {
        TSearchModes sm;
        sm.Search = newAction(m.search);
        sm.Filter = newAction(m.filter);
        if (m.enter)
            sm.Enter = newAction(m.enter);
        // The connection is to triggered, so only a user's choice runs setSearchMode. The
        // setChecked calls here and in setSearchMode itself do not call it again.
        for (QAction *a : {sm.Search, sm.Enter, sm.Filter}) {
            if (!a)
                continue;
            connect(a, &QAction::triggered, this, [this, a] { setSearchMode(a); });
        }
        // Tick and Ticked have to agree from the start, because setSearchMode takes Ticked as the
        // mode to finish before it changes over.
        sm.Filter->setChecked(true);
        sm.Ticked = sm.Filter;
        modes[m.tab] = sm;
        // Mode buttons beside the field.
        QLineEdit *e = SearchFieldOf(m.tab);
        // The panel became the field's parent when buildLists put the field into the panel's
        // layout.
        QWidget *panel = e->parentWidget();
        auto *lay = panel->layout() ? qobject_cast<QVBoxLayout *>(panel->layout()) : nullptr;
        if (lay && lay->count() > 0)
            if (auto *h = qobject_cast<QHBoxLayout *>(lay->itemAt(0)->layout()))
            {
                // The first place after the label and the field. For articles K goes to 2, E to 3
                // and Sz to 4; for movements the two date fields move right behind the buttons.
                int at = 2;
                for (QAction *a : {sm.Search, sm.Enter, sm.Filter})
                    if (a)
                        h->insertWidget(at++, modeButton(panel, a, a == sm.Search ? "K" : a == sm.Enter ? "E" : "Sz"));
            }
    }

    // Filters.
    auto filterGroup = [this](std::initializer_list<const char *> list) {
        // Creates the actions and returns them in the order of their names, which the code below
        // relies on when it pairs them with conditions by index.
        std::vector<QAction *> out;
        for (const char *n : list)
            out.push_back(newAction(n));
        return out;
    };
    const auto art = filterGroup({"aCikkszur0", "aCikkszur1", "aCikkszur2", "aCikkszur3"});
    // Shows the filter that holds at start. Ticking it does not trigger it, so no list is read
    // here.
    art[1]->setChecked(true);
    connect(art[0], &QAction::triggered, this,
            [this, a = art[0]] { setArticleCondition("((ROUND(db,2) <> 0) OR (fiktiv='I'))", a); });
    connect(art[1], &QAction::triggered, this, [this, a = art[1]] { setArticleCondition("(torolve='N')", a); });
    connect(art[2], &QAction::triggered, this, [this, a = art[2]] { setArticleCondition("(db < minkeszlet)", a); });
    const auto mov = filterGroup(
        {"aMozgSzur0", "aMozgSzur1", "aMozgSzur2", "aMozgszur3", "aMozgszur4", "aMozgszur5", "aMozgSzur6"});
    mov[0]->setChecked(true);
    // Paired by index with the first five movement actions; the remaining two take a partner from
    // the picker and build their condition then.
    const char *movConds[] = {"(prntip NOT IN ('A','R','F','K')) AND (datum >= ADDDATE(CURDATE(), -7))",
                              "(prntip NOT IN ('A','R','F','K'))", "(prntip='S')", "(prntip='S') AND (szamlazva='N')",
                              "(prntip='B')"};
    for (int i = 0; i < 5; ++i)
        connect(mov[size_t(i)], &QAction::triggered, this,
                [this, a = mov[size_t(i)], c = QString::fromLatin1(movConds[i])] { setMovementCondition(c, a); });
    // One set of conditions for outgoing and incoming invoices alike, so both views need the
    // columns dat_kiadva, fizetve and szla.
    const char *szlaConds[] = {"(dat_kiadva>=DATE_ADD(CURDATE(), INTERVAL -1 MONTH))", "(fizetve='N')", "(szla>0)"};
    const auto szla = filterGroup({"aSzurSzla0", "aSzurSzla1", "aSzurSzla2"});
    const auto szlab = filterGroup({"aSzurSzlaB0", "aSzurSzlaB1", "aSzurSzlaB2"});
    szla[0]->setChecked(true);
    szlab[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        connect(szla[size_t(i)], &QAction::triggered, this, [this, a = szla[size_t(i)], c = QString::fromLatin1(szlaConds[i])] {
            setInvoiceCondition(tInvoices, c, a);
        });
        connect(szlab[size_t(i)], &QAction::triggered, this,
                [this, a = szlab[size_t(i)], c = QString::fromLatin1(szlaConds[i])] { setInvoiceCondition(tIncoming, c, a); });
    }
    // Filters on one picked partner; cancelling the picker changes nothing.
    connect(art[3], &QAction::triggered, this, [this, a = art[3]] {
        setSearchText(Edit1, QString());
        QString name;
        const int supplier = PickCustomer(-1, false, name);
        // A negative number means the picker was cancelled. The click has already moved the tick
        // to this action, so it is taken off again and the filter remembered by
        // setArticleCondition gets it back.
        if (supplier < 0) {
            a->setChecked(false);
            if (QAction *was = findChild<QAction *>(m_articleFilter))
                was->setChecked(true);
            return;
        }
        setArticleCondition("(ugyfel=" + QString::number(supplier) + ")", a);
    });
    // The flag goes to the picker, true for the first action and false for the second. Both values
    // are captured under new names, because C++17 does not let a lambda capture structured
    // bindings directly.
    for (const auto &[act, buyers] : {std::pair{mov[5], true}, std::pair{mov[6], false}})
        connect(act, &QAction::triggered, this, [this, a = act, b = buyers] {
            QString name;
            const int partner = PickCustomer(-1, b, name);
            // Cancelled, as above: the tick returns to the filter last put in force by
            // setMovementCondition, and the list is not touched.
            if (partner < 0) {
                a->setChecked(false);
                if (QAction *was = findChild<QAction *>(m_movementFilter))
                    was->setChecked(true);
                return;
            }
            setMovementCondition("(ugyfel=" + QString::number(partner) + ")", a);
        });

    QAction *kat = newAction("aKatSzur");
    kat->setCheckable(true);
    connect(kat, &QAction::triggered, this, [this] {
        // The setting is written before the call, since ApplyCategoryFilter takes its direction
        // from it. The close button of the panel is the counterpart that switches it off.
        Beall.WorkstationSettings.KatSzur = true;
        ApplyCategoryFilter();
    });

    // Filter drop-downs.
    auto dropDown = [this](TTab t, std::initializer_list<QAction *> actions) {
        // Adds a menu button at the end of the tab's search row. If the panel does not have the
        // expected layout, nothing is added and the actions remain without this menu.
        QLineEdit *e = SearchFieldOf(t);
        QWidget *panel = e->parentWidget();
        auto *lay = qobject_cast<QVBoxLayout *>(panel->layout());
        auto *h = lay ? qobject_cast<QHBoxLayout *>(lay->itemAt(0)->layout()) : nullptr;
        if (!h)
            return;
        auto *b = new QToolButton(panel);
        b->setText(QStringLiteral("Szűrés"));
        b->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(b);
        for (QAction *a : actions)
            menu->addAction(a);
        b->setMenu(menu);
        h->addWidget(b);
    };
    dropDown(tArticles, {art[0], art[1], art[2], art[3], kat});
    dropDown(tMovements, {mov[0], mov[1], mov[2], mov[3], mov[4], mov[5], mov[6]});
    dropDown(tInvoices, {szla[0], szla[1], szla[2]});
    dropDown(tIncoming, {szlab[0], szlab[1], szlab[2]});

    handle("aMasol", [this] { copyToClipboard(); });
    QAction *bet = handle("aBetekinto", [this] { togglePreviewPane(); });
    // The same tabs that togglePreviewPane accepts; a tab added here without being added there
    // would get a button that does nothing. All the buttons share one action, so they show the
    // same state.
    for (TTab t : {tMovements, tQuotes, tOrders, tReservations, tInvoices, tIncoming}) {
        QWidget *panel = SearchFieldOf(t)->parentWidget();
        auto *lay = qobject_cast<QVBoxLayout *>(panel->layout());
        if (auto *h = lay ? qobject_cast<QHBoxLayout *>(lay->itemAt(0)->layout()) : nullptr) {
            auto *b = new QToolButton(panel);
            b->setDefaultAction(bet);
            h->addWidget(b);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs

Tfrm_Main::TTab Tfrm_Main::TabKind(int tabIndex) const
{
    // The first four places are fixed and equal to their TTab values. Places 4 to 10 depend on the
    // modules in use and are compared with the configured indexes: with QuoteTabIndex at 4, place
    // 4 is tQuotes. Whatever matches nothing gives TabKinds.
    if (tabIndex >= 0 && tabIndex <= 3)
        return TTab(tabIndex);
    const TModuleConfiguration &m = Beall.Modules;
    if (tabIndex < 0 || tabIndex > 10)
        return TabKinds;
    if (tabIndex == m.QuoteTabIndex) return tQuotes;
    if (tabIndex == m.OrderTabIndex) return tOrders;
    if (tabIndex == m.InvoiceTabIndex) return tInvoices;
    if (tabIndex == m.IncomingInvoiceTabIndex) return tIncoming;
    if (tabIndex == m.ReservationTabIndex) return tReservations;
    if (tabIndex == m.ConsignmentTabIndex) return tConsignment;
    if (tabIndex == m.ProductionTabIndex) return tProduction;
    return TabKinds;
}

// The reverse of TabKind. Returns -1 when the kind has no tab, which callers have to check before
// using the result as an index.
int Tfrm_Main::TabIndexOf(TTab kind) const
{
    const TModuleConfiguration &m = Beall.Modules;
    // Above the highest place, so a kind that no case handles ends up as -1 like a module whose
    // configured index is over 10.
    int i = 99;
    switch (kind) {
    case tArticles: case tCustomers: case tSuppliers: case tMovements: return int(kind);
    case tQuotes: i = m.QuoteTabIndex; break;
    case tOrders: i = m.OrderTabIndex; break;
    case tInvoices: i = m.InvoiceTabIndex; break;
    case tIncoming: i = m.IncomingInvoiceTabIndex; break;
    case tReservations: i = m.ReservationTabIndex; break;
    case tConsignment: i = m.ConsignmentTabIndex; break;
    case tProduction: i = m.ProductionTabIndex; break;
    default: break;
    }
    return i <= 10 ? i : -1;
}

TThemeDBGrid *Tfrm_Main::GridOf(TTab t) const
{
    // Indexed directly by TTab, so the order has to follow the enumeration exactly. The same goes
    // for the arrays in SearchFieldOf and DataSetOf; a new kind needs an entry in all of them.
    TThemeDBGrid *g[] = {DBGrid1, DBGrid2, DBGrid3, DBGridMozgas, DBGridAjanlat, DBGridRendeles, DBGridSzla,
                         DBGrid5, DBGrid7, DBGrid8, DBGrid11};
    return t < TabKinds ? g[t] : nullptr;
}

QLineEdit *Tfrm_Main::SearchFieldOf(TTab t) const
{
    // The field numbers do not follow the tabs: reservations use Edit4 and incoming invoices
    // Edit11.
    QLineEdit *e[] = {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7, Edit8, Edit11, Edit4, Edit9, Edit10};
    return t < TabKinds ? e[t] : nullptr;
}

TQuery *Tfrm_Main::DataSetOf(TTab t) const
{
    // Several kinds give the same dataset, so a dataset alone does not tell which tab it is
    // serving.
    TQuery *d[] = {TblCikkszam, TblVevo, TblSzallito, TblMozgas, TblMozgas, TblMozgas, TblSzla, TblSzlaB, TblMozgas,
                   TblVevo, TblGyartas};
    return t < TabKinds ? d[t] : nullptr;
}

// The columns a typed word is looked for in, separated by semicolons, some of them SQL
// expressions. Dates are turned into text in the form the date fields use, so a typed 2024.05 can
// be compared with them. Kinds without a filter mode give an empty string.
QString Tfrm_Main::LikeColumns(TTab t)
{
    const QString partner = "ugyfel_nev;ugyfelkod;emil;kapcsolat;telefon;cim_cim;szla_cim;cim_varos;szla_varos";
    const QString doc = "ugyfel_nev;CONVERT(DATE_FORMAT(datum,'%Y.%m.%d') USING latin2);CONVERT(mozgazstr USING latin2)";
    const QString inv = "ugyfel_nev;fiztip_nev;CONVERT(DATE_FORMAT(dat_kiadva,'%Y.%m.%d') USING latin2);"
                        "CONVERT(szlastr USING latin2)";
    switch (t) {
    case tArticles: return "cikkszam;termekszam;kategoria;cikkszam_nev";
    case tCustomers:
    case tSuppliers: return partner;
    case tMovements:
        return "ugyfel_nev;bizonylat;CONVERT(DATE_FORMAT(datum,'%Y.%m.%d') USING latin2);CONVERT(mozgazstr USING "
               "latin2);felhasznalo";
    case tQuotes:
    case tOrders:
    case tReservations: return doc;
    case tInvoices:
    case tIncoming: return inv;
    default: return QString();
    }
}

// Opens a dataset in place, so the caller waits for the rows. The statement is noted before the
// opening, which leaves it in LastSql even when the opening throws.
void Tfrm_Main::openList(TDataSet *ds)
{
    // Table datasets leave the last SQL alone.
    if (auto *q = qobject_cast<TQuery *>(ds); q && !qobject_cast<TTable *>(ds))
        LastSql = q->ExpandedSql();
    else if (auto *p = qobject_cast<TStoredProc *>(ds); p && p != SpMozg)
        LastSql = "CALL " + p->StoredProcName;
    ds->Open();
}

// The datasets whose fields get display formats. applyFieldFormats runs for them at each opening,
// and ApplyFieldFormats goes over the same list when the settings are to take effect at once.
QList<TDataSet *> Tfrm_Main::formattedLists() const
{
    return {TblCikkszam, TblVevo,    TblSzallito, TblMozgas, TblSzla, TblSzlaB, TblGyartas,
            TblGyartas_Sorok, QryBizomany, SpSor, SpSorSzla, SpMozg};
}

// A list's fields are made anew at every open, so their formats are laid on again each time.
void Tfrm_Main::applyFieldFormats(TDataSet *ds)
{
    if (!ds->Active())
        return;
    // Stock quantities take the quantity format, other numbers the amount format.
    for (const char *q : {"db", "foglalva", "bizomanyban", "minkeszlet", "darab", "teljeskeszlet", "rendelve"})
        if (TField *f = ds->FindField(QString::fromLatin1(q)))
            f->Tag = 1;
    // Comes after the tags, because they decide which format a number gets.
    SetFloatDisplayFormats(*ds, false);
    const TProgramSettings &s = Beall.ProgramSettings;
    // A field the query does not return is passed over, so a view with fewer columns causes no
    // error.
    auto mask = [ds](const char *field, const QString &editMask) {
        if (TField *f = ds->FindField(QString::fromLatin1(field)))
            f->EditMask = editMask;
    };
    if (ds == TblCikkszam) {
        mask("cikkszam", s.cikkszammaszk);
        mask("termekszam", s.termekszammaszk);
        mask("tarolo", s.tarolomaszk);
        if (TField *f = ds->FindField("szin"))
            f->DisplayLabel = s.mnevszin;
        if (TField *f = ds->FindField("szinkod"))
            f->DisplayLabel = s.mnevszinkod;
    } else if (ds == TblVevo) {
        mask("adoszam", s.adoszammaszk);
        mask("bankszamla", s.bankmaszk);
    }
}

// Puts the current settings on lists that are already open; closed ones are skipped and get theirs
// at the next opening. It also shows or hides the actions of optional functions.
void Tfrm_Main::ApplyFieldFormats()
{
    for (TDataSet *ds : formattedLists())
        applyFieldFormats(ds);
    const TProgramSettings &s = Beall.ProgramSettings;
    const std::pair<const char *, bool> switches[] = {
        {"aGariJegy", s.vangari},         {"aMozgGariazon", s.vangari}, {"aBlokkNyomtat", s.vanmatrix},
        {"aCikkCsere", s.vancikkcsere},   {"aGyujtoBont", s.vangyujto}, {"aBerlet", s.vanberlet}};
    for (const auto &[name, on] : switches)
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(name))) {
            a->setVisible(on);
            // An action marked Unbuilt stays disabled even when its setting is on, though it is
            // visible then.
            a->setEnabled(on && !a->property("Unbuilt").toBool());
        }
}

// In search mode the change handler leaves the list closed: it opens on the bare condition, so a
// consignment or search condition never stays behind.
void Tfrm_Main::openWithCondition(TQuery *ds, const QString &condition, const std::function<void()> &then)
{
    // The list needs no second reading. If it is open, the follow-up runs right away; if it is
    // still being read, nothing is started and the follow-up is not run.
    if (listOpenOrLoading(ds)) {
        if (ds->Active() && then)
            then();
        return;
    }
    ds->SQL = SetWhere(ds->SQL, condition).split("\r\n");
    reloadList(ds, then);
}

// A list counts as present from the moment its reading starts, which keeps callers from asking for
// it twice.
bool Tfrm_Main::listOpenOrLoading(const TQuery *ds) const { return ds->Active() || ListLoader->Pending(ds); }

void Tfrm_Main::WaitForLists() { ListLoader->WaitIdle(); }

// Reads the list with its present SQL. Without m_async it is closed and opened here, and the
// follow-up runs before returning. Otherwise the loader takes the request and the follow-up runs
// later, so callers must not expect the new rows on return. An empty failed leaves errors to the
// general handling.
void Tfrm_Main::reloadList(TQuery *ds, std::function<void()> then, int firstRows,
                           std::function<void(const EDatabaseError &)> failed)
{
    // Noted before the reading starts, in both ways of loading.
    LastSql = ds->ExpandedSql();
    if (!m_async) {
        ds->Close();
        ds->Open();
        if (then)
            then();
        return;
    }
    TQueryLoader::TRequest r;
    r.Sql = LastSql;
    r.FirstRows = firstRows;
    // The cursor handlers wait while the rows are swapped in and placed; the panes then follow the
    // row the list ends on, once. After the first rows the whole list keeps the row chosen meanwhile.
    auto was = std::make_shared<bool>(false);
    // These two are shared between the Adopting and Done steps, which run after this function has
    // returned. Plain locals would be gone by then.
    auto kept = std::make_shared<QVariant>();
    // The key column of the dataset, independent of the tab; the two partner lists share ugyfel.
    const QString key = ds == TblCikkszam ? "cikkszam" : ds == TblMozgas ? "mozgas" : (ds == TblSzla || ds == TblSzlaB) ? "szla" : "ugyfel";
    r.Adopting = [this, ds, was, kept, key, firstRows](bool whole) {
        *was = m_showing;
        // The former value was saved on the line above. It is taken at the moment of the swap and
        // not when the load was asked for, since other scopes may have begun or ended in between.
        m_showing = true;
        // Only for a load in two steps, at the second delivery. If the user has moved to key 120
        // among the first rows, 120 is saved here, and Done looks for it in the whole list.
        if (whole && firstRows > 0 && ds->Active() && !ds->IsEmpty())
            if (const TField *f = ds->FindField(key))
                *kept = f->Value();
    };
    // Ends what Adopting began. The inner scope takes over the raised flag and puts back the saved
    // value. Inside it the kept row is found first and the caller's follow-up runs second, so the
    // follow-up has the last word on the position.
    r.Done = [this, ds, was, kept, key, then = std::move(then)](bool whole) {
        {
            const TShowing showing(m_showing, *was);
            if (whole && kept->isValid())
                relocate(ds, key, *kept);
            // The follow-up waits for the whole list; after the first rows alone the row it looks
            // for might not have arrived yet.
            if (whole && then)
                then();
        }
        // Runs after the inner scope has lowered the flag. If an outer scope still holds it, the
        // panes are left to that one.
        if (!m_showing)
            followListRow(ds);
    };
    r.Failed = [failed = std::move(failed)](const EDatabaseError &e) {
        // Another list may have been asked for since, so the statement is taken from the error
        // itself.
        LastSql = e.sql();
        if (failed)
            failed(e);
        else
            GuardedCall([&e] { throw e; });
    };
    ListLoader->Load(ds, std::move(r));
}

// Places the list on the row with the given key, or on the first row when the key is gone, for
// example deleted or filtered out. An error while searching has the same outcome, so the caller
// always gets a usable position. A closed list is left alone.
void Tfrm_Main::relocate(TQuery *ds, const QString &keyField, const QVariant &key)
{
    if (!ds->Active())
        return;
    try {
        if (!ds->Locate(keyField, key))
            ds->First();
    } catch (const std::exception &) {
        ds->First();
    }
}

void Tfrm_Main::HideAllTabPanels()
{
    // The panels are disabled as well as hidden; the show step in ShowTab enables the one it
    // brings up.
    for (QWidget *p : {pCikkszam, pVevo, pSzallito, pMozgas, pSzla, pSzlaB, pFoglal, pArajanlat, pRendel, pBizomany,
                       pGyartas}) {
        p->setEnabled(false);
        p->hide();
    }
}

void Tfrm_Main::TabControl1Change() { ShowTab(TabControl1->currentIndex()); }

// Leaves the old tab and opens the new one: waiting search, panels, open lists, side panes, then
// the tab's own list with its condition, and the column widths last. The list may arrive after
// this has returned, so everything that needs its rows is in finish and not in the switch.
void Tfrm_Main::ShowTab(int n)
{
    if (StartFailed)
        return;
    // A filter still waiting belongs to the tab being left. Run after the lists are closed, it
    // would open one of them again.
    FlushQuickSearch();
    // Closing and opening lists moves their cursors. Without this scope those moves would
    // overwrite the remembered keys before they are used.
    const TShowing showing(m_showing);
    HideAllTabPanels();
    // The first showing of the articles tab takes the list the start-up has just read (or is
    // still reading).
    const bool keepArticles = !m_tabShown && TabKind(n) == tArticles && listOpenOrLoading(TblCikkszam);
    // Set after keepArticles has been worked out, so the exception holds for one showing only;
    // each later return to the articles reads them again.
    m_tabShown = true;
    for (TDataSet *ds : std::initializer_list<TDataSet *>{QryBizomany, TblSzla, TblSzlaB, TblMozgas, TblVevo,
                                                           TblSzallito, TblGyartas, TblGyartas_Sorok, TblCikkszam})
        if (!(keepArticles && ds == TblCikkszam)) {
            ds->Close();
            // A list still on its way is not wanted either.
            ListLoader->Cancel(ds);
        }
    Panel22->hide();
    // With the pane hidden, this call closes the line and summary datasets of the tabs that use
    // the pane.
    RefreshPreviewPane();
    CloseStockCard();

    const TTab t = TabKind(n);
    UpdatePrintActions(t);
    // The panel is enabled and made the current page first, because the test on the field asks
    // whether it is really visible and enabled. Ticking the tab's action emits no triggered
    // signal, so this does not start another ShowTab.
    auto show = [this](QWidget *panel, const char *action, QLineEdit *focus) {
        panel->setEnabled(true);
        Pages->setCurrentWidget(panel);
        panel->show();
        panel->raise();
        if (auto *a = findChild<QAction *>(QString::fromLatin1(action)))
            a->setChecked(true);
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus();
    };
    // What follows the opening of the tab's list, at once or when its rows arrive: the remembered
    // row, the panes that follow it, the tab's key and status.
    const QVariant key = RememberedKeys.value(n);
    // Everything is captured by value, because this may run long after ShowTab has ended.
    // RelocateOnShow in particular is set back to true below, so the lambda has to keep the value
    // that held for this showing.
    auto finish = [this, n, t, key, relocateOnShow = RelocateOnShow] {
        // Needed again here: when the rows come from the loader, the scope opened at the top of
        // ShowTab is long over.
        const TShowing showing(m_showing);
        if (relocateOnShow)
            relocate(DataSetOf(t), keyFieldOf(t), key);
        // The stock and line panes show the row the list stands on after relocating.
        if (t == tConsignment)
            showConsignmentStock();
        if (t == tProduction)
            ShowProductionLines();
        // After the relocating, so the key stored is that of the row the list really stands on.
        RememberTabKey(n);
        if (t == tArticles || t == tCustomers)
            ShowRecordPicture();
    };
    switch (t) {
    case tArticles:
        // When the start-up is still reading the articles, neither branch runs: no second load is
        // started and there are no rows to place yet.
        if (!listOpenOrLoading(TblCikkszam))
            reloadList(TblCikkszam, finish);
        else if (TblCikkszam->Active())
            finish();
        show(pCikkszam, "aCikktorzs", Edit1);
        break;
    case tCustomers:
    case tSuppliers: {
        const bool c = t == tCustomers;
        // Written at each showing, because the consignment tab uses the same slot with its own
        // condition.
        TabCondition[t] = "(ugyfel > 0)";
        // True means filter mode was on and the list is already being read with the typed text. In
        // the other modes nothing has been opened, so the list is opened on the bare condition.
        if (!searchChanged(t, finish))
            openWithCondition(DataSetOf(t), TabCondition[t], finish);
        show(c ? pVevo : pSzallito, c ? "aVevok" : "aBeszallito", SearchFieldOf(t));
        break;
    }
    case tMovements:
    case tQuotes:
    case tOrders:
    case tReservations: {
        // The shared dataset still carries the condition of the tab shown before; it is replaced
        // before the list is read.
        TblMozgas->SQL = SetWhere(TblMozgas->SQL, TabCondition[t]).split("\r\n");
        reloadList(TblMozgas, finish);
        QWidget *panel = t == tMovements ? pMozgas : t == tQuotes ? pArajanlat : t == tOrders ? pRendel : pFoglal;
        const char *action = t == tMovements ? "aMozgas" : t == tQuotes ? "aArajanl" : t == tOrders ? "aRendeles" : "aFoglal";
        show(panel, action, SearchFieldOf(t));
        break;
    }
    case tInvoices:
        TblSzla->SQL = SetWhere(TblSzla->SQL, TabCondition[t]).split("\r\n");
        reloadList(TblSzla, finish);
        show(pSzla, "aSzlaNyit", Edit8);
        break;
    case tIncoming:
        // Without the right the list is not read and no panel is brought up, so the page stays
        // empty even if the tab can be reached.
        if (!Beall.UserRights.CanSeeIncomingInvoices)
            break;
        TblSzlaB->SQL = SetWhere(TblSzlaB->SQL, TabCondition[t]).split("\r\n");
        reloadList(TblSzlaB, finish);
        show(pSzlaB, "aSzlaBNyit", Edit11);
        break;
    case tConsignment:
        // Partners are read through the customers' dataset, search handling and condition slot.
        // The customers tab writes its own condition back when it is shown next.
        TabCondition[tCustomers] = "(bizomanyos = 'I')";
        if (!searchChanged(tCustomers, finish))
            openWithCondition(TblVevo, TabCondition[tCustomers], finish);
        show(pBizomany, "aBizo", Edit9);
        break;
    case tProduction:
        // Opened in place, so finish can follow directly and ShowProductionLines finds the current
        // order.
        openList(TblGyartas);
        finish();
        show(pGyartas, "aGyartas", nullptr);
        break;
    default:
        break;
    }
    // Switching the relocating off counts for one showing only; the next one looks for the
    // remembered row again.
    RelocateOnShow = true;
    // Last, when the panel is on the page and its grid has a width to divide.
    LayoutGridColumns();
}

// Reads the stock of the current partner again. With no partner row the parameter is 0. The query
// is closed first, so the new parameter takes effect at the opening.
void Tfrm_Main::showConsignmentStock()
{
    QryBizomany->Close();
    QryBizomany->ParamByName("pugyfel").SetValue(
        TblVevo->Active() && TblVevo->RecNo() ? TblVevo->FieldByName("ugyfel")->AsInteger() : 0);
    openList(QryBizomany);
}

void Tfrm_Main::ShowProductionLines()
{
    // With no current order the number is 0, the same condition the lines start with.
    const int order = TblGyartas->Active() && TblGyartas->RecNo() ? TblGyartas->FieldByName("gyartas")->AsInteger() : 0;
    TblGyartas_Sorok->Close();
    TblGyartas_Sorok->SQL = SetWhere(TblGyartas_Sorok->SQL, "gyartas = " + QString::number(order)).split("\r\n");
    openList(TblGyartas_Sorok);
}

// Stores the key of the current row under the tab's place and updates the record count. The count
// is set even for an empty list, but the stored key then stays, so the row can be found again once
// the list has rows.
void Tfrm_Main::RememberTabKey(int n)
{
    if (n < 0 || n > 10)
        return;
    const TTab t = TabKind(n);
    TQuery *ds = t == tProduction ? TblGyartas : DataSetOf(t);
    if (!ds || !ds->Active())
        return;
    StatusPanel1->setText(RecordCountText(*ds));
    if (ds->IsEmpty())
        return;
    const TField *f = ds->FindField(keyFieldOf(t));
    if (!f)
        return;
    // One entry for each possible place, 0 to 10, made at first use.
    if (RememberedKeys.size() < 11)
        RememberedKeys.resize(11);
    // Article numbers are text and stay text, so 00123 keeps its zeros; the other keys are
    // integers.
    RememberedKeys[n] = t == tArticles ? QVariant(f->AsString()) : QVariant(f->AsInteger());
}

void Tfrm_Main::LayoutGridColumns()
{
    if (StartFailed)
        return;
    // Negative values are fixed pixel widths, others fractions of the width less the margin.
    struct L {
        // The widths of one grid, listed by column position and starting at firstColumn.
        TThemeDBGrid *grid;
        int margin;
        std::vector<double> widths;
        // Where this is 1 the picture column is left out of the list and gets its width at the end
        // of the function.
        int firstColumn = 0;
    };
    const TModuleConfiguration &m = Beall.Modules;
    // With a viewport of 1052 pixels and a margin of 52, 1000 pixels are shared out: .25 gives
    // 250, while -18 gives 18 whatever the width. The order has to match the columns given in
    // buildLists.
    std::vector<L> all{
        {DBGrid1, 52, {-18, .11, .22, .08, .08, .08, .08, .08, .08, .09, .09}},
        {DBGrid2, 110, {-18, .18, .06, .11, .10, .10, .12, .25, .07, -48}},
        {DBGrid3, 52, {.25, .06, .11, .11, .11, .10, .25}, 1},
        {DBGridMozgas, 88, {-22, -22, .08, .08, .22, .10, .10, .10, .07, .10, .10, .05}},
        {DBGridSor, 44, {.05, .10, .20, .25, .10, .10, .10, .10}},
        {ThemeDBGrid1, 44, {.20, .30, .10, .10, .15, .15}},
    };
    // Grids of modules that are not in use are not measured.
    if (m.Consignment) {
        all.push_back({DBGrid8, 33, {.40, .17, .14, .14, .14}});
        all.push_back({DBGrid9, 33, {.20, .29, .10, .14, .14, .12}});
    }
    if (m.Quotes)
        all.push_back({DBGridAjanlat, 124, {-20, -20, -20, .05, .10, .10, .25, .10, .10, .10, -20, .20}});
    if (m.Orders)
        all.push_back({DBGridRendeles, 64, {.08, .10, .10, .15, .25, .10, .10, .12}, 1});
    if (m.Invoicing) {
        all.push_back({DBGridSzla, 182, {-18, .05, .12, .10, .08, .10, .10, .22, .07, .07, -24, .04, .04, -24, -24, -24, -24}});
        all.push_back({DBGrid5, 92, {-24, .05, .15, .10, .10, .10, .25, .05, .10, .10, -24}});
    }
    if (m.Reservations)
        all.push_back({DBGrid7, 64, {.10, .15, .10, .10, .25, .15, .15}, 1});
    if (m.Production) {
        all.push_back({DBGrid10, 33, {.10, .29, .40, .20}});
        all.push_back({DBGrid11, 44, {.15, .25, .25, .35}});
    }
    for (const L &l : all) {
        // The viewport leaves out the row header and scroll bar; the margin covers the columns of
        // fixed width and some room to spare.
        const int base = l.grid->viewport()->width() - l.margin;
        QHeaderView *h = l.grid->horizontalHeader();
        for (size_t i = 0; i < l.widths.size(); ++i) {
            const int col = l.firstColumn + int(i);
            // More widths than columns do no harm, the rest is ignored. Columns beyond the listed
            // widths keep the size they have.
            if (col >= h->count())
                break;
            const double w = l.widths[i];
            // A share never cuts the column's title.
            h->resizeSection(col, w < 0 ? int(-w) : std::max(int(base * w), TitleWidth(l.grid, col)));
        }
    }
    // The warning column of the orders and reservations grids and the suppliers' icon column.
    DBGridRendeles->horizontalHeader()->resizeSection(0, 20);
    DBGrid7->horizontalHeader()->resizeSection(0, 20);
    DBGrid3->horizontalHeader()->resizeSection(0, 18);
}

// ---------------------------------------------------------------------------------------------
// Sorting and searching

void Tfrm_Main::SortTab(int n, const QString &field)
{
    const TTab t = TabKind(n);
    TQuery *ds = nullptr;
    QString key, order = field;
    TThemeDBGrid *grid = GridOf(t);
    switch (t) {
    case tArticles: ds = TblCikkszam; key = "cikkszam"; break;
    case tCustomers: case tSuppliers: case tConsignment: ds = DataSetOf(t); key = "ugyfel"; break;
    case tMovements: case tQuotes: case tOrders: case tReservations:
        ds = TblMozgas;
        key = "mozgas";
        // The key settles ties, so rows with the same value keep a fixed order: datum gives
        // "datum,mozgas". Sorting by the key itself turns round and puts the highest number first.
        order = field == key ? "mozgas DESC" : field + ",mozgas";
        break;
    case tInvoices: case tIncoming:
        ds = DataSetOf(t);
        key = "szla";
        order = field == key ? "szla DESC" : field + ",szla";
        break;
    default: return;
    }
    // Only a name of one of the grid's fields goes into the ORDER BY line.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(field).hasMatch())
        return;
    // Read before the reload, while the old rows are still there. It stays invalid for a closed or
    // empty list, and then nothing is looked for afterwards.
    QVariant remembered;
    if (ds->Active() && !ds->IsEmpty())
        if (const TField *f = ds->FindField(key))
            remembered = f->Value();
    ds->SQL = SetOrderBy(ds->SQL, order).split("\r\n");
    const TShowing showing(m_showing);
    reloadList(ds, [this, ds, key, remembered, n, field, grid] {
        {
            // This may run after SortTab has returned, so it needs a scope of its own. The scope
            // ends before the key is remembered.
            const TShowing showing(m_showing);
            if (remembered.isValid())
                relocate(ds, key, remembered);
        }
        RememberTabKey(TabControl1->currentIndex());
        // A place beyond the stored columns is passed over; the list is sorted all the same.
        if (n >= 0 && n < TabSortColumn.size())
            TabSortColumn[n] = field;
        HighlightGridColumnByField(grid, field);
    });
}

// Finds the field that owns the chosen action, finishes the old mode and then starts the new one.
// The order matters throughout: emptying the field runs the search handler, and that handler acts
// on whichever mode is ticked.
void Tfrm_Main::setSearchMode(QAction *mode)
{
    for (auto it = g_modes[this].begin(); it != g_modes[this].end(); ++it) {
        TSearchModes &m = it.value();
        if (mode != m.Search && mode != m.Filter && mode != m.Enter)
            continue;
        const TTab t = TTab(it.key());
        QLineEdit *e = SearchFieldOf(t);
        // The field is emptied in the mode it had: a filter typed in filter mode is lifted and the
        // whole list reopened before the new mode takes over.
        FlushQuickSearch();
        // The click has already ticked the new action, so the mode in force until now is known
        // only from Ticked. It is ticked again for the time the field is being emptied.
        QAction *was = m.Ticked ? m.Ticked : m.Filter;
        was->setChecked(true);
        setSearchText(e, QString());
        mode->setChecked(true);
        m.Ticked = mode;
        // The barcode mode starts with the articles in the order of their numbers.
        if (mode == m.Enter)
            SortTab(0, "cikkszam");
        e->setFocus();
        return;
    }
}

// Runs the waiting filter search now, if there is one. Code that reads, closes or moves a list
// calls this first, so it works with what the user has typed.
void Tfrm_Main::FlushQuickSearch()
{
    m_searchTimer->stop();
    const TTab t = m_pendingSearch;
    // Cleared before the handler runs, so a second flush started from within finds nothing left to
    // do.
    m_pendingSearch = TabKinds;
    if (t != TabKinds)
        SearchChanged(t);
}

// Programmatic changes of a search field run its handler at once.
void Tfrm_Main::setSearchText(QLineEdit *e, const QString &text)
{
    // textChanged is emitted inside setText, so the flag is up exactly while the handler runs. A
    // text equal to the present one emits nothing, and no search runs.
    m_immediateSearch = true;
    e->setText(text);
    m_immediateSearch = false;
}

void Tfrm_Main::SearchChanged(TTab t) { searchChanged(t, {}); }

// Applies the field's text in its present mode. Filter mode puts the words into the WHERE line and
// reads the list again; search mode only moves the cursor in the open list. Returns true when a
// reading was started, in which case then is run afterwards; on false the caller has to see to the
// opening and to then itself.
bool Tfrm_Main::searchChanged(TTab t, const std::function<void()> &then)
{
    QLineEdit *e = SearchFieldOf(t);
    const QString text = e->text();
    const TSearchModes m = g_modes[this].value(t);
    // In this mode typing does nothing; the text is used when Enter is pressed.
    if (m.Enter && m.Enter->isChecked())
        return false;
    TQuery *ds = DataSetOf(t);
    const QString column = TabSortColumn.value(t == tConsignment ? 1 : TabIndexOf(t));
    // Moves to the first row whose sort column starts with the text, whatever its case: abc finds
    // ABC-100. Everything is captured by value, because in filter mode this runs only after the
    // rows have come.
    auto locate = [ds, text, column] {
        if (text.isEmpty())
            return;
        try {
            if (ds->Active() && !column.isEmpty())
                ds->Locate(column, text, loCaseInsensitive | loPartialKey);
        } catch (...) {
            // A sort column the list lacks, or of a type that cannot be searched as text.
        }
    };
    if (m.Filter && m.Filter->isChecked()) {
        const TTab condTab = t == tConsignment ? tCustomers : t;
        // The tab's own condition always comes first, so the typed words narrow the chosen filter
        // and never widen it.
        ds->SQL = SetWhere(ds->SQL, TabCondition[condTab] + SearchWordFilter(LikeColumns(t), text)).split("\r\n");
        // Even after filtering the cursor goes to the best match in the sort column. The caller's
        // follow-up comes second and may move it again.
        reloadList(ds, [locate, then] {
            locate();
            if (then)
                then();
        });
        return true;
    }
    locate();
    return false;
}

// Takes the text as an article number first and as a barcode second. The barcode is turned into an
// article number through the database, and that article is then looked for in the list. If the
// list does not hold it, for example because of the present filter, the message appears as well.
void Tfrm_Main::ArticleBarcodeSearch()
{
    // The code is looked for in the list as it was asked for (a sort may still be on its way).
    WaitForLists();
    const QString code = Edit1->text();
    if (!TblCikkszam->Active())
        return;
    if (TblCikkszam->Locate("cikkszam", code))
        return;
    // The scanned text becomes part of the statement, so it goes through SearchTextLiteral and is
    // not pasted in bare.
    const QString found = SelectStr("SELECT cikkszam FROM vw_cikkeresomeret WHERE (vonalkod=" + SearchTextLiteral(code) + ");");
    if (!found.isEmpty() && TblCikkszam->Locate("cikkszam", found))
        return;
    ShowErrorBox("Ismeretlen vonalkód.");
}

// Puts a new filter in force on the articles. The search field is emptied first, so a reading it
// causes still uses the old condition and is replaced by the one started here.
void Tfrm_Main::setArticleCondition(const QString &condition, QAction *tick)
{
    setSearchText(Edit1, QString());
    TabCondition[tArticles] = condition;
    TblCikkszam->SQL = SetWhere(TblCikkszam->SQL, condition, true).split("\r\n");
    reloadList(TblCikkszam);
    tick->setChecked(true);
    // The name is kept so that a cancelled partner picker can give the tick back to this filter.
    m_articleFilter = tick->objectName();
}

void Tfrm_Main::setMovementCondition(const QString &condition, QAction *tick)
{
    // Stored as well as applied, because ShowTab and the typed search build their WHERE line from
    // the stored condition.
    TabCondition[tMovements] = condition;
    TblMozgas->SQL = SetWhere(TblMozgas->SQL, condition).split("\r\n");
    reloadList(TblMozgas);
    tick->setChecked(true);
    m_movementFilter = tick->objectName();
}

void Tfrm_Main::setInvoiceCondition(TTab t, const QString &condition, QAction *tick)
{
    TQuery *ds = DataSetOf(t);
    // In place the list is closed, so that an emptied filter field reopens it; on the worker the
    // old rows stay until the new arrive.
    if (!m_async)
        ds->Close();
    // Has to be stored before the field is emptied: in filter mode the emptying reads the list
    // again with whatever condition is stored at that moment.
    TabCondition[t] = condition;
    ds->SQL = SetWhere(ds->SQL, condition).split("\r\n");
    setSearchText(SearchFieldOf(t), QString());
    tick->setChecked(true);
    // Emptying the field reads the list only when it held text and filter mode was on. In the
    // other cases nothing has been started, and it is done here, so the list is read once either
    // way.
    if (m_async ? !ListLoader->Pending(ds) : !ds->Active())
        reloadList(ds);
}

// Switches the category panel and its filter on or off after the setting. The filter works on the
// rows already read, so changing the category needs no new query.
void Tfrm_Main::ApplyCategoryFilter()
{
    if (Beall.WorkstationSettings.KatSzur) {
        Panel8->show();
        if (!TblKatSzur->Active())
            openList(TblKatSzur);
        // With no category at all the value is empty, and only articles without a category pass.
        const QString category = TblKatSzur->IsEmpty() ? QString() : TblKatSzur->FieldByName("kategoria")->AsString();
        CategoryFilter = "kategoria=" + VarToSqlStr(category);
        // The category is copied into the filter, so the test does not depend on where the
        // category list stands later. A row without the field does not pass.
        TblCikkszam->SetFilter([category](TDataSet &ds) {
            const TField *f = ds.FindField("kategoria");
            return f && f->AsString() == category;
        });
        TblCikkszam->SetFiltered(true);
    } else {
        Panel8->hide();
        TblKatSzur->Close();
        CategoryFilter.clear();
        TblCikkszam->SetFiltered(false);
    }
    // The grid's new width, with the category panel shown or gone, before its columns are measured.
    if (QLayout *l = Panel8->parentWidget()->layout())
        l->activate();
    LayoutGridColumns();
}

// ---------------------------------------------------------------------------------------------
// Panes, copy, clicks and keys

void Tfrm_Main::RefreshPreviewPane()
{
    const TTab t = TabKind(TabControl1->currentIndex());
    // Asks whether the pane is switched on within this window, which is true even while the window
    // itself is not on screen.
    const bool on = Panel22->isVisibleTo(this);
    // Gives 0 for a closed or empty list, so the procedure is still called with a defined value.
    auto keyOf = [](TQuery *ds, const char *key) {
        return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QString::fromLatin1(key))->AsInteger() : 0;
    };
    if (t == tMovements || t == tQuotes || t == tOrders || t == tReservations) {
        if (!on) {
            SpSor->Close();
            SpMozg->Close();
            return;
        }
        showLines(DBGridSor, SpSor);
        LayoutGridColumns();
        // Both line datasets are closed, as the pane may have shown invoice lines before; only the
        // one needed is opened again with the new key.
        SpSor->Close();
        SpSorSzla->Close();
        SpSor->ParamByName("pmozgas").SetValue(keyOf(TblMozgas, "mozgas"));
        openList(SpSor);
        SpMozg->Close();
        // The totals by type belong to the movements tab only and cover the days between the two
        // date fields. On the other document tabs the summary stays closed.
        if (t == tMovements) {
            SpMozg->ParamByName("pd1").SetValue(DateTimePicker1->date());
            SpMozg->ParamByName("pd2").SetValue(DateTimePicker2->date());
            SpMozg->Open();
        }
    } else if (t == tInvoices || t == tIncoming) {
        if (!on) {
            SpSorSzla->Close();
            return;
        }
        showLines(DBGridSor, SpSorSzla);
        LayoutGridColumns();
        SpSor->Close();
        SpSorSzla->Close();
        SpSorSzla->ParamByName("pszla").SetValue(keyOf(t == tInvoices ? TblSzla : TblSzlaB, "szla"));
        openList(SpSorSzla);
    }
}

void Tfrm_Main::togglePreviewPane()
{
    const TTab t = TabKind(TabControl1->currentIndex());
    if (t != tMovements && t != tQuotes && t != tOrders && t != tReservations && t != tInvoices && t != tIncoming)
        return;
    // Turned round first, because RefreshPreviewPane reads the visibility to decide between
    // reading the lines and closing them.
    Panel22->setVisible(!Panel22->isVisibleTo(this));
    if (Panel22->isVisibleTo(this))
        LayoutGridColumns();
    RefreshPreviewPane();
}

void Tfrm_Main::ShowRecordPicture()
{
    // Works from the visible tab: articles use their own picture panel, customers theirs, and any
    // other tab or an empty list leaves the panels as they are.
    const TTab t = TabKind(TabControl1->currentIndex());
    QString file;
    QLabel *picture = nullptr, *holder = nullptr;
    QWidget *panel = nullptr;
    const QString folder = Beall.WorkstationSettings.PictureFolder;
    if (t == tArticles && TblCikkszam->Active() && !TblCikkszam->IsEmpty()) {
        file = folder + "/" + TblCikkszam->FieldByName("cikkszam")->AsString() + ".jpg";
        picture = Image1, holder = Image2, panel = Panel1;
    } else if (t == tCustomers && TblVevo->Active() && !TblVevo->IsEmpty()) {
        // Customer pictures are named by number with the prefix vevo, which keeps them apart from
        // article pictures in the same folder.
        file = folder + "/vevo" + IntToStrPad(TblVevo->FieldByName("ugyfel")->AsInteger(), 7) + ".jpg";
        picture = Image3, holder = Image4, panel = Panel13;
    } else {
        return;
    }
    // The picture is decoded straight at the size it is shown: a camera photo decoded whole would
    // make every move of the list wait for it.
    QImageReader reader(file);
    // The size comes from the file's header where the format allows it, without decoding the
    // picture. A missing or unreadable file gives an invalid size and skips all further steps.
    const QSize size = QFileInfo::exists(file) ? reader.size() : QSize();
    const TPicturePlace place = size.isValid() ? FitPicture(size, panel->size()) : TPicturePlace();
    if (size.isValid() && place.Stretch && !place.Rect.isEmpty())
        reader.setScaledSize(place.Rect.size());
    const QImage image = size.isValid() ? reader.read() : QImage();
    // One test for every way to fail: no file, unknown size or a decoding error. The placeholder
    // appears and the picture of the previous row is hidden.
    if (image.isNull()) {
        holder->show();
        picture->hide();
        return;
    }
    picture->setGeometry(place.Rect);
    picture->setScaledContents(place.Stretch);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->show();
    holder->hide();
}

// Keeps the field and not the column number, since the copy action looks it up in the dataset by
// name.
void Tfrm_Main::RememberClickedColumn(TThemeDBGrid *grid, int column)
{
    if (TListModel *m = listModel(grid))
        RememberedGridField = m->FieldOf(column);
}

void Tfrm_Main::copyToClipboard()
{
    // What is copied depends on the focus: the last clicked field of the current row in a grid, or
    // the whole text of a search field whatever is selected in it. Other widgets leave the
    // clipboard as it is.
    QWidget *w = QApplication::focusWidget();
    if (auto *g = qobject_cast<TThemeDBGrid *>(w)) {
        TListModel *m = listModel(g);
        if (!m || RememberedGridField.isEmpty() || !m->DataSet()->Active() || m->DataSet()->IsEmpty())
            return;
        try {
            // The field may have been clicked in another grid. If this list does not have it, the
            // result is null and nothing is copied.
            const TField *f = m->DataSet()->FindField(RememberedGridField);
            if (f)
                QApplication::clipboard()->setText(f->DisplayText());
        } catch (...) {
            // Nothing is copied from a field the list cannot give.
        }
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        QApplication::clipboard()->setText(e->text());
    }
}

// Draws a cell that needs a colour or a picture of its own. ListCellStyle decides on the look;
// this method gathers what it needs and carries the result out. A cell without a style is left
// untouched.
void Tfrm_Main::paintCell(TThemeDBGrid *grid, int kind, QPainter *p, const QStyleOptionViewItem &o,
                          const QModelIndex &index)
{
    TListModel *m = listModel(grid);
    if (!m)
        return;
    const int row = index.row();
    TCellContext ctx;
    ctx.Selected = o.state & QStyle::State_Selected;
    ctx.Colouring = Beall.ProgramSettings.szinez;
    ctx.Today = QDate::currentDate();
    const QString field = m->FieldOf(index.column());
    // The style gets a function that reads any field of the row, so one column's look can depend
    // on values in others.
    const TCellStyle s = ListCellStyle(TListGrid(kind), [m, row](const QString &f) { return m->Value(row, f); }, field, ctx);
    if (!s.Text.isValid() && !s.Background.isValid() && s.IconList == TIconList::None)
        return;
    // The sorted column is recognised by its highlight colour, and EffectiveBackground weighs that
    // against the style's own background.
    const bool inSort = grid->ColumnColor(index.column()) == HighlightColor;
    const QColor defaultBg = ctx.Selected ? o.palette.color(QPalette::Highlight) : grid->ColumnColor(index.column());
    p->save();
    p->fillRect(o.rect, EffectiveBackground(s, inSort, defaultBg));
    if (s.IconList != TIconList::None) {
        const QPixmap pm = statusIcon(s.IconList, s.Icon);
        // Half of the 16 pixel picture is taken off to centre it: a cell at 100 and 40 wide gives
        // 100 + 20 - 8 = 112.
        const int left = s.IconCentred ? o.rect.left() + o.rect.width() / 2 - 8 : o.rect.left() + 1;
        p->drawPixmap(left, o.rect.top(), pm);
    } else {
        p->setPen(s.Text.isValid() ? s.Text
                                   : o.palette.color(ctx.Selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(o.font);
        const QRect r = o.rect.adjusted(3, 0, -3, 0);
        // Text too long for the cell, less 3 pixels at each side, ends in an ellipsis and stays on
        // one line.
        p->drawText(r, int(o.displayAlignment) | Qt::TextSingleLine,
                    o.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width()));
    }
    p->restore();
}

// Handles three kinds of watched objects: the consignment panel's size, letters typed in a list,
// and focus and keys in the search fields. True stops the event; false lets the widget deal with
// it as usual.
bool Tfrm_Main::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == pBizomany) {
        // The stock grid gets half of what remains above 175 pixels: a panel 575 high gives 200.
        // Below 175 the height is 0 and not negative.
        DBGrid9->setFixedHeight(std::max(0, (pBizomany->height() - 175) / 2));
        return false;
    }
    if (auto *g = qobject_cast<TThemeDBGrid *>(watched)) {
        if (event->type() != QEvent::KeyPress || !g_grids.contains(g))
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        // Combinations with Ctrl or Alt are left to shortcuts; Shift is allowed, as it belongs to
        // ordinary typing.
        if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !IsSearchStartChar(k->text()))
            return false;
        QLineEdit *e = SearchFieldOf(g_grids.value(g).Tab);
        if (!e)
            return false;
        // The typed letter starts the text: entering the field must not select it, or the next
        // letter would replace it.
        m_caretEntry = e;
        e->setFocus();
        // With the focus received, the mark has done its work. Otherwise it stays for the FocusIn
        // that comes later.
        if (e->hasFocus())
            m_caretEntry = nullptr;
        // Replaces what the field held and starts the search through textChanged, just as typing
        // in the field would.
        e->setText(k->text().toLower());
        e->deselect();
        e->setCursorPosition(int(e->text().size()));
        return true;
    }
    if (auto *e = qobject_cast<QLineEdit *>(watched)) {
        TTab t = TabKinds;
        for (int i = 0; i < TabKinds; ++i)
            if (SearchFieldOf(TTab(i)) == e)
                t = TTab(i);
        if (t == TabKinds)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const bool typedInto = m_caretEntry == e;
            m_caretEntry = nullptr;
            // Queued so that it runs after the event that brought the focus. A mouse click would
            // otherwise place the caret and drop the selection at once.
            if (e != Edit11 && !typedInto)
                QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the articles field stays in the field, so the next code can be scanned straight
        // away. It looks the text up in barcode mode and otherwise only finishes a waiting filter.
        if (t == tArticles && enter) {
            FlushQuickSearch();
            const TSearchModes m = g_modes[this].value(tArticles);
            if (m.Enter && m.Enter->isChecked())
                ArticleBarcodeSearch();
            return true;
        }
        if (enter || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Up ||
            k->key() == Qt::Key_Down) {
            // Moving into the list moves in the rows the typed text asked for.
            FlushQuickSearch();
            WaitForLists();
            // The focus moves only after the rows have arrived, so the list the user enters is the
            // filtered one.
            GridOf(t)->setFocus();
            // Enter is used up here. The arrow and page keys are passed on after the focus has
            // moved.
            return enter;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
