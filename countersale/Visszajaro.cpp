/*
 * Shows the cashier how much cash to give back, and holds the amount helpers that the forint and
 * euro dialog uses too. ShowChangeDue is the way in: the eurovisszajaro setting sends it either to
 * the dialog here or to ShowChangeDueEur, which first finds the euro rate. In the dialog each edit
 * of the received amount is parsed by ReadReceivedAmount, reduced by Fizetendo and shown through
 * ChangeAmountText.
 */
#include "countersale/Visszajaro.h"
#include "common/FormHabits.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "countersale/CashRound.h"
#include "countersale/Main.h"
#include "countersale/Visszajaro2.h"
#include "platform/dataset/DisplayFormat.h"
#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace Sorbel {

// ReadReceivedAmount gets these texts back from the fields, so the reader has to cope with any
// format or suffix produced here.
QString ChangeAmountText(double value, bool dash)
{
    const QString fmt = Beall.ProgramSettings.formatft.isEmpty() ? QStringLiteral("### ### ##0")
                                                                  : Beall.ProgramSettings.formatft;
    return FormatFloat(fmt, value) + (dash ? QStringLiteral(".-") : QString());
}

double ReadReceivedAmount(const QString &text) { return StrToFloatLoose(CleanNumberText(text), 0); }

QLineEdit *ChangeAmountField(QWidget *parent, const char *name, bool editable)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    QFont f = e->font();
    f.setPointSize(qMax(f.pointSize(), 14));
    e->setFont(f);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, editable ? QColor(0, 128, 192) : QColor(255, 255, 210));
    if (editable)
        p.setColor(QPalette::Text, Qt::white);
    e->setPalette(p);
    if (!editable) {
        e->setReadOnly(true);
        // Keeps the result fields out of the Tab order, while a click still lets the text be
        // selected and copied.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    return e;
}

bool ChangeKeyAccepted(QKeyEvent *k)
{
    const QString t = k->text();
    return t.size() == 1 && (t[0].isDigit() || t[0] == u',' || t[0] == u'.');
}

Tfrm_Visszajaro::Tfrm_Visszajaro(double amount, QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Visszajaro");
    setWindowTitle(QString::fromUtf8("Visszajáró"));
    auto *form = new QFormLayout;
    eKapott = ChangeAmountField(this, "eKapott", true);
    eVisszajaro = ChangeAmountField(this, "eVisszajaro", false);
    eFizetendo = ChangeAmountField(this, "eFizetendo", false);
    form->addRow(QString::fromUtf8("Kapott összeg"), eKapott);
    form->addRow(QString::fromUtf8("Visszajáró"), eVisszajaro);
    form->addRow(QString::fromUtf8("Fizetendő"), eFizetendo);
    bBezar = new QPushButton(QString::fromUtf8("Bezár"), this);
    bBezar->setObjectName("bBezar");
    bBezar->setAutoDefault(true);
    connect(bBezar, &QPushButton::clicked, this, &QDialog::accept);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(bBezar);
    setTabOrder(eKapott, bBezar);
    ApplyFormFont(this);
    RestoreFormPos(this);

    // The received amount starts equal to the rounded amount due, so the change starts at 0. It is
    // selected below so that the first digit typed replaces it.
    Fizetendo = CashPayable(amount);
    eFizetendo->setText(ChangeAmountText(Fizetendo));
    eKapott->setText(ChangeAmountText(Fizetendo));
    eVisszajaro->setText(QStringLiteral("0.-"));
    connect(eKapott, &QLineEdit::textEdited, this, &Tfrm_Visszajaro::KapottChange);
    eKapott->installEventFilter(this);
    eKapott->setFocus();
    eKapott->selectAll();
}

// Recomputed at each edit: with 1500 due, 2000 received gives 500, and 1000 gives -500, meaning
// money is still missing.
void Tfrm_Visszajaro::KapottChange()
{
    eVisszajaro->setText(ChangeAmountText(ReadReceivedAmount(eKapott->text()) - Fizetendo));
}

bool Tfrm_Visszajaro::eventFilter(QObject *o, QEvent *e)
{
    if (o == eKapott && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter only moves on to the close button, so a second Enter closes. Passed on to QDialog,
        // it could press the default button at once.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            bBezar->setFocus();
            return true;
        }
        // Closes with accept() where QDialog itself would reject; ShowChangeDue ignores the result
        // either way.
        if (k->key() == Qt::Key_Escape) {
            accept();
            return true;
        }
        // Ctrl combinations go through, so pasted text can hold other characters and is left to
        // ReadReceivedAmount.
        if (!ChangeKeyAccepted(k) && !(k->modifiers() & Qt::ControlModifier))
            return true;
    }
    // Tidies the typed amount on leaving the field. setText does not emit textEdited, so
    // KapottChange is not run again.
    if (o == eKapott && e->type() == QEvent::FocusOut)
        eKapott->setText(ChangeAmountText(ReadReceivedAmount(eKapott->text())));
    return QDialog::eventFilter(o, e);
}

// Accepting and rejecting both end here, which makes it the one place to store the position.
void Tfrm_Visszajaro::done(int r)
{
    StoreFormPos(this);
    QDialog::done(r);
}

void ShowChangeDue(double amount)
{
    if (Beall.ProgramSettings.eurovisszajaro) {
        ShowChangeDueEur(amount);
        return;
    }
    Tfrm_Visszajaro d(amount, QApplication::activeWindow());
    d.exec();
}

void ShowChangeDueEur(double amount)
{
    auto *main = qobject_cast<Tfrm_Main *>(QApplication::activeWindow());
    double rate = main ? main->EurRate : 0;
    // The active window may be another dialog, so the main form is then looked for among the
    // top-level windows. If none is found the rate stays 0, which the euro dialog handles.
    if (!main)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<Tfrm_Main *>(w))
                rate = m->EurRate;
    Tfrm_Visszajaro2 d(amount, rate, QApplication::activeWindow());
    d.exec();
}

} // namespace Sorbel
