/*
 * Builds the head of a stock document form and keeps its widgets in step with the head record in
 * Tbl. The build methods create the widgets, hand many of them to m_bind under a column name, and
 * file them in m_bookedReadOnly and m_bookedDisabled, the lists ApplyBookedState walks later. A
 * pick runs from a dialog through setHeadValue into the record and back to the controls; customer,
 * price category and discount also update the Doc members used for pricing lines. buildTopPanel
 * must run before buildDetails, which connects the top panel's buttons, and both must run before
 * ApplyKindLayout and ApplyBookedState.
 */
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CardBinding.h"
#include "masterdata/SokCim.h"
#include "masterdata/TorzsAuto.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsMunkaszam.h"
#include "masterdata/TorzsSzallmod.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/Mozgas.h"
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Without a focus policy the button leaves keyboard focus where it was, so clicking it does not
// make the user leave the field being typed in. That field's text may therefore not be in the
// record yet when a picker starts, which is one reason setHeadValue stores all controls first.
QToolButton *pickButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
// A maxLength of 0 keeps Qt's own default limit. The flags are independent: upper turns typed text
// into capitals, grey marks a field that is normally filled by a picker.
QLineEdit *lineEdit(QWidget *parent, int maxLength, bool upper = false, bool grey = false)
{
    auto *e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    // textEdited fires for user typing but not for setText, so the correction inside the handler
    // cannot trigger itself. Text set from code is not capitalised here.
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                // setText moves the cursor to the end, so the position is saved and put back.
                // Typing b between A and C gives AbC with the cursor at 2; after the change to ABC
                // it is still at 2, not 3.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    if (grey) {
        e->setStyleSheet(QStringLiteral("background: #e8e8e8"));
        // Tab skips a grey field, but a click still gives it focus so its text can be selected and
        // copied.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    return e;
}
// Puts a field and its optional button on one line, with the field taking the spare width. The
// layout has no parent until the caller adds it to another one, so a result that is never added
// would leak. A null button is allowed and lets plain fields go through addRow as well.
QHBoxLayout *withButton(QWidget *field, QWidget *button)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(field, 1);
    if (button)
        h->addWidget(button);
    return h;
}
QLabel *caption(QWidget *parent, const QString &text) { return new QLabel(text, parent); }
// One call fills two neighbouring cells, col for the label and col + 1 for the field. Pages with
// two pairs side by side therefore pass 0 and 2.
void addRow(QGridLayout *g, int row, int col, QWidget *label, QLayout *field)
{
    g->addWidget(label, row, col);
    g->addLayout(field, row, col + 1);
}
QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    return d;
}
} // namespace

QWidget *Tfrm_Mozgas::buildTopPanel()
{
    auto *top = new QWidget(this);
    top->setObjectName("pFelso");
    auto *h = new QHBoxLayout(top);
    auto *numbers = new QVBoxLayout;
    lPrntip = new QLabel(top);
    lPrntip->setObjectName("lPrntip");
    lMozgaz = new QLabel(top);
    lMozgaz->setObjectName("lMozgaz");
    QFont big = lMozgaz->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    lMozgaz->setFont(big);
    numbers->addWidget(lPrntip);
    numbers->addWidget(lMozgaz);
    h->addLayout(numbers);

    auto *g = new QGridLayout;
    lUgyfelCaption = new QLabel(MessageList.value(118, QStringLiteral("ügyfél")), top);
    lUgyfelCaption->setObjectName("lUgyfelCaption");
    eUgyfel = new QLineEdit(top);
    eUgyfel->setObjectName("eUgyfel");
    // The customer name is display only: the record holds a key in ugyfel, and PickHeadCustomer is
    // the way to change it. The address field below works the same way through PickHeadAddress.
    eUgyfel->setReadOnly(true);
    eUgyfel->setFocusPolicy(Qt::NoFocus);
    bUgyfel = pickButton(top, "bUgyfel");
    lSzallitas = new QLabel(QStringLiteral("Szállítás"), top);
    lSzallitas->setObjectName("lSzallitas");
    eSzallitas = new QLineEdit(top);
    eSzallitas->setObjectName("eSzallitas");
    eSzallitas->setReadOnly(true);
    eSzallitas->setFocusPolicy(Qt::NoFocus);
    bSzallitas = pickButton(top, "bSzallitas");
    g->addWidget(lUgyfelCaption, 0, 0);
    g->addLayout(withButton(eUgyfel, bUgyfel), 0, 1);
    g->addWidget(lSzallitas, 1, 0);
    g->addLayout(withButton(eSzallitas, bSzallitas), 1, 1);
    h->addLayout(g, 1);

    auto *totals = new QWidget(top);
    totals->setObjectName("pOsszesen");
    auto *tg = new QGridLayout(totals);
    lNetto = new QLabel(totals);
    lNetto->setObjectName("lNetto");
    lBrutto = new QLabel(totals);
    lBrutto->setObjectName("lBrutto");
    for (QLabel *l : {lNetto, lBrutto}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    tg->addWidget(new QLabel(QStringLiteral("Nettó"), totals), 0, 0);
    tg->addWidget(lNetto, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Bruttó"), totals), 1, 0);
    tg->addWidget(lBrutto, 1, 1);
    h->addWidget(totals);

    lKonyvelve = new QLabel(top);
    lKonyvelve->setObjectName("lKonyvelveKep");
    h->addWidget(lKonyvelve);
    auto *flags = new QGridLayout;
    cbKonyvelve = new QCheckBox(QStringLiteral("Könyvelve"), top);
    cbStorno = new QCheckBox(QStringLiteral("Sztornó"), top);
    cbSzamlazva = new QCheckBox(QStringLiteral("Számlázva"), top);
    cbTeljesult = new QCheckBox(QStringLiteral("Teljesült"), top);
    int i = 0;
    // Only the first element spells out std::pair; the list type is deduced from it and the others
    // convert to it. With i / 2 as row and i % 2 as column the boxes fill a 2 by 2 grid: i = 2
    // (szamlazva) lands in row 1, column 0. They are disabled because they show state and are not
    // for input.
    for (auto [box, name] : {std::pair{cbKonyvelve, "konyvelve"}, {cbStorno, "storno"}, {cbSzamlazva, "szamlazva"},
                             {cbTeljesult, "teljesult"}}) {
        box->setObjectName(name);
        box->setEnabled(false);
        flags->addWidget(box, i / 2, i % 2);
        ++i;
    }
    h->addLayout(flags);
    bReszletek = new QToolButton(top);
    bReszletek->setObjectName("bReszletek");
    bReszletek->setText(QStringLiteral("..."));
    bReszletek->setCheckable(true);
    bReszletek->setToolTip(QStringLiteral("Részletek (F12)"));
    h->addWidget(bReszletek);
    return top;
}

// Order matters here. The pages are created first because the build methods use them as parents,
// buildWorksheetPage must come before buildRemarkPages, which looks up the bound "hiba" memo, and
// the connections come last because they need the buttons those methods create.
QWidget *Tfrm_Mozgas::buildDetails()
{
    pcReszletek = new QTabWidget(this);
    pcReszletek->setObjectName("pcReszletek");
    auto page = [this](const char *name, const QString &caption) {
        auto *w = new QWidget(pcReszletek);
        w->setObjectName(name);
        pcReszletek->addTab(w, caption);
        return w;
    };
    tsMozgas = page("tsMozgas", QStringLiteral("Készletmozgás"));
    tsEgyeb = page("tsEgyeb", QStringLiteral("Egyéb adatok"));
    tsMunkalap = page("tsMunkalap", QStringLiteral("Munkalap"));
    tsBeton = page("tsBeton", QStringLiteral("Betonkeverő"));
    tsMegjegyzes = page("tsMegjegyzes", QStringLiteral("Megjegyzés"));
    tsArajanlat = page("tsArajanlat", QStringLiteral("Árajánlat szövegezés"));

    buildStockPage();
    buildOtherPage();
    buildWorksheetPage();
    buildConcretePage();
    buildRemarkPages();
    m_bookedDisabled << bUgyfel << bSzallitas;

    connect(bUgyfel, &QToolButton::clicked, this, [this] { PickHeadCustomer(); });
    connect(bSzallitas, &QToolButton::clicked, this, [this] { PickHeadAddress(); });
    // Employee, job number and payment type have one button on the stock page and another on the
    // concrete page. Both lead to the same picker, since both pages show the same columns.
    for (QToolButton *b : {bAlkalmazott, bAlkalmazott2})
        connect(b, &QToolButton::clicked, this, [this] { PickHeadEmployee(); });
    for (QToolButton *b : {bMunkaszam, bMunkaszam2})
        connect(b, &QToolButton::clicked, this, [this] { PickHeadJobNumber(); });
    for (QToolButton *b : {bFiztip, bFiztip2})
        connect(b, &QToolButton::clicked, this, [this] { PickHeadPaymentType(); });
    // The flag tells the picker which page asked: the concrete page also takes over the plate
    // number of the chosen vehicle.
    connect(bAuto, &QToolButton::clicked, this, [this] { PickHeadVehicle(false); });
    connect(bAuto2, &QToolButton::clicked, this, [this] { PickHeadVehicle(true); });
    connect(bSzallmod, &QToolButton::clicked, this, [this] { PickHeadShippingMethod(); });
    connect(bFuvarOka, &QToolButton::clicked, this, [this] { PickHeadFuvarOka(); });
    // idClicked reports clicks, not setChecked, so showing a category from the record does not
    // write it back.
    connect(rgArkat, &QButtonGroup::idClicked, this, [this](int id) { PriceCategoryChosen(id); });
    // The form receives the discount editor's events before the editor does. The control is looked
    // up by column name, so this works only after buildStockPage has bound it.
    m_bind->Control("kedvezmeny")->installEventFilter(this);
    return pcReszletek;
}

// Binds the everyday head columns. The widgets go into two lists at the end: line edits are made
// read-only on a booked document so that their text stays selectable, while buttons and the price
// category panel are disabled as a whole.
void Tfrm_Mozgas::buildStockPage()
{
    using K = TCardBinding::TKind;
    int r = 0;
    // "Készletmozgás"
    auto *g = new QGridLayout(tsMozgas);
    dtpDatum = datePicker(tsMozgas, "dtpDatum");
    dtpSzallhat = datePicker(tsMozgas, "dtpSzallhat");
    auto *eAlk = m_bind->bind(lineEdit(tsMozgas, 10, false, true), "alkalmazott", K::Text);
    auto *eMsz = m_bind->bind(lineEdit(tsMozgas, 20, false, true), "munkaszam", K::Text);
    bAlkalmazott = pickButton(tsMozgas, "bAlkalmazott");
    bMunkaszam = pickButton(tsMozgas, "bMunkaszam");
    auto *eBiz = m_bind->bind(lineEdit(tsMozgas, 25, true), "bizonylat", K::Text);
    lKedvezmeny = new QLabel(QStringLiteral("Kedv. %"), tsMozgas);
    auto *eKedv = m_bind->bind(new TNumberEdit(tsMozgas), "kedvezmeny", K::Number);
    lElszamol = new QLabel(QStringLiteral("Elszámolási határidő"), tsMozgas);
    auto *eElsz = m_bind->bind(lineEdit(tsMozgas, 10), "dat_elszamol", K::Text);
    auto *eVat = m_bind->bind(lineEdit(tsMozgas, 3, true, true), "vat", K::Text);
    lArfolyam = new QLabel(QStringLiteral("Árfolyam"), tsMozgas);
    auto *eRate = m_bind->bind(new TNumberEdit(tsMozgas), "vatszorzo", K::Number);
    lFiztip = new QLabel(tsMozgas);
    lFiztip->setObjectName("lFiztip");
    bFiztip = pickButton(tsMozgas, "bFiztip");
    pArkat = new QWidget(tsMozgas);
    pArkat->setObjectName("rgArkat");
    auto *ag = new QGridLayout(pArkat);
    ag->setContentsMargins(0, 0, 0, 0);
    rgArkat = new QButtonGroup(this);
    // The button id is the category itself, 1 to 10, and reaches PriceCategoryChosen unchanged.
    // The buttons run down in columns of four: category 6 gives row 5 % 4 = 1 and column 5 / 4 =
    // 1, category 10 gives row 1 and column 2.
    for (int c = 1; c <= 10; ++c) {
        // Inside this loop r is the radio button and hides the row counter r of the method, which
        // is still 0 when the rows are added below.
        auto *r = new QRadioButton(QStringLiteral("%1.").arg(c), pArkat);
        r->setObjectName(QStringLiteral("rbArkat%1").arg(c));
        rgArkat->addButton(r, c);
        ag->addWidget(r, (c - 1) % 4, (c - 1) / 4);
    }
    auto *eEkaer = m_bind->bind(lineEdit(tsMozgas, 25), "ekaer", K::Text);
    // Read-only from the start and left out of m_bookedReadOnly, because ApplyBookedState would
    // make a listed field editable again on an unbooked document.
    static_cast<QLineEdit *>(eEkaer)->setReadOnly(true);
    bEkaer = pickButton(tsMozgas, "bEkaer");
    addRow(g, r, 0, caption(tsMozgas, "Dátum"), withButton(dtpDatum, nullptr));
    addRow(g, r, 2, caption(tsMozgas, "Szállítási határidő"), withButton(dtpSzallhat, nullptr));
    ++r;
    addRow(g, r, 0, caption(tsMozgas, "Alkalmazott"), withButton(eAlk, bAlkalmazott));
    addRow(g, r, 2, caption(tsMozgas, "Munkaszám"), withButton(eMsz, bMunkaszam));
    ++r;
    addRow(g, r, 0, caption(tsMozgas, "Eredeti bizonylat"), withButton(eBiz, nullptr));
    addRow(g, r, 2, lKedvezmeny, withButton(eKedv, nullptr));
    ++r;
    addRow(g, r, 0, lElszamol, withButton(eElsz, nullptr));
    addRow(g, r, 2, caption(tsMozgas, "Devizanem"), withButton(eVat, nullptr));
    ++r;
    addRow(g, r, 0, caption(tsMozgas, "Fizetési mód"), withButton(lFiztip, bFiztip));
    addRow(g, r, 2, lArfolyam, withButton(eRate, nullptr));
    ++r;
    addRow(g, r, 0, caption(tsMozgas, "EKAER"), withButton(eEkaer, bEkaer));
    g->addWidget(caption(tsMozgas, "Árkategória"), 0, 4);
    // The panel spans rows 1 to 4 in column 4, beside the field rows and below its caption in row
    // 0.
    g->addWidget(pArkat, 1, 4, 4, 1);

    m_bookedReadOnly << eAlk << eMsz << eBiz << eKedv << eVat;
    m_bookedDisabled << bAlkalmazott << bMunkaszam << bFiztip << bEkaer << pArkat;
}

void Tfrm_Mozgas::buildOtherPage()
{
    using K = TCardBinding::TKind;
    int r = 0;
    // "Egyéb adatok"
    auto *ge = new QGridLayout(tsEgyeb);
    auto *eAtvevo = m_bind->bind(lineEdit(tsEgyeb, 25), "atvevo", K::Text);
    lSzallmod = new QLabel(QStringLiteral("Szállítás módja"), tsEgyeb);
    auto *eSzm = m_bind->bind(lineEdit(tsEgyeb, 25), "szallmod", K::Text);
    bSzallmod = pickButton(tsEgyeb, "bSzallmod");
    lRendszam = new QLabel(QStringLiteral("Rendszám"), tsEgyeb);
    auto *eRsz = m_bind->bind(lineEdit(tsEgyeb, 10, true), "rendszam", K::Text);
    lAuto = new QLabel(tsEgyeb);
    lAuto->setObjectName("lAuto");
    bAuto = pickButton(tsEgyeb, "bAuto");
    lDb = new QLabel(QStringLiteral("Mennyiség"), tsEgyeb);
    auto *eDb = m_bind->bind(new TNumberEdit(tsEgyeb), "db", K::Number);
    addRow(ge, r, 0, caption(tsEgyeb, "Átvevő"), withButton(eAtvevo, nullptr));
    addRow(ge, r, 2, lSzallmod, withButton(eSzm, bSzallmod));
    ++r;
    addRow(ge, r, 0, lRendszam, withButton(eRsz, nullptr));
    addRow(ge, r, 2, caption(tsEgyeb, "Gépjármű"), withButton(lAuto, bAuto));
    ++r;
    addRow(ge, r, 0, lDb, withButton(eDb, nullptr));
    // Rows 0 to 2 hold the fields; the empty row 3 takes the spare height and keeps them at the
    // top of the page.
    ge->setRowStretch(3, 1);

    m_bookedReadOnly << eAtvevo << eSzm << eRsz << eDb;
    m_bookedDisabled << bAuto << bSzallmod;
}

// The three memos share one row and are filed under m_bookedDisabled, not m_bookedReadOnly,
// because the read-only pass in ApplyBookedState handles QLineEdit alone and would skip them.
void Tfrm_Mozgas::buildWorksheetPage()
{
    using K = TCardBinding::TKind;
    // "Munkalap"
    auto *gm = new QGridLayout(tsMunkalap);
    auto *mHiba = m_bind->bind(new QPlainTextEdit(tsMunkalap), "hiba", K::Memo);
    auto *mMunka = m_bind->bind(new QPlainTextEdit(tsMunkalap), "munka", K::Memo);
    auto *mMmegj = m_bind->bind(new QPlainTextEdit(tsMunkalap), "mmegj", K::Memo);
    // The quotation page has its own editor for this column, so the two get different object
    // names. buildRemarkPages still finds this one through the binder by its column name, "hiba".
    mHiba->setObjectName("hiba_munkalap");
    auto *eKesz = m_bind->bind(lineEdit(tsMunkalap, 128), "keszulek", K::Text);
    gm->addWidget(caption(tsMunkalap, "Hiba leírása"), 0, 0);
    gm->addWidget(caption(tsMunkalap, "Végzett munka"), 0, 1);
    gm->addWidget(caption(tsMunkalap, "Megjegyzés"), 0, 2);
    gm->addWidget(mHiba, 1, 0);
    gm->addWidget(mMunka, 1, 1);
    gm->addWidget(mMmegj, 1, 2);
    gm->addWidget(caption(tsMunkalap, "Készülék"), 2, 0);
    gm->addWidget(eKesz, 2, 1, 1, 2);

    m_bookedReadOnly << eKesz;
    m_bookedDisabled << mHiba << mMunka << mMmegj;
}

// Lays out times, water and trip reason on the left, check boxes in the middle, and on the right
// second copies of head fields from the other pages. Those copies are not bound to m_bind, so
// StoreAll and LoadAll do not cover them; changes made through them go to the record by
// setHeadValue.
void Tfrm_Mozgas::buildConcretePage()
{
    using K = TCardBinding::TKind;
    // "Betonkeverő"
    auto *gb = new QGridLayout(tsBeton);
    const char *timeNames[] = {"betelment", "beterkezes", "beturitkezd", "beturitvege", "betuzbevissza",
                               "betbedolgozhato"};
    const char *timeCaptions[] = {"Üzemből elment", "Érkezés", "Ürítés kezdete", "Ürítés vége", "Üzembe vissza",
                                  "Felhasználható"};
    // The names and captions are matched by index, so a new time needs an entry in both arrays, a
    // higher limit here, and a shift of the fixed rows 6 and 7 below.
    for (int t = 0; t < 6; ++t) {
        auto *te = new QTimeEdit(tsBeton);
        te->setObjectName(timeNames[t]);
        te->setDisplayFormat(QStringLiteral("hh:mm"));
        gb->addWidget(caption(tsBeton, QString::fromUtf8(timeCaptions[t])), t, 0);
        gb->addWidget(te, t, 1);
    }
    auto *eViz = m_bind->bind(new TNumberEdit(tsBeton), "betviz", K::Number);
    auto *eFuvar = m_bind->bind(lineEdit(tsBeton, 1, true, true), "fuvaroka", K::Text);
    bFuvarOka = pickButton(tsBeton, "bFuvarOka");
    gb->addWidget(caption(tsBeton, "Kért vízmennyiség"), 6, 0);
    gb->addWidget(eViz, 6, 1);
    gb->addWidget(caption(tsBeton, "Fuvar oka"), 7, 0);
    gb->addLayout(withButton(eFuvar, bFuvarOka), 7, 1);
    const char *checks[][2] = {{"bet1622", "16-22 óra között"}, {"betejjel", "Éjjeli / hétvégi"},
                               {"betteli", "Téli"}, {"betallas", "Állásidő"}, {"betvissza", "Vissza száll. beton"}};
    for (int c = 0; c < 5; ++c)
        gb->addWidget(m_bind->check(tsBeton, QString::fromLatin1(checks[c][0]), QString::fromUtf8(checks[c][1])), c,
                      2);
    eDatum2 = lineEdit(tsBeton, 0);
    eDatum2->setReadOnly(true);
    eRendszam2 = lineEdit(tsBeton, 10, true, true);
    eRendszam2->setObjectName("rendszam2");
    // The plate number is bound on the other page, so this copy writes the column itself on each
    // edit. Filling the field by setText does not emit textEdited and so does not write back.
    connect(eRendszam2, &QLineEdit::textEdited, this, [this](const QString &t) { setHeadValue("rendszam", t); });
    bAuto2 = pickButton(tsBeton, "bAuto2");
    lFiztip2 = new QLabel(tsBeton);
    bFiztip2 = pickButton(tsBeton, "bFiztip2");
    eMunkaszam2 = lineEdit(tsBeton, 20, false, true);
    // This copy and the employee and EKAER copies stay read-only for good, since they are in
    // neither the binder nor m_bookedReadOnly. The plate copy is listed there and follows the
    // booked state.
    eMunkaszam2->setReadOnly(true);
    bMunkaszam2 = pickButton(tsBeton, "bMunkaszam2");
    eAlkalmazott2 = lineEdit(tsBeton, 10, false, true);
    eAlkalmazott2->setReadOnly(true);
    bAlkalmazott2 = pickButton(tsBeton, "bAlkalmazott2");
    eEkaer2 = lineEdit(tsBeton, 25);
    eEkaer2->setReadOnly(true);
    bEkaer2 = pickButton(tsBeton, "bEkaer2");
    const std::pair<const char *, QLayout *> right[] = {
        {"Dátum", withButton(eDatum2, nullptr)},          {"Gépjármű", withButton(eRendszam2, bAuto2)},
        {"Fizetési mód", withButton(lFiztip2, bFiztip2)}, {"Munkaszám", withButton(eMunkaszam2, bMunkaszam2)},
        {"Alkalmazott", withButton(eAlkalmazott2, bAlkalmazott2)}, {"EKAER", withButton(eEkaer2, bEkaer2)}};
    for (int i = 0; i < 6; ++i) {
        gb->addWidget(caption(tsBeton, QString::fromUtf8(right[i].first)), i, 3);
        gb->addLayout(right[i].second, i, 4);
    }

    m_bookedReadOnly << eRendszam2 << eFuvar;
    m_bookedDisabled << bAlkalmazott2 << bMunkaszam2 << bFiztip2 << bAuto2 << bFuvarOka << bEkaer2;
}

void Tfrm_Mozgas::buildRemarkPages()
{
    using K = TCardBinding::TKind;
    // "Megjegyzés" and "Árajánlat szövegezés": the worksheet's fault text and the remark are the
    // quotation's upper and lower text.
    auto *vm = new QVBoxLayout(tsMegjegyzes);
    auto *mMegj = m_bind->bind(new QPlainTextEdit(tsMegjegyzes), "megjegyzes", K::Memo);
    m_bind->SetMemoMaxLength("megjegyzes", 1024);
    vm->addWidget(caption(tsMegjegyzes, "Megjegyzés"));
    vm->addWidget(mMegj);
    auto *va = new QHBoxLayout(tsArajanlat);
    auto *mFelso = new QPlainTextEdit(tsArajanlat);
    mFelso->setObjectName("hiba_arajanlat");
    auto *mAlso = new QPlainTextEdit(tsArajanlat);
    mAlso->setObjectName("megjegyzes_arajanlat");
    va->addWidget(caption(tsArajanlat, "Felső megjegyzés"));
    va->addWidget(mFelso);
    va->addWidget(caption(tsArajanlat, "Alsó megjegyzés"));
    va->addWidget(mAlso);
    // The quotation page edits the same two columns as the other pages.
    auto mirror = [this](QPlainTextEdit *copy, QPlainTextEdit *master) {
        connect(copy, &QPlainTextEdit::textChanged, this, [copy, master] {
            if (copy->hasFocus() && master->toPlainText() != copy->toPlainText())
                master->setPlainText(copy->toPlainText());
        });
        connect(master, &QPlainTextEdit::textChanged, this, [copy, master] {
            if (!copy->hasFocus() && master->toPlainText() != copy->toPlainText())
                copy->setPlainText(master->toPlainText());
        });
    };
    // The cast is unchecked and holds because buildWorksheetPage bound a QPlainTextEdit under
    // "hiba". Binding that column to another widget type would break it.
    mirror(mFelso, static_cast<QPlainTextEdit *>(m_bind->Control("hiba")));
    mirror(mAlso, static_cast<QPlainTextEdit *>(mMegj));

    m_bookedDisabled << mMegj << mFelso << mAlso;
}

// Writes one head column on behalf of a picker and redraws the head. StoreAll has to come first:
// LoadAll refills the controls from the record, so a remark typed but not yet stored would be lost
// when, say, an employee is picked.
void Tfrm_Mozgas::setHeadValue(const QString &field, const QVariant &v)
{
    m_bind->StoreAll();
    // Only a record being browsed needs Edit; one already in insert or edit state is left as it
    // is.
    if (Tbl->State() == TDataSetState::Browse)
        Tbl->Edit();
    Tbl->FieldByName(field)->SetValue(v);
    m_bind->LoadAll();
    ShowHeadTexts();
}

// Sets what depends on the document kind and the program settings but not on the booked state.
// Actions that depend on both, such as booking and invoicing, are left to ApplyBookedState.
void Tfrm_Mozgas::ApplyKindLayout()
{
    const QString &k = DocKind;
    if (k == QLatin1String("O"))
        setWindowTitle(QStringLiteral("Összeállítás"));
    else if (k == QLatin1String("F"))
        setWindowTitle(MessageList.value(116, QStringLiteral("Áru foglalás")));
    else
        setWindowTitle(MessageList.value(117, QStringLiteral("Általános készletmozgás")));
    lUgyfelCaption->setText(k == QLatin1String("O") ? QStringLiteral("termék")
                                                    : MessageList.value(118, QStringLiteral("ügyfél")));
    lDb->setVisible(k == QLatin1String("O"));
    m_bind->Control("db")->setVisible(k == QLatin1String("O"));
    // The same date column serves two kinds under different captions: X shows it as a settlement
    // deadline, F as the date up to which goods are held.
    const bool settle = k == QLatin1String("X") || k == QLatin1String("F");
    lElszamol->setVisible(settle);
    m_bind->Control("dat_elszamol")->setVisible(settle);
    lElszamol->setText(k == QLatin1String("F") ? TranslateText(QStringLiteral("fenntartva"))
                                               : QStringLiteral("Elszámolási határidő"));
    auto show = [](QAction *a, bool on) {
        a->setVisible(on);
    };
    show(aAtvetel, k == QLatin1String("F") || k == QLatin1String("S") || k == QLatin1String("Z"));
    show(aElonyomott, Beall.ProgramSettings.elonyomszallev);
    show(aGarancia, Beall.ProgramSettings.vangari && k != QLatin1String("A") && k != QLatin1String("R"));
    for (QWidget *w : {static_cast<QWidget *>(lSzallitas), static_cast<QWidget *>(eSzallitas),
                       static_cast<QWidget *>(bSzallitas)})
        w->setVisible(Beall.ProgramSettings.vansokcim);
    show(aEzHolnapi, Beall.ProgramSettings.lehetholnapi);
}

// Derives the editable state of the head from the booked flag, the user's rights, the kind and the
// record. Later steps narrow what earlier ones opened, so the order counts: the list loops may
// enable a button that the EKAER, kind or read-only checks then take away. It has to run again
// after a change of currency, as PickHeadCustomer does.
void Tfrm_Mozgas::ApplyBookedState(bool booked)
{
    const bool ro = Beall.UserRights.ReadOnly;
    for (QWidget *w : m_bookedReadOnly)
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(booked || ro);
    for (QWidget *w : m_bookedDisabled)
        w->setEnabled(!booked);
    // A document already reported to EKAER is not reported again.
    if (Tbl->Active() && !Tbl->IsEmpty() && !Tbl->FieldByName("ekaer")->AsString().isEmpty()) {
        bEkaer->setEnabled(false);
        bEkaer2->setEnabled(false);
    }
    // For a read-only user on an open document the loop above leaves the memos enabled, so they
    // are locked here and can still be scrolled and copied. The picker buttons stay enabled too;
    // that is why each head picker begins with CheckNotReadOnly.
    if (booked || ro) {
        for (QWidget *w : m_bookedDisabled)
            if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->setReadOnly(true);
    }
    const QString &k = DocKind;
    for (QAction *a : {aProforma, aProformaLevel, aArajanlatLevel})
        a->setVisible(k == QLatin1String("A"));
    aKonyvel->setVisible(!booked && k != QLatin1String("A") && k != QLatin1String("R"));
    aKonyvelBezar->setVisible(aKonyvel->isVisible());
    aMasikbol->setVisible(!booked);
    aSorokImport->setVisible(!booked);
    aDevizanem->setVisible(!booked);
    // The kind can only take the button away, never give it back on a booked document. An open E
    // or O document ends with it off, and J keeps it only if vansfugyfel is set.
    if (bUgyfel->isEnabled()) {
        bool on = k != QLatin1String("E") && k != QLatin1String("O");
        if (k == QLatin1String("J"))
            on = Beall.ProgramSettings.vansfugyfel;
        bUgyfel->setEnabled(on);
    }
    const bool invoiceable = k == QLatin1String("S") || k == QLatin1String("V") || k == QLatin1String("Z");
    aSzamla->setVisible(booked && invoiceable);
    // The record's own prntip decides about the date; DocKind stands in when there is no record.
    const QString head = Tbl->Active() && !Tbl->IsEmpty() ? Tbl->FieldByName("prntip")->AsString() : k;
    const bool dateAllowed = head == QLatin1String("B") || Beall.ProgramSettings.szallevdatmodosit;
    const bool stillOpen = !(Tbl->Active() && !Tbl->IsEmpty() && Tbl->FieldByName("konyvelve")->AsString() == "I");
    // Three conditions must hold together. An open document with prntip B can always be redated,
    // one with S only if szallevdatmodosit is set, and a record whose konyvelve is "I" not at all,
    // even if the caller passed booked as false.
    dtpDatum->setEnabled(dateAllowed && stillOpen && !booked);
    aAfa1->setVisible(!booked && Beall.ProgramSettings.vanketafakulcs);
    aAfa2->setVisible(aAfa1->isVisible());
    const QString vat = Tbl->Active() && !Tbl->IsEmpty() ? Tbl->FieldByName("vat")->AsString() : QString();
    auto *rate = static_cast<QLineEdit *>(m_bind->Control("vatszorzo"));
    // HUF needs no exchange rate, so the field opens only for a foreign currency. The cast relies
    // on TNumberEdit being a QLineEdit.
    rate->setReadOnly(vat.isEmpty() || vat == QLatin1String("HUF") || ro);
    rate->setEnabled(!rate->isReadOnly());
    setLineActionsVisible(!booked);
    // A read-only user reads the head and changes nothing in it.
    if (ro) {
        for (const auto &b : m_bind->Binds()) {
            if (auto *e = qobject_cast<QLineEdit *>(b.w))
                e->setReadOnly(true);
            else if (auto *m = qobject_cast<QPlainTextEdit *>(b.w))
                m->setReadOnly(true);
            else
                b.w->setEnabled(false);
        }
        // The date and time editors were not given to m_bind by the build methods, so the loop
        // over the bindings misses them and they are searched by type. The plate copy is unbound
        // as well and is handled by name.
        for (QWidget *w : findChildren<QDateEdit *>())
            w->setEnabled(false);
        for (QWidget *w : findChildren<QTimeEdit *>())
            w->setEnabled(false);
        eRendszam2->setReadOnly(true);
    }
    for (QAction *a : {aKonyvelBezar, aNyomtat, aNyomtatKep, aSzamla, aGarancia, aCetli, aAtvetel, aMunkalap,
                       aElonyomott, aMasikbol, aAfa1, aAfa2, aDevizanem, aProforma, aProformaLevel, aArajanlatLevel,
                       aEzHolnapi})
        a->setEnabled(true);
    // After a booking was tried "Könyvel" stays off; "Könyvel,bezár" may still book.
    aKonyvel->setEnabled(!m_bookTried);
    aSorokImport->setEnabled(true);
}

// ---- head pickers ----

void Tfrm_Mozgas::PickHeadCustomer()
{
    if (!CheckNotReadOnly())
        return;
    const QString &k = DocKind;
    QString name;
    int key = -1;
    const int current = Tbl->FieldByName("ugyfel")->AsInteger();
    // X, Y and Z choose from the consignees; the other kinds use the customer picker, with its
    // flag false for B and R. Either returns -1 when nothing was chosen, and the head then stays
    // untouched.
    if (k == QLatin1String("X") || k == QLatin1String("Y") || k == QLatin1String("Z"))
        key = PickConsignee(current, name);
    else
        key = PickCustomer(current, k != QLatin1String("B") && k != QLatin1String("R"), name);
    if (key == -1)
        return;
    TUgyfel u;
    LoadCustomer(key, u);
    m_bind->StoreAll();
    if (Tbl->State() == TDataSetState::Browse)
        Tbl->Edit();
    Tbl->FieldByName("ugyfel")->SetAsInteger(key);
    Tbl->FieldByName("vat")->SetAsString(u.vat.isEmpty() ? QStringLiteral("HUF") : u.vat);
    Tbl->FieldByName("arkat")->SetAsInteger(u.arkat);
    Tbl->FieldByName("kedvezmeny")->SetAsFloat(u.kedvezmeny);
    Tbl->FieldByName("afas")->SetAsString(Beall.ProgramSettings.am ? QStringLiteral("N") : u.afas);
    // The new customer's terms price the lines from now on, not the old customer's.
    DocCustomer = key;
    DocCurrency = u.vat.isEmpty() ? QStringLiteral("HUF") : u.vat;
    // The column keeps the customer's value, but lines need a category of at least 1: a customer
    // with 0 is stored as 0 and priced with category 1.
    DocPriceCategory = u.arkat < 1 ? 1 : u.arkat;
    DocDiscount = u.kedvezmeny;
    const bool vatDoc = Tbl->FieldByName("afas")->AsString() == QLatin1String("I");
    // HUF documents carry the rate 1. For a foreign currency anything below 1, including a 0, is
    // raised to 1, so a rate of 0 can reach neither the record nor DocRate.
    double rate = 1;
    if (DocCurrency != QLatin1String("HUF"))
        rate = std::max(1.0, GetTodayExchangeRate(DocCurrency));
    Tbl->FieldByName("vatszorzo")->SetAsFloat(rate);
    DocRate = rate;
    // The line query is rebuilt before the lines are read again, and only when the VAT flag really
    // flips, so choosing a customer with the same flag saves a reload.
    if (vatDoc != VatDocument) {
        VatDocument = vatDoc;
        prepareLineQuery();
        RefreshLines();
    }
    m_bind->LoadAll();
    ShowHeadTexts();
    const bool foreign = DocCurrency != QLatin1String("HUF");
    lArfolyam->setVisible(foreign);
    m_bind->Control("vatszorzo")->setVisible(foreign);
    // The new currency may open or close the rate field, so the state is worked out again with the
    // booked flag unchanged.
    ApplyBookedState(IsBooked);
}

void Tfrm_Mozgas::PickHeadEmployee()
{
    if (!CheckNotReadOnly())
        return;
    QString name, code;
    ShowStrCodeTable(Tbl->FieldByName("alkalmazott")->AsString(), true, QStringLiteral("alkalmazott"),
                     QStringLiteral("Alkalmazott választás"), name, false, false, code);
    // An empty code means no choice was made. The cut to 10 characters matches the limit of the
    // bound editor; the other code pickers cut to their editors' 25 and 1 in the same way.
    if (!code.isEmpty())
        setHeadValue("alkalmazott", code.left(10));
}

void Tfrm_Mozgas::PickHeadJobNumber()
{
    if (!CheckNotReadOnly())
        return;
    const QString code = PickJobNumber(Tbl->FieldByName("munkaszam")->AsString(), true, -1);
    if (!code.isEmpty())
        setHeadValue("munkaszam", code);
}

void Tfrm_Mozgas::PickHeadAddress()
{
    if (!CheckNotReadOnly())
        return;
    const int key = PickShippingAddress(Tbl->FieldByName("ugyfel")->AsInteger(), true);
    if (key != -1)
        setHeadValue("ugyfel_cim", key);
}

void Tfrm_Mozgas::PickHeadPaymentType()
{
    if (!CheckNotReadOnly())
        return;
    QString name;
    // The picker is told whether the customer is a private person, so the payment types depend on
    // the customer already in the record.
    const bool privatePerson = IsPrivatePerson(Tbl->FieldByName("ugyfel")->AsInteger());
    const int key = PickPaymentType(Tbl->FieldByName("fiztip")->AsInteger(), true, !privatePerson, name);
    if (key != -1)
        setHeadValue("fiztip", key);
}

// The general page offers vehicles by the document's customer and stores only the key. The
// concrete page also receives the vehicle's data and stores its plate, cut to 10 characters.
void Tfrm_Mozgas::PickHeadVehicle(bool concretePage)
{
    if (!CheckNotReadOnly())
        return;
    const int current = Tbl->FieldByName("autoadat")->AsInteger();
    if (concretePage) {
        TAuto car;
        const int key = PickVehicle(current, -1, true, car);
        if (key == -1)
            return;
        setHeadValue("autoadat", key);
        // The second call first stores the controls and then reloads them, which leaves the key
        // written by the first in place.
        setHeadValue("rendszam", car.rendszam.left(10));
        return;
    }
    const int key = PickVehicleId(current, Tbl->FieldByName("ugyfel")->AsInteger(), true);
    if (key != -1)
        setHeadValue("autoadat", key);
}

void Tfrm_Mozgas::PickHeadShippingMethod()
{
    if (!CheckNotReadOnly())
        return;
    const QString code = PickShippingMethod(Tbl->FieldByName("szallmod")->AsString(), true);
    if (!code.isEmpty())
        setHeadValue("szallmod", code.left(25));
}

void Tfrm_Mozgas::PickHeadFuvarOka()
{
    if (!CheckNotReadOnly())
        return;
    QString name, code;
    ShowStrCodeTable(Tbl->FieldByName("fuvaroka")->AsString(), true, QStringLiteral("fuvaroka"),
                     QStringLiteral("Fuvar oka"), name, false, false, code);
    if (!code.isEmpty())
        setHeadValue("fuvaroka", code.left(1));
}

void Tfrm_Mozgas::PriceCategoryChosen(int category)
{
    if (!CheckNotReadOnly()) {
        // The click has already moved the radio mark, so a refused change has to redraw the head
        // from the record.
        ShowHeadTexts();
        return;
    }
    setHeadValue("arkat", category);
    // The column alone is not enough: DocPriceCategory is the working copy and must follow it,
    // just as after a customer change.
    DocPriceCategory = category;
}

// Brings DocDiscount in line with a typed discount. The controls are stored first, because the
// value is read back from the record, not from the editor; with no open record DocDiscount keeps
// its old value.
void Tfrm_Mozgas::DiscountLeft()
{
    m_bind->StoreAll();
    if (Tbl->Active() && !Tbl->IsEmpty())
        DocDiscount = Tbl->FieldByName("kedvezmeny")->AsFloat();
}
