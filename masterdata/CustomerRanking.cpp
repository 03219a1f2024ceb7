/*
 * Runs two searchable list dialogs: customers ranked by their purchases in a period, and the
 * payments of one customer. Both keep their SQL as a list of lines, and Reload replaces the WHERE
 * and ORDER BY lines by index, so the constructor's list and Reload must be changed together.
 * Typing, a click on a column title and, in the ranking, a change of period, discount or category
 * lead to Reload, which opens the query again and restores titles, colours and widths. The Show
 * functions call Reload before exec, since the constructors leave the query closed.
 */
#include "masterdata/CustomerRanking.h"
#include "common/FormHabits.h"
#include "common/Idoszak.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Radio.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "common/rptGridPrint.h"
#include "interfaces/ExportDataSet.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/rptCustomerRanking.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// An empty key text gives an empty QKeySequence, so such an action is reached through its button
// and has no shortcut.
QAction *toolAction(QWidget *form, QToolBar *bar, const char *name, const char *caption, const char *key,
                    std::function<void()> fn)
{
    QAction *a = AddFormAction(form, name, QString::fromUtf8(caption), QKeySequence(QString::fromLatin1(key)), fn);
    bar->addAction(a);
    return a;
}

// The ranking's rows painted by the customer's discount and category; the highlighted column
// keeps its own colour.
class TRankingModel : public TDataSetModel {
public:
    // The form is the model's QObject parent and also the source of the row colours, so the back
    // pointer stays valid as long as the model lives.
    TRankingModel(Tfrm_UgyfelSorba *form, TQuery *q) : TDataSetModel(q, form), m_form(form) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            // An empty value for the sort column leaves its background to the grid; a row colour
            // returned here would hide which column the list is sorted by.
            if (m_form->DBGrid1->ColumnColor(index.column()) == HighlightColor)
                return {};
            const QColor c = m_form->RowColor(index.row());
            return c.isValid() ? QVariant(c) : QVariant();
        }
        return TDataSetModel::data(index, role);
    }

private:
    Tfrm_UgyfelSorba *m_form;
};

// The order counts: the titles in Reload and the shares in sizeColumns are matched to these names
// by position.
const QStringList RankFields{"ugyfel_nev", "kedvezmeny", "arkat", "netto", "brutto"};
const QStringList PayFields{"kifizet", "szlastr", "datum", "osszeg", "fizbiz", "brutto", "hatralek", "fizetve"};

void statusCount(QLabel *l, TQuery *q) { l->setText(RecordCountText(*q)); }

// The search routines' conditions with "%" and "_" matching themselves: a customer named with an
// underscore or a voucher with a per cent sign is found as typed.
QString anyColumnContains(const QStringList &cols, const QString &text)
{
    QStringList conds;
    for (const QString &c : cols)
        conds << u'(' + c + QStringLiteral(" LIKE ") + LikeContainsLiteral(text) + u')';
    return u'(' + conds.join(QStringLiteral(" OR ")) + u')';
}

// The words may stand in any order, but each must occur in the column. Commas and semicolons
// separate words as spaces do, and words after the sixth are ignored. "kis, bt" asks for names
// containing both "kis" and "bt". The result starts with " AND " to follow an existing condition
// and is empty when the text holds no word.
QString literalWordFilter(const QString &column, const QString &text)
{
    QString t = text;
    t.replace(u',', u' ').replace(u';', u' ');
    QStringList groups;
    for (const QString &w : t.split(u' ', Qt::SkipEmptyParts).mid(0, 6))
        groups << anyColumnContains({column}, w);
    return groups.isEmpty() ? QString() : QStringLiteral(" AND (") + groups.join(QStringLiteral(" AND ")) + u')';
}

// Takes the text as one phrase, spaces included, and is satisfied when one of the columns contains
// it, unlike the word by word search above.
QString literalFilter(const QStringList &cols, const QString &text)
{
    return text.isEmpty() ? QString() : QStringLiteral(" AND ") + anyColumnContains(cols, text);
}
// Both windows: the tool bar, a caption line and the search field, the grid, and the status bar with one panel.
void LayOutListWindow(QDialog *d, QWidget *bar, const QString &caption, QWidget *value, QWidget *search, QWidget *grid,
                      QStatusBar *&status, QLabel *&panel)
{
    // The status bar and its label are handed back through the reference parameters, so the
    // caller's members are set from here on.
    status = new QStatusBar(d);
    status->setObjectName("StatusBar1");
    panel = new QLabel(d);
    status->addWidget(panel, 1);
    auto *info = new QGridLayout;
    info->addWidget(new QLabel(caption, d), 0, 0);
    info->addWidget(value, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Keresés:"), d), 1, 0);
    info->addWidget(search, 1, 1);
    info->setColumnStretch(1, 1);
    auto *lay = new QVBoxLayout(d);
    lay->addWidget(bar);
    lay->addLayout(info);
    lay->addWidget(grid, 1);
    lay->addWidget(status);
    TranslateForm(d);
    InstallDialogHabits(d, TFormPlacement::Bounds);
    d->setFont(QFont(d->font().family(), FormFontSize()));
}
} // namespace

// ---- ranking ----

Tfrm_UgyfelSorba::Tfrm_UgyfelSorba(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_UgyfelSorba");
    setWindowTitle(QStringLiteral("Ügyfelek vásárlási értékei"));
    resize(820, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolAction(this, ToolBar1, "aDatum", "Időszak", "", [this] { ChangePeriod(); })
        ->setToolTip(QStringLiteral("Dátum megadás"));
    toolAction(this, ToolBar1, "aKedv", "Kedv.%", "", [this] { SetDiscount(); });
    toolAction(this, ToolBar1, "aArkat", "Árkategória", "", [this] { SetCategory(); })->setToolTip(QStringLiteral("Árkat."));
    toolAction(this, ToolBar1, "aNyomtat", "Nyomtatás", "Ctrl+P", [this] { PrintList(); });
    toolAction(this, ToolBar1, "aBezar", "Bezár", "Esc", [this] { reject(); });

    lblIdoszak = new QLabel(this);
    lblIdoszak->setObjectName("lblIdoszak");
    eKeres = new QLineEdit(this);
    eKeres->setObjectName("eKeres");
    eKeres->installEventFilter(this);

    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT ",
                           " ugyfel,",
                           " ugyfel_nev,",
                           " arkat,",
                           " kedvezmeny,",
                           " COUNT(mozgas) vasarlas,",
                           " SUM(netto) netto,",
                           " SUM(brutto) brutto",
                           "FROM vw_ugyfelsor",
                           "WHERE (1=0)",
                           "GROUP BY ugyfel,ugyfel_nev,arkat,kedvezmeny",
                           "ORDER BY netto DESC;"};
    Model = new TRankingModel(this, Qry);
    DBGrid1 = NewPickerGrid(this, Model, Qry);
    DBGrid1->installEventFilter(this);
    // The formats are set again at each open, and a field the result lacks is skipped.
    connect(Qry, &TDataSet::AfterOpen, this, [this] {
        for (const char *n : {"netto", "brutto"})
            if (TField *f = Qry->FindField(n))
                f->DisplayFormat = Beall.ProgramSettings.formatft;
        if (TField *f = Qry->FindField("kedvezmeny"))
            f->DisplayFormat = QStringLiteral("##0.00");
    });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    connect(eKeres, &QLineEdit::textEdited, this, [this] { Reload(); });

    LayOutListWindow(this, ToolBar1, QStringLiteral("Időszak:"), lblIdoszak, eKeres, DBGrid1, StatusBar1, StatusPanel0);
}

// Has to run before the first Reload, which builds its date condition from From and To.
void Tfrm_UgyfelSorba::SetPeriod(const QDate &from, const QDate &to)
{
    From = from;
    To = to;
    lblIdoszak->setText(PeriodText());
}

QString Tfrm_UgyfelSorba::PeriodText() const
{
    return From.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + To.toString(QStringLiteral("yyyy.MM.dd"));
}

void Tfrm_UgyfelSorba::Reload()
{
    // Taken while the old result is still open, so the cursor can return to the same customer
    // although the new order may put it on another row.
    const int keep = currentCustomer();
    const QString text = eKeres->text();
    // Both end days belong to the period as BETWEEN includes its limits. The dates are filled in
    // before the name filter is appended, because a LIKE pattern may contain "%1" and arg would
    // take it for a marker.
    QString where = QStringLiteral("(datum BETWEEN %1 AND %2)")
                        .arg(VarToSqlStr(From.toString(Qt::ISODate)), VarToSqlStr(To.toString(Qt::ISODate)));
    where += literalWordFilter(QStringLiteral("ugyfel_nev"), text);
    QStringList sql = Qry->SQL;
    sql[9] = QStringLiteral("WHERE ") + where;
    // Names run from A to Z, the other columns from the largest value down: "brutto" gives "ORDER
    // BY brutto DESC;".
    sql[11] = QStringLiteral("ORDER BY ") + OrderField + (OrderField == QLatin1String("ugyfel_nev") ? QString() : QStringLiteral(" DESC")) +
              QStringLiteral(";");
    Qry->Close();
    Qry->SQL = sql;
    LastSql = Qry->SqlText();
    Qry->Open();
    ArrangeGridColumns(DBGrid1, Model, RankFields, {"Ügyfél", "Kedv%", "Árkat.", "Nettó", "Bruttó"});
    HighlightGridColumnByField(DBGrid1, OrderField);
    // Net value keeps a grey mark of its own while another column is the sorted one.
    if (OrderField != QLatin1String("netto"))
        DBGrid1->SetColumnColor(Model->ColumnOf(QStringLiteral("netto")), QColor(Qt::lightGray));
    sizeColumns();
    // With the names in order, the cursor goes to the first one that starts with the typed text;
    // otherwise it goes back to the customer kept above.
    if (OrderField == QLatin1String("ugyfel_nev") && !text.isEmpty())
        Qry->Locate(QStringLiteral("ugyfel_nev"), text, loCaseInsensitive | loPartialKey);
    else if (keep > 0)
        Qry->Locate(QStringLiteral("ugyfel"), keep);
    statusCount(StatusPanel0, Qry);
}

void Tfrm_UgyfelSorba::sizeColumns()
{
    // The shares make 100 per cent: 40 for the name and four times 15.
    if (Qry->Active())
        SizeGridColumns(DBGrid1, Model, RankFields, {40, 15, 15, 15, 15}, 40);
}

void Tfrm_UgyfelSorba::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    sizeColumns();
}

void Tfrm_UgyfelSorba::SortBy(const QString &field)
{
    OrderField = field;
    Reload();
    // The focus returns to the search field, so the user can go on typing after a click on a
    // title.
    eKeres->setFocus();
}

// The value 0 stands for no current row; the writing actions stop on it.
int Tfrm_UgyfelSorba::currentCustomer() const
{
    return Qry->Active() && !Qry->IsEmpty() ? Qry->FieldByName("ugyfel")->AsInteger() : 0;
}

// Cells are read by row number and not through the current record, since the grid asks for rows
// other than the current one. The row counts from 0, and one outside the result gets no colour.
QColor Tfrm_UgyfelSorba::RowColor(int row) const
{
    if (!Qry->Active() || row < 0 || row >= Qry->RecordCount())
        return {};
    const int cat = Qry->CellValue(row, Qry->FieldByName("arkat")->Index()).toInt();
    const double disc = Qry->CellValue(row, Qry->FieldByName("kedvezmeny")->Index()).toDouble();
    // The category is tested first: category 3 with a 5 per cent discount gets the green, category
    // 1 with the same discount the blue. An empty category reads as 0 and so leaves the choice to
    // the discount.
    if (cat > 1)
        return QColor(193, 255, 224);
    if (disc > 0)
        return QColor(196, 224, 255);
    return {};
}

void Tfrm_UgyfelSorba::ChangePeriod()
{
    // The input works on copies, so a cancelled dialog leaves the window's period untouched.
    QDate from = From, to = To;
    if (!InputPeriod(from, to))
        return;
    // clear does not emit textEdited, so the list is read once, below, with the new period already
    // set.
    eKeres->clear();
    SetPeriod(from, to);
    Reload();
}

void Tfrm_UgyfelSorba::SetDiscount()
{
    const int customer = currentCustomer();
    if (customer <= 0 || !CheckNotReadOnly())
        return;
    double value = Qry->FieldByName("kedvezmeny")->AsFloat();
    if (!InputFloat(QStringLiteral("Kedvezmény"), QStringLiteral("Add meg a kedvezmény százalékot!"), value))
        return;
    // the C locale's "." whatever the workstation writes
    ExecSql(QStringLiteral("UPDATE ugyfel SET kedvezmeny=%1 WHERE ugyfel=%2;")
                .arg(QString::number(value, 'g', 15), QString::number(customer)));
    Reload();
}

void Tfrm_UgyfelSorba::SetCategory()
{
    const int customer = currentCustomer();
    if (customer <= 0 || !CheckNotReadOnly())
        return;
    // A customer without a category is offered as category 1.
    const int cat = Qry->FieldByName("arkat")->IsNull() ? 1 : Qry->FieldByName("arkat")->AsInteger();
    // The options count from 0 and the stored categories from 1. Category 3 preselects option 2,
    // and choosing option 4 stores 5; a negative result means no choice was made.
    const int chosen = ChooseOption(cat - 1, QStringLiteral("1. kategória,2. kategória,3. kategoria,4. kategória,5.kategoria"),
                                    QStringLiteral("Árkategória"), 1);
    if (chosen < 0)
        return;
    ExecSql(QStringLiteral("UPDATE ugyfel SET arkat=%1 WHERE ugyfel=%2;").arg(chosen + 1).arg(customer));
    Reload();
}

// The report gets the statement of the last Reload, so it follows the same period, search and
// order as the screen.
void Tfrm_UgyfelSorba::PrintList() { PrintCustomerRanking(Qry->SqlText(), this); }

bool Tfrm_UgyfelSorba::eventFilter(QObject *o, QEvent *e)
{
    // The grid can change its width apart from the dialog, so its own resize is followed as well.
    if (o == DBGrid1 && e->type() == QEvent::Resize)
        sizeColumns();
    if (e->type() == QEvent::KeyPress && SearchGridKey(o, static_cast<QKeyEvent *>(e), eKeres, DBGrid1))
        return true;
    return QDialog::eventFilter(o, e);
}

void ShowCustomerRanking(const QDate &from, const QDate &to)
{
    Tfrm_UgyfelSorba f(QApplication::activeWindow());
    f.SetPeriod(from, to);
    f.Reload();
    f.exec();
    f.Qry->Close();
}

// ---- payments ----

Tfrm_Befizetesek::Tfrm_Befizetesek(int customer, QWidget *parent) : QDialog(parent), Customer(customer)
{
    setObjectName("frm_Befizetesek");
    setWindowTitle(QStringLiteral("Befizetések"));
    resize(900, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolAction(this, ToolBar1, "aNyomtat", "Nyomtat", "Ctrl+P", [this] { PrintList(true); });
    toolAction(this, ToolBar1, "aNyomtatKep", "Nyom.kép", "Ctrl+K", [this] { PrintList(false); });
    toolAction(this, ToolBar1, "aExcelbe", "Excelbe", "Ctrl+E", [this] { Export(); });
    toolAction(this, ToolBar1, "aBezar", "Bezár", "Esc", [this] { reject(); });

    lblUgyfelNev = new QLabel(this);
    lblUgyfelNev->setObjectName("lblUgyfelNev");
    QFont bold = lblUgyfelNev->font();
    bold.setBold(true);
    lblUgyfelNev->setFont(bold);
    eKeres = new QLineEdit(this);
    eKeres->setObjectName("eKeres");
    eKeres->installEventFilter(this);

    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT * FROM vw_kiflista", "WHERE (ugyfel = 0)", "ORDER BY 1;"};
    Model = new TDataSetModel(Qry, this);
    DBGrid1 = NewPickerGrid(this, Model, Qry);
    DBGrid1->installEventFilter(this);
    // Replaces the letter in the "fizetve" column with a drawn mark. The background is filled
    // first, in the selection colour or the column's own, to cover what is already in the cell.
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        if (i.column() != Model->ColumnOf(QStringLiteral("fizetve")))
            return;
        const QColor c = DBGrid1->ColumnColor(i.column());
        p->fillRect(o.rect, (o.state & QStyle::State_Selected) ? o.palette.highlight().color() : c);
        // The edit role gives the field's value; "I" counts as paid, and other values, an empty
        // one included, get the cross.
        const bool paid = Model->data(i, Qt::EditRole).toString() == QLatin1String("I");
        // Pen and antialiasing are put back by restore, so they do not carry over to whatever the
        // painter draws next.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QPoint m = o.rect.center();
        if (paid) {
            p->setPen(QPen(QColor(0, 150, 0), 2.5));
            // The offsets are pixels from the cell's centre, with y growing downwards: for a
            // centre at (100,10) the tick runs from (95,10) through (99,14) to (106,6).
            p->drawPolyline(QPolygon({m + QPoint(-5, 0), m + QPoint(-1, 4), m + QPoint(6, -4)}));
        } else {
            p->setPen(QPen(QColor(200, 0, 0), 2.5));
            p->drawLine(m + QPoint(-4, -4), m + QPoint(4, 4));
            p->drawLine(m + QPoint(-4, 4), m + QPoint(4, -4));
        }
        p->restore();
    };
    connect(Qry, &TDataSet::AfterOpen, this, [this] {
        for (const char *n : {"osszeg", "brutto", "hatralek", "penzfizetve"})
            if (TField *f = Qry->FindField(n))
                f->DisplayFormat = Beall.ProgramSettings.formatft;
        if (TField *f = Qry->FindField("datum"))
            f->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    connect(eKeres, &QLineEdit::textEdited, this, [this] { Reload(); });

    LayOutListWindow(this, ToolBar1, QStringLiteral("Ügyfél:"), lblUgyfelNev, eKeres, DBGrid1, StatusBar1, StatusPanel0);
    lblUgyfelNev->setText(SelectNameById(customer, QStringLiteral("ugyfel")));
}

void Tfrm_Befizetesek::Reload()
{
    const QString text = eKeres->text();
    // The customer number is filled in before the filter is appended; the filter holds per cent
    // signs of its own, in the date format and the LIKE patterns.
    QString where = QStringLiteral("(ugyfel = %1)").arg(Customer);
    where += literalFilter({QStringLiteral("szlastr"), QStringLiteral("fizbiz"),
                             QStringLiteral("CONVERT(DATE_FORMAT(datum,'%Y.%m.%d') USING latin2)"),
                             QStringLiteral("CONVERT(kifizet USING latin2)")},
                            text);
    QStringList sql = Qry->SQL;
    sql[1] = QStringLiteral("WHERE ") + where;
    // The payment number is added as a second key, so payments with an equal date or amount keep a
    // fixed order: "datum" gives "ORDER BY datum,kifizet;".
    sql[2] = QStringLiteral("ORDER BY ") + OrderField + (OrderField == QLatin1String("kifizet") ? QString() : QStringLiteral(",kifizet")) +
             QStringLiteral(";");
    Qry->Close();
    Qry->SQL = sql;
    LastSql = Qry->SqlText();
    Qry->Open();
    ArrangeGridColumns(DBGrid1, Model, PayFields,
                       {"Sorszám", "Számlaszám", "Dátum", "Összeg", "Fizetési bizonylat", "Bruttó", "Hátralék", "Fiz?"});
    HighlightGridColumnByField(DBGrid1, OrderField);
    if (OrderField != QLatin1String("kifizet"))
        DBGrid1->SetColumnColor(Model->ColumnOf(QStringLiteral("kifizet")), QColor(Qt::lightGray));
    sizeColumns();
    if (!text.isEmpty()) {
        // The text was searched in four columns, but Locate looks in the sort column, which may be
        // a date or an amount. An exception from it is dropped, because the filtered list is
        // already on screen and just the cursor's place is at stake.
        try {
            Qry->Locate(OrderField, text, loCaseInsensitive | loPartialKey);
        } catch (...) {
        }
    }
    statusCount(StatusPanel0, Qry);
}

void Tfrm_Befizetesek::sizeColumns()
{
    // The first seven shares make 100 per cent; "fizetve" is given no share.
    if (Qry->Active())
        SizeGridColumns(DBGrid1, Model, PayFields, {10, 12, 21, 12, 21, 12, 12, 0}, 44);
}

void Tfrm_Befizetesek::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    sizeColumns();
}

void Tfrm_Befizetesek::SortBy(const QString &field)
{
    OrderField = field;
    Reload();
}

// The two tool bar actions differ in this flag alone: "Nyomtat" passes true and "Nyom.kép" false.
void Tfrm_Befizetesek::PrintList(bool print)
{
    PrintGrid(DBGrid1, print, true, QString(), QString(), QString(), QString(), 8, QStringLiteral("Folyószámla"));
}

// Takes the query's rows, so an active search narrows the export too.
void Tfrm_Befizetesek::Export() { ExportDataSet(*Qry, QString(), false); }

bool Tfrm_Befizetesek::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::Resize)
        sizeColumns();
    if (e->type() == QEvent::KeyPress && SearchGridKey(o, static_cast<QKeyEvent *>(e), eKeres, DBGrid1))
        return true;
    return QDialog::eventFilter(o, e);
}

void ShowCustomerPayments(int customer)
{
    Tfrm_Befizetesek f(customer, QApplication::activeWindow());
    f.Reload();
    f.exec();
    // Closed here explicitly, before the dialog and its child query are destroyed at the end of
    // the block.
    f.Qry->Close();
}
