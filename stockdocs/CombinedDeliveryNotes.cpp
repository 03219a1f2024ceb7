/*
 * Lets the user mark booked delivery notes of a period and prints lists of the marked ones. The
 * marks live in the database, in mozgas.jelolve, and link the two halves: the window writes them
 * and the reports read them back with a query of their own. OpenList must run before the window is
 * shown, as it clears old marks and opens the list; after a mark changes, the list is read again
 * and the grid laid out afresh. Window and reports share CombinedNotesCondition, so they choose
 * notes by the same rule apart from the mark.
 */
#include "stockdocs/CombinedDeliveryNotes.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Fields and titles belong together by position, so a column must be added to both at the same
// place. The first field is also the highlighted one and the one the cursor starts in.
const QStringList GridFields = {"mozgazstr", "datum", "ugyfel_nev", "brutto", "jelolve"};
const QStringList GridTitles = {"Bizonylatszám", "Dátum", "ügyfél", "Bruttó", "Jelöl"};
// Four shares for five fields: they add up to 100 and cover the text columns, while the last
// field, the mark, has the fixed MarkColumnWidth.
const QList<double> GridShares = {20, 25, 40, 15};
const int MarkColumnWidth = 32;
const int GridMargin = MarkColumnWidth + 40;
// Marked rows outside the selected row and the highlighted column.
const QColor MarkedRowColor(193, 255, 224);

// The window's two pictures: 0 an unmarked note, 1 a marked one.
QPixmap markPicture(bool marked)
{
    // The 16 by 16 size is also assumed by paintCell when it centres the picture. The transparent
    // ground lets the cell's colour show around the box.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
    if (marked) {
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(13, 3)}));
    }
    return pm;
}

// BETWEEN takes in both end dates, so a range with the same day twice selects that day.
QString dateRange(const QDate &first, const QDate &last)
{
    return QStringLiteral("(mozgas.datum BETWEEN %1 AND %2)").arg(DateToSql(first), DateToSql(last));
}

const char *const DateFormat = "yyyy.mm.dd";
} // namespace

// Takes booked, not reversed notes of kind S. The columns carry the table name because the queries
// join other tables. The window passes false to show marked and unmarked notes alike; the reports
// pass true.
QString CombinedNotesCondition(const QDate &first, const QDate &last, bool markedOnly)
{
    return QStringLiteral("(mozgas.prntip='S') AND (mozgas.konyvelve='I') AND (mozgas.storno='N')") +
           (markedOnly ? QStringLiteral(" AND (mozgas.jelolve='I')") : QString()) + QStringLiteral(" AND ") +
           dateRange(first, last);
}

// The bare WHERE line is a slot that SetWhere fills with the condition, so the text cannot be run
// before that. Values outside the three lists, such as the window's 0, get the window's query,
// which has prntip as an extra column. The outer join keeps a note whose customer card is not
// found, with an empty name.
QStringList CombinedNotesSql(int list)
{
    // The name as the customer card holds it; the head keeps only the key.
    const QString customer = QStringLiteral(" LEFT OUTER JOIN ugyfel ON (ugyfel.ugyfel=mozgas.ugyfel)");
    switch (list) {
    case clNotes:
        return {"SELECT mozgas.mozgas, CONCAT(mozgas.prntip,LPAD(mozgas.mozgaz,5,'0')) AS mozgazstr, mozgas.datum,",
                " ugyfel.ugyfel_nev, mozgas.brutto, mozgas.jelolve",
                "FROM mozgas" + customer,
                "WHERE",
                "ORDER BY 1;"};
    // The customer's name must lead the ordering, because the report starts a new group when the
    // name changes: rows of one customer lying apart would print his heading twice.
    case clPerCustomer:
        // within a customer the articles in the order of their first note
        return {"SELECT ugyfel.ugyfel_nev, mozgas_sorok.cikkszam, mozgas_sorok.cikkszam_nev, SUM(mozgas_sorok.db) AS db",
                "FROM mozgas INNER JOIN mozgas_sorok ON (mozgas.mozgas=mozgas_sorok.mozgas)" + customer,
                "WHERE",
                "GROUP BY ugyfel.ugyfel_nev,mozgas_sorok.cikkszam,mozgas_sorok.cikkszam_nev",
                "ORDER BY ugyfel.ugyfel_nev,MIN(mozgas.mozgas),mozgas_sorok.cikkszam;"};
    // Sums run over all customers, so the customer table is not joined.
    case clPerArticle:
        return {"SELECT mozgas_sorok.cikkszam, mozgas_sorok.cikkszam_nev, SUM(mozgas_sorok.db) AS db",
                "FROM mozgas INNER JOIN mozgas_sorok ON (mozgas.mozgas=mozgas_sorok.mozgas)",
                "WHERE",
                "GROUP BY mozgas_sorok.cikkszam,mozgas_sorok.cikkszam_nev",
                "ORDER BY 1;"};
    default:
        return {"SELECT mozgas.mozgas, mozgas.prntip, CONCAT(mozgas.prntip,LPAD(mozgas.mozgaz,5,'0')) AS mozgazstr,",
                " mozgas.datum, ugyfel.ugyfel_nev, mozgas.brutto, mozgas.jelolve",
                "FROM mozgas" + customer,
                "WHERE",
                "ORDER BY 1;"};
    }
}

// ---- the lists ----

TqrOsszevontSzall::TqrOsszevontSzall(TCombinedNotesList list, const QDate &first, const QDate &last)
    : TReportFrame(QStringLiteral("QrOsszevontSzall%1").arg(int(list)), QStringLiteral("Ügyfél folyószámla")),
      Qry(new TQuery()), m_list(list), m_first(first), m_last(last)
{
    // The query is created without a parent, so the destructor has to delete it.
    Qry->setObjectName("Qry");
    Qry->SQL = CombinedNotesSql(list);
    SetMaster(Qry);
    FontSize = 9;
    const double w = UsableWidth();
    // Indexed by the list's own value, so the order of the headings must follow the enum. Slot 0
    // stays empty, as 0 stands for the window's query.
    static const char *const headings[] = {"", "Kiszállítás", "Kiszállítás ügyfelenként",
                                           "Kiszállítás cikkekre összegzés"};
    TitleLabel()->Caption = QString::fromUtf8(headings[list]);

    TReportBand *head = PageHeader();
    TReportElement *period = head->AddLabel("lblIdoszak", PeriodText(first, last), 0, HeaderTop, w);
    period->Bold = true;
    period->Tag = 999;
    struct TCol {
        const char *label, *caption, *name, *field;
        double left, width;
        int format; // 0 text, 1 date, 2 amount, 3 quantity
    };
    static const TCol notes[] = {
        {"lblBizonylat", "Bizonylat", "qrBizonylat", "mozgazstr", 0, 80, 0},
        {"lblDatum", "Dátum", "qrDatum2", "datum", 85, 70, 1},
        {"lblUgyfel", "ügyfél", "qrUgyfel", "ugyfel_nev", 160, 250, 0},
        {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 415, 100, 2},
    };
    // Both summed lists use these columns. They start at 20, which sets the articles in under the
    // customer's name printed at 0.
    static const TCol articles[] = {
        {"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 20, 110, 0},
        {"lblMegnevezes", "Megnevezés", "qrMegnevezes", "cikkszam_nev", 135, 280, 0},
        {"lblMennyiseg", "Mennyiség", "qrMennyiseg", "db", 420, 95, 3},
    };
    const TCol *cols = list == clNotes ? notes : articles;
    // The counts must match the two tables above, since the loop below has no other end mark.
    const int count = list == clNotes ? 4 : 3;
    // The titles stand 18 below the period line. The band ends 16 below their top, which leaves
    // room for the rule drawn at 14.
    const double top = HeaderTop + 18;
    head->Height = top + 16;
    TReportBand *detail = Detail();
    detail->Height = 13;
    for (int i = 0; i < count; ++i) {
        const TCol &c = cols[i];
        TReportElement *l = head->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->Bold = true;
        TReportElement *e = detail->AddField(c.name, QString::fromLatin1(c.field), c.left, 0, c.width);
        if (c.format == 1)
            e->DisplayFormat = QString::fromLatin1(DateFormat);
        else if (c.format == 2)
            e->DisplayFormat = Beall.ProgramSettings.formatft;
        else if (c.format == 3)
            e->DisplayFormat = Beall.ProgramSettings.formatdb;
        // Amounts and quantities, formats 2 and 3, are set to the right together with their
        // titles, so the figures line up under them.
        if (c.format >= 2)
            l->Alignment = e->Alignment = Qt::AlignRight;
    }
    head->AddLine("qrFejVonal", 0, top + 14, w);
    // Only this list breaks by customer. The name starts at 3 and is 14 high, so it ends at 17,
    // inside the header's 18.
    if (list == clPerCustomer) {
        TReportGroup *group = AddGroup(QStringLiteral("qrUgyfelCsoport"), QStringLiteral("Qry.ugyfel_nev"));
        group->Header->Height = 18;
        group->Header->AddField("qrCsoportUgyfel", "Qry.ugyfel_nev", 0, 3, w, 14)->SetFont(10, true);
    }
    TranslateReport(*this);
}

TqrOsszevontSzall::~TqrOsszevontSzall() { delete Qry; }

void TqrOsszevontSzall::OpenData()
{
    Qry->Close();
    // SetWhere gives back one text with line breaks, which is split into lines again for the SQL
    // property.
    Qry->SQL = SetWhere(Qry->SQL, CombinedNotesCondition(m_first, m_last, true)).split(QStringLiteral("\r\n"));
    Qry->Open();
    // The formats are set once the query is open. brutto exists only in the list of notes and db
    // only in the two summed ones, so a field that is not found is passed over.
    if (TField *f = Qry->FindField(QStringLiteral("brutto")))
        f->DisplayFormat = Beall.ProgramSettings.formatft;
    if (TField *f = Qry->FindField(QStringLiteral("db")))
        f->DisplayFormat = Beall.ProgramSettings.formatdb;
    OpenOwner();
}

// The data must be open before the report is put out. The owner's row, opened by OpenData as well,
// is closed along with the query.
void PrintCombinedNotesList(TCombinedNotesList list, const QDate &first, const QDate &last)
{
    TqrOsszevontSzall report(list, first, last);
    report.OpenData();
    OutputListReport(report, *report.Qry);
    report.Qry->Close();
    report.Tulaj()->Close();
}

// ---- the window ----

Tfrm_OsszevontSzallito::Tfrm_OsszevontSzallito(const QDate &first, const QDate &last, QWidget *parent)
    : QDialog(parent), m_first(first), m_last(last)
{
    setObjectName("frm_OsszevontSzallito");
    setWindowTitle(QStringLiteral("Szállítólevelek összevonása"));
    resize(760, 520);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // Still without its condition; the query is opened by OpenList, not here.
    Qry->SQL = CombinedNotesSql(0);
    Model = new TDataSetModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aJeloles = AddFormAction(this, "aJeloles", QStringLiteral("Jelölés"), QKeySequence(Qt::Key_Return),
                             [this] { JelolesClick(); });
    // Replaces the single key given above, so the Enter of the number pad marks a note too.
    aJeloles->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aJeloles->setToolTip(QStringLiteral("Számlázásra jelöl"));
    aJeloles->setStatusTip(aJeloles->toolTip());
    aLista = AddFormAction(this, "aLista", QStringLiteral("Lista nyomtatás"), QKeySequence(Qt::CTRL | Qt::Key_P),
                           [this] { PrintCombinedNotesList(clNotes, m_first, m_last); });
    aUgyfelre = AddFormAction(this, "aUgyfelre", QStringLiteral("Ügyfélre összegzés"), QKeySequence(),
                              [this] { PrintCombinedNotesList(clPerCustomer, m_first, m_last); });
    aCikkre = AddFormAction(this, "aCikkre", QStringLiteral("Cikkre összegzés"), QKeySequence(),
                            [this] { PrintCombinedNotesList(clPerArticle, m_first, m_last); });
    aSzallitoNyomtat = AddFormAction(this, "aSzallitoNyomtat", QStringLiteral("Szállítólevél nyomtatása"),
                                     QKeySequence(), [this] { SzallitoNyomtatClick(); });
    aBezar = AddFormAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] { reject(); });

    auto *prints = new QMenu(QStringLiteral("Nyomtatások"), this);
    prints->setObjectName("mnNyomtatasok");
    prints->addActions({aLista, aUgyfelre, aCikkre});
    prints->addSeparator();
    prints->addAction(aSzallitoNyomtat);
    auto *printButton = new QToolButton(ToolBar1);
    printButton->setObjectName("tbNyomtatasok");
    printButton->setText(prints->title());
    printButton->setMenu(prints);
    printButton->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addAction(aJeloles);
    ToolBar1->addWidget(printButton);
    ToolBar1->addAction(aBezar);
    lay->addWidget(ToolBar1);

    lblIdoszak = new QLabel(PeriodText(first, last), this);
    lblIdoszak->setObjectName("lblIdoszak");
    QFont big = lblIdoszak->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblIdoszak->setFont(big);
    lay->addWidget(lblIdoszak);

    DBGrid1 = NewPickerGrid(this, Model, Qry);
    // the pop-up: the mark and, as under "Nyomtatások", the lists and the single print
    DBGrid1->addAction(aJeloles);
    DBGrid1->addAction(prints->menuAction());
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        paintCell(p, o, i);
    };
    // Goes through the action, so a double click and the keys take the same path.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { aJeloles->trigger(); });
    // Bound to the selection model the grid has now; giving the grid another model would replace
    // it and the record count would stop following the cursor.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showRecordCount(); });
    lay->addWidget(DBGrid1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setMinimumWidth(90);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    lay->addWidget(StatusBar1);

    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

void Tfrm_OsszevontSzallito::OpenList()
{
    // Every mark of the database goes, as the lists read only this window's marks.
    ExecSql(QStringLiteral("UPDATE mozgas SET jelolve='N' WHERE jelolve='I';"));
    Qry->Close();
    // The period is fixed when the window is built, and marked and unmarked notes are both listed.
    Qry->SQL = SetWhere(Qry->SQL, CombinedNotesCondition(m_first, m_last, false)).split(QStringLiteral("\r\n"));
    Qry->Open();
    layoutGrid();
    // An empty list has no row to stand on, so the cursor is set only when there is one.
    if (Qry->RecordCount() > 0)
        DBGrid1->setCurrentIndex(Model->index(0, Model->ColumnOf(GridFields.first())));
    showRecordCount();
    showMarkCount();
}

void Tfrm_OsszevontSzallito::JelolesClick()
{
    if (!CheckNotReadOnly())
        return;
    // With no current row there is no key to update.
    if (!Qry->Active() || Qry->IsEmpty() || Qry->RecNo() <= 0)
        return;
    const int id = Qry->FieldByName("mozgas")->AsInteger();
    // The new state is the opposite of what the loaded row shows, so the same command sets and
    // removes a mark.
    const bool marked = Qry->FieldByName("jelolve")->AsString() == QLatin1String("I");
    ExecSql(QStringLiteral("UPDATE mozgas SET jelolve=%1 WHERE mozgas=%2;")
                .arg(VarToSqlStr(marked ? QStringLiteral("N") : QStringLiteral("I")))
                .arg(id));
    // Key and column are remembered because the reload below loses the cursor. With no current
    // cell the column is -1, which becomes 0.
    const int column = qMax(0, DBGrid1->currentIndex().column());
    Qry->Refresh();
    layoutGrid();
    Qry->Locate("mozgas", id);
    // RecNo counts from 1 and model rows from 0, so record 5 is row 4.
    if (Qry->RecNo() > 0)
        DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, column));
    DBGrid1->viewport()->update();
    showRecordCount();
    showMarkCount();
}

// Prints the note under the cursor, marked or not.
void Tfrm_OsszevontSzallito::SzallitoNyomtatClick()
{
    if (!Qry->Active() || Qry->IsEmpty() || Qry->RecNo() <= 0)
        return;
    PrintMovementDocument(Qry->FieldByName("mozgas")->AsInteger(), true, false);
}

// Needs the query open, since it looks the brutto field up by name. It runs after OpenList has
// opened the list and after JelolesClick has reloaded it.
void Tfrm_OsszevontSzallito::layoutGrid()
{
    // every reading of the list brings all its columns back
    Qry->FieldByName("brutto")->DisplayFormat = Beall.ProgramSettings.formatft;
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumn(DBGrid1, Model->ColumnOf(GridFields.first()));
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, GridMargin, MarkColumnWidth);
}

QString Tfrm_OsszevontSzallito::RecordCountPanel() const { return StatusPanel0->text(); }
QString Tfrm_OsszevontSzallito::MarkedPanel() const { return StatusPanel1->text(); }

void Tfrm_OsszevontSzallito::showRecordCount()
{
    StatusPanel0->setText(Qry->Active() ? RecordCountText(*Qry) : QString());
}

// Counts the marks of the whole table, not of the period. As OpenList removes the older ones
// first, the figure matches this window's marks unless they are also set elsewhere.
void Tfrm_OsszevontSzallito::showMarkCount()
{
    StatusPanel1->setText(QStringLiteral("Jelölve: ") + SelectStr(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE jelolve='I';")));
}

void Tfrm_OsszevontSzallito::paintCell(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index)
{
    const int markColumn = Model->ColumnOf(QStringLiteral("jelolve"));
    // Read with the edit role from the row's mark column, so the answer is the same whichever cell
    // of the row is being painted.
    const bool marked = Model->data(Model->index(index.row(), markColumn), Qt::EditRole).toString() == QLatin1String("I");
    const bool selected = o.state & QStyle::State_Selected;
    const bool highlighted = DBGrid1->ColumnColor(index.column()) == HighlightColor;
    if (index.column() == markColumn) {
        // Selection comes first, then the marked colour, then the column's own. A marked row under
        // the cursor therefore shows the selection colour, and its tick still tells that it is
        // marked.
        p->fillRect(o.rect, selected ? o.palette.color(QPalette::Highlight)
                            : marked && !highlighted ? MarkedRowColor
                                                     : DBGrid1->ColumnColor(index.column()));
        // Centred in the cell: with the usual width of 32 the picture starts 8 from the left edge.
        p->drawPixmap(o.rect.left() + (o.rect.width() - 16) / 2, o.rect.top() + (o.rect.height() - 16) / 2,
                      markPicture(marked));
        return;
    }
    // Returning without painting leaves these cells to the grid's own drawing.
    if (!marked || selected || highlighted)
        return;
    // The fill covers the whole cell, so the text has to be drawn again on top. The painter
    // belongs to the grid, hence the save and restore around the changes.
    p->save();
    p->fillRect(o.rect, MarkedRowColor);
    p->setPen(o.palette.color(QPalette::Text));
    p->setFont(o.font);
    // Three pixels are kept free on both sides, so a cell 100 wide gives the text 94, and a longer
    // text ends in an ellipsis.
    const QRect r = o.rect.adjusted(3, 0, -3, 0);
    p->drawText(r, int(o.displayAlignment) | Qt::TextSingleLine,
                o.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width()));
    p->restore();
}

// The shares follow the width of the window. The resize in the constructor is safe for this, as Qt
// delivers the event of a hidden widget only when it is shown, and the grid exists by then.
void Tfrm_OsszevontSzallito::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, GridMargin, MarkColumnWidth);
}

// The list is opened before the modal loop starts. Closing the window does not clear the marks;
// they stay in the database until they are changed or the window is opened again.
void ShowDeliveryNotesForInvoicing(const QDate &first, const QDate &last)
{
    Tfrm_OsszevontSzallito dlg(first, last, QApplication::activeWindow());
    dlg.OpenList();
    dlg.exec();
}
