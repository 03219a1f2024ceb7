/*
 * Asks in a small modal dialog what a fulfilled quotation becomes and returns the answer as a
 * one-letter code. Each button carries its code into choose, which stores it and closes the
 * dialog; ChooseFulfilmentType then reads it back. An empty code stands for cancel throughout.
 */
#include "invoicing/TeljTipus.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_TeljTipus::Tfrm_TeljTipus(bool reservation, QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_TeljTipus");
    setWindowTitle(QStringLiteral("Teljesülés"));
    Label1 = new QLabel(QStringLiteral("Add meg a teljesülés kimenetét"), this);
    Label1->setObjectName("Label1");
    auto button = [this](const char *name, const QString &caption, const QString &kind) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // kind is captured by value because the click comes long after the helper's argument is
        // gone.
        connect(b, &QPushButton::clicked, this, [this, kind] { choose(kind); });
        return b;
    };
    bSzallito = button("bSzallito", QStringLiteral("Szállítólevél"), QStringLiteral("S"));
    bFoglal = button("bFoglal", QStringLiteral("Áru foglalás"), QStringLiteral("F"));
    bBeton = button("bBeton", QStringLiteral("Beton eladás"), QStringLiteral("T"));
    bMegsem = button("bMegsem", QStringLiteral("Mégsem"), QString());
    bSzallito->setDefault(true);
    // All four buttons are created in every case and the unavailable ones hidden, so the pointers
    // stay valid for callers.
    bFoglal->setVisible(reservation);
    bBeton->setVisible(Beall.ProgramSettings.betonkevero);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bSzallito, bFoglal, bBeton, bMegsem})
        buttons->addWidget(b);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addLayout(buttons);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_TeljTipus::choose(const QString &kind)
{
    // The code is stored before the dialog closes, since the caller reads it once exec returns.
    m_kind = kind;
    if (kind.isEmpty())
        reject();
    else
        accept();
}

QString ChooseFulfilmentType(bool reservation)
{
    Tfrm_TeljTipus dlg(reservation, QApplication::activeWindow());
    // Esc closes the dialog without passing through choose, so the result of exec decides, not the
    // code alone.
    return dlg.exec() == QDialog::Accepted ? dlg.Chosen() : QString();
}
