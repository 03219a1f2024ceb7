/*
 * Builds the line part of a stock document dialog and carries out what the user does to its lines.
 * The grid shows Qry, while changes go past it as SQL on mozgas_sorok1 or through stored
 * procedures, after which Qry is closed and opened again and, where amounts can change, the totals
 * are recalculated. New lines arrive by two paths, a chain of dialogs or the entry panel under the
 * grid, and both end in sp_sorhozzamegj. The panel keeps its chosen article in EntryArticle
 * between the search and the moment the line is stored. buildUi has to run before buildActions,
 * which looks up the toolbars and widgets created there.
 */
#include "common/FormHabits.h"
#include "common/Inp.h"
#include "platform/dataset/SqlLiteral.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/InpSzamSzoveg.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CardBinding.h"
#include "masterdata/Meret.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/Mozgas.h"
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Numbers spliced into the SQL statements below go through here, so they share one text form.
QString num(double v) { return SqlFloatText(v); }
// The columns of the search views that fill an article record.
void fillFromSearchRow(TQuery &q, TCikk &c)
{
    // Names are converted as Latin-1, so only plain column names fit here.
    auto f = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    c.cikkszam = f("cikkszam")->AsString();
    c.cikkszam_nev = f("cikkszam_nev")->AsString();
    c.db = f("db")->AsFloat();
    c.kisker_ar = f("kisker_ar")->AsFloat();
    c.kisker_ar2 = f("kisker_ar2")->AsFloat();
    c.kisker_ar3 = f("kisker_ar3")->AsFloat();
    c.kisker_ar4 = f("kisker_ar4")->AsFloat();
    c.kisker_ar5 = f("kisker_ar5")->AsFloat();
    c.kisker_ar6 = f("kisker_ar6")->AsFloat();
    c.kisker_ar7 = f("kisker_ar7")->AsFloat();
    c.kisker_ar8 = f("kisker_ar8")->AsFloat();
    c.kisker_ar9 = f("kisker_ar9")->AsFloat();
    c.nyilv_ar = f("nyilv_ar")->AsFloat();
    c.ubeszar = f("ubeszar")->AsFloat();
    c.sormegj = f("sormegj")->AsString();
    // With the am setting on, the rate becomes 0, so EntryAdd later divides by 1 and stores the
    // typed price unchanged.
    c.afakulcs = Beall.ProgramSettings.am ? 0 : f("afakulcs")->AsFloat();
    c.meret = f("meret")->AsString();
    // Every stock article found is checked against its stock, not only one chosen with the picker.
    c.fiktiv = f("fiktiv")->AsString();
}
} // namespace

// Stacks the top panel, the details, the lines and the entry panel in one column, of which the
// lines take the spare height. The outer layout must stay a QVBoxLayout, because buildActions
// casts it to that type to put the document toolbar at the top.
void Tfrm_Mozgas::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 2);
    // The document's content on the left, the right panel of document buttons beside it.
    auto *h = new QHBoxLayout;
    h->setObjectName("hJobb");
    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, 0, 0, 0);
    h->addLayout(v, 1);
    outer->addLayout(h, 1);
    v->addWidget(buildTopPanel());
    v->addWidget(buildDetails());
    // The details start hidden; aReszletek shows and hides them.
    pcReszletek->hide();
    v->addWidget(buildLines(), 1);
    v->addWidget(buildEntryPanel());
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Both labels stay empty until lineMoved fills them.
    sbPozicio = new QLabel(StatusBar1);
    sbMegjegyzes = new QLabel(StatusBar1);
    StatusBar1->addWidget(sbPozicio);
    StatusBar1->addWidget(sbMegjegyzes);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);
}

// Ties the grid and Qry together in both directions: a scroll in Qry moves the grid through
// lineMoved, and a new current row in the grid moves Qry. Each direction first compares positions,
// which stops the two from calling each other endlessly. Qry must already exist when this runs.
QWidget *Tfrm_Mozgas::buildLines()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(w);
    bar->setObjectName("tbSorok");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    v->addWidget(bar);
    auto *h = new QHBoxLayout;
    DBGrid1 = new TThemeDBGrid(w);
    DBGrid1->setObjectName("DBGrid1");
    GridModel = new TDataSetModel(Qry, DBGrid1);
    DBGrid1->setModel(GridModel);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid opens no editor of its own; a double click goes to aSzerkeszt instead.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    h->addWidget(DBGrid1, 1);
    auto *side = new QToolBar(w);
    side->setObjectName("tbFelLe");
    side->setOrientation(Qt::Vertical);
    side->setToolButtonStyle(Qt::ToolButtonTextOnly);
    h->addWidget(side);
    v->addLayout(h, 1);
    // buildActions fetches the side toolbar back through this property, so the key "sideBar" must
    // match there.
    bar->setProperty("sideBar", QVariant::fromValue<QObject *>(side));
    // The action is created later, in buildActions; the lambda reads the member at click time, so
    // the order does no harm. Going through trigger() also means that a disabled aSzerkeszt
    // ignores the double click.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { aSzerkeszt->trigger(); });
    connect(Qry, &TDataSet::AfterScroll, this, [this] { lineMoved(); });
    // Must follow setModel, because setModel gives the view a new selection model and a connection
    // to the earlier one would be lost.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                // Model rows count from 0 and RecNo from 1, so row 4 belongs to RecNo 5.
                if (cur.isValid() && Qry->Active() && Qry->RecNo() != cur.row() + 1)
                    Qry->SetRecNo(cur.row() + 1);
            });
    return w;
}

// Lays out the quick entry row. Return leads through it by way of eventFilter: from the search box
// to the quantity, then to the price, and from there EntryAdd stores the line.
QWidget *Tfrm_Mozgas::buildEntryPanel()
{
    pUj = new QWidget(this);
    pUj->setObjectName("pUj");
    auto *h = new QHBoxLayout(pUj);
    h->setContentsMargins(0, 2, 0, 2);
    h->addWidget(new QLabel(QStringLiteral("Kereső"), pUj));
    eKereso = new QLineEdit(pUj);
    eKereso->setObjectName("eKereso");
    eKereso->setMinimumWidth(140);
    h->addWidget(eKereso);
    // Makes one search mode button. The buttons share a parent and are auto-exclusive, so checking
    // one releases the others. They take no focus, so the cursor stays where the user was typing.
    // The clicked signal is not sent by setChecked, so SetSearchMode can set the buttons without
    // being called again.
    auto mode = [this, h](const char *name, const QString &tip, const QString &text, int m) {
        auto *b = new QToolButton(pUj);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, m] { SetSearchMode(m); });
        h->addWidget(b);
        return b;
    };
    bKeresKod = mode("bKeresKod", QStringLiteral("Keresés a cikkszámban"), QStringLiteral("Kód"), 1);
    bKeresVonalkod = mode("bKeresVonalkod", QStringLiteral("Vonalkód keresés (Enter után)"),
                          QStringLiteral("Vonalkód"), 2);
    bKeresSzures = mode("bKeresSzures", QStringLiteral("Szűrés"), QStringLiteral("Szűrés"), 3);
    lUjCikkszam = new QLabel(pUj);
    lUjCikkszam->setObjectName("lUjCikkszam");
    lUjCikkszam->setMinimumWidth(80);
    lUjNev = new QLabel(pUj);
    lUjNev->setObjectName("lUjNev");
    lUjNev->setMinimumWidth(180);
    h->addWidget(lUjCikkszam);
    h->addWidget(lUjNev, 1);
    h->addWidget(new QLabel(QStringLiteral("Készlet:"), pUj));
    lUjKeszlet = new QLabel(pUj);
    lUjKeszlet->setObjectName("lUjKeszlet");
    lUjKeszlet->setMinimumWidth(50);
    h->addWidget(lUjKeszlet);
    h->addWidget(new QLabel(QStringLiteral("Mennyiség"), pUj));
    eUjDb = new TNumberEdit(pUj);
    eUjDb->setObjectName("eUjDb");
    eUjDb->setMaximumWidth(80);
    h->addWidget(eUjDb);
    h->addWidget(new QLabel(QStringLiteral("Egységár"), pUj));
    eUjAr = new TNumberEdit(pUj);
    eUjAr->setObjectName("eUjAr");
    eUjAr->setMaximumWidth(100);
    h->addWidget(eUjAr);
    bCikkValaszt = new QToolButton(pUj);
    bCikkValaszt->setObjectName("bCikkValaszt");
    bCikkValaszt->setText(QStringLiteral("..."));
    h->addWidget(bCikkValaszt);
    // textEdited reports typing by the user but not clear(), so emptying the box in EntryAdd
    // starts no search.
    connect(eKereso, &QLineEdit::textEdited, this, [this] { SearchTyped(); });
    connect(bCikkValaszt, &QToolButton::clicked, this, [this] { EntryPickArticle(); });
    // These three fields get their Return key handled in eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(eKereso), static_cast<QWidget *>(eUjDb), static_cast<QWidget *>(eUjAr)})
        w->installEventFilter(this);
    return pUj;
}

// Creates the actions with their shortcuts and places them on the toolbars. It relies on buildUi
// having run: tbSorok is looked up by name and used at once, and bReszletek and pcReszletek are
// connected here.
void Tfrm_Mozgas::buildActions()
{
    auto *bar = findChild<QToolBar *>("tbSorok");
    auto *side = qobject_cast<QToolBar *>(bar->property("sideBar").value<QObject *>());
    auto act = [this](const char *name, const QString &caption, const QKeySequence &key, std::function<void()> h) {
        return AddFormAction(this, name, caption, key, std::move(h));
    };
    aUjSor = act("aUjSor", QStringLiteral("Új sor"), QKeySequence(Qt::Key_Insert), [this] { NewLines(); });
    aSzerkeszt = act("aSzerkeszt", QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2), [this] { EditLine(); });
    aTorol = act("aTorol", QStringLiteral("Töröl"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteLine(); });
    aAremel = act("aAremel", QStringLiteral("Áremel %"), QKeySequence(), [this] { RaiseLinePrice(); });
    aSorokImport =
        act("aSorokImport", QStringLiteral("Sorok import"), QKeySequence(Qt::Key_F3), [this] { ImportLines(); });
    aMasikbol = act("aMasikbol", QStringLiteral("Másikból"), QKeySequence(Qt::Key_F11), [] {});
    aMegjegyzes = act("aMegjegyzes", QStringLiteral("Megjegyzés"), QKeySequence(Qt::Key_F6), [this] { LineRemark(); });
    aUjKerAr = act("aUjKerAr", QStringLiteral("Új ker.ár"), QKeySequence(), [this] { NewListPrice(); });
    aUjKerAr->setToolTip(QStringLiteral("Új ker.ár megadás"));
    for (QAction *a : {aUjSor, aSzerkeszt, aTorol, aAremel, aSorokImport, aMasikbol, aMegjegyzes, aUjKerAr})
        bar->addAction(a);
    // Moving and sorting go on the vertical toolbar beside the grid, the other line actions on the
    // one above it.
    aFel = act("aFel", QStringLiteral("Fel"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveLine(true); });
    aLe = act("aLe", QStringLiteral("Le"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveLine(false); });
    aRendezNev = act("aRendezNev", QStringLiteral("Sorba rendezés - Megnevezés"), QKeySequence(),
                     [this] { RenumberLinesBy(QStringLiteral("cikkszam_nev")); });
    aRendezCikkszam = act("aRendezCikkszam", QStringLiteral("Sorba rendezés - Cikkszám"), QKeySequence(),
                          [this] { RenumberLinesBy(QStringLiteral("cikkszam")); });
    side->addAction(aFel);
    side->addAction(aLe);
    bSorbaRendez = new QToolButton(side);
    bSorbaRendez->setObjectName("bSorbaRendez");
    bSorbaRendez->setText(QStringLiteral("Sorba\nrendezés"));
    // InstantPopup opens the menu on a plain click, as the button has no action of its own.
    bSorbaRendez->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(bSorbaRendez);
    menu->addAction(aRendezNev);
    menu->addAction(aRendezCikkszam);
    bSorbaRendez->setMenu(menu);
    side->addWidget(bSorbaRendez);

    // Key and button share this one handler, because a click on bReszletek triggers the action.
    // The button's checked state is then set from what is really visible, so the two cannot drift
    // apart when F12 is used.
    aReszletek = act("aReszletek", QStringLiteral("..."), QKeySequence(Qt::Key_F12), [this] {
        pcReszletek->setVisible(!pcReszletek->isVisible());
        bReszletek->setChecked(pcReszletek->isVisible());
        layoutColumns();
    });
    connect(bReszletek, &QToolButton::clicked, this, [this] { aReszletek->trigger(); });
    connect(pcReszletek, &QTabWidget::currentChanged, this, [this] { layoutColumns(); });
    aBezar = act("aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    // The document actions; their handlers are set in buildDocumentActions.
    const struct {
        // Address of the member that receives the created action, which lets one loop fill them
        // all.
        QAction **a;
        // Captions hold accented UTF-8 text and so are converted with fromUtf8, while name stays
        // plain.
        const char *name, *caption;
        QKeySequence key;
    } docs[] = {{&aKonyvel, "aKonyvel", "Könyvel", QKeySequence(Qt::Key_F9)},
                {&aKonyvelBezar, "aKonyvelBezar", "Könyvel,bezár", QKeySequence(Qt::CTRL | Qt::Key_Return)},
                {&aNyomtat, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P)},
                {&aNyomtatKep, "aNyomtatKep", "Nyomtatási kép", QKeySequence(Qt::CTRL | Qt::Key_K)},
                {&aSzamla, "aSzamla", "Számla", QKeySequence(Qt::Key_F4)},
                {&aGarancia, "aGarancia", "Garanciajegy", QKeySequence(Qt::Key_F7)},
                {&aCetli, "aCetli", "Cetli nyomtatás", QKeySequence(Qt::Key_F8)},
                {&aAtvetel, "aAtvetel", "Átvételi elismervény", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
                {&aMunkalap, "aMunkalap", "Munkalap nyomtatás", QKeySequence(Qt::CTRL | Qt::Key_U)},
                {&aElonyomott, "aElonyomott", "Előnyomott szállítólevél (cetli 2.)",
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                {&aAfa1, "aAfa1", "Áfa 1.", QKeySequence(Qt::Key_F5)},
                {&aAfa2, "aAfa2", "Áfa 2.", QKeySequence(Qt::SHIFT | Qt::Key_F6)},
                {&aDevizanem, "aDevizanem", "Devizanem", QKeySequence()},
                {&aProforma, "aProforma", "Proforma", QKeySequence()},
                {&aProformaLevel, "aProformaLevel", "Proforma levél (pdf)", QKeySequence()},
                {&aArajanlatLevel, "aArajanlatLevel", "Árajánlat levél (pdf)", QKeySequence()},
                {&aEzHolnapi, "aEzHolnapi", "Ez holnapi", QKeySequence()}};
    auto *docBar = new QToolBar(this);
    docBar->setObjectName("tbBizonylat");
    docBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action starts with an empty handler and must exist before buildDocumentActions is
    // called below.
    for (const auto &d : docs)
        *d.a = act(d.name, QString::fromUtf8(d.caption), d.key, [] {});
    buildDocumentActions(docBar);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, docBar);
}

// Switches the line editing actions and the entry panel together. Disabling as well as hiding
// matters: it also stops the shortcuts and the grid's double click, which triggers aSzerkeszt.
// Pricing, import and sorting actions are not touched here.
void Tfrm_Mozgas::setLineActionsVisible(bool on)
{
    for (QAction *a : {aUjSor, aSzerkeszt, aTorol, aMegjegyzes, aFel, aLe}) {
        a->setVisible(on);
        a->setEnabled(on);
    }
    pUj->setVisible(on);
}

void Tfrm_Mozgas::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    layoutColumns();
}

// Divides the grid's width among the first nine columns by percentage; the shares add up to 100.
// With a grid 1044 pixels wide, 1000 are shared out, giving 50, 150, 250, 50 and then 100 for each
// of the other five. In a narrow grid no column goes below 20 pixels.
void Tfrm_Mozgas::layoutColumns()
{
    static const int shares[] = {5, 15, 25, 5, 10, 10, 10, 10, 10};
    const int width = DBGrid1->width() - 44;
    // The limit of 9 keeps the index inside shares if the model has more columns.
    for (int c = 0; c < GridModel->columnCount() && c < 9; ++c)
        DBGrid1->setColumnWidth(c, std::max(20, width * shares[c] / 100));
}

// Brings the status bar and the grid's current row in line with Qry's position. It runs on each
// scroll of Qry and is also called directly after a reload, so the display is right even if no
// scroll was signalled.
void Tfrm_Mozgas::lineMoved()
{
    if (!Qry->Active())
        return;
    // Shows the count first, then the position: "12: 3" is the third of twelve lines.
    sbPozicio->setText(QStringLiteral("%1: %2").arg(Qry->RecordCount()).arg(Qry->RecNo()));
    const QString remark = Qry->IsEmpty() ? QString() : Qry->FieldByName("megjegyzes")->AsString();
    sbMegjegyzes->setText(remark);
    // The label is made wide enough for the whole remark, with 25 pixels to spare.
    sbMegjegyzes->setMinimumWidth(sbMegjegyzes->fontMetrics().horizontalAdvance(remark) + 25);
    if (Qry->RecNo() > 0) {
        // Keeps the user's column while the row changes. Without a current cell the column is -1,
        // which max raises to 0.
        const QModelIndex want = GridModel->index(Qry->RecNo() - 1, std::max(0, DBGrid1->currentIndex().column()));
        if (DBGrid1->currentIndex().row() != want.row())
            DBGrid1->setCurrentIndex(want);
    }
}

// Gathers events of several widgets: grid resizing, leaving the discount field, and Return in the
// entry panel. Returning true swallows the key; otherwise QDialog could take Return as a press of
// its default button.
bool Tfrm_Mozgas::eventFilter(QObject *o, QEvent *e)
{
    // The grid can change size while the dialog does not, for example when the details open, so
    // resizeEvent alone is not enough.
    if (o == DBGrid1 && e->type() == QEvent::Resize)
        layoutColumns();
    if (e->type() == QEvent::FocusOut && o == m_bind->Control("kedvezmeny"))
        DiscountLeft();
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Ctrl+Return is let through, since it is the shortcut of aKonyvelBezar.
        if (enter && !(k->modifiers() & Qt::ControlModifier)) {
            if (o == eKereso) {
                SearchEnter();
                return true;
            }
            if (o == eUjDb) {
                eUjAr->setFocus();
                eUjAr->selectAll();
                return true;
            }
            if (o == eUjAr) {
                EntryAdd();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- grid and totals ----

void Tfrm_Mozgas::RefreshLines(bool toLast)
{
    // The position has to be read before Close. Afterwards it is restored only if it still exists:
    // with position 5 and four lines left after a deletion, Qry stays where Open put it.
    const int rec = Qry->RecNo();
    Qry->Close();
    Qry->Open();
    // Column settings are applied again after every Open.
    applyLineColumns();
    if (toLast)
        Qry->Last();
    else if (rec > 0 && rec <= Qry->RecordCount())
        Qry->SetRecNo(rec);
    lineMoved();
}

// Recalculates the document's sums through QryOssz and shows them. If it returns no row, both
// amounts are shown as 0.
void Tfrm_Mozgas::RefreshTotals()
{
    QryOssz->ParamByName("pmozgas").SetValue(MovementId);
    QryOssz->ExecProc();
    double net = 0, gross = 0;
    if (!QryOssz->IsEmpty()) {
        net = QryOssz->FieldByName("osszar")->AsFloat();
        // afa is divided by 100 before it is added: osszar 1000 with afa 27000 gives a gross of
        // 1270. When afas is "N", gross equals net.
        const double vat = QryOssz->FieldByName("afa")->AsFloat();
        gross = QryOssz->FieldByName("afas")->AsString() != QLatin1String("N") ? net + vat / 100 : net;
    }
    lNetto->setText(FormatFloat(AmountFormat(), net));
    lBrutto->setText(FormatFloat(AmountFormat(), gross));
}

// Returns the sor of the current line, not its position in the grid. 0 means there is no line, and
// callers test for it before they read fields of Qry.
int Tfrm_Mozgas::CurrentLine() const
{
    if (!Qry->Active() || Qry->IsEmpty())
        return 0;
    return Qry->FieldByName("sor")->AsInteger();
}

// Collects the document's pricing data and two settings for the price functions. The result is a
// copy, so it must be asked for again once the document's category, discount or rate has changed.
TLinePricing Tfrm_Mozgas::Pricing() const
{
    TLinePricing p;
    p.kind = DocKind;
    p.category = DocPriceCategory;
    p.discount = DocDiscount;
    p.rate = DocRate;
    p.ar5nemmenny = Beall.ProgramSettings.ar5nemmenny;
    p.arfolyamnemszoroz = Beall.ProgramSettings.arfolyamnemszoroz;
    return p;
}

// ---- "Új sor" ----

QString Tfrm_Mozgas::pickLineArticle(const QString &current, TCikk &c)
{
    // The kind of document decides where the article may come from; Y and Z pick from the stock
    // held by the document's customer. An empty result stands both for a cancelled pick and for a
    // kind without line dialogs, and callers stop in either case.
    const QString &k = DocKind;
    // The length test comes first, so an empty kind never reaches at(0) and a longer one matches
    // nothing.
    auto in = [&k](const char *letters) { return k.size() == 1 && QString::fromLatin1(letters).contains(k.at(0)); };
    if (in("ABFORSVX"))
        return PickArticle(current, c, true, false);
    if (in("EJ"))
        return PickArticle(current, c, false, false);
    if (in("YZ"))
        return PickArticleFromCustomerStock(current, c, DocCustomer);
    // Other kinds take no line through the dialogs.
    return QString();
}

// Asks for article, quantity, size and price in turn, then stores the line. Nothing is written
// until all answers are in, so cancelling at any step leaves the document as it was. The return
// value tells NewLines whether to offer another line.
bool Tfrm_Mozgas::AddLineByDialog()
{
    const QString &k = DocKind;
    // The picker is given the current line's article as its starting value.
    const QString current = CurrentLine() > 0 ? Qry->FieldByName("cikkszam")->AsString() : QString();
    TCikk c;
    if (pickLineArticle(current, c).isEmpty())
        return false;
    QString remark = Beall.ProgramSettings.hipmeg ? c.hiperlink : c.sormegj;
    double quantity = 1;
    QString size;
    const QString prompt = MessageList.value(69, QStringLiteral("Add meg a mennyiséget"));
    if (AsksStockQuantity(k)) {
        // An article marked "I" has no stock to respect, so its quantity is asked without a limit.
        if (c.fiktiv == QLatin1String("I")) {
            if (!InputFloat(c.cikkszam_nev, prompt, quantity))
                return false;
        } else if (c.vanmeret) {
            // For a sized article the stock of the chosen size, m.db, is passed on, not the
            // article's total c.db.
            TMeret m;
            size = PickArticleSize(c.cikkszam, m, true);
            if (size.isEmpty())
                return false;
            if (!InputQuantity(c.cikkszam_nev, prompt, quantity, m.db))
                return false;
        } else if (!InputQuantity(c.cikkszam_nev, prompt, quantity, c.db)) {
            return false;
        }
    } else if (c.vanmeret) {
        // Kinds that do not ask against stock let the user type the size freely, in the same
        // dialog as the quantity.
        if (!InputNumberAndText(QStringLiteral("Mennyiség"), QStringLiteral("Add meg a mennyiséget!"), quantity,
                                QStringLiteral("Add meg a méretet!"), size))
            return false;
        if (size.trimmed().isEmpty()) {
            ShowErrorBox(QStringLiteral("Nem adtál meg méretet."));
            return false;
        }
    } else if (!InputFloat(c.cikkszam_nev, prompt, quantity)) {
        return false;
    }
    // The start price depends on the quantity too, so it can only be worked out once that is
    // known. Without a price dialog it is stored as it stands.
    double price = DialogStartPrice(Pricing(), c, quantity);
    bool dialog = false;
    // Decides whether the user may see and alter the price: by right, by the kellar flag of the
    // document kind in prntip, or not at all.
    switch (PriceDialogOf(k)) {
    case TPriceDialog::WhenMayChange:
        dialog = MayChangePrice(k);
        break;
    case TPriceDialog::WhenKindAsks:
        dialog = SelectStr(QStringLiteral("SELECT kellar FROM prntip WHERE prntip=%1;").arg(VarToSqlStr(k))) ==
                 QLatin1String("I");
        break;
    default:
        break;
    }
    if (dialog) {
        const double vat = Beall.ProgramSettings.am ? 0 : c.afakulcs;
        if (!InputPriceNetGross(c.cikkszam_nev, QStringLiteral("Add meg az árat (") + DocCurrency + ")", price,
                                PricesNet, vat))
            return false;
    }
    // The movement number is filled in first and all texts together in one arg call. That single
    // pass does not look inside inserted values, so a remark containing "%3" stays as typed.
    ExecSql(QStringLiteral("CALL sp_sorhozzamegj(%1,%2,%3,%4,%5,%6);")
                .arg(MovementId)
                .arg(VarToSqlStr(c.cikkszam), num(quantity), num(price), VarToSqlStr(remark), VarToSqlStr(size)));
    // Goes to the last line, where the new one is expected.
    RefreshLines(true);
    RefreshTotals();
    return true;
}

// Repeats the dialogs until one is cancelled or refused. Each line is stored before the next is
// asked for, so cancelling keeps the earlier ones.
void Tfrm_Mozgas::NewLines()
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    while (AddLineByDialog()) {
    }
}

// Walks through the same questions as a new line, starting from the stored values, and writes a
// single UPDATE at the end. Cancelling any dialog leaves the line untouched.
void Tfrm_Mozgas::EditLine()
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    if (CurrentLine() == 0) {
        ShowErrorBox(QStringLiteral("Nincs módosítható sor."));
        return;
    }
    const QString &k = DocKind;
    auto in = [&k](const char *letters) { return k.size() == 1 && QString::fromLatin1(letters).contains(k.at(0)); };
    // Line number taken before the dialogs open; together with MovementId it identifies the row to
    // update.
    const int line = CurrentLine();
    TCikk c;
    if (pickLineArticle(Qry->FieldByName("cikkszam")->AsString(), c).isEmpty())
        return;
    double quantity = Qry->FieldByName("db")->AsFloat();
    const QString prompt = MessageList.value(69, QStringLiteral("Add meg a mennyiséget"));
    bool ok = AsksStockQuantity(k) && c.fiktiv != QLatin1String("I")
                  ? InputQuantity(c.cikkszam_nev, prompt, quantity, c.db)
                  : InputFloat(c.cikkszam_nev, prompt, quantity);
    if (!ok)
        return;
    double price = Qry->FieldByName("ar")->AsFloat();
    // Kinds E, J, O, Y and Z keep the stored price without asking, whatever the user's rights.
    if (!in("EJOYZ") && MayChangePrice(k)) {
        const double vat = Beall.ProgramSettings.am ? 0 : c.afakulcs;
        if (!InputPriceNetGross(c.cikkszam_nev, QStringLiteral("Add meg az árat (") + DocCurrency + ")", price,
                                PricesNet, vat))
            return;
    }
    QString remark = Qry->FieldByName("megjegyzes")->AsString();
    if (Beall.ProgramSettings.vanszlamegj &&
        !InputQueryMask(MessageList.value(98, QStringLiteral("Add meg a megjegyzést")),
                        MessageList.value(99, QStringLiteral("Megnevezés")), QString(), remark))
        return;
    // The article's name, prices and VAT rate are copied into the line along with its code. vkod
    // receives the quantity rounded to a whole number, so 2.4 gives 2, and an empty termdij is
    // stored as "N".
    ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET cikkszam=%1, db=%2, vkod=%3, ar=%4, kisker_ar=%5, nyilv_ar=%6, "
                           "afakulcs=%7, termdij=%8, cikkszam_nev=%9, megjegyzes=%10 "
                           "WHERE (mozgas=%11) AND (sor=%12);")
                .arg(VarToSqlStr(c.cikkszam), num(quantity), QString::number(qRound64(quantity)), num(price),
                     num(c.kisker_ar), num(c.nyilv_ar), num(c.afakulcs),
                     VarToSqlStr(c.termdij.isEmpty() ? QStringLiteral("N") : c.termdij), VarToSqlStr(c.cikkszam_nev))
                .arg(VarToSqlStr(remark))
                .arg(MovementId)
                .arg(line));
    // Repricing must come before the reload, so that the grid and totals show its result.
    RepriceMovement(MovementId);
    RefreshLines();
    RefreshTotals();
}

// Removes the current line and closes the gap in the numbering. Without a line it returns
// silently, unlike EditLine, which shows a message.
void Tfrm_Mozgas::DeleteLine()
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    const int line = CurrentLine();
    if (line == 0)
        return;
    // Delete and renumber together: no document is left with a gap or half renumbered.
    RunInTransaction([&] {
        // This call opens every transaction here that renumbers lines, ahead of any read or change
        // of them.
        ExecSql(QStringLiteral("CALL sp_mozgaszarol(%1);").arg(MovementId));
        ExecSql(QStringLiteral("DELETE FROM mozgas_sorok1 WHERE (mozgas=%1) AND (sor=%2);").arg(MovementId).arg(line));
        ExecSql(QStringLiteral("CALL sp_mozgasujrasor(%1);").arg(MovementId));
    });
    RepriceMovement(MovementId);
    RefreshLines();
    RefreshTotals();
}

void Tfrm_Mozgas::LineRemark()
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    const int line = CurrentLine();
    if (line == 0)
        return;
    QString text = Qry->FieldByName("megjegyzes")->AsString();
    if (!InputString(QStringLiteral("Megjegyzés"), QStringLiteral("Add meg a megjegyzést"), text, 0, 0, true))
        return;
    ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET megjegyzes=%1 WHERE (mozgas=%2) AND (sor=%3);")
                .arg(VarToSqlStr(text))
                .arg(MovementId)
                .arg(line));
    // A remark changes no amount, so neither repricing nor new totals are needed.
    RefreshLines();
}

// Swaps the numbers of the current line and its neighbour. A target of 0 means there is nowhere to
// move.
void Tfrm_Mozgas::MoveLine(bool up)
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    const int line = CurrentLine();
    const int target = LineMoveTarget(line, Qry->RecordCount(), up);
    if (target == 0)
        return;
    // The three exchanges stand or fall together: no line is left at 9999.
    RunInTransaction([&] {
        ExecSql(QStringLiteral("CALL sp_mozgaszarol(%1);").arg(MovementId));
        const QString upd = QStringLiteral("UPDATE mozgas_sorok1 SET sor=%1 WHERE (mozgas=%2) AND (sor=%3);");
        ExecSql(upd.arg(9999).arg(MovementId).arg(target));
        ExecSql(upd.arg(target).arg(MovementId).arg(line));
        ExecSql(upd.arg(line).arg(MovementId).arg(9999));
    });
    RefreshLines();
    // RefreshLines returns to the old position, where the other line now stands; Locate follows
    // the moved one, so repeated key presses keep moving the same line.
    Qry->Locate(QStringLiteral("sor"), target);
    lineMoved();
}

// Renumbers all lines from 1 in the order of the given column. Amounts are unaffected, so only the
// grid is reloaded.
void Tfrm_Mozgas::RenumberLinesBy(const QString &column)
{
    if (!CheckNotReadOnly())
        return;
    // The column name is put into ORDER BY as bare text, so nothing but these two names may pass.
    if (column != QLatin1String("cikkszam_nev") && column != QLatin1String("cikkszam"))
        return;
    if (IsBooked)
        return;
    RunInTransaction([&] {
        ExecSql(QStringLiteral("CALL sp_mozgaszarol(%1);").arg(MovementId));
        ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET sor=sor+10000 WHERE mozgas=%1;").arg(MovementId));
        TQuery q;
        // The second sort key, sor, keeps lines with equal names or codes in their previous order.
        q.SQL << QStringLiteral("SELECT mozgas,sor,cikkszam_nev") << QStringLiteral("FROM mozgas_sorok1")
              << QStringLiteral("WHERE mozgas=%1").arg(MovementId) << QStringLiteral("ORDER BY %1, sor;").arg(column);
        q.Open();
        int n = 0;
        // The statements are collected first and run after the loop, so the rows are not changed
        // while they are being read.
        QStringList updates;
        for (q.First(); !q.Eof(); q.Next())
            updates << QStringLiteral("UPDATE mozgas_sorok1 SET sor=%1 WHERE (mozgas=%2) AND (sor=%3);")
                           .arg(++n)
                           .arg(MovementId)
                           .arg(q.FieldByName("sor")->AsInteger());
        for (const QString &u : updates)
            ExecSql(u);
    });
    RefreshLines();
}

// Changes the current line's price by a percentage, for users who may change prices on this kind
// of document. The database does the sum: 10 turns 200 into 220, and -10 turns it into 180.
// Cancelling or entering 0 does nothing.
void Tfrm_Mozgas::RaiseLinePrice()
{
    if (!CheckNotReadOnly() || !CheckRight(MayChangePrice(DocKind)))
        return;
    const int line = CurrentLine();
    if (line == 0 || IsBooked)
        return;
    double percent = 0;
    if (!InputFloat(QStringLiteral("Ár emelés - ár csökkentés"),
                    QStringLiteral("Áremeléshez pozitív, ár csökkentéshez negatív %-ot adj meg."), percent) ||
        percent == 0)
        return;
    ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET ar = ar * (1 + (%1 / 100)) WHERE (mozgas = %2) AND (sor = %3);")
                .arg(num(percent))
                .arg(MovementId)
                .arg(line));
    RepriceMovement(MovementId);
    RefreshLines();
    RefreshTotals();
}

// Sets a new kisker_ar on the article itself, taking the code and VAT rate from the current line.
// The line keeps its own price, which is why nothing is reloaded.
void Tfrm_Mozgas::NewListPrice()
{
    if (!CheckNotReadOnly() || !CheckRight(Beall.UserRights.CanChangeSalePrice))
        return;
    if (CurrentLine() == 0)
        return;
    const QString code = Qry->FieldByName("cikkszam")->AsString();
    double price = SelectFloat(QStringLiteral("SELECT kisker_ar FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code)));
    if (!InputPriceNetGross(QStringLiteral("Ker.ár módosítás"), QStringLiteral("Add meg az új ker.árat!"), price,
                            PricesNet, Qry->FieldByName("afakulcs")->AsFloat()))
        return;
    ExecSql(QStringLiteral("UPDATE cikkszam SET kisker_ar=%1 WHERE cikkszam=%2;").arg(num(price), VarToSqlStr(code)));
}

// ---- entry panel ----

void Tfrm_Mozgas::SetSearchMode(int mode)
{
    // Any value other than 2 or 3 falls back to mode 1, the search in the article number.
    SearchMode = mode == 2 || mode == 3 ? mode : 1;
    bKeresKod->setChecked(SearchMode == 1);
    bKeresVonalkod->setChecked(SearchMode == 2);
    bKeresSzures->setChecked(SearchMode == 3);
}

// The panel shows gross prices when nettoalap is off and the document carries VAT. EntryAdd tests
// the exact opposite to decide whether to take VAT off again, so the two conditions must be
// changed together.
double Tfrm_Mozgas::EntryPanelPrice(const TCikk &c) const
{
    const bool gross = !Beall.ProgramSettings.nettoalap && VatDocument;
    return EntryPanelStartPrice(Pricing(), c, gross);
}

// Makes an article the panel's current one, or empties the panel. With found false, EntryArticle
// is left with an empty cikkszam, which is what makes EntryAdd and SearchEnter treat it as no
// article. Quantity restarts at 1 each time, so anything typed there before a new search is lost.
void Tfrm_Mozgas::showEntryArticle(const TCikk &c, bool found)
{
    EntryArticle = found ? c : TCikk();
    if (!found)
        EntryArticle.fiktiv = QStringLiteral("N");
    lUjCikkszam->setText(EntryArticle.cikkszam);
    lUjNev->setText(found ? c.cikkszam_nev : QStringLiteral("<Nincs találat>"));
    lUjKeszlet->setText(FormatFloat(QuantityFormat(), EntryArticle.db));
    eUjDb->SetValue(1);
    eUjAr->SetValue(found ? EntryPanelPrice(c) : 0);
    // The same values are mirrored in TblUj while it is open. Edit is called only from the Browse
    // state; a row already being edited is simply written to.
    if (TblUj->Active()) {
        if (TblUj->State() == TDataSetState::Browse)
            TblUj->Edit();
        TblUj->FieldByName("cikkszam")->SetAsString(EntryArticle.cikkszam);
        TblUj->FieldByName("cikkszam_nev")->SetAsString(lUjNev->text());
        TblUj->FieldByName("db")->SetAsFloat(1);
        TblUj->FieldByName("ar")->SetAsFloat(found ? EntryPanelPrice(c) : 0);
        TblUj->FieldByName("megjegyzes")->SetAsString(EntryArticle.sormegj);
        TblUj->FieldByName("keszlet")->SetAsFloat(EntryArticle.db);
        TblUj->FieldByName("afakulcs")->SetAsFloat(EntryArticle.afakulcs);
        TblUj->FieldByName("fiktiv")->SetAsString(EntryArticle.fiktiv);
        TblUj->FieldByName("meret")->SetAsString(EntryArticle.meret);
    }
}

// Runs a search and takes its first row. When nothing is found, c stays as the caller passed it.
bool Tfrm_Mozgas::readRow(const QString &sql, TCikk &c)
{
    TQuery q;
    q.SetSql(sql);
    q.Open();
    if (q.IsEmpty())
        return false;
    fillFromSearchRow(q, c);
    return true;
}

// Looks up an article on every change of the search text. Barcode mode is left out, since a code
// is complete only when Enter arrives, and SearchEnter handles it.
void Tfrm_Mozgas::SearchTyped()
{
    if (SearchMode == 2)
        return;
    const QString text = eKereso->text();
    if (text.isEmpty()) {
        // An emptied box also drops the article, so a line cannot be stored from an earlier
        // search.
        showEntryArticle(TCikk(), false);
        return;
    }
    // "%" and "_" typed by the user match themselves.
    const QString pattern = LikeContainsLiteral(text);
    const bool consignment = DocKind == QLatin1String("Y") || DocKind == QLatin1String("Z");
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(consignment ? "vw_cikkeresobizo" : "vw_cikkereso");
    // For kinds Y and Z the view is narrowed to the document's customer.
    if (consignment)
        sql += QStringLiteral("(ugyfel=%1) AND ").arg(DocCustomer);
    // arg fills both occurrences of %1 with the same pattern.
    if (SearchMode == 3)
        sql += QStringLiteral("((cikkszam LIKE %1) OR (cikkszam_nev LIKE %1))").arg(pattern);
    else
        sql += QStringLiteral("(cikkszam LIKE %1)").arg(pattern);
    // One row is enough, and the order makes it predictable: if A12 and B12 both match, A12 is
    // shown.
    sql += QStringLiteral(" ORDER BY cikkszam LIMIT 1;");
    TCikk c;
    const bool found = readRow(sql, c);
    showEntryArticle(c, found);
}

// In barcode mode this is where the search happens; in the other modes SearchTyped has already set
// EntryArticle. Focus then goes to the quantity, or to the picker button if there is no article.
void Tfrm_Mozgas::SearchEnter()
{
    if (SearchMode == 2) {
        const QString code = SearchTextLiteral(eKereso->text());
        const bool consignment = DocKind == QLatin1String("Y") || DocKind == QLatin1String("Z");
        TCikk c;
        bool found = readRow(consignment ? QStringLiteral("SELECT * FROM vw_cikkeresobizo WHERE (vonalkod=%1) AND "
                                                          "(ugyfel=%2) LIMIT 1;")
                                               .arg(code)
                                               .arg(DocCustomer)
                                         : QStringLiteral("SELECT * FROM vw_cikkereso WHERE (vonalkod=%1) LIMIT 1;")
                                               .arg(code),
                             c);
        // A code not found among the articles is looked up among those of sizes. The row's meret
        // travels in EntryArticle and is stored with the line.
        if (!found)
            found = readRow(QStringLiteral("SELECT * FROM vw_cikkeresomeret WHERE (vonalkod=%1) LIMIT 1;").arg(code), c);
        showEntryArticle(c, found);
    }
    if (!EntryArticle.cikkszam.isEmpty()) {
        eUjDb->setFocus();
        eUjDb->selectAll();
    } else {
        bCikkValaszt->setFocus();
    }
}

// Fills the panel from the picker instead of the search box. Cancelling leaves the panel's article
// as it was.
void Tfrm_Mozgas::EntryPickArticle()
{
    if (!CheckNotReadOnly())
        return;
    TCikk c;
    const QString code = PickArticle(QString(), c, true, false);
    if (code.isEmpty())
        return;
    showEntryArticle(c, true);
    eUjDb->setFocus();
    eUjDb->selectAll();
}

// Checks the panel's input and stores it as a new line; true is returned only after storing. It
// refuses a read-only or booked document and an empty article before it reads any number.
bool Tfrm_Mozgas::EntryAdd()
{
    if (!CheckNotReadOnly() || IsBooked)
        return false;
    if (EntryArticle.cikkszam.isEmpty())
        return false;
    double quantity = 0, typed = 0;
    if (!eUjDb->ReadValue(quantity) || !eUjAr->ReadValue(typed)) {
        ShowErrorBox(QStringLiteral("Helytelen mennyiség megadás"));
        eUjDb->setFocus();
        return false;
    }
    // Where stock counts for this kind and settings, an article marked "N" cannot exceed it: 5
    // pieces against a stock of 3 are refused, exactly 3 are accepted.
    if (EntryChecksStock(DocKind, Beall.ProgramSettings.lehetnegativ) && EntryArticle.fiktiv == QLatin1String("N") &&
        quantity > EntryArticle.db) {
        ShowErrorBox(QStringLiteral("Túl nagy mennyiség"));
        eUjAr->setFocus();
        return false;
    }
    const bool net = Beall.ProgramSettings.nettoalap || !VatDocument;
    // The line is stored with a net price. A gross 1270 at a rate of 27 is divided by 1.27 and
    // gives 1000.
    const double price = net ? typed : typed / (1 + EntryArticle.afakulcs / 100);
    ExecSql(QStringLiteral("CALL sp_sorhozzamegj(%1,%2,%3,%4,%5,%6);")
                .arg(MovementId)
                .arg(VarToSqlStr(EntryArticle.cikkszam), num(quantity), num(price), VarToSqlStr(EntryArticle.sormegj),
                     VarToSqlStr(EntryArticle.meret)));
    RefreshLines(true);
    RefreshTotals();
    // Readies the panel for the next article. clear() triggers no search, so the old article has
    // to be dropped explicitly, or another Return in the price field would add it again.
    eKereso->clear();
    eKereso->setFocus();
    showEntryArticle(TCikk(), false);
    return true;
}
