// The stock card under the article list: the article's history and its purchase lines, each page
// read for the selected article only while the pane is shown.
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The checks run from left to right, so a null or closed dataset stops the test before its rows
// are asked about. RecNo 0 means no current record.
bool hasRow(const TDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }

// A read-only grid whose current row is the dataset's.
TThemeDBGrid *cardGrid(QWidget *parent, const char *name, TDataSet *ds, std::vector<TGridColumn> columns)
{
    auto *g = new TThemeDBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is a child of the grid and is deleted with it. It has to be set before the
    // connection below, because setModel gives the view a new selection model.
    g->setModel(new TListModel(ds, std::move(columns), g));
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->verticalHeader()->setDefaultSectionSize(20);
    // From grid to dataset: grid row 0 is record 1. The comparison skips the move when the dataset
    // already stands there, which keeps the two handlers from driving each other.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [ds](const QModelIndex &cur) {
        if (cur.isValid() && ds->Active() && cur.row() + 1 != ds->RecNo())
            ds->SetRecNo(cur.row() + 1);
    });
    // From dataset to grid: follows moves made in code. Nothing happens when there is no record or
    // the grid is already on the row.
    QObject::connect(ds, &TDataSet::AfterScroll, g, [g, ds] {
        if (!ds->Active() || ds->RecNo() == 0 || g->currentIndex().row() == ds->RecNo() - 1)
            return;
        // Keeps the current column; a grid without a current cell reports column -1, which max
        // turns into 0.
        const QModelIndex want = g->model()->index(ds->RecNo() - 1, std::max(0, g->currentIndex().column()));
        // With the selection model's signals blocked, setting the current cell does not call back
        // into SetRecNo while the dataset is still reporting its own scroll.
        const QSignalBlocker block(g->selectionModel());
        g->setCurrentIndex(want);
        g->scrollTo(want);
    });
    return g;
}

// Column widths as shares of the grid's width.
void layoutGrid(TThemeDBGrid *g, std::initializer_list<double> shares)
{
    // Holds back 24 pixels and gives each column at least 40. A viewport of 1024 leaves 1000, so a
    // share of .08 becomes 80 pixels; a viewport of 424 leaves 400, where .08 would be 32 and is
    // raised to 40.
    const int width = g->viewport()->width() - 24;
    int col = 0;
    for (double s : shares)
        if (col < g->horizontalHeader()->count())
            g->horizontalHeader()->resizeSection(col++, std::max(40, int(width * s)));
}

// The shares follow the order of the columns passed to cardGrid, nine for the history and six for
// the purchases, and each set adds up to 1. A column added there needs a share here.
void layoutCard(TThemeDBGrid *history, TThemeDBGrid *purchases)
{
    layoutGrid(history, {.08, .12, .10, .22, .10, .10, .09, .09, .10});
    layoutGrid(purchases, {.30, .14, .12, .12, .16, .16});
}
} // namespace

void Tfrm_Main::buildStockCardPane()
{
    QryKarton = new TQuery(this, mySQLDatabase1);
    QryKarton->setObjectName("QryKarton");
    // The WHERE line is the part RefreshStockCard replaces with the selected article's condition
    // before each open.
    QryKarton->SQL = QStringList{"SELECT * FROM vw_cikkkarton", "WHERE cikkszam=''", "ORDER BY cikkkarton DESC;"};
    QryKisFifo = new TStoredProc(this, mySQLDatabase1);
    QryKisFifo->setObjectName("QryKisFifo");
    QryKisFifo->StoredProcName = QStringLiteral("sp_kisfifo");
    QryKisFifo->AddParam(QStringLiteral("pcikkszam"), TParamDirection::In, QString());

    // Stock figures in the quantity format, prices in the amount format, as on the lists.
    for (TDataSet *ds : {static_cast<TDataSet *>(QryKarton), static_cast<TDataSet *>(QryKisFifo)})
        connect(ds, &TDataSet::AfterOpen, this, [this, ds] {
            // Tag 1 marks a quantity field and must be set before applyFieldFormats runs. The same
            // names are tried on both datasets, and those a result lacks are skipped.
            for (const char *q : {"nyito", "zaro", "fifodb", "keszlet"})
                if (TField *f = ds->FindField(QString::fromLatin1(q)))
                    f->Tag = 1;
            applyFieldFormats(ds);
        });

    pKarton = new QWidget(this);
    pKarton->setObjectName("pKarton");
    auto *v = new QVBoxLayout(pKarton);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *bar = new QToolBar(pKarton);
    bar->setObjectName("ToolBarKarton");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *n : {"aKartonLista", "aKartonBizonylat", "aKartonBezar"})
        bar->addAction(CatalogueAction(QString::fromLatin1(n)));
    v->addWidget(bar);
    PageControl2 = new QTabWidget(pKarton);
    PageControl2->setObjectName("PageControl2");
    DBGrid4 = cardGrid(PageControl2, "DBGrid4", QryKarton,
                       {{"cikkkarton", "Sorszám"}, {"mozgazstr", "Bizonylat"}, {"datum", "Dátum"},
                        {"ugyfel_nev", "Partner"}, {"ar", "Ár"}, {"brutto", "Bruttó"}, {"nyito", "Nyitó"},
                        {"db", "Mennyiség"}, {"zaro", "Záró"}});
    ThemeDBGrid2 = cardGrid(PageControl2, "ThemeDBGrid2", QryKisFifo,
                            {{"ugyfel_nev", "Partner"}, {"mozgazstr", "Bizonylat"}, {"datum", "Dátum"},
                             {"db", "Mennyiség"}, {"netto", "Nettó"}, {"brutto", "Bruttó"}});
    PageControl2->addTab(DBGrid4, QStringLiteral("Történet"));
    PageControl2->addTab(ThemeDBGrid2, QStringLiteral("Beszerzési ár"));
    // Sizes the columns again on a page change, since a page that has not been shown yet may not
    // have its real width when the card opens.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { layoutCard(DBGrid4, ThemeDBGrid2); });
    v->addWidget(PageControl2, 1);
    // From here on the hidden state decides whether the card reads anything: RefreshStockCard and
    // PrintStockCardDocument return while it is set.
    pKarton->hide();

    // The article list and the pane share a splitter at the bottom of the article panel.
    if (auto *lay = qobject_cast<QVBoxLayout *>(pCikkszam->layout()); lay && lay->count() > 1)
        if (QWidget *body = lay->itemAt(1)->widget()) {
            SplitterKarton = new QSplitter(Qt::Vertical, pCikkszam);
            SplitterKarton->setObjectName("SplitterKarton");
            SplitterKarton->setChildrenCollapsible(false);
            // The splitter first takes the list's place in the layout, and only then is the list
            // moved into the splitter; this keeps its position in the panel.
            lay->replaceWidget(body, SplitterKarton);
            SplitterKarton->addWidget(body);
            SplitterKarton->addWidget(pKarton);
            // Only the article list has a stretch factor, so extra window height goes to it and
            // the card keeps its size.
            SplitterKarton->setStretchFactor(0, 1);
        }

    handle("aKartonForgalom", [this] { ToggleStockCard(); });
    handle("aKartonBezar", [this] { CloseStockCard(); });
    handle("aKartonBizonylat", [this] { PrintStockCardDocument(); });
}

// Closes the card from whichever tab is current, but opens it only on the article tab.
void Tfrm_Main::ToggleStockCard()
{
    if (!pKarton->isHidden()) {
        CloseStockCard();
        return;
    }
    if (!OnTab(tArticles))
        return;
    // Shown first, because RefreshStockCard does nothing for a hidden pane.
    pKarton->show();
    RefreshStockCard();
    if (SplitterKarton) {
        // Gives the card two fifths of the height. Taking the list's part by subtraction loses no
        // pixel to integer division: 501 splits into 301 and 200. The splitter exists only if
        // buildStockCardPane found the list in the layout.
        const int whole = SplitterKarton->height();
        SplitterKarton->setSizes({whole - whole * 2 / 5, whole * 2 / 5});
    }
    layoutCard(DBGrid4, ThemeDBGrid2);
}

// Hides the pane before closing both datasets, so a refresh that comes later finds it hidden and
// does not reopen them. The null test allows a call before the pane is built.
void Tfrm_Main::CloseStockCard()
{
    if (!pKarton)
        return;
    pKarton->hide();
    QryKarton->Close();
    QryKisFifo->Close();
}

// Rereads both pages for the current article. Without a current row the code is empty and both are
// still reopened, so the card does not go on showing the previous article.
void Tfrm_Main::RefreshStockCard()
{
    if (!pKarton || pKarton->isHidden())
        return;
    const QString code = hasRow(TblCikkszam) ? TblCikkszam->FieldByName("cikkszam")->AsString() : QString();
    QryKarton->Close();
    // SetWhere returns the statement as one text with the new condition; splitting at the line
    // breaks turns it back into the list of lines that SQL holds. The code is quoted here, while
    // the procedure below receives it as a parameter.
    QryKarton->SQL = SetWhere(QryKarton->SQL, "cikkszam = " + VarToSqlStr(code)).split(QStringLiteral("\r\n"));
    QryKarton->Open();
    QryKisFifo->Close();
    QryKisFifo->ParamByName(QStringLiteral("pcikkszam")).SetValue(code);
    QryKisFifo->Open();
}

void Tfrm_Main::PrintStockCardDocument()
{
    if (!pKarton || pKarton->isHidden())
        return;
    // Page 0 is the history; its document comes from QryKarton, that of the other page from
    // QryKisFifo.
    const bool history = PageControl2->currentIndex() == 0;
    TDataSet *ds = history ? static_cast<TDataSet *>(QryKarton) : static_cast<TDataSet *>(QryKisFifo);
    if (!hasRow(ds))
        return;
    // Stock-take corrections, kind L, are refused with a message. Only the history page is tested
    // for them.
    if (history && ds->FieldByName("prntip")->AsString() == QLatin1String("L")) {
        ShowErrorBox(QStringLiteral("Leltár korrekció nem nyomtatható."), this);
        return;
    }
    // A production's entries have no document to print.
    const int id = ds->FieldByName("mozgas")->AsInteger();
    if (id > 0)
        PrintMovementDocument(id, !history, false);
}
