/*
 * Builds a dialog with four tabbed grids for one partner and one period: a summary by article, the
 * detailed rows, open quotations or orders, and consignment rows. The partner and period are
 * stored first, then OpenAll runs the four queries with the same values, so SetPeriod and
 * SetPartner must come before it. Sorting by a column, choosing another partner or changing the
 * period reopens queries with those stored values. A jump only sets a flag and closes the dialog;
 * the target is worked out afterwards from the tab and row left current, before CloseAll closes
 * the queries.
 */
#include "masterdata/CustomerTurnover.h"
#include "common/FormHabits.h"
#include "common/Idoszak.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "common/rptGridPrint.h"
#include "interfaces/GridHtmlExport.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/rptCustomerHistory.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "reports/ReportServices.h"
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Shared by the two pages that read vw_ugyfelforg. BETWEEN includes both end days. The two joined
// queries below repeat the filter with the m. prefix.
const QString PeriodPartner = QStringLiteral("WHERE (datum BETWEEN :d1 AND :d2) AND (ugyfel=:pugyfel)");

// One function serves all four queries: a field that a query lacks is skipped, so each page gets
// just the formats that apply to it.
void setFormats(TQuery *q)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    for (const char *n : {"osszdb"})
        if (TField *f = q->FindField(n))
            f->DisplayFormat = s.formatdb;
    for (const char *n : {"osszar", "netto", "brutto"})
        if (TField *f = q->FindField(n))
            f->DisplayFormat = s.formatft;
    if (TField *f = q->FindField("mozgaz"))
        f->DisplayFormat = QStringLiteral("00000");
    if (TField *f = q->FindField("sor"))
        f->DisplayFormat = QStringLiteral("00");
    if (TField *f = q->FindField("datum"))
        f->DisplayFormat = QStringLiteral("yyyy.mm.dd");
}
} // namespace

Tfrm_UgyfelForgalom::Tfrm_UgyfelForgalom(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_UgyfelForgalom");
    setWindowTitle(QStringLiteral("Ügyfél forgalma böngésző"));
    resize(900, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lblUgyfel = new QLabel(this);
    lblUgyfel->setObjectName("lblUgyfel");
    QFont bold = lblUgyfel->font();
    bold.setBold(true);
    lblUgyfel->setFont(bold);
    lblIdoszak = new QLabel(this);
    lblIdoszak->setObjectName("lblIdoszak");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    // The ORDER BY must stay the last entry in each page's SQL list, because a click on a column
    // title overwrites that last line. The netto sum is named osszar here, the name setFormats and
    // the grid columns use.
    Osszesen = MakePartnerPage(this, PageControl1, "tsOsszesen", QStringLiteral("Összesen"), "QryOsszesen", "DBGrid1",
                               {"SELECT ugyfel, ugyfel_nev, prntip, cikkszam, MAX(cikkszam_nev) AS cikkszam_nev,",
                                "SUM(osszdb) AS osszdb, SUM(netto) AS osszar, SUM(brutto) AS brutto FROM vw_ugyfelforg",
                                PeriodPartner, "GROUP BY ugyfel, ugyfel_nev, prntip, cikkszam",
                                "ORDER BY cikkszam, prntip;"});
    // Fields, Titles and Shares are matched by position and must keep equal lengths: the third
    // column is cikkszam_nev, titled Megnevezés, with a share of 30.
    Osszesen.Fields = {"prntip", "cikkszam", "cikkszam_nev", "osszdb", "osszar", "brutto"};
    Osszesen.Titles = {"Típus", "Cikkszám", "Megnevezés", "Mennyiség", "Nettó", "Bruttó"};
    Osszesen.Shares = {5, 20, 30, 15, 15, 15};
    Reszletes = MakePartnerPage(this, PageControl1, "tsReszletes", QStringLiteral("Részletes"), "QryReszletes",
                                "DBGrid2", {"SELECT * FROM vw_ugyfelforg", PeriodPartner, "ORDER BY mozgas, sor;"});
    Reszletes.Fields = {"mozgazstr", "datum", "cikkszam", "cikkszam_nev", "osszdb", "netto", "brutto"};
    Reszletes.Titles = {"Bizonylat", "Dátum", "Cikkszám", "Megnevezés", "Mennyiség", "Nettó", "Bruttó"};
    Reszletes.Shares = {10, 15, 15, 30, 10, 10, 10};
    // The key is what a jump hands to the main window. The summary page has none, since a grouped
    // row can stand for several documents.
    Reszletes.KeyField = QStringLiteral("mozgas");
    // quotations of a customer, orders of a supplier: open ones only
    Ajanlat = MakePartnerPage(
        this, PageControl1, "tsAjanlat", QStringLiteral("Árajánlat/Megrendelés"), "QryAjanlat", "DBGrid3",
        {"SELECT m.mozgas, m.prntip, m.mozgaz, s.sor, s.cikkszam, s.cikkszam_nev, s.db AS osszdb,",
         "ROUND(s.db * s.ar, 2) AS osszar FROM mozgas m JOIN mozgas_sorok1 s ON s.mozgas = m.mozgas",
         "WHERE (m.datum BETWEEN :d1 AND :d2) AND (m.ugyfel=:pugyfel) AND m.prntip IN ('A', 'R')"
         " AND m.storno = 'N' AND m.teljesult = 'N'",
         "ORDER BY m.mozgaz, m.prntip, s.sor;"});
    // Joins prntip because the filter is on the document type's tipus, not on its code. The lines
    // come from mozgas_sorok, while the quotation page reads mozgas_sorok1.
    Bizomanyos = MakePartnerPage(
        this, PageControl1, "tsBizomanyos", QStringLiteral("Bizományos"), "QryBizomanyos", "DBGrid4",
        {"SELECT m.mozgas, m.prntip, m.mozgaz, s.sor, s.cikkszam, s.cikkszam_nev, s.db AS osszdb,",
         "ROUND(s.db * s.ar, 2) AS osszar FROM mozgas m JOIN mozgas_sorok s ON s.mozgas = m.mozgas",
         "JOIN prntip p ON p.prntip = m.prntip",
         "WHERE (m.datum BETWEEN :d1 AND :d2) AND (m.ugyfel=:pugyfel) AND p.tipus IN (4, 5)"
         " AND m.konyvelve = 'I' AND m.storno = 'N'",
         "ORDER BY m.mozgaz, m.prntip, s.sor;"});
    // Both queries return the same column names, so one set of columns fits them. Their osszar is
    // computed per line: 3 pieces at 12.50 give 37.50.
    for (TPartnerPage *p : {&Ajanlat, &Bizomanyos}) {
        p->Fields = {"prntip", "mozgaz", "sor", "cikkszam", "cikkszam_nev", "osszdb", "osszar"};
        p->Titles = {"Típus", "Bizonylat", "sor", "Cikkszám", "Megnevezés", "Menny.", "ár (nettó)"};
        p->Shares = {7, 10, 7, 21, 30, 12, 12};
        p->KeyField = QStringLiteral("mozgas");
    }
    // The lambdas keep pointers to the page members, which live as long as the form. Formats are
    // set again on every open, including the reopening after a sort.
    for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos}) {
        connect(p->Qry, &TDataSet::AfterOpen, this, [q = p->Qry] { setFormats(q); });
        connect(p->Qry, &TDataSet::AfterScroll, this, [this] { showCount(); });
        connect(p->Grid, &TThemeDBGrid::TitleClick, this, [this, p](int c) {
            // the page's rows ordered by the column, the period and partner unchanged
            TField *f = p->Model->FieldAt(c);
            if (!f)
                return;
            // The name is copied before the query reopens, so the highlight below does not depend
            // on the field object.
            const QString field = f->FieldName;
            // A click on netto makes the last line "ORDER BY netto;". The text stays in the query,
            // so a later change of partner or period keeps the chosen order. The order is
            // ascending, and a second click does not reverse it.
            p->Qry->SQL.last() = QStringLiteral("ORDER BY %1;").arg(field);
            OpenPartnerPage(*p, From, To, Partner);
            HighlightGridColumnByField(p->Grid, field);
        });
        // Summary rows have no single document to open, so a double click does nothing there.
        if (p != &Osszesen)
            connect(p->Grid, &QAbstractItemView::doubleClicked, this, [this] { Jump(); });
        p->Grid->installEventFilter(this);
    }
    // Columns 0 to 3 are prntip, cikkszam, cikkszam_nev and osszdb.
    for (int i = 0; i < 4; ++i)
        Osszesen.Grid->SetColumnColor(i, HighlightColor);
    // Connected after all four pages are made, so the handler cannot run while they are still
    // being built.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        FocusPartnerPage(*currentPage());
        showCount();
    });

    // A null fn marks the action that closes the dialog, a null hint leaves the tooltip alone, and
    // an empty key means no shortcut from this table.
    struct {
        const char *name, *caption, *hint, *key;
        void (Tfrm_UgyfelForgalom::*fn)();
    } const actions[] = {
        {"aUgyfel", "Ügyfél", "Ügyfél választása", "F3", &Tfrm_UgyfelForgalom::PickPartner},
        {"aIdoszak", "Időszak", "Időszak megadás", "F4", &Tfrm_UgyfelForgalom::ChangePeriod},
        {"aNyomtat", "Nyomtat", nullptr, "Ctrl+P", &Tfrm_UgyfelForgalom::PrintPage},
        {"aHtml", "HTML export", nullptr, "Ctrl+H", &Tfrm_UgyfelForgalom::ExportPage},
        {"aUgras", "Ugrás", nullptr, "", &Tfrm_UgyfelForgalom::Jump},
        {"aBezar", "Bezár", nullptr, "Esc", nullptr},
    };
    for (const auto &a : actions) {
        // Copied because the lambda outlives this local table.
        auto fn = a.fn;
        QAction *act = AddFormAction(this, a.name, QString::fromUtf8(a.caption), QKeySequence(QString::fromLatin1(a.key)),
                                     [this, fn] {
                                         if (fn)
                                             (this->*fn)();
                                         else
                                             reject();
                                     });
        if (a.hint)
            act->setToolTip(QString::fromUtf8(a.hint));
        // Enter anywhere in the window jumps (the window has no field that takes it)
        if (QByteArray(a.name) == "aUgras")
            act->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        ToolBar1->addAction(act);
    }

    auto *panel = new QHBoxLayout;
    panel->addWidget(lblUgyfel, 1);
    panel->addWidget(lblIdoszak);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ToolBar1);
    lay->addLayout(panel);
    lay->addWidget(PageControl1, 1);
    lay->addWidget(StatusBar1);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// Stores the choice without reading anything; OpenAll must follow. Hiding the tab does not take
// its query out of OpenAll.
void Tfrm_UgyfelForgalom::SetPartner(int partner, bool buyers)
{
    Partner = partner;
    Buyers = buyers;
    PageControl1->setTabVisible(PageControl1->indexOf(Bizomanyos.Sheet), buyers);
}

void Tfrm_UgyfelForgalom::SetPeriod(const QDate &from, const QDate &to)
{
    From = from;
    To = to;
    lblIdoszak->setText(PartnerPeriodText(from, to));
}

// The name comes from the first summary row, so it is read after the pages are open. With no
// summary rows the label and the name used in titles are empty.
void Tfrm_UgyfelForgalom::OpenAll()
{
    for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos})
        OpenPartnerPage(*p, From, To, Partner);
    m_name = Osszesen.Qry->IsEmpty() ? QString() : Osszesen.Qry->FieldByName("ugyfel_nev")->AsString();
    lblUgyfel->setText(m_name);
    showCount();
}

void Tfrm_UgyfelForgalom::CloseAll()
{
    for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos})
        p->Qry->Close();
}

QString Tfrm_UgyfelForgalom::PartnerName() const { return m_name; }

// Falls back to the summary page, so the result is never null and callers use it unchecked.
TPartnerPage *Tfrm_UgyfelForgalom::currentPage()
{
    QWidget *w = PageControl1->currentWidget();
    for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos})
        if (p->Sheet == w)
            return p;
    return &Osszesen;
}

// Counts the visible page whichever query scrolled, so opening a background page cannot show its
// own count. A closed query gives an empty message.
void Tfrm_UgyfelForgalom::showCount()
{
    TPartnerPage *p = currentPage();
    StatusBar1->showMessage(p->Qry->Active() ? RecordCountText(*p->Qry) : QString());
}

// The picked name is dropped, because OpenAll takes it from the summary. Buyers does not change,
// so the consignment tab's visibility stays right.
void Tfrm_UgyfelForgalom::PickPartner()
{
    QString name;
    const int key = PickCustomer(Partner, Buyers, name);
    if (key == -1)
        return;
    Partner = key;
    OpenAll();
}

void Tfrm_UgyfelForgalom::ChangePeriod()
{
    // Works on copies, so a cancelled input leaves the stored period and its label as they were.
    QDate from = From, to = To;
    if (!InputPeriod(from, to))
        return;
    SetPeriod(from, to);
    OpenAll();
}

// Summary, detailed and consignment pages print through report functions, with "I" for buyers and
// "N" for suppliers; the quotation page prints its grid as it stands. The last branch needs
// Buyers, as the consignment tab is hidden for suppliers.
void Tfrm_UgyfelForgalom::PrintPage()
{
    TPartnerPage *p = currentPage();
    if (p == &Osszesen)
        PrintCustomerTurnover(Partner, From, To);
    else if (p == &Reszletes)
        PrintPartnerTurnover(Partner, Buyers ? QStringLiteral("I") : QStringLiteral("N"), false, From, To);
    else if (p == &Ajanlat)
        PrintGrid(Ajanlat.Grid, true, true, QString(), QString(), m_name, QStringLiteral("osszar"), 8,
                  QStringLiteral("Árajánlatok"));
    else if (Buyers)
        PrintPartnerTurnover(Partner, QStringLiteral("I"), true, From, To);
}

void Tfrm_UgyfelForgalom::ExportPage()
{
    TPartnerPage *p = currentPage();
    const QString title = p == &Osszesen    ? QStringLiteral("Összesen: ")
                          : p == &Reszletes ? QStringLiteral("Részletes: ")
                          : p == &Ajanlat   ? QStringLiteral("Ajánlat-Megrendelés: ")
                                            : QStringLiteral("Bizományos: ");
    ExportGridToHtml(p->Grid, title + m_name);
}

// Also reached by Enter on the summary page, where it leaves the dialog open.
void Tfrm_UgyfelForgalom::Jump()
{
    if (currentPage() == &Osszesen)
        return;
    JumpRequested = true;
    accept();
}

// Must run before CloseAll, while the current row can still give its key. With mozgas 812 current
// on the detailed page, the result is Tab 3 and Key 812. Invoice stays false because the keys are
// mozgas values.
TDocumentJump Tfrm_UgyfelForgalom::JumpTarget() const
{
    TDocumentJump j;
    if (!JumpRequested)
        return j;
    QWidget *w = PageControl1->currentWidget();
    if (w == Reszletes.Sheet || w == Bizomanyos.Sheet)
        j.Tab = 3;
    else if (w == Ajanlat.Sheet)
        j.Tab = Beall.Modules.QuoteTabIndex;
    else
        return j;
    // Only three sheets can get this far, so the last alternative is the consignment page.
    const TPartnerPage &p = w == Reszletes.Sheet ? Reszletes : w == Ajanlat.Sheet ? Ajanlat : Bizomanyos;
    j.Key = PartnerPageKey(p);
    return j;
}

void Tfrm_UgyfelForgalom::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos})
        SizePartnerPage(*p);
}

bool Tfrm_UgyfelForgalom::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Resize) {
        // a grid takes its width when its page first shows: the shares follow it
        for (TPartnerPage *p : {&Osszesen, &Reszletes, &Ajanlat, &Bizomanyos})
            if (o == p->Grid)
                SizePartnerPage(*p);
    }
    // The event is passed on, so the grid still handles its own resize.
    return QDialog::eventFilter(o, e);
}

TDocumentJump ShowCustomerTurnover(int partner, bool buyers, const QDate &from, const QDate &to)
{
    return RunPartnerWindow<Tfrm_UgyfelForgalom>(partner, buyers, from, to);
}

// A cancelled pick returns -1, which RunPartnerWindow takes as the sign to open no window.
int PartnerOrPick(int partner, bool buyers)
{
    if (partner != -1)
        return partner;
    QString name;
    return PickCustomer(-1, buyers, name);
}
