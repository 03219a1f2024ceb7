/*
 * Asks for a price that can be typed net or gross on two tabs and returns it as a net price. Setup
 * stores the original net price and the VAT multiplier; from then on typing in one price field
 * recalculates the other, so both tabs describe the same price. The discount action works on the
 * net field and then follows the same path as typing there. On OK, Result reads the field of the
 * tab in front, and InputPriceNetGross also gives that tab back to the caller. Setup has to run
 * before the dialog is shown, because the multiplier is 1 until then.
 */
#include "common/InpBrutNet.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString FieldFormat = QStringLiteral("########0.00000");

QString amount(double v) { return FormatFloat(Beall.ProgramSettings.formatft, v); }
QString caption(const QString &word, double v) { return TranslateText(word) + ": " + amount(v); }
double readNumber(const QLineEdit *e) { return ReadNumberDef(e->text(), 0); }

// The numeric keypad's "/" is the "- %" key of the price and percent fields.
class KeypadSlash : public QObject {
public:
    // The parent is the field being watched, so the filter is destroyed together with it. The
    // action belongs to the dialog.
    KeypadSlash(QObject *parent, QAction *action) : QObject(parent), m_action(action) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // The keypad modifier tells this slash from the one on the main keyboard, which goes on to
        // the field as usual. Returning true swallows the key, so no "/" reaches the text.
        if (k->key() == Qt::Key_Slash && (k->modifiers() & Qt::KeypadModifier)) {
            m_action->trigger();
            return true;
        }
        return false;
    }

private:
    QAction *m_action;
};
} // namespace

Tfrm_InpBrutNet::Tfrm_InpBrutNet(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_InpBrutNet");
    // The actions are created before the pages, since the edit and button helpers below take them
    // for the key filter and the clicks.
    aOK = new QAction("OK", this);
    aOK->setObjectName("aOK");
    aMegsem = new QAction("Mégsem", this);
    aMegsem->setObjectName("aMegsem");
    aSzazalek = new QAction("- %", this);
    aSzazalek->setObjectName("aSzazalek");
    connect(aOK, &QAction::triggered, this, [this] {
        trace(aOK);
        accept();
    });
    connect(aMegsem, &QAction::triggered, this, [this] {
        trace(aMegsem);
        reject();
    });
    connect(aSzazalek, &QAction::triggered, this, [this] {
        trace(aSzazalek);
        ApplyDiscount();
    });

    pcAr = new QTabWidget(this);
    pcAr->setObjectName("pcAr");
    auto label = [](QWidget *page, const char *name) {
        auto *l = new QLabel(page);
        l->setObjectName(name);
        return l;
    };
    auto edit = [this](QWidget *page, const char *name, bool centred) {
        auto *e = new TEditEx(page);
        e->setObjectName(name);
        if (centred)
            e->SetAlignment(TAlignment::taCenter);
        AllowOnlyChars(e, "0123456789-,");
        e->installEventFilter(new KeypadSlash(e, aSzazalek));
        return e;
    };
    auto button = [this](QWidget *page, const char *name, QAction *a, bool isDefault) {
        auto *b = new QPushButton(a->text(), page);
        b->setObjectName(name);
        b->setDefault(isDefault);
        b->setAutoDefault(isDefault);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    // Builds one tab and stores its widgets through the reference parameters, so both tabs share
    // one layout and differ in the suffix of their object names. The suffix "Netto" gives eNetto,
    // eSzazalekNetto and lNettoAron.
    auto buildPage = [&](QWidget *page, QLabel *&prompt, QLineEdit *&price, QLineEdit *&percent, QLabel *&orig,
                         QLabel *&discount, QLabel *&atPrice, QPushButton *&minus, QPushButton *&ok,
                         QPushButton *&cancel, const QString &suffix) {
        prompt = label(page, qPrintable("lPrompt" + suffix));
        price = edit(page, qPrintable("e" + suffix), false);
        percent = edit(page, qPrintable("eSzazalek" + suffix), true);
        percent->setText("0");
        orig = label(page, qPrintable("lEredeti" + suffix));
        discount = label(page, qPrintable("lKedvezmeny" + suffix));
        atPrice = label(page, qPrintable("l" + suffix + "Aron"));
        minus = button(page, qPrintable("bSzazalek" + suffix), aSzazalek, false);
        ok = button(page, qPrintable("bOK" + suffix), aOK, true);
        cancel = button(page, qPrintable("bMegsem" + suffix), aMegsem, false);
        auto *grid = new QGridLayout(page);
        grid->addWidget(prompt, 0, 0, 1, 3);
        grid->addWidget(price, 1, 0, 1, 3);
        grid->addWidget(orig, 2, 0, 1, 3);
        grid->addWidget(percent, 3, 0);
        grid->addWidget(minus, 3, 1);
        grid->addWidget(discount, 4, 0, 1, 3);
        grid->addWidget(atPrice, 5, 0, 1, 3);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        grid->addLayout(buttons, 6, 0, 1, 3);
    };
    tsNetto = new QWidget;
    tsNetto->setObjectName("tsNetto");
    tsBrutto = new QWidget;
    tsBrutto->setObjectName("tsBrutto");
    buildPage(tsNetto, lPromptNetto, eNetto, eSzazalekNetto, lEredetiNetto, lKedvezmenyNetto, lNettoAron,
              bSzazalekNetto, bOKNetto, bMegsemNetto, "Netto");
    buildPage(tsBrutto, lPromptBrutto, eBrutto, eSzazalekBrutto, lEredetiBrutto, lKedvezmenyBrutto, lBruttoAron,
              bSzazalekBrutto, bOKBrutto, bMegsemBrutto, "Brutto");
    pcAr->addTab(tsNetto, "NETTÓ áron");
    pcAr->addTab(tsBrutto, "BRUTTÓ áron");
    auto *top = new QVBoxLayout(this);
    top->addWidget(pcAr);
    setMinimumWidth(360);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited is sent for typing and not for setText. NetEdited and GrossEdited can therefore
    // write into each other's field without calling each other in a circle.
    connect(eNetto, &QLineEdit::textEdited, this, &Tfrm_InpBrutNet::NetEdited);
    connect(eBrutto, &QLineEdit::textEdited, this, &Tfrm_InpBrutNet::GrossEdited);
    // The percent fields mirror each other through textChanged, which setText does send. The
    // comparison ends the exchange: once both texts are equal, nothing more is written.
    connect(eSzazalekNetto, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (eSzazalekBrutto->text() != t)
            eSzazalekBrutto->setText(t);
    });
    connect(eSzazalekBrutto, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (eSzazalekNetto->text() != t)
            eSzazalekNetto->setText(t);
    });
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab.
    connect(pcAr, &QTabWidget::currentChanged, this, [this] { (NetPage() ? eNetto : eBrutto)->setFocus(); });

    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_InpBrutNet::trace(QAction *a) { LastAction = objectName() + "." + a->objectName(); }

// Starts the dialog from the caller's net price. A net of 1000 at 27 percent gives the multiplier
// 1.27 and a gross of 1270; both discount labels start from 0. m_net keeps the original price,
// against which later discounts are measured.
void Tfrm_InpBrutNet::Setup(const QString &prompt, double net, double vatRate, bool netPage)
{
    m_net = net;
    m_multiplier = 1 + vatRate / 100;
    const double gross = net * m_multiplier;
    lPromptNetto->setText(prompt + "(nettó)");
    lPromptBrutto->setText(prompt + "(bruttó)");
    eNetto->setText(amount(net));
    eBrutto->setText(amount(gross));
    lEredetiNetto->setText(caption("Eredeti nettó", net));
    lKedvezmenyNetto->setText(caption("Kedvezmény", 0));
    lEredetiBrutto->setText(caption("Eredeti bruttó", gross));
    lKedvezmenyBrutto->setText(caption("Kedvezmény", 0));
    lNettoAron->setText(caption("Nettó áron", net));
    lBruttoAron->setText(caption("Bruttó áron", gross));
    // The focus is set explicitly afterwards, because no change signal comes when the wanted tab
    // is already in front.
    pcAr->setCurrentWidget(netPage ? tsNetto : tsBrutto);
    (netPage ? eNetto : eBrutto)->setFocus();
}

bool Tfrm_InpBrutNet::NetPage() const { return pcAr->currentWidget() == tsNetto; }
double Tfrm_InpBrutNet::NetValue() const { return readNumber(eNetto); }
double Tfrm_InpBrutNet::GrossValue() const { return readNumber(eBrutto); }
// On the gross tab 1270 with the multiplier 1.27 gives 1000. A VAT rate of -100 would make the
// multiplier 0, hence SafeDiv and not a plain division.
double Tfrm_InpBrutNet::Result() const { return NetPage() ? NetValue() : SafeDiv(GrossValue(), m_multiplier); }

// The discount shown is the money taken off the original: 1000 lowered to 900 shows 100. A price
// above the original shows as a negative discount.
void Tfrm_InpBrutNet::setNetLabels(double net)
{
    lNettoAron->setText(caption("Nettó áron", net));
    lKedvezmenyNetto->setText(caption("kedvezmény", m_net - net));
}

// The original gross is worked out again from m_net and the multiplier, so it needs no field of
// its own: 1000 * 1.27 - 1143 shows 127.
void Tfrm_InpBrutNet::setGrossLabels(double gross)
{
    lBruttoAron->setText(caption("Bruttó áron", gross));
    lKedvezmenyBrutto->setText(caption("kedvezmény", m_net * m_multiplier - gross));
}

// Carries a typed net price over to the gross tab. The other field is written with five decimals,
// finer than a display amount need be, because Result may read it back if the user changes tabs
// before OK.
void Tfrm_InpBrutNet::NetEdited()
{
    const double net = NetValue();
    setNetLabels(net);
    const double gross = net * m_multiplier;
    eBrutto->setText(FormatFloat(FieldFormat, gross));
    setGrossLabels(gross);
}

// The reverse of NetEdited: the typed gross is divided by the multiplier, and the net field and
// its labels follow. The field being typed in is left alone, so the cursor does not jump.
void Tfrm_InpBrutNet::GrossEdited()
{
    const double gross = GrossValue();
    setGrossLabels(gross);
    const double net = SafeDiv(gross, m_multiplier);
    eNetto->setText(FormatFloat(FieldFormat, net));
    setNetLabels(net);
}

void Tfrm_InpBrutNet::ApplyDiscount()
{
    // The net field serves on the gross tab too, since GrossEdited keeps it in step. A net of 1000
    // with 10 percent becomes 900. The percent stays in its field, so a second press takes 10
    // percent off 900 and gives 810.
    const double a = NetValue();
    const double p = readNumber(NetPage() ? eSzazalekNetto : eSzazalekBrutto);
    eNetto->setText(amount(a - a * p / 100));
    // setText sends no textEdited, so the gross field and the labels are brought up to date by
    // this call. It reads the net field back, so the gross is based on the price as formatted
    // there.
    NetEdited();
}

bool InputPriceNetGross(const QString &caption, const QString &prompt, double &netPrice, bool &netPage,
                        double vatRate)
{
    Tfrm_InpBrutNet f;
    f.setWindowTitle(caption);
    f.Setup(prompt, netPrice, vatRate, netPage);
    if (f.exec() != QDialog::Accepted)
        return false;
    // Both references are written after OK alone. netPage goes in as the tab to open and comes out
    // as the tab in use, so a caller that keeps it can open the same tab next time.
    netPrice = f.Result();
    netPage = f.NetPage();
    return true;
}
