/*
 * Shows one row of szla in a dialog, saves the edits and can close the invoice. EditInvoice builds
 * the form, OpenInvoice loads the row and its totals, SaveRow moves the widget values through
 * m_bind into Tbl and posts them, and CloseInvoice puts checks, upload, PDF storing and printing
 * behind that save. m_finished and m_readOnlyUser decide what may be edited, and applyState turns
 * them into widget states. An open invoice stays in edit state between saves, so leaving the
 * dialog has to post or cancel that edit.
 */
#include "invoicing/Szla.h"
#include "common/ScreenFit.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/SegedText.h"
#include "interfaces/DocumentServices.h"
#include "invoicing/DokuFeltolt.h"
#include "invoicing/rptSzla.h"
#include "common/NumberEdit.h"
#include "common/ScreenFit.h"
#include "common/TBeall.h"
#include "invoicing/SzlaRules.h"
#include "masterdata/CardBinding.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

// A replaceable function object, so the wait can be swapped without touching waitForPdf. Pending
// events are handled once, before the sleep; for the ms milliseconds after that the calling thread
// is blocked and the window does not repaint.
std::function<void(int ms)> InvoicePdfWait = [](int ms) {
    QApplication::processEvents();
    QThread::msleep(ulong(ms));
};

namespace {
using K = TCardBinding::TKind;

// With TabFocus the button is reached by keyboard, but a mouse click does not take the focus away
// from the field being edited.
QToolButton *pickButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// A QDateEdit cannot show an empty date, so loadPickers has to choose a substitute for a missing
// one.
QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    return d;
}

// Returns a box to be placed in the grid instead of w. The layout makes the box the parent of w
// and the buttons, and the stretch of 1 gives all spare width to w.
QWidget *withButtons(QWidget *parent, QWidget *w, std::initializer_list<QWidget *> buttons)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    for (QWidget *b : buttons)
        h->addWidget(b);
    return box;
}

// The text fields of the head: caption, column, width, upper case.
struct THeadField {
    // Captions are UTF-8 literals and must go through QString::fromUtf8 before they are shown.
    const char *caption;
    const char *field;
    // A limit in characters, passed to setMaxLength; it does not set the size on screen.
    int width;
    bool upper;
};
// The order here is the order on screen, two fields to a grid row. The eleven entries take six
// rows, with the last one half filled.
const THeadField addressFields[] = {
    {"Irsz", "szla_irsz", 10, false},          {"Város", "szla_varos", 25, false},
    {"Közterület", "szla_cim", 50, false},     {"Kerület", "szla_kerulet", 10, false},
    {"Közterület jellege", "szla_kozterulet", 10, false}, {"Házszám", "szla_hazszam", 15, false},
    {"Épület", "szla_epulet", 15, false},      {"Lépcsőház", "szla_lepcsohaz", 15, false},
    {"Szint", "szla_szint", 15, false},        {"Ajtó", "szla_ajto", 15, false},
    {"Hrsz", "szla_hrsz", 30, false},
};
const THeadField otherFields[] = {
    {"Adószám-vagy csop.tag (4)", "adoszam", 20, false},
    {"Csoport azonosító (5)", "adoszam2", 20, false},
    {"Saját bankszámla", "tbank", 30, false},
    {"Kifizetés bizonylatszám", "fizbiz", 25, true},
    {"Eredeti bizonylat (módosító)", "eredetistr", 30, true},
    {"Hónap (fizetési időszak)", "idoszak_tol", 10, false},
    {"", "idoszak_ig", 10, false},
    {"Ügyfél kapcsolattartó", "kapcsstr", 100, false},
    {"Rendelésszám", "rendelesszam", 50, false},
    {"Szerződésszám", "szerzodesszam", 50, false},
};
} // namespace

// Sets up the dataset, the procedure and the widgets but opens nothing: OpenInvoice has to be
// called before the form is shown.
Tfrm_Szla::Tfrm_Szla(int invoice, QWidget *parent) : QDialog(parent), m_invoice(invoice)
{
    setObjectName("frm_Szla");
    setWindowTitle(QStringLiteral("Számla kiállítás"));
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = QStringLiteral("szla");
    Tbl->KeyField = QStringLiteral("szla");
    // Limits the table to the one invoice, so an unknown number gives an empty dataset, which
    // OpenInvoice and EditInvoice test for.
    Tbl->Where = QStringLiteral("szla = %1").arg(invoice);
    QryOssz = new TStoredProc(this);
    QryOssz->setObjectName("QryOssz");
    QryOssz->StoredProcName = QStringLiteral("sp_szlaosszar");
    QryOssz->AddParam(QStringLiteral("pszla"));
    // Must exist before buildUi, which binds the widgets through it while creating them.
    m_bind = std::make_unique<TCardBinding>(*Tbl, this);
    // Copied once when the form is created; applyState, setOkEnabled and SaveRow work from this
    // copy.
    m_readOnlyUser = Beall.UserRights.ReadOnly;
    buildUi();
    // Wide enough for a whole tax number, bank account and contact without scrolling inside the fields.
    resize(1180, sizeHint().height());
    // Runs after buildUi, when the captions and buttons already exist.
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
    InstallEnterMovesFocus(this);
}

// Defined here, where TCardBinding is a complete type, as destroying the unique_ptr m_bind
// requires.
Tfrm_Szla::~Tfrm_Szla() = default;

// Besides the layout, this fills the two lists applyState works from: m_openOnly for fields that
// need an open invoice and a user with write rights, and m_openButtons for controls that depend on
// m_finished alone.
void Tfrm_Szla::buildUi()
{
    auto *top = new QVBoxLayout(this);
    // number, type and state
    auto *head = new QHBoxLayout;
    lblSzlastr = valueLabel(this, "lblSzlastr");
    lblTipus = new QLabel(this);
    lblTipus->setObjectName("lblTipus");
    imgKesz = new QLabel(QStringLiteral("Lezárva"), this);
    imgKesz->setObjectName("Image1");
    imgNyitott = new QLabel(QStringLiteral("Nyitott"), this);
    imgNyitott->setObjectName("Image2");
    head->addWidget(lblSzlastr);
    head->addWidget(lblTipus, 1);
    head->addWidget(imgKesz);
    head->addWidget(imgNyitott);
    top->addLayout(head);

    auto *cols = new QHBoxLayout;
    top->addLayout(cols, 1);
    auto *g = new QGridLayout;
    cols->addLayout(g, 3);
    int r = 0;
    auto cap = [this](const QString &t) { return new QLabel(t, this); };

    lblKiadva = valueLabel(this, "lblKiadva");
    dtpSzallhat = datePicker(this, "dtpSzallhat");
    dtpFizhat = datePicker(this, "dtpFizhat");
    g->addWidget(cap(QStringLiteral("Kiadva")), r, 0);
    g->addWidget(lblKiadva, r, 1);
    g->addWidget(cap(QStringLiteral("Teljesítés")), r, 2);
    g->addWidget(dtpSzallhat, r, 3);
    ++r;
    g->addWidget(cap(QStringLiteral("Fizetési határidő")), r, 0);
    g->addWidget(dtpFizhat, r, 1);
    lblFiztip = valueLabel(this, "lblFiztip");
    bFiztip = pickButton(this, "bFiztip");
    g->addWidget(cap(QStringLiteral("Fizetés módja")), r, 2);
    g->addWidget(withButtons(this, lblFiztip, {bFiztip}), r, 3);
    ++r;
    eUgyfelNev = new QLineEdit(this);
    // The name is not in m_openOnly, so applyState does not make it typeable on an open invoice;
    // the button beside it is the way to another customer.
    eUgyfelNev->setReadOnly(true);
    eUgyfelNev->setMaxLength(75);
    m_bind->bind(eUgyfelNev, "ugyfel_nev", K::Text);
    bUgyfel = pickButton(this, "bUgyfel");
    g->addWidget(cap(QStringLiteral("Ügyfél")), r, 0);
    g->addWidget(withButtons(this, eUgyfelNev, {bUgyfel}), r, 1, 1, 3);
    ++r;
    // the address: two columns of captioned fields
    int c = 0;
    // c is the left (0) or right (1) half of the row: the caption goes to grid column c * 2 and
    // the field to c * 2 + 1, so the second field of a row uses columns 2 and 3.
    for (const THeadField &f : addressFields) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(f.width);
        m_bind->bind(e, f.field, K::Text);
        m_openOnly << e;
        g->addWidget(cap(QString::fromUtf8(f.caption)), r, c * 2);
        g->addWidget(e, r, c * 2 + 1);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    // An odd number of fields ends with c at 1 and r still on the half-filled row. Without this
    // step the next block would start in the cells of the last address field.
    if (c)
        ++r;
    // Found by object name, which this code does not set itself: the lookup relies on the binding
    // naming the widget after its column.
    eIrsz = findChild<QLineEdit *>("szla_irsz");
    c = 0;
    for (const THeadField &f : otherFields) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(f.width);
        // The settings hold the masks in their own form: the toolkit gets them converted.
        const QString mask = QLatin1String(f.field) == QLatin1String("adoszam") ? Beall.ProgramSettings.adoszammaszk
                             : QLatin1String(f.field) == QLatin1String("tbank") ? Beall.ProgramSettings.bankmaszk
                                                                               : QString();
        // A mask that is empty or converts to nothing leaves a plain field, which is then bound as
        // Text below.
        if (!ParseEditMask(mask).qtMask.isEmpty()) {
            e->setInputMask(ParseEditMask(mask).qtMask);
            // Keeps the mask in the form the settings use, since the input mask holds the
            // converted one.
            e->setProperty("tarnixMask", mask);
            KeepMaskInView(e);
        }
        if (f.upper)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                // textEdited is sent for typing and not for setText, so the replacement below does
                // not call this handler again. setText moves the cursor to the end, hence the
                // saved position: a letter typed in the middle leaves the cursor behind it.
                if (t != t.toUpper()) {
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(pos);
                }
            });
        if (!e->inputMask().isEmpty())
            KeepMaskInView(e);
        // The kind follows the mask that was really set, so this must come after setInputMask.
        m_bind->bind(e, f.field, e->inputMask().isEmpty() ? K::Text : K::Masked);
        m_openOnly << e;
        // The grid gets the box with the button, while the binding and m_openOnly keep the line
        // edit itself.
        QWidget *shown = e;
        if (QLatin1String(f.field) == QLatin1String("adoszam")) {
            bAdoszam = pickButton(this, "bAdoszam");
            shown = withButtons(this, e, {bAdoszam});
        }
        g->addWidget(cap(QString::fromUtf8(f.caption)), r, c * 2);
        g->addWidget(shown, r, c * 2 + 1);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    if (c)
        ++r;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    eAdoszam = findChild<QLineEdit *>("adoszam");
    eEredeti = findChild<QLineEdit *>("eredetistr");

    // the right column: payment, currency, agent and switches
    auto *g2 = new QGridLayout;
    cols->addLayout(g2, 2);
    int r2 = 0;
    cbMaganszemely = m_bind->check(this, "maganszemely", QStringLiteral("Magánszemély"));
    m_openOnly << cbMaganszemely;
    g2->addWidget(cbMaganszemely, r2++, 0, 1, 2);
    lblFizetve = valueLabel(this, "lblFizetve");
    g2->addWidget(cap(QStringLiteral("Fizetve?")), r2, 0);
    g2->addWidget(lblFizetve, r2++, 1);
    lblDatFizetve = valueLabel(this, "lblDatFizetve");
    g2->addWidget(cap(QStringLiteral("Kifizetés dátuma")), r2, 0);
    g2->addWidget(lblDatFizetve, r2++, 1);
    lblVat = valueLabel(this, "lblVat");
    g2->addWidget(cap(QStringLiteral("Devizanem")), r2, 0);
    g2->addWidget(lblVat, r2++, 1);
    lblArfolyam = cap(QStringLiteral("Árfolyam"));
    lblArfolyam->setObjectName("lblArfolyam");
    eArfolyam = new TNumberEdit(this);
    m_bind->bind(eArfolyam, "vatszorzo", K::Number);
    m_openOnly << eArfolyam;
    g2->addWidget(lblArfolyam, r2, 0);
    g2->addWidget(eArfolyam, r2++, 1);
    // Left out of m_openOnly on purpose of state: it stays changeable on a finished invoice, where
    // SaveRow still stores it, and applyState disables it just for a read-only user.
    cbUzletkotonek = m_bind->check(this, "uzletkotonek", QStringLiteral("Üzletkötőnek fizethető?"));
    g2->addWidget(cbUzletkotonek, r2++, 0, 1, 2);
    lblUzletkoto = valueLabel(this, "lblUzletkoto");
    bUzletkoto = pickButton(this, "bUzletkoto");
    g2->addWidget(cap(QStringLiteral("Üzletkötő")), r2, 0);
    g2->addWidget(withButtons(this, lblUzletkoto, {bUzletkoto}), r2++, 1);
    eAlkalmazott = new QLineEdit(this);
    eAlkalmazott->setReadOnly(true);
    eAlkalmazott->setMaxLength(10);
    m_bind->bind(eAlkalmazott, "alkalmazott", K::Text);
    bAlkalmazott = pickButton(this, "bAlkalmazott");
    g2->addWidget(cap(QStringLiteral("Ügyintéző")), r2, 0);
    g2->addWidget(withButtons(this, eAlkalmazott, {bAlkalmazott}), r2++, 1);
    lblStorno = valueLabel(this, "lblStorno");
    g2->addWidget(cap(QStringLiteral("Sztornó")), r2, 0);
    g2->addWidget(lblStorno, r2++, 1);
    for (const auto &[field, caption] : {std::pair{"idoszakoselszamolas", "Időszakos elszámolás"},
                                         std::pair{"termdijas", "Termékdíj részletes"}}) {
        QCheckBox *cb = m_bind->check(this, field, QString::fromUtf8(caption));
        m_openOnly << cb;
        g2->addWidget(cb, r2++, 0, 1, 2);
    }
    lblTermdij = valueLabel(this, "lblTermdij");
    bTermdij = pickButton(this, "bTermdij");
    bTermdijTorol = pickButton(this, "bTermdijTorol");
    bTermdijTorol->setText(QStringLiteral("X"));
    g2->addWidget(cap(QStringLiteral("Termdíj. átvállalás")), r2, 0);
    g2->addWidget(withButtons(this, lblTermdij, {bTermdij, bTermdijTorol}), r2++, 1);
    auto *ar = new QGroupBox(QStringLiteral("Ár"), this);
    auto *ag = new QGridLayout(ar);
    lblNetto = valueLabel(ar, "lblNetto");
    lblBrutto = valueLabel(ar, "lblBrutto");
    for (QLabel *l : {lblNetto, lblBrutto})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ag->addWidget(new QLabel(QStringLiteral("Nettó"), ar), 0, 0);
    ag->addWidget(lblNetto, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Bruttó"), ar), 1, 0);
    ag->addWidget(lblBrutto, 1, 1);
    g2->addWidget(ar, r2++, 0, 1, 2);
    // The empty row below takes the spare height and keeps the fields packed at the top.
    g2->setRowStretch(r2, 1);

    // the remark
    auto *mh = new QHBoxLayout;
    mh->addWidget(cap(QStringLiteral("Megjegyzés")));
    bSzlaMegj = pickButton(this, "bSzlaMegj");
    bSzlaMegj->setToolTip(QStringLiteral("Tárolt megjegyzés"));
    bMegjSzoveg = pickButton(this, "bMegjSzoveg");
    bMegjSzoveg->setText(QStringLiteral("T"));
    mh->addWidget(bSzlaMegj);
    mh->addWidget(bMegjSzoveg);
    mh->addStretch(1);
    top->addLayout(mh);
    mMegjegyzes = new QPlainTextEdit(this);
    mMegjegyzes->setMaximumHeight(70);
    m_bind->bind(mMegjegyzes, "megjegyzes", K::Memo);
    // Addressed by column name, so the memo has to be bound first.
    m_bind->SetMemoMaxLength(QStringLiteral("megjegyzes"), 450);
    top->addWidget(mMegjegyzes);

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so Enter in a field could press one of them,
        // even the one that closes the invoice. Turning this off leaves Enter free to move the
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    bOkLezar = button("bOkLezar", QStringLiteral("OK, lezár"));
    bOkNyomtat = button("bOkNyomtat", QStringLiteral("OK, és nyomtat"));
    bMegnez = button("bMegnez", QStringLiteral("Megnéz"));
    bVisszajaro = button("bVisszajaro", QStringLiteral("Visszajáró"));
    bMervo = button("bMervo", QStringLiteral("Mervo küldés"));
    bZaradek = button("bZaradek", QStringLiteral("Záradékok"));
    buttons->addStretch(1);
    bBezar = button("bBezar", QStringLiteral("Bezár"));
    top->addLayout(buttons);

    // applyState enables these by m_finished alone. A new control that must stop working once the
    // invoice is finished belongs here or in m_openOnly.
    m_openButtons = {dtpSzallhat, dtpFizhat, bOkLezar, bOkNyomtat, bFiztip, bUzletkoto, bAlkalmazott,
                     bSzlaMegj, bUgyfel, bAdoszam};

    connect(bOkLezar, &QPushButton::clicked, this, [this] { CloseInvoice(false); });
    connect(bOkNyomtat, &QPushButton::clicked, this, [this] { CloseInvoice(true); });
    connect(bBezar, &QPushButton::clicked, this, &Tfrm_Szla::BezarClick);
    connect(bMegnez, &QPushButton::clicked, this, &Tfrm_Szla::MegnezClick);
    connect(bVisszajaro, &QPushButton::clicked, this, &Tfrm_Szla::VisszajaroClick);
    connect(bMervo, &QPushButton::clicked, this, &Tfrm_Szla::MervoClick);
    connect(bZaradek, &QPushButton::clicked, this, &Tfrm_Szla::ZaradekClick);
    connect(bFiztip, &QToolButton::clicked, this, &Tfrm_Szla::FiztipClick);
    connect(bUgyfel, &QToolButton::clicked, this, &Tfrm_Szla::UgyfelClick);
    connect(bAdoszam, &QToolButton::clicked, this, &Tfrm_Szla::AdoszamClick);
    connect(bUzletkoto, &QToolButton::clicked, this, &Tfrm_Szla::UzletkotoClick);
    connect(bAlkalmazott, &QToolButton::clicked, this, &Tfrm_Szla::AlkalmazottClick);
    connect(bSzlaMegj, &QToolButton::clicked, this, &Tfrm_Szla::SzlaMegjClick);
    connect(bMegjSzoveg, &QToolButton::clicked, this, &Tfrm_Szla::MegjSzovegClick);
    connect(bTermdij, &QToolButton::clicked, this, &Tfrm_Szla::TermdijClick);
    connect(bTermdijTorol, &QToolButton::clicked, this, &Tfrm_Szla::TermdijTorolClick);
}

// The order matters: applyState reads m_finished from the row, and the decision to enter edit
// state depends on it. With no row it returns early and leaves the totals and pickers unset.
void Tfrm_Szla::OpenInvoice()
{
    Tbl->Open();
    if (Tbl->IsEmpty())
        return;
    m_bind->LoadAll();
    applyState();
    if (!m_finished && !m_readOnlyUser)
        Tbl->Edit();
    loadPickers();
    // Set before the reopening, so the totals are calculated for this invoice.
    QryOssz->ParamByName(QStringLiteral("pszla")).SetValue(m_invoice);
    QryOssz->Close();
    QryOssz->Open();
    QString format = Beall.ProgramSettings.formatft;
    if (format.trimmed().isEmpty())
        format = QStringLiteral("### ### ##0");
    // The net amount has no substitute and shows 0 when the procedure gives no row; the gross
    // amount falls back to the invoice row in gross().
    lblNetto->setText(FormatFloat(format, QryOssz->IsEmpty() ? 0 : QryOssz->FieldByName("netto")->AsFloat()));
    lblBrutto->setText(FormatFloat(format, gross()));
    if (eIrsz) {
        eIrsz->setFocus();
        eIrsz->selectAll();
    }
}

// Prefers the total from the procedure and uses the row's own brutto when the procedure is not
// open or returned nothing.
double Tfrm_Szla::gross() const
{
    return QryOssz->Active() && !QryOssz->IsEmpty() ? QryOssz->FieldByName("brutto")->AsFloat()
                                                   : Tbl->FieldByName("brutto")->AsFloat();
}

// Reads the current row, sets m_finished and shows or locks the widgets to match. It needs an
// open, non-empty Tbl.
void Tfrm_Szla::applyState()
{
    auto text = [this](const char *f) { return Tbl->FieldByName(f)->AsString(); };
    m_finished = text("kesz") == QLatin1String("I");
    const bool open = !m_finished && !m_readOnlyUser;
    lblSzlastr->setText(text("szlastr"));
    lblTipus->setText(GetInvoiceTypeName(text("szlatip")));
    lblKiadva->setText(Tbl->FieldByName("dat_kiadva")->AsDate().toString(QStringLiteral("yyyy.MM.dd")));
    lblFiztip->setText(text("fiztip_nev"));
    lblFizetve->setText(text("fizetve"));
    lblDatFizetve->setText(Tbl->FieldByName("dat_fizetve")->AsDate().toString(QStringLiteral("yyyy.MM.dd")));
    lblVat->setText(text("vat"));
    lblStorno->setText(text("storno"));
    // The rate is shown for a currency other than HUF: "EUR" shows the caption and the field,
    // "HUF" hides both.
    const bool foreign = text("vat") != QLatin1String("HUF");
    lblArfolyam->setVisible(foreign);
    eArfolyam->setVisible(foreign);
    // A NULL agent gives an empty label without a name lookup.
    lblUzletkoto->setText(Tbl->FieldByName("uzletkoto")->IsNull() ? QString()
                                                                  : GetAgentName(Tbl->FieldByName("uzletkoto")->AsInteger()));
    lblTermdij->setText(SelectNameByCode(text("termdijatvallal"), QStringLiteral("termdijatvallal")));
    // Type "W" shows the closed picture even when kesz is not "I". This affects the picture alone;
    // editing still follows m_finished.
    const bool openPicture = !m_finished && text("szlatip") != QLatin1String("W");
    imgNyitott->setVisible(openPicture);
    imgKesz->setVisible(!openPicture);
    // Line edits become read-only instead of disabled, so their text can still be selected and
    // copied.
    for (QWidget *w : m_openOnly) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(!open);
        else
            w->setEnabled(open);
    }
    mMegjegyzes->setReadOnly(!open);
    for (QWidget *w : m_openButtons)
        w->setEnabled(!m_finished);
    // Must follow the loop above, which has just enabled the OK buttons on an open invoice without
    // regard to the user's rights.
    if (m_readOnlyUser) {
        setOkEnabled(false);
        cbUzletkotonek->setEnabled(false);
    }
}

// A read-only user overrides the argument, so the error paths of CloseInvoice can pass true
// without checking rights.
void Tfrm_Szla::setOkEnabled(bool on)
{
    bOkLezar->setEnabled(on && !m_readOnlyUser);
    bOkNyomtat->setEnabled(on && !m_readOnlyUser);
}

bool Tfrm_Szla::mayChange()
{
    return CheckNotReadOnly();
}

// A missing date appears as today, and it does not stay a mere display: at the next save
// writePickers sees that it differs from the empty column and stores it.
void Tfrm_Szla::loadPickers()
{
    const QDate today = QDate::currentDate();
    const QDate sz = Tbl->FieldByName("dat_szallhat")->AsDate();
    const QDate fh = Tbl->FieldByName("dat_fizhat")->AsDate();
    dtpSzallhat->setDate(sz.isValid() ? sz : today);
    dtpFizhat->setDate(fh.isValid() ? fh : today);
}

void Tfrm_Szla::writePickers()
{
    if (m_finished || m_readOnlyUser || Tbl->IsEmpty())
        return;
    // Both dates are written when either differs; if neither does, the row is not touched.
    if (Tbl->FieldByName("dat_szallhat")->AsDate() != dtpSzallhat->date() ||
        Tbl->FieldByName("dat_fizhat")->AsDate() != dtpFizhat->date()) {
        m_bind->ensureEdit();
        Tbl->FieldByName("dat_szallhat")->SetAsDate(dtpSzallhat->date());
        Tbl->FieldByName("dat_fizhat")->SetAsDate(dtpFizhat->date());
    }
}

// False means the tax number was refused and the message has been shown. True also covers the
// cases with nothing to save: a read-only user, a closed table or no row. A finished invoice skips
// the checks and the filling of dates and rate, but its changed fields are still posted.
bool Tfrm_Szla::SaveRow()
{
    if (m_readOnlyUser || !Tbl->Active() || Tbl->IsEmpty())
        return true;
    // Comes first, because the checks below read the columns and not the widgets.
    m_bind->StoreAll();
    if (!m_finished) {
        const QString refusal = InvoiceTaxNumberRefusal(Tbl->FieldByName("adoszam")->AsString(),
                                                        Tbl->FieldByName("orszag")->AsString());
        if (!refusal.isEmpty()) {
            ShowErrorBox(refusal, this);
            eAdoszam->setFocus();
            return false;
        }
        // A masked field emptied by the user leaves an empty text: these columns hold no NULL.
        for (const char *f : {"adoszam", "tbank"})
            if (Tbl->State() != TDataSetState::Browse && Tbl->FieldByName(f)->IsNull())
                Tbl->FieldByName(f)->SetAsString(QString());
    }
    writePickers();
    TField *rate = Tbl->FieldByName("vatszorzo");
    // A zero rate is filled in before posting: 1.0 for HUF or an empty currency, otherwise the
    // rate of the issue date. With vat "EUR" and vatszorzo 0, GetExchangeRate is asked for "EUR"
    // on dat_kiadva.
    if (rate->AsFloat() == 0 && !m_finished) {
        m_bind->ensureEdit();
        const QString vat = Tbl->FieldByName("vat")->AsString();
        rate->SetAsFloat(vat == QLatin1String("HUF") || vat.isEmpty()
                             ? 1.0
                             : GetExchangeRate(vat, Tbl->FieldByName("dat_kiadva")->AsDate()));
    }
    if (Tbl->State() != TDataSetState::Browse)
        Tbl->Post();
    // Shows the values as they now stand in the row, including a rate filled in above.
    m_bind->LoadAll();
    // Editing continues after a save, so an open invoice leaves this method in edit state and not
    // in Browse.
    if (!m_finished)
        Tbl->Edit();
    return true;
}

QString Tfrm_Szla::pdfPath() const
{
    return GetInvoiceNumberText(m_invoice, true);
}

// Waits 1.5 seconds, then up to twice 2 seconds while the file is missing, 5.5 seconds at most. A
// file that appears during the first wait ends it at once with true. Existence is all that is
// tested, not whether writing has ended.
bool Tfrm_Szla::waitForPdf(const QString &path)
{
    InvoicePdfWait(1500);
    for (int i = 0; i < 2 && !QFileInfo::exists(path); ++i)
        InvoicePdfWait(2000);
    return QFileInfo::exists(path);
}

// Runs in a fixed order: checks, save, upload, PDF, printing. Each failure before the PDF step
// gives the OK buttons back and keeps the dialog open.
bool Tfrm_Szla::CloseInvoice(bool print)
{
    // InvoicePdfWait handles events while this method is still running, so an enabled button could
    // start a second close in the middle of the first.
    setOkEnabled(false);
    m_bind->StoreAll();
    auto refuse = [this](const QString &message) {
        ShowErrorBox(message, this);
        setOkEnabled(true);
        return false;
    };
    // An empty currency and a rate of 1 are passed so that this call is about the private person
    // flag and the tax number; the rate has its own call after the save.
    const QString priv = InvoiceCloseRefusal(Tbl->FieldByName("maganszemely")->AsString(),
                                             Tbl->FieldByName("adoszam")->AsString(), QString(), 1);
    if (!priv.isEmpty())
        return refuse(priv);
    if (!SaveRow()) {
        setOkEnabled(true);
        return false;
    }
    // Follows SaveRow because that fills in a zero rate; checked earlier, an invoice whose rate
    // can still be looked up would be judged by the 0.
    const QString rate = InvoiceCloseRefusal(QString(), QString(), Tbl->FieldByName("vat")->AsString(),
                                             Tbl->FieldByName("vatszorzo")->AsFloat());
    if (!rate.isEmpty()) {
        eArfolyam->setFocus();
        return refuse(rate);
    }
    // The row is already posted here, so a failed upload keeps the user's edits and the close can
    // be tried again.
    if (!NavUploadIfNeeded(m_invoice, this)) {
        setOkEnabled(true);
        return false;
    }
    StoreInvoicePdf(m_invoice);
    if (print) {
        // Read before the Cancel below, while the row is still at hand for the printing and upload
        // steps.
        const int customer = Tbl->FieldByName("ugyfel")->AsInteger();
        const bool docStore = CustomerWantsDocStore(customer);
        if (docStore)
            PrintInvoice(m_invoice, true, true);
        PrintInvoice(m_invoice, true, false);
        if (docStore) {
            // The document store gets a file, so the upload comes after the wait for the PDF to
            // appear.
            const QString path = pdfPath();
            waitForPdf(path);
            UploadFileToDocStore(customer, m_invoice, -1, QStringLiteral("I"), QStringLiteral("N"),
                                 QStringLiteral("Számla"), path, true);
        }
    }
    // SaveRow has posted everything and reopened the edit. Cancelling it returns the row to
    // Browse, so EditInvoice does not save it once more after the dialog ends.
    Tbl->Cancel();
    m_finished = true;
    done(QDialog::Accepted);
    return true;
}

// done() does not go through the overridden reject(), so the save is not repeated there; a refused
// save leaves the dialog open.
void Tfrm_Szla::BezarClick()
{
    if (SaveRow())
        done(QDialog::Rejected);
}

void Tfrm_Szla::reject()
{
    // Esc and the window's close button keep the edits like "Bezár"; what cannot be saved keeps the window
    if (Tbl->Active() && !Tbl->IsEmpty() && Tbl->State() != TDataSetState::Browse && !m_readOnlyUser && !SaveRow())
        return;
    QDialog::reject();
}

// QDialog::closeEvent calls reject() for a visible dialog, and that is how the window's close
// button reaches the save above.
void Tfrm_Szla::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
}

// Modal: returns after the dialog has closed and the invoice list, if there is one, has been
// refreshed.
void EditInvoice(int InvoiceId)
{
    {
        // The inner block destroys the form and its datasets before the list is refreshed.
        Tfrm_Szla form(InvoiceId, QApplication::activeWindow());
        form.OpenInvoice();
        // With no such invoice nothing is shown and the list is left as it was.
        if (form.Tbl->IsEmpty())
            return;
        form.exec();
        // Posts an edit still pending when the dialog ends. After a completed CloseInvoice the row
        // is in Browse and this is skipped.
        if (form.Tbl->Active() && form.Tbl->State() != TDataSetState::Browse && !Beall.UserRights.ReadOnly)
            form.SaveRow();
    }
    if (MainDocHooks.TblSzla)
        if (auto *list = qobject_cast<TQuery *>(MainDocHooks.TblSzla())) {
            // Refreshing can move the list to another row, so the edited invoice is located again
            // by its key.
            list->Refresh();
            list->Locate(QStringLiteral("szla"), InvoiceId);
        }
}
