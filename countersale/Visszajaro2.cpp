/*
 * Works out the change when a customer pays in forint, euro or both. The constructor shows the
 * amount due in both currencies; typing alone changes nothing else, and KiszamolClick adds up the
 * two received amounts in forint and fills both change fields. These show the same change in two
 * currencies, so the cashier gives back one or the other, not both. Parsing, formatting and the
 * key filter are shared with the forint-only dialog.
 */
#include "countersale/Visszajaro2.h"
#include "common/FormHabits.h"
#include "countersale/CashRound.h"
#include "countersale/Visszajaro.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Sorbel {

Tfrm_Visszajaro2::Tfrm_Visszajaro2(double amount, double rate, QWidget *parent) : QDialog(parent), Rate(rate)
{
    setObjectName("frm_Visszajaro2");
    setWindowTitle(QString::fromUtf8("Visszajáró"));
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    auto *g = new QGridLayout;
    eKapottFt = ChangeAmountField(this, "eKapottFt", true);
    eKapottEur = ChangeAmountField(this, "eKapottEur", true);
    eVisszajaroFt = ChangeAmountField(this, "eVisszajaroFt", false);
    eVisszajaroEur = ChangeAmountField(this, "eVisszajaroEur", false);
    eFizetendoFt = ChangeAmountField(this, "eFizetendoFt", false);
    eFizetendoEur = ChangeAmountField(this, "eFizetendoEur", false);
    const std::tuple<const char *, QLineEdit *, const char *, QLineEdit *> rows[] = {
        {"Kapott összeg Forintban", eKapottFt, "Kapott összeg Euróban", eKapottEur},
        {"Visszajáró Forintban", eVisszajaroFt, "Visszajáró Euróban", eVisszajaroEur},
        {"Fizetendő Forintban", eFizetendoFt, "Fizetendő Euróban", eFizetendoEur}};
    int r = 0;
    for (const auto &[l1, e1, l2, e2] : rows) {
        g->addWidget(new QLabel(u(l1), this), r, 0);
        g->addWidget(new QLabel(u(l2), this), r, 1);
        g->addWidget(e1, r + 1, 0);
        g->addWidget(e2, r + 1, 1);
        // Every entry takes two grid rows, labels above fields, so the three entries fill rows 0
        // to 5.
        r += 2;
    }
    bKiszamol = new QPushButton(u("Kiszámol"), this);
    bKiszamol->setObjectName("bKiszamol");
    bBezar = new QPushButton(u("Bezár"), this);
    bBezar->setObjectName("bBezar");
    connect(bKiszamol, &QPushButton::clicked, this, &Tfrm_Visszajaro2::KiszamolClick);
    connect(bBezar, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bKiszamol);
    buttons->addWidget(bBezar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(buttons);
    // Holds the dialog at its size hint: the user cannot resize it, and it still follows the font
    // set below.
    l->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(eKapottFt, eKapottEur);
    setTabOrder(eKapottEur, bKiszamol);
    setTabOrder(bKiszamol, bBezar);
    ApplyFormFont(this);
    RestoreFormPos(this);

    Fizetendo = CashPayable(amount);
    eFizetendoFt->setText(ChangeAmountText(Fizetendo));
    // The euro amount due comes from the unrounded amount, while the forint amount due and both
    // changes rest on the rounded Fizetendo. A rate of 0 means none is known and shows 0 instead
    // of dividing by it.
    eFizetendoEur->setText(ChangeAmountText(Rate != 0 ? amount / Rate : 0));
    eVisszajaroFt->setText(QStringLiteral("0.-"));
    eVisszajaroEur->setText(QStringLiteral("0.-"));
    eKapottFt->installEventFilter(this);
    eKapottEur->installEventFilter(this);
    eKapottFt->setFocus();
}

void Tfrm_Visszajaro2::KiszamolClick()
{
    // Both fields are read before any is rewritten below. With a rate of 400 and 5000 due, 10 euro
    // and 2000 forint make 6000, so the change is 1000 forint or 1000 / 400 = 2.5 euro before
    // formatting.
    const double e = ReadReceivedAmount(eKapottEur->text()), h = ReadReceivedAmount(eKapottFt->text());
    const double t = e * Rate + h;
    eVisszajaroFt->setText(ChangeAmountText(t - Fizetendo));
    eVisszajaroEur->setText(ChangeAmountText(Rate != 0 ? (t - Fizetendo) / Rate : 0));
    eKapottFt->setText(ChangeAmountText(h, false));
    eKapottEur->setText(ChangeAmountText(e, false));
    // Lets the next Enter close the dialog once the change has been read.
    bBezar->setFocus();
}

// Leads Enter from the forint field to the euro field and then to the calculate button. The key is
// consumed so that QDialog does not press a default button halfway through. Unlike the forint-only
// dialog, leaving a field does not reformat it; KiszamolClick does that.
bool Tfrm_Visszajaro2::eventFilter(QObject *o, QEvent *e)
{
    if ((o == eKapottFt || o == eKapottEur) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            (o == eKapottFt ? static_cast<QWidget *>(eKapottEur) : bKiszamol)->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            accept();
            return true;
        }
        if (!ChangeKeyAccepted(k) && !(k->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Visszajaro2::done(int r)
{
    StoreFormPos(this);
    QDialog::done(r);
}

} // namespace Sorbel
