// The detail panes under the main window's lists: stock and prices of the article, address and debt
// of the customer, payment data and the VAT balance of the invoices, the warning of the selected
// quotation or document.
#include "mainwindow/MainPanes.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/OutsideProgram.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// A label that shows one field of the data set's current row and follows it by signals. Opening,
// closing and resetting may replace the field objects, so these drop the cached pointer; scrolling
// and row changes keep the fields and only read the value again. The data set must not be null.
TDBText::TDBText(TDataSet *dataSet, const QString &field, QWidget *parent)
    : QLabel(parent), m_ds(dataSet), m_field(field)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Data, not captions: the translation leaves them alone.
    MarkRuntimeText(this);
    auto refresh = [this] { Refresh(); };
    connect(dataSet, &TDataSet::AfterOpen, this, [this] {
        // Cleared before Refresh, which then looks the field up again by name. The other order
        // would read through a pointer to a field that may be gone.
        m_cached = nullptr;
        Refresh();
    });
    connect(dataSet, &TDataSet::AfterClose, this, [this] {
        m_cached = nullptr;
        Refresh();
    });
    connect(dataSet, &TDataSet::AfterScroll, this, refresh);
    // A reset may come with new fields (rows handed over from a worker): the cached one is gone.
    connect(dataSet, &TDataSet::DataReset, this, [this] {
        m_cached = nullptr;
        Refresh();
    });
    connect(dataSet, &TDataSet::RowChanged, this, refresh);
    connect(dataSet, &TDataSet::AfterPost, this, refresh);
}

// Sets the hand cursor and the flag that mouseReleaseEvent tests. Without it the label never emits
// Clicked.
void TDBText::SetClickable(bool on)
{
    m_clickable = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Puts the field's display text on the label. A closed or empty data set, or one without the
// field, gives an empty label and no error.
void TDBText::Refresh()
{
    // isVisible is also false while a parent is hidden, as on a tab in the background. Such labels
    // skip the work on every scroll, and showEvent catches up when they appear.
    if (!isVisible())
        return;
    QString text;
    if (m_ds && m_ds->Active() && !m_ds->IsEmpty()) {
        // A field that was not found is not remembered as missing: the search is repeated at the
        // next refresh.
        if (!m_cached)
            m_cached = m_ds->FindField(m_field);
        if (m_cached)
            text = m_cached->DisplayText();
    }
    // An unchanged text is not set again, which spares a layout and repaint while the user scrolls
    // through similar rows.
    if (text != this->text())
        setText(text);
}

// Brings in the changes that Refresh skipped while the label was hidden. Qt already counts the
// widget as visible when this event arrives, so Refresh does not return early.
void TDBText::showEvent(QShowEvent *e)
{
    QLabel::showEvent(e);
    Refresh();
}

void TDBText::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // The button must be released over the label, so dragging off it cancels the click.
    if (m_clickable && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT Clicked();
}

// Builds the link through QUrl so that special characters are encoded: a "?" typed into the
// address comes out as "%3F". Surrounding blanks are cut off first.
QString MailtoLink(const QString &address)
{
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    // A "?" or "#" in the text is part of the address, never the start of header fields.
    u.setPath(address.trimmed(), QUrl::DecodedMode);
    return u.toString(QUrl::FullyEncoded);
}

namespace {
// A caption on the left, the field (or fields side by side) on the right.
QList<TDBText *> addRow(QGridLayout *g, int row, int column, const QString &caption, TDataSet *ds,
                        std::initializer_list<const char *> fields, const QString &panelName)
{
    // The labels belong to the widget the grid is installed on, so the grid must already have one;
    // fieldColumn and warningGroup see to that.
    QWidget *owner = g->parentWidget();
    auto *c = new QLabel(caption, owner);
    g->addWidget(c, row, column);
    auto *h = new QHBoxLayout;
    h->setSpacing(4);
    QList<TDBText *> out;
    for (const char *f : fields) {
        auto *t = new TDBText(ds, QString::fromLatin1(f), owner);
        // The pane's name keeps the labels apart when several panes show the same field, as in
        // "Panel24_figydat" and "Panel29_figydat".
        t->setObjectName(panelName + u'_' + QString::fromLatin1(f));
        t->setMinimumWidth(60);
        h->addWidget(t);
        out << t;
    }
    h->addStretch(1);
    // Each row takes two grid columns, caption and value. A second block of rows in the same grid
    // must therefore start two columns further on.
    g->addLayout(h, row, column + 1);
    return out;
}

// Makes the button only. It does nothing until bindPaneButton ties it to an action.
QToolButton *actionButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}
} // namespace

// The button runs the named action; while the action does not exist, the button stays disabled.
void Tfrm_Main::bindPaneButton(QToolButton *b, const char *action)
{
    // The search goes by object name, so the catalogue must be built before the panes. A button
    // that finds no action is disabled for good, since nothing looks again later.
    QAction *a = findChild<QAction *>(QString::fromLatin1(action));
    if (!a) {
        b->setEnabled(false);
        return;
    }
    // The button triggers the action itself, so a click passes through the same handler and right
    // check as the menu item. The action is the context object, so the connection ends with it.
    connect(b, &QToolButton::clicked, a, [a] {
        if (a->isEnabled())
            a->trigger();
    });
    // Copies the action's enabled and visible state to the button at every change. The direct call
    // below sets the first state, as the signal reports only later changes.
    auto follow = [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
    };
    connect(a, &QAction::changed, b, follow);
    follow();
}

// Builds the warning box from the figydat and figyszoveg fields of the given data set. The names
// inside derive from the pane's object name, so the pane must be named first.
QGroupBox *Tfrm_Main::warningGroup(QWidget *pane, TDataSet *ds)
{
    auto *box = new QGroupBox(QStringLiteral("Figyelmeztetés"), pane);
    box->setObjectName(pane->objectName() + "_figyelmeztetes");
    auto *g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(2);
    addRow(g, 0, 0, QStringLiteral("Dátum"), ds, {"figydat"}, pane->objectName());
    const QList<TDBText *> text = addRow(g, 1, 0, QStringLiteral("Szöveg"), ds, {"figyszoveg"}, pane->objectName());
    text.first()->setMinimumWidth(160);
    QToolButton *b = actionButton(box, pane->objectName() + "_aFigyelmeztet", QStringLiteral("!"),
                                  QStringLiteral("Figyelmeztetés"));
    b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // The button stands right of the captions and values and spans both rows.
    g->addWidget(b, 0, 2, 2, 1, Qt::AlignTop);
    bindPaneButton(b, "aFigyelmeztet");
    return box;
}

// Makes a named frame and appends it to the tab's vertical layout, below what is already there. On
// a tab without such a layout the frame is still a child of the tab, but nothing positions it.
QWidget *Tfrm_Main::newPane(const char *name, QWidget *tabPanel)
{
    auto *p = new QFrame(tabPanel);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    if (auto *v = qobject_cast<QVBoxLayout *>(tabPanel->layout()))
        v->addWidget(p);
    return p;
}

namespace {
// The picture pane goes into the detail pane, with its buttons under it.
void takePicturePane(QWidget *picture, QHBoxLayout *into, std::initializer_list<QToolButton *> buttons)
{
    // The picture is taken out of its present layout first, because a widget may sit in only one
    // layout at a time.
    if (QWidget *old = picture->parentWidget())
        if (QLayout *l = old->layout())
            l->removeWidget(picture);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(picture, 1);
    auto *row = new QHBoxLayout;
    for (QToolButton *b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    col->addLayout(row);
    // Adding the column also gives the picture and its buttons to the widget that owns the outer
    // layout, so no explicit change of parent is needed.
    into->addLayout(col);
}
// A column of captions and values placed next in the pane's row.
QGridLayout *fieldColumn(QWidget *pane, QHBoxLayout *row)
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    auto *w = new QWidget(pane);
    // Installed before the grid is returned, because addRow takes the owner of its labels from the
    // grid's parent widget.
    w->setLayout(g);
    row->addWidget(w);
    return g;
}
} // namespace

// Builds the panes once. The tab panels, the data sets, the picture panes Panel1 and Panel13 and
// the catalogue's actions must exist by then. After that the labels follow their data sets by
// themselves, while the VAT totals and the quote warning are filled by functions connected here.
void Tfrm_Main::buildPanes()
{
    // ---- articles ----
    Panel24 = newPane("Panel24", pCikkszam);
    {
        auto *h = new QHBoxLayout(Panel24);
        h->setContentsMargins(6, 3, 6, 3);
        QGridLayout *stock = fieldColumn(Panel24, h);
        const QString n = Panel24->objectName();
        addRow(stock, 0, 0, QStringLiteral("Szabad készlet"), TblCikkszam, {"db"}, n);
        // addRow returns the labels in the order of the fields, so first() is the value label of a
        // row with one field.
        TDBText *reserved = addRow(stock, 1, 0, QStringLiteral("Foglalt készlet"), TblCikkszam, {"foglalva"}, n).first();
        reserved->SetClickable(true);
        connect(reserved, &TDBText::Clicked, this, &Tfrm_Main::ReservedStockClick);
        TDBText *whole = addRow(stock, 2, 0, QStringLiteral("Teljes készlet"), TblCikkszam, {"teljeskeszlet"}, n).first();
        QFont bold = whole->font();
        bold.setBold(true);
        whole->setFont(bold);
        addRow(stock, 3, 0, QStringLiteral("Bizományban"), TblCikkszam, {"bizomanyban"}, n);
        addRow(stock, 4, 0, QStringLiteral("Rendelés alatt"), TblCikkszam, {"rendelve"}, n);
        QGridLayout *prices = fieldColumn(Panel24, h);
        addRow(prices, 0, 0, QStringLiteral("Ker.ár 1."), TblCikkszam, {"kisker_ar"}, n);
        addRow(prices, 1, 0, QStringLiteral("Ker.ár 2."), TblCikkszam, {"kisker_ar2"}, n);
        addRow(prices, 2, 0, QStringLiteral("Ker.ár 3."), TblCikkszam, {"kisker_ar3"}, n);
        // The empty row below takes the spare height and keeps the three prices together at the
        // top.
        prices->setRowStretch(3, 1);
        auto *warn = new QVBoxLayout;
        warn->addWidget(warningGroup(Panel24, TblCikkszam));
        auto *more = actionButton(Panel24, "Panel24_aKartonForgalom", QStringLiteral("..."),
                                  QStringLiteral("Forgalom betekintő"));
        warn->addWidget(more, 0, Qt::AlignLeft);
        warn->addStretch(1);
        bindPaneButton(more, "aKartonForgalom");
        h->addLayout(warn);
        h->addStretch(1);
        // The buttons are made and bound first, then takePicturePane places them under the
        // picture.
        QToolButton *b[] = {actionButton(Panel24, "Panel24_aUjKep", QStringLiteral("Új kép"), QStringLiteral("Új kép")),
                            actionButton(Panel24, "Panel24_aTorolKep", QStringLiteral("Kép törlése"),
                                         QStringLiteral("Kép törlése")),
                            actionButton(Panel24, "Panel24_aMegnezKep", QStringLiteral("Megnéz"),
                                         QStringLiteral("Megnéz"))};
        bindPaneButton(b[0], "aUjKep");
        bindPaneButton(b[1], "aTorolKep");
        bindPaneButton(b[2], "aMegnezKep");
        takePicturePane(Panel1, h, {b[0], b[1], b[2]});
        // A fixed height, so the pane does not grow with the picture and take room from the list
        // above.
        Panel1->setFixedHeight(110);
    }

    // ---- customers ----
    Panel29 = newPane("Panel29", pVevo);
    {
        auto *h = new QHBoxLayout(Panel29);
        h->setContentsMargins(6, 3, 6, 3);
        QGridLayout *addr = fieldColumn(Panel29, h);
        const QString n = Panel29->objectName();
        // The first of the two fields is the short one, so its label gets less than the 60 pixels
        // addRow gives; the second keeps them.
        addRow(addr, 0, 0, QStringLiteral("Irsz, város"), TblVevo, {"cim_irsz", "cim_varos"}, n).first()->setMinimumWidth(40);
        addRow(addr, 1, 0, QStringLiteral("Cím"), TblVevo, {"cim_cim"}, n).first()->setMinimumWidth(180);
        addRow(addr, 2, 0, QStringLiteral("Szla.város"), TblVevo, {"szla_irsz", "szla_varos"}, n).first()->setMinimumWidth(40);
        addRow(addr, 3, 0, QStringLiteral("Szla.cím"), TblVevo, {"szla_cim"}, n).first()->setMinimumWidth(180);
        TDBText *mail = addRow(addr, 4, 0, QStringLiteral("E-Mail"), TblVevo, {"emil"}, n).first();
        mail->setStyleSheet(QStringLiteral("color: blue;"));
        mail->SetClickable(true);
        connect(mail, &TDBText::Clicked, this, &Tfrm_Main::CustomerEmailClick);
        QGridLayout *debt = fieldColumn(Panel29, h);
        addRow(debt, 0, 0, QStringLiteral("Tartozás"), TblVevo, {"tartozas"}, n);
        addRow(debt, 1, 0, QStringLiteral("Ebből lejárt"), TblVevo, {"lejart"}, n);
        debt->setRowStretch(2, 1);
        auto *warn = new QVBoxLayout;
        warn->addWidget(warningGroup(Panel29, TblVevo));
        warn->addStretch(1);
        h->addLayout(warn);
        h->addStretch(1);
        // This picture has no buttons, so the row under it holds only a stretch.
        takePicturePane(Panel13, h, {});
        Panel13->setFixedHeight(110);
    }

    // ---- invoices and incoming invoices ----
    auto vatBox = [this](QWidget *pane, QLabel **month, const char *monthName, QLabel **year, const char *yearName) {
        auto *box = new QGroupBox(QStringLiteral("Áfa egyenleg"), pane);
        box->setObjectName(pane->objectName() + "_afaegyenleg");
        auto *g = new QGridLayout(box);
        g->setContentsMargins(6, 2, 6, 2);
        g->setVerticalSpacing(2);
        auto value = [box](const char *name) {
            auto *l = new QLabel(box);
            l->setObjectName(QString::fromLatin1(name));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(90);
            MarkRuntimeText(l);
            return l;
        };
        g->addWidget(new QLabel(QStringLiteral("Havi"), box), 0, 0);
        g->addWidget(*month = value(monthName), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Idén"), box), 1, 0);
        g->addWidget(*year = value(yearName), 1, 1);
        return box;
    };
    // The field lists refer to temporary arrays that live only for the call, so a Row must not be
    // stored beyond it.
    struct Row {
        const char *caption;
        std::initializer_list<const char *> fields;
    };
    // One layout for both invoice tabs; they differ in data set, rows and the members that receive
    // the VAT labels.
    auto invoicePane = [&](const char *name, QWidget *tab, TDataSet *ds, std::initializer_list<Row> rows,
                           QLabel **month, const char *monthName, QLabel **year, const char *yearName) {
        QWidget *p = newPane(name, tab);
        auto *h = new QHBoxLayout(p);
        h->setContentsMargins(6, 3, 6, 3);
        QGridLayout *g = fieldColumn(p, h);
        g->setHorizontalSpacing(8);
        // Two columns of captions and values.
        int i = 0;
        // Rounded up, so an odd count puts the extra row on the left: seven rows give four and
        // three. The row with index 5 then lands in grid row 1, column 2, as 5 % 4 = 1 and (5 / 4)
        // * 2 = 2.
        const int perColumn = int(rows.size() + 1) / 2;
        for (const Row &r : rows) {
            addRow(g, i % perColumn, (i / perColumn) * 2, QString::fromUtf8(r.caption), ds, r.fields, p->objectName());
            ++i;
        }
        auto *warn = new QVBoxLayout;
        warn->addWidget(warningGroup(p, ds));
        warn->addStretch(1);
        h->addLayout(warn);
        h->addStretch(1);
        auto *vat = new QVBoxLayout;
        vat->addWidget(vatBox(p, month, monthName, year, yearName));
        vat->addStretch(1);
        h->addLayout(vat);
        return p;
    };
    // The rate is the invoice's exchange rate: the invoice keeps its clerk in "alkalmazott".
    Panel21 = invoicePane("Panel21", pSzla, TblSzla,
                          {{"Fiz.bizonylat", {"fizbiz"}}, {"Fizetve", {"dat_fizetve"}}, {"Nyilv.áron", {"nyilv_ar"}},
                           {"Árfolyam", {"vatszorzo"}}, {"Devizanem", {"vat"}}, {"Eredeti", {"eredetistr"}},
                           {"Kapcs.tartó", {"kapcsolat"}}},
                          &Afa1, "Afa1", &Afa2, "Afa2");
    Panel5 = invoicePane("Panel5", pSzlaB, TblSzlaB,
                         {{"Fizetve", {"dat_fizetve"}}, {"Árfolyam", {"vatszorzo"}}, {"Devizanem", {"vat"}},
                          {"Eredeti", {"eredetistr"}}},
                         &Afa11, "Afa11", &Afa21, "Afa21");
    // The rate in the rate format of the settings.
    for (TDataSet *ds : {static_cast<TDataSet *>(TblSzla), static_cast<TDataSet *>(TblSzlaB)})
        connect(ds, &TDataSet::AfterOpen, this, [ds] {
            // Set at each opening, since opening may bring new field objects. An empty setting or
            // a missing field leaves the format alone.
            if (TField *f = ds->FindField("vatszorzo"); f && !Beall.ProgramSettings.formatvat.isEmpty())
                f->DisplayFormat = Beall.ProgramSettings.formatvat;
        });
    // isHidden is true only if the pane itself was hidden, not when its tab is merely in the
    // background. The balance is therefore read at each opening of the list, even while another
    // tab is shown.
    connect(TblSzla, &TDataSet::AfterOpen, this, [this] {
        if (!Panel21->isHidden())
            ShowVatBalance();
    });
    // Connected after both panes are built, because ShowVatBalance writes to the labels of both
    // whichever list was opened.
    connect(TblSzlaB, &TDataSet::AfterOpen, this, [this] {
        if (!Panel5->isHidden())
            ShowVatBalance();
    });

    // ---- headers of the quotes and movements tabs ----
    auto header = [](QWidget *tab) {
        return tab->findChild<QHBoxLayout *>(tab->objectName() + "_search");
    };
    // Image5 is created only when the tab has its search row, which is why ShowQuoteWarning tests
    // the pointer first.
    if (QHBoxLayout *row = header(pArajanlat)) {
        Image5 = new QLabel(pArajanlat);
        Image5->setObjectName("Image5");
        Image5->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
        // Starts hidden; from here on ShowQuoteWarning alone decides about it.
        Image5->hide();
        row->addWidget(Image5);
        for (const char *f : {"figydat", "figyszoveg"}) {
            // The quotes tab reads TblMozgas, the same data set as the movements tab, so the
            // labels on both tabs follow one current row.
            auto *t = new TDBText(TblMozgas, QString::fromLatin1(f), pArajanlat);
            t->setObjectName("pArajanlat_" + QString::fromLatin1(f));
            t->setMinimumWidth(60);
            row->addWidget(t);
        }
    }
    if (QHBoxLayout *row = header(pMozgas)) {
        auto *t = new TDBText(TblMozgas, "figyszoveg", pMozgas);
        t->setObjectName("pMozgas_figyszoveg");
        t->setMinimumWidth(60);
        row->addWidget(t);
    }
    // The three signals have the same type, so one loop connects them. Moving, closing and
    // resetting can each change the row behind the icon.
    for (auto signal : {&TDataSet::AfterScroll, &TDataSet::AfterClose, &TDataSet::DataReset})
        connect(TblMozgas, signal, this, [this] { ShowQuoteWarning(); });
}

// Shows the warning icon for the current quotation and hides it in every other case.
void Tfrm_Main::ShowQuoteWarning()
{
    if (!Image5)
        return;
    // The order of the tests matters: the field is read only once the data set is known to be open
    // and not empty. The tab is tested too, because the movements tab uses the same data set.
    const bool on = TabKind(TabControl1->currentIndex()) == tQuotes && TblMozgas->Active() && !TblMozgas->IsEmpty() &&
                    TblMozgas->FieldByName("figyelmeztet")->AsString() == QLatin1String("I");
    Image5->setVisible(on);
}

void Tfrm_Main::ShowVatBalance()
{
    // The first seven characters of the date give year and month, such as "2024-05", which is the
    // form honap is compared in. The month comes from the database server's date.
    const double month =
        SelectFloat("SELECT afa_kiadott - afa_besz FROM vw_afaegyenleg WHERE honap = SUBSTRING(CURDATE(), 1, 7);", 0);
    const QString year = QString::number(QDate::currentDate().year());
    // The months compare as text. With a four-digit year and a two-digit month this is also their
    // order in time, so "-01" to "-12" covers the whole year. The year comes from this computer's
    // date.
    const double wholeYear =
        SelectFloat("SELECT SUM(afa_kiadott - afa_besz) FROM vw_afaegyenleg WHERE honap BETWEEN " +
                        VarToSqlStr(year + "-01") + " AND " + VarToSqlStr(year + "-12") + ";",
                    0);
    const QString m = FormatFloat("### ### ##0", month), y = FormatFloat("### ### ##0", wholeYear);
    // Both panes show the same totals, so one call fills the labels of both and costs two queries.
    for (QLabel *l : {Afa1, Afa11})
        l->setText(m);
    for (QLabel *l : {Afa2, Afa21})
        l->setText(y);
}

// Opens the selected customer's address in the mail program. Without an open list and a current
// row there is no address to read, so the click does nothing.
void Tfrm_Main::CustomerEmailClick()
{
    if (!TblVevo->Active() || TblVevo->IsEmpty())
        return;
    RunOutsideProgram(MailtoLink(TblVevo->FieldByName("emil")->AsString()), true, QString());
}
