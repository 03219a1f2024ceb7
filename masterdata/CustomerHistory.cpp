/*
 * Shows a partner's movements and, for buyers, invoices within a period, on two pages that can be
 * sorted, printed and exported, and lets an invoice be paid. Partner, From and To are shared by
 * both pages. SetPartner and SetPeriod only store them, so OpenAll has to follow before the lists
 * match. OnInvoices decides which page an action works on. Leaving through Jump closes the window
 * with a mark, and JumpTarget then tells the caller which document to open.
 */
#include "masterdata/CustomerHistory.h"
#include "common/Datumbe.h"
#include "common/FormHabits.h"
#include "common/Idoszak.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/GridHtmlExport.h"
#include "invoicing/rptSzla.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/rptCustomerHistory.h"
#include "platform/MsgBox.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The length of szla.fizbiz.
constexpr int VoucherLength = 25;

void setFormats(TQuery *q)
{
    // Serves the queries of both pages: a name that one of them lacks is skipped.
    for (const char *n : {"ar", "brutto", "ar1", "brutto1", "netto"})
        if (TField *f = q->FindField(n))
            f->DisplayFormat = Beall.ProgramSettings.formatft;
    for (const char *n : {"datum", "dat_kiadva", "dat_fizetve"})
        if (TField *f = q->FindField(n))
            f->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    // Pads document numbers with zeros to five digits, 42 showing as 00042.
    for (const char *n : {"mozgaz", "szlaszam"})
        if (TField *f = q->FindField(n))
            f->DisplayFormat = QStringLiteral("00000");
}

// A green tick for a paid invoice, nothing for an unpaid one.
void drawPaid(QPainter *p, const QStyleOptionViewItem &o, bool paid, const QColor &bg)
{
    // The whole cell is filled in both cases, so whatever was drawn there before is covered, also
    // when no tick follows.
    p->fillRect(o.rect, bg);
    if (!paid)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(0, 150, 0), 2.5));
    const QPoint c = o.rect.center();
    // Offsets from the cell's centre, with y growing downwards: a centre of (50, 20) gives a line
    // from (45, 20) through (49, 24) to (56, 16).
    p->drawPolyline(QPolygon({c + QPoint(-5, 0), c + QPoint(-1, 4), c + QPoint(6, -4)}));
    p->restore();
}
} // namespace

QString PaymentVoucherError(const QString &voucher)
{
    // 25 characters pass and 26 give the message. An empty result means no objection, and an empty
    // voucher number passes.
    if (voucher.size() > VoucherLength)
        return QStringLiteral("A bizonylatszám legfeljebb %1 karakter lehet.").arg(VoucherLength);
    return QString();
}

Tfrm_UgyfelTortenet::Tfrm_UgyfelTortenet(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_UgyfelTortenet");
    setWindowTitle(QStringLiteral("Ügyféltörténet"));
    resize(900, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lblUgyfel = new QLabel(this);
    lblUgyfel->setObjectName("lblUgyfel");
    lblIdoszak = new QLabel(this);
    lblIdoszak->setObjectName("lblIdoszak");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    // Both pages use the same three parameters, so one routine can open either. BETWEEN takes in
    // both end days. ORDER BY has to stay the last line, because a click on a column title
    // replaces exactly that line.
    Mozgasok = MakePartnerPage(this, PageControl1, "tsMozgasok", QStringLiteral("Mozgások"), "QryMozgasok", "DBGrid1",
                               {"SELECT * FROM vw_ugyfeltortenet",
                                "WHERE (datum BETWEEN :d1 AND :d2) AND (ugyfel = :pugyfel)", "ORDER BY mozgas;"});
    Mozgasok.Fields = {"mozgazstr", "datum", "ar", "brutto"};
    Mozgasok.Titles = {"Bizonylat", "Dátum", "Nettó", "Bruttó"};
    Mozgasok.Shares = {25, 25, 25, 25};
    Mozgasok.Margin = 44;
    Mozgasok.KeyField = QStringLiteral("mozgas");
    Szamlak = MakePartnerPage(this, PageControl1, "tsSzamlak", QStringLiteral("Számlák"), "QrySzamlak", "DBGrid2",
                              {"SELECT * FROM vw_ugyfeltortenet1",
                               "WHERE (dat_kiadva BETWEEN :d1 AND :d2) AND (ugyfel = :pugyfel)", "ORDER BY szla;"});
    // the payment's voucher beside its day, so a payment made here shows whole
    Szamlak.Fields = {"fizetve", "dat_kiadva", "szlastr", "vat", "fiztip_nev", "dat_fizetve", "fizbiz", "netto", "brutto"};
    Szamlak.Titles = {"Fiz.",    "Kiadva",      "Számlaszám", "Devizanem", "Fizetési mód",
                      "Fizetve", "Bizonylat",   "Nettó",      "Bruttó"};
    Szamlak.Shares = {0, 13, 14, 10, 15, 12, 14, 11, 11}; // the picture column as wide as its title
    Szamlak.Margin = 44;
    Szamlak.KeyField = QStringLiteral("szla");
    Szamlak.Grid->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        if (i.column() != Szamlak.Model->ColumnOf(QStringLiteral("fizetve")))
            return;
        // The fill in drawPaid would wipe out the selection, so the background is chosen again
        // here: highlight when selected, else the column's own colour if it has one, else the
        // plain base colour.
        const QColor c = Szamlak.Grid->ColumnColor(i.column());
        drawPaid(p, o, Szamlak.Model->data(i, Qt::EditRole).toString() == QLatin1String("I"),
                 (o.state & QStyle::State_Selected) ? o.palette.highlight().color()
                 : c.isValid()                      ? c
                                                    : o.palette.base().color());
    };
    // p points to a member of the window, not to a copy, so the handlers below can keep it after
    // the constructor ends.
    for (TPartnerPage *p : {&Mozgasok, &Szamlak}) {
        connect(p->Qry, &TDataSet::AfterOpen, this, [q = p->Qry] { setFormats(q); });
        connect(p->Grid, &TThemeDBGrid::TitleClick, this, [this, p](int c) {
            TField *f = p->Model->FieldAt(c);
            if (!f)
                return;
            // ordered on the server; the order stays when the period or partner changes
            p->Qry->SQL.last() = SetOrderBy(p->Qry->SQL, f->FieldName).split(QStringLiteral("\r\n")).last();
            // Copied out before the query is reopened, so that f, a field of the earlier result,
            // is not used afterwards.
            const QString field = f->FieldName;
            OpenPartnerPage(*p, From, To, Partner);
            HighlightGridColumnByField(p->Grid, field);
        });
        connect(p->Grid, &QAbstractItemView::doubleClicked, this, [this] { Jump(); });
        p->Grid->installEventFilter(this);
        p->Grid->SetColumnColor(0, HighlightColor);
    }

    // A null fn marks the two actions that do not fit the pointer type: PayInvoice returns bool,
    // and closing calls reject. The handler tells them apart by pay.
    struct {
        const char *name, *caption, *hint, *key;
        void (Tfrm_UgyfelTortenet::*fn)();
    } const actions[] = {
        {"aUgyfel", "Ügyfél", "Ügyfél választása", "F3", &Tfrm_UgyfelTortenet::PickPartner},
        {"aIdoszak", "Időszak", "Időszak megadás", "F4", &Tfrm_UgyfelTortenet::ChangePeriod},
        {"aNyomtat", "Nyomtat", nullptr, "Ctrl+P", &Tfrm_UgyfelTortenet::PrintPage},
        {"aBizNyomtatKep", "Bizonylat nyomtatási kép", nullptr, "Ctrl+Shift+K", &Tfrm_UgyfelTortenet::PreviewDocument},
        {"aHtml", "HTML export", nullptr, "Ctrl+H", &Tfrm_UgyfelTortenet::ExportPage},
        {"aKifizet", "Kifizet", nullptr, "Ctrl+F9", nullptr},
        {"aUgras", "Ugrás", nullptr, "", &Tfrm_UgyfelTortenet::Jump},
        {"aBezar", "Bezár", nullptr, "Esc", nullptr},
    };
    for (const auto &a : actions) {
        // Copied for the handler to capture by value, since the table itself is gone once the
        // constructor returns.
        auto fn = a.fn;
        const bool pay = QByteArray(a.name) == "aKifizet";
        QAction *act = AddFormAction(this, a.name, QString::fromUtf8(a.caption), QKeySequence(QString::fromLatin1(a.key)),
                                     [this, fn, pay] {
                                         if (fn)
                                             (this->*fn)();
                                         else if (pay)
                                             PayInvoice();
                                         else
                                             reject();
                                     });
        if (a.hint)
            act->setToolTip(QString::fromUtf8(a.hint));
        // Enter anywhere in the window jumps (the window has no field that takes it)
        if (QByteArray(a.name) == "aUgras")
            act->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        ToolBar1->addAction(act);
        if (pay)
            aKifizet = act;
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { pageChanged(); });

    auto *panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("ügyfél"), this));
    panel->addWidget(lblUgyfel, 1);
    panel->addWidget(new QLabel(QStringLiteral("Időszak"), this));
    panel->addWidget(lblIdoszak);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ToolBar1);
    lay->addLayout(panel);
    lay->addWidget(PageControl1, 1);
    // The pages were added before currentChanged was connected, so the first state is set by hand.
    // It has to come after the loop, which fills aKifizet.
    pageChanged();
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

void Tfrm_UgyfelTortenet::SetPartner(int partner, bool buyers)
{
    Partner = partner;
    Buyers = buyers;
    // Suppliers get no invoice page. Buyers is already stored here, because OnInvoices, which
    // pageChanged relies on, reads it.
    PageControl1->setTabVisible(PageControl1->indexOf(Szamlak.Sheet), buyers);
    pageChanged();
}

void Tfrm_UgyfelTortenet::SetPeriod(const QDate &from, const QDate &to)
{
    From = from;
    To = to;
    lblIdoszak->setText(PartnerPeriodText(from, to));
}

QString Tfrm_UgyfelTortenet::PeriodText() const { return lblIdoszak->text(); }

void Tfrm_UgyfelTortenet::OpenAll()
{
    OpenPartnerPage(Mozgasok, From, To, Partner);
    // For a partner who is not a buyer the invoice query is closed, so no rows of an earlier
    // partner stay in it.
    if (Buyers)
        OpenPartnerPage(Szamlak, From, To, Partner);
    else
        Szamlak.Qry->Close();
    // The name comes from the first list when it has a row. With no movement in the period it is
    // looked up separately, so the heading is filled all the same.
    m_name = Mozgasok.Qry->IsEmpty() ? SelectNameById(Partner, QStringLiteral("ugyfel"))
                                     : Mozgasok.Qry->FieldByName("ugyfel_nev")->AsString();
    lblUgyfel->setText(m_name);
}

void Tfrm_UgyfelTortenet::CloseAll()
{
    Mozgasok.Qry->Close();
    Szamlak.Qry->Close();
}

// Buyers is tested as well, so the answer is false for a supplier whatever page the tab widget
// calls current.
bool Tfrm_UgyfelTortenet::OnInvoices() const { return Buyers && PageControl1->currentWidget() == Szamlak.Sheet; }

void Tfrm_UgyfelTortenet::pageChanged()
{
    aKifizet->setEnabled(OnInvoices());
    aKifizet->setVisible(OnInvoices());
    FocusPartnerPage(OnInvoices() ? Szamlak : Mozgasok);
}

void Tfrm_UgyfelTortenet::PickPartner()
{
    QString name;
    // -1 means the choice was cancelled, and the old partner stays. Buyers does not change here,
    // so the same pages remain visible.
    const int key = PickCustomer(Partner, Buyers, name);
    if (key == -1)
        return;
    Partner = key;
    OpenAll();
}

void Tfrm_UgyfelTortenet::ChangePeriod()
{
    // Works on copies, so a cancelled dialog leaves the period as it was.
    QDate from = From, to = To;
    if (!InputPeriod(from, to))
        return;
    SetPeriod(from, to);
    OpenAll();
}

void Tfrm_UgyfelTortenet::PrintPage()
{
    // The invoice print is given the open query itself, while the movement print gets only the
    // partner and the dates.
    if (OnInvoices())
        PrintCustomerHistoryInvoices(Szamlak.Qry, true, PeriodText(), m_name);
    else
        PrintCustomerHistory(Partner, From, To, PeriodText(), m_name);
}

void Tfrm_UgyfelTortenet::PreviewDocument()
{
    if (OnInvoices()) {
        // A key of 0 means there is no document to show, and nothing happens.
        if (const int key = PartnerPageKey(Szamlak))
            PrintInvoice(key, false, false);
    } else if (const int key = PartnerPageKey(Mozgasok)) {
        PrintMovementDocument(key, false, false);
    }
}

void Tfrm_UgyfelTortenet::ExportPage()
{
    if (OnInvoices())
        ExportGridToHtml(Szamlak.Grid, QStringLiteral("Számlák: ") + m_name);
    else
        ExportGridToHtml(Mozgasok.Grid, QStringLiteral("Mozgások: ") + m_name);
}

bool Tfrm_UgyfelTortenet::PayInvoice()
{
    // Repeats the condition that enables aKifizet, so it also holds when the method is called from
    // elsewhere. Nothing is written until the tests and both questions below are passed; each way
    // out before that returns false.
    if (!OnInvoices())
        return false;
    const int invoice = PartnerPageKey(Szamlak);
    if (invoice <= 0)
        return false;
    if (!CheckNotReadOnly())
        return false;
    // the stored state: the list's copy may be older
    if (SelectStr(QStringLiteral("SELECT fizetve FROM szla WHERE szla=%1;").arg(invoice)) != QLatin1String("N")) {
        ShowErrorBox(QStringLiteral("A bizonylat már ki lett fizetve"), this);
        return false;
    }
    QString voucher;
    if (!InputString(QStringLiteral("Kifizetés bizonylat"), QStringLiteral("Add meg a bizonylatszámot"), voucher, 0, 0,
                     false))
        return false;
    // Done before the length test, so that the text tested is the text stored: upper case can be
    // longer, as ß becomes SS.
    voucher = voucher.toUpper();
    if (const QString error = PaymentVoucherError(voucher); !error.isEmpty()) {
        ShowErrorBox(error, this);
        return false;
    }
    // Today is offered as the day of payment.
    QDate day = QDate::currentDate();
    if (!InputDate(day))
        return false;
    // the payment's row and the paid amount go with the paid mark, as every payment does
    ExecSql(QStringLiteral("CALL sp_kifizet(%1, %2, %3);")
                .arg(QString::number(invoice), DateToSql(day), VarToSqlStr(voucher)));
    // The list is read again to show the paid mark and the voucher. That loses the current row, so
    // the same invoice is looked up afterwards.
    OpenPartnerPage(Szamlak, From, To, Partner);
    Szamlak.Qry->Locate(QStringLiteral("szla"), invoice);
    FocusPartnerPage(Szamlak);
    return true;
}

void Tfrm_UgyfelTortenet::Jump()
{
    // Set before the window closes, because it is what separates a jump from any other way of
    // closing it.
    JumpRequested = true;
    accept();
}

TDocumentJump Tfrm_UgyfelTortenet::JumpTarget() const
{
    TDocumentJump j;
    // Without a jump the caller gets a TDocumentJump with its default values.
    if (!JumpRequested)
        return j;
    if (OnInvoices()) {
        j.Tab = Beall.Modules.InvoiceTabIndex;
        // Tells the caller what Key counts: on this page it is a szla number, on the other a
        // mozgas number, and the two come from different columns.
        j.Invoice = true;
        j.Key = PartnerPageKey(Szamlak);
    } else {
        j.Tab = 3;
        j.Key = PartnerPageKey(Mozgasok);
    }
    return j;
}

void Tfrm_UgyfelTortenet::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Both pages are sized, not only the one in front, so the hidden one follows the window too.
    SizePartnerPage(Mozgasok);
    SizePartnerPage(Szamlak);
}

bool Tfrm_UgyfelTortenet::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Resize) {
        // a grid takes its width when its page first shows: the shares follow it
        for (TPartnerPage *p : {&Mozgasok, &Szamlak})
            if (o == p->Grid)
                SizePartnerPage(*p);
    }
    // The resize is only watched, not used up: it goes on to the grid as usual.
    return QDialog::eventFilter(o, e);
}

TDocumentJump ShowCustomerHistory(int partner, bool buyers, const QDate &from, const QDate &to)
{
    return RunPartnerWindow<Tfrm_UgyfelTortenet>(partner, buyers, from, to);
}
