/*
 * Asks the user for one number in a modal dialog and hands it back through the caller's reference.
 * Each Input routine builds its own dialog, passes the rules and the starting text to runInp, and
 * reads the field with RealValue or IntValue after OK; on cancel the caller's variable stays as it
 * was. The OK button triggers an action that runs Elfogad, which holds the text against
 * PositiveOnly, WholeOnly and Limit. The stock routines get their limit from prepareStock, so that
 * call has to come before runInp.
 */
#include "common/Inp.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace {
const QString WholeFormat = QStringLiteral("### ### ##0");
// Stands in for the free stock as upper limit when the settings let the stock go below zero.
constexpr double NegativeStockLimit = 9999999;

// A function and not a constant like WholeFormat: the setting is read at each call, not once at
// program start.
QString amountFormat() { return Beall.ProgramSettings.formatft; }
QString quantityFormat() { return Beall.ProgramSettings.formatdb; }
} // namespace

Tfrm_Inp::Tfrm_Inp(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Inp");
    lPrompt = new QLabel(this);
    lPrompt->setObjectName("lPrompt");
    eErtek = new TEditEx(this);
    eErtek->setObjectName("eErtek");
    eErtek->SetAlignment(TAlignment::taRightJustify);
    QFont f = eErtek->font();
    f.setPixelSize(15);
    eErtek->setFont(f);
    AllowOnlyChars(eErtek, "0123456789,-");
    lSzabad = new QLabel(this);
    lSzabad->setObjectName("lSzabad");
    lSzabad->hide();
    bMindet = new QPushButton("Mindet", this);
    bMindet->setObjectName("bMindet");
    bMindet->setAutoDefault(false);
    bMindet->hide();
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);

    aElfogad = new QAction("Elfogad", this);
    aElfogad->setObjectName("aElfogad");
    // LastAction is set first, so it already names this action while Elfogad runs and shows its
    // messages.
    connect(aElfogad, &QAction::triggered, this, [this] {
        LastAction = objectName() + "." + aElfogad->objectName();
        Elfogad();
    });
    connect(bOK, &QPushButton::clicked, aElfogad, &QAction::trigger);
    connect(bMindet, &QPushButton::clicked, this, &Tfrm_Inp::Mindet);

    auto *stock = new QHBoxLayout;
    stock->addWidget(lSzabad);
    stock->addStretch();
    stock->addWidget(bMindet);
    QHBoxLayout *buttons = OkCancelRow(bOK, bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addWidget(lPrompt);
    top->addWidget(eErtek);
    top->addLayout(stock);
    top->addStretch();
    top->addLayout(buttons);
    setMinimumWidth(320);
    // The dialog follows the size hint of its layout, so it shrinks or grows with the stock label
    // and "Mindet", which start hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallDialogHabits(this, TFormPlacement::Position);
}

// Text that is no number reads as 0 here, as does a negative whole number.
double Tfrm_Inp::RealValue() const { return ReadNumberDef(eErtek->text(), 0); }

int Tfrm_Inp::IntValue() const
{
    // "Mindet" writes the limit in the quantity format ("5,00"): a number of no fraction is that
    // whole number.
    const double real = RealValue();
    // The range test comes before the cast, because casting a double beyond INT_MAX to int is
    // undefined. 5.0 gives 5; 2.5, -3 and 3000000000 fall through to 0.
    if (real > 0 && real <= INT_MAX && std::floor(real) == real)
        return int(real);
    return 0;
}

bool Tfrm_Inp::Elfogad()
{
    const double value = RealValue();
    // RealValue turns unreadable text into 0, so the text is parsed again here to tell "abc" from
    // a typed 0 and choose the message. Without PositiveOnly, unreadable text counts as 0 in the
    // checks below.
    if (PositiveOnly) {
        double typed = 0;
        const bool number = ReadNumberText(eErtek->text(), typed);
        if (!number || typed <= 0) {
            ShowErrorBox(number ? "Nullánál nagyobb összeget adj meg." : "Az összeg nem szám.");
            eErtek->setFocus();
            return false;
        }
    }
    // floor leaves a whole number unchanged: 3 passes, 2.5 becomes 2 and is refused. Negative
    // whole numbers pass as well.
    if (WholeOnly && std::floor(value) != value) {
        ShowErrorBox("Ehhez a mértékegységhez csak egész szám adható.");
        eErtek->setFocus();
        return false;
    }
    // The limit itself is allowed: with 5 as Limit, 5 closes the dialog and 5.01 is refused.
    // NoLimit is compared exactly, which works because callers assign that same constant.
    if (Limit != NoLimit && value > Limit) {
        ShowErrorBox(QString("Túl nagy szám, legfeljebb %1 lehet.").arg(FormatFloat("### ### ##0.00", Limit)));
        eErtek->setFocus();
        return false;
    }
    accept();
    return true;
}

void Tfrm_Inp::Mindet() { eErtek->setText(FormatFloat(quantityFormat(), Limit)); }

namespace {
// Shows the dialog; true on OK. The caller reads the field.
bool runInp(Tfrm_Inp &f, const QString &caption, const QString &prompt, bool wholeOnly, double limit,
            const QString &text)
{
    f.setWindowTitle(caption);
    f.lPrompt->setText(prompt);
    f.WholeOnly = wholeOnly;
    f.Limit = limit;
    f.eErtek->setText(text);
    // The offered value is selected after it is set, so the first key typed replaces it.
    f.eErtek->selectAll();
    f.eErtek->setFocus();
    return f.exec() == QDialog::Accepted;
}

// Free-stock label and "Mindet" of the quantity routines; returns the limit.
double prepareStock(Tfrm_Inp &f, double freeStock, bool labelWhenNegativeAllowed)
{
    // With free stock 12.5 and negative stock not allowed, the label and "Mindet" appear and 12.5
    // is the limit. With negative stock allowed, "Mindet" stays hidden, the limit is
    // NegativeStockLimit, and the label depends on the caller.
    const bool negativeAllowed = Beall.ProgramSettings.lehetnegativ;
    f.lSzabad->setText("Szabad: " + FormatFloat(quantityFormat(), freeStock));
    f.lSzabad->setVisible(!negativeAllowed || labelWhenNegativeAllowed);
    f.bMindet->setVisible(!negativeAllowed);
    return negativeAllowed ? NegativeStockLimit : freeStock;
}
} // namespace

bool InputFloat(const QString &caption, const QString &prompt, double &value)
{
    Tfrm_Inp f;
    if (!runInp(f, caption, prompt, false, Tfrm_Inp::NoLimit, FormatFloat(amountFormat(), value)))
        return false;
    value = f.RealValue();
    return true;
}

bool InputInt(const QString &caption, const QString &prompt, int &value)
{
    Tfrm_Inp f;
    if (!runInp(f, caption, prompt, true, Tfrm_Inp::NoLimit, QString::number(value)))
        return false;
    value = f.IntValue();
    return true;
}

bool InputNumber(const QString &caption, const QString &prompt, double &value, bool wholeOnly)
{
    Tfrm_Inp f;
    const QString text = FormatFloat(wholeOnly ? WholeFormat : quantityFormat(), value);
    if (!runInp(f, caption, prompt, wholeOnly, Tfrm_Inp::NoLimit, text))
        return false;
    value = f.RealValue();
    return true;
}

bool InputQuantityInt(const QString &caption, const QString &prompt, int &quantity, int freeStock)
{
    Tfrm_Inp f;
    const double limit = prepareStock(f, freeStock, true);
    if (!runInp(f, caption, prompt, true, limit, FormatFloat(WholeFormat, quantity)))
        return false;
    quantity = f.IntValue();
    return true;
}

bool InputAmount(const QString &caption, const QString &prompt, double &amount, double limit)
{
    // Two decimals, so that the whole limit written into the field never reads as more than it.
    static const QString format = QStringLiteral("### ### ##0.00");
    Tfrm_Inp f;
    f.PositiveOnly = true;
    f.bMindet->show();
    // The constructor tied the button to Mindet, which writes in the quantity format. That link is
    // cut so that one click writes the field once, with two decimals. The new handler reads
    // f.Limit at the click, so it may be connected before runInp sets the limit.
    QObject::disconnect(f.bMindet, &QPushButton::clicked, &f, &Tfrm_Inp::Mindet);
    QObject::connect(f.bMindet, &QPushButton::clicked, &f, [&f] { f.eErtek->setText(FormatFloat(format, f.Limit)); });
    if (!runInp(f, caption, prompt, false, limit, FormatFloat(format, amount)))
        return false;
    amount = f.RealValue();
    return true;
}

bool InputQuantity(const QString &caption, const QString &prompt, double &quantity, double freeStock)
{
    Tfrm_Inp f;
    const double limit = prepareStock(f, freeStock, false);
    if (!runInp(f, caption, prompt, false, limit, FormatFloat(quantityFormat(), quantity)))
        return false;
    quantity = f.RealValue();
    return true;
}
