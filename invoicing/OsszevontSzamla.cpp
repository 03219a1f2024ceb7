/*
 * Lists a customer's documents that can be invoiced, lets the user mark them one by one and has
 * the server make one invoice of the marked ones. The marks live in the mozgas table and not in
 * the dialog: each flip is written at once, then the list and the totals are read again from two
 * stored procedures, Sp and SpOssz. OpenLists() has to run before the dialog is used, since the
 * constructor only prepares the procedures. The checks before invoicing rely on the totals last
 * read, and the new invoice's key is kept in m_invoice for the caller.
 */
#include "invoicing/OsszevontSzamla.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The three lists belong together by position: the field, its title and its share of the width. A
// column added to one has to be added to the others at the same place.
const QStringList GridFields = {"mozgazstr", "prntip", "datum", "ar", "brutto", "szamlazni"};
const QStringList GridTitles = {"Bizonylat", "Típus", "Dátum", "Nettó", "Bruttó", "Számlázni?"};
const QList<double> GridShares = {22, 10, 16, 18, 18, 12};
} // namespace

Tfrm_OsszevontSzamla::Tfrm_OsszevontSzamla(int customer, const QString &name, QWidget *parent)
    : QDialog(parent), m_customer(customer)
{
    setObjectName("frm_OsszevontSzamla");
    setWindowTitle(QStringLiteral("Több szállító összevonása egy számlára"));
    resize(760, 520);
    Sp = new TStoredProc(this);
    Sp->setObjectName("Sp");
    Sp->StoredProcName = QStringLiteral("sp_osszevontszla");
    Sp->AddParam("pugyfel", TParamDirection::In, customer);
    SpOssz = new TStoredProc(this);
    SpOssz->setObjectName("SpOssz");
    SpOssz->StoredProcName = QStringLiteral("sp_osszevontszlaossz");
    SpOssz->AddParam("pugyfel", TParamDirection::In, customer);
    Model = new TDataSetModel(Sp, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    // Each action is added to the dialog as well as to the toolbar, so its shortcut works in the
    // whole window.
    auto act = [this](const char *n, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(n));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        ToolBar1->addAction(a);
        return a;
    };
    aJelol = act("aJelol", QStringLiteral("Számlázásra jelöl"), QKeySequence());
    aSzlaKeszit = act("aSzlaKeszit", QStringLiteral("Számla készítése"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    aMegsem = act("aMegsem", QStringLiteral("Mégsem"), QKeySequence(Qt::Key_Escape));
    lay->addWidget(ToolBar1);
    lblUgyfel = new QLabel(name, this);
    lblUgyfel->setObjectName("lblUgyfel");
    QFont big = lblUgyfel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblUgyfel->setFont(big);
    lay->addWidget(lblUgyfel);
    DBGrid1 = NewPickerGrid(this, Model, Sp);
    DBGrid1->addAction(aJelol);
    // Enter in the grid arrives through eventFilter(), where it flips the mark.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { JelolClick(); });
    // the mark is drawn as a box, ticked when the document is marked
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        // Only the mark's column is drawn here; the others are left untouched.
        if (i.column() != Model->ColumnOf(QStringLiteral("szamlazni")))
            return;
        p->fillRect(o.rect, DBGrid1->ColumnColor(i.column()).isValid() ? DBGrid1->ColumnColor(i.column())
                                                                         : o.palette.base().color());
        QStyleOptionButton box;
        // The box is 14 pixels square and centred in the cell: with the centre at (50, 10) its top
        // left corner is (43, 3).
        box.rect = QRect(o.rect.center() - QPoint(7, 7), QSize(14, 14));
        // EditRole asks for the stored value, "I" for marked, the same letter JelolClick() tests
        // and writes.
        box.state = QStyle::State_Enabled |
                    (Model->data(i, Qt::EditRole).toString() == QLatin1String("I") ? QStyle::State_On : QStyle::State_Off);
        DBGrid1->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, DBGrid1);
    };
    lay->addWidget(DBGrid1, 1);

    // The label pointers are taken by reference, so building a group also sets the dialog's
    // members that openTotals() writes to later.
    auto totals = [this](const QString &title, QLabel *&net, QLabel *&gross, const char *netName, const char *grossName) {
        auto *box = new QGroupBox(title, this);
        auto *g = new QGridLayout(box);
        net = new QLabel(box);
        net->setObjectName(QString::fromLatin1(netName));
        gross = new QLabel(box);
        gross->setObjectName(QString::fromLatin1(grossName));
        for (QLabel *l : {net, gross})
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(new QLabel(QStringLiteral("Nettó:"), box), 0, 0);
        g->addWidget(net, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Bruttó:"), box), 1, 0);
        g->addWidget(gross, 1, 1);
        return box;
    };
    auto *sums = new QHBoxLayout;
    sums->addWidget(totals(QStringLiteral("Számlázható összeg"), lblLehetNetto, lblLehetBrutto, "lblLehetNetto",
                           "lblLehetBrutto"));
    sums->addWidget(totals(QStringLiteral("Számlázásra kerül"), lblNetto, lblBrutto, "lblNetto", "lblBrutto"));
    lblJelolve = new QLabel(this);
    lblJelolve->setObjectName("lblJelolve");
    sums->addWidget(lblJelolve);
    lay->addLayout(sums);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    Panel0 = new QLabel(QStringLiteral("Ügyfél: ") + name, this);
    StatusBar1->addWidget(Panel0, 1);
    lay->addWidget(StatusBar1);

    connect(aJelol, &QAction::triggered, this, &Tfrm_OsszevontSzamla::JelolClick);
    connect(aSzlaKeszit, &QAction::triggered, this, &Tfrm_OsszevontSzamla::SzlaKeszitClick);
    connect(aMegsem, &QAction::triggered, this, &QDialog::reject);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

void Tfrm_OsszevontSzamla::OpenLists()
{
    // Documents that never had a mark hold NULL. They become 'N' before the list is read, so the
    // list starts with a definite value in each row.
    ExecSql(QStringLiteral("UPDATE mozgas SET szamlazni='N' WHERE szamlazni IS NULL;"));
    openList();
    openTotals();
}

void Tfrm_OsszevontSzamla::openList()
{
    // Closing first makes Open() run the procedure again, which is how a changed mark gets into
    // the list. The amount formats are set on the fields after that.
    Sp->Close();
    Sp->Open();
    for (const char *f : {"ar", "brutto"})
        Sp->FieldByName(QString::fromLatin1(f))->DisplayFormat = Beall.ProgramSettings.formatft;
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

void Tfrm_OsszevontSzamla::openTotals()
{
    SpOssz->Close();
    SpOssz->Open();
    const QString fmt = Beall.ProgramSettings.formatft;
    // A blank amount format in the settings falls back to whole numbers grouped by thousands.
    auto amount = [&](const char *f) { return FormatFloat(fmt.trimmed().isEmpty() ? QStringLiteral("### ### ##0") : fmt, SpOssz->FieldByName(QString::fromLatin1(f))->AsFloat()); };
    lblLehetNetto->setText(amount("lehetnetto"));
    lblLehetBrutto->setText(amount("lehetbrutto"));
    lblNetto->setText(amount("netto"));
    lblBrutto->setText(amount("brutto"));
    lblJelolve->setText(QStringLiteral("Jelölve: %1").arg(SpOssz->FieldByName("jelolve")->AsInteger()));
}

void Tfrm_OsszevontSzamla::JelolClick()
{
    // The new state is derived from the row as last read: "I" becomes 'N', anything else becomes
    // 'I'. The totals are closed meanwhile and opened again at the end, when the server can sum
    // the new marks.
    if (!CheckNotReadOnly())
        return;
    if (!Sp->Active() || Sp->IsEmpty())
        return;
    SpOssz->Close();
    // Row number, key and mark have to be read before openList(), because reopening the list loses
    // the current row.
    const int row = Sp->RecNo();
    const int id = Sp->FieldByName("mozgas")->AsInteger();
    const bool marked = Sp->FieldByName("szamlazni")->AsString() == QLatin1String("I");
    ExecSql(QStringLiteral("UPDATE mozgas SET szamlazni=%1 WHERE mozgas=%2;")
                .arg(marked ? QStringLiteral("'N'") : QStringLiteral("'I'"))
                .arg(id));
    openList();
    if (Sp->RecordCount() > 0) {
        // RecNo counts from 1 and the model's rows from 0. Marking row 3 of 5 moves to RecNo 4,
        // model row 3; on row 5 it stays at 5. The column is kept, or is 0 when the grid had no
        // current cell.
        Sp->SetRecNo(qMin(row + 1, Sp->RecordCount()));
        DBGrid1->setCurrentIndex(Model->index(Sp->RecNo() - 1, qMax(0, DBGrid1->currentIndex().column())));
    }
    openTotals();
}

void Tfrm_OsszevontSzamla::SzlaKeszitClick()
{
    if (!CheckNotReadOnly())
        return;
    if (!Sp->Active() || Sp->IsEmpty()) {
        ShowErrorBox(QStringLiteral("Nincs kiszámlázható tétel"), this);
        return;
    }
    // Both tests use the sums of the marked documents from SpOssz, which openTotals() leaves open.
    // A total of exactly zero passes as long as something is marked.
    if (SpOssz->FieldByName("netto")->AsFloat() < 0) {
        ShowErrorBox(QStringLiteral("Negatív összegű számla nem generálható."), this);
        return;
    }
    if (SpOssz->FieldByName("jelolve")->AsInteger() == 0) {
        ShowErrorBox(QStringLiteral("Nincs tétel jelölve."), this);
        return;
    }
    TStoredProc SpSzlaKeszit;
    SpSzlaKeszit.setObjectName("SpSzlaKeszit");
    SpSzlaKeszit.StoredProcName = QStringLiteral("sp_szlakeszit2");
    SpSzlaKeszit.AddParam("pugyfel", TParamDirection::In, m_customer);
    SpSzlaKeszit.AddParam("pezgyujto", TParamDirection::In, QStringLiteral("N"));
    try {
        // Inside the try block, so a database error raised here is handled like a refusal of the
        // procedure itself.
        SetServerUser();
        SpSzlaKeszit.Open();
    } catch (const EDatabaseError &e) {
        // another workstation changed the documents meanwhile: its refusal, and the list as it is now
        ShowErrorBox(e.message(), this);
        // The marks and sums on screen may be out of date after a refusal. The dialog stays open
        // and m_invoice keeps its -1.
        OpenLists();
        return;
    }
    // The key has to be taken before Close(), while the result row can still be read.
    m_invoice = SpSzlaKeszit.FieldByName("szla")->AsInteger();
    SpSzlaKeszit.Close();
    accept();
}

bool Tfrm_OsszevontSzamla::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter with Ctrl is let through because it is the shortcut for making the invoice. Plain
        // Enter is consumed, so neither the grid nor the dialog acts on it as well.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
            JelolClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_OsszevontSzamla::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The widths are shares of the grid's width and have to be worked out again after a resize,
    // with the same margin of 44 that openList() uses.
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

int CombineDeliveryNotesToInvoice(int customer, const QString &name)
{
    Tfrm_OsszevontSzamla dlg(customer, name, QApplication::activeWindow());
    // The lists are opened here and not in the constructor. exec() gives Accepted only after
    // SzlaKeszitClick() has stored the invoice key; closing in another way returns -1.
    dlg.OpenLists();
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    return dlg.InvoiceId();
}
