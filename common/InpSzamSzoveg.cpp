/*
 * Asks for a number and a text in one modal dialog. InputNumberAndText fills both fields, runs the
 * dialog and writes both results back after OK, so on cancel neither of the caller's variables
 * changes. The OK button goes through Elfogad, which refuses unreadable numbers; the text is not
 * checked.
 */
#include "common/InpSzamSzoveg.h"
#include "common/DisplayFormat.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/uEditEx.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_InpSzamSzoveg::Tfrm_InpSzamSzoveg(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_InpSzamSzoveg");
    lSzam = new QLabel(this);
    lSzam->setObjectName("lSzam");
    eSzam = new TEditEx(this);
    eSzam->setObjectName("eSzam");
    eSzam->SetAlignment(TAlignment::taRightJustify);
    QFont bold = eSzam->font();
    bold.setBold(true);
    eSzam->setFont(bold);
    AllowOnlyChars(eSzam, "0123456789,-.");
    lSzoveg = new QLabel(this);
    lSzoveg->setObjectName("lSzoveg");
    eSzoveg = new QLineEdit(this);
    eSzoveg->setObjectName("eSzoveg");
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addWidget(lSzam);
    top->addWidget(eSzam);
    top->addWidget(lSzoveg);
    top->addWidget(eSzoveg);
    top->addLayout(buttons);
    setMinimumWidth(360);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The button calls Elfogad and not accept, so the number is checked before the dialog closes.
    connect(bOK, &QPushButton::clicked, this, [this] { Elfogad(); });
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    InstallDialogHabits(this, TFormPlacement::Position);
    // Ctrl+Enter closes with OK at once, without the check.
    InstallEnterMovesFocus(this, [this] { accept(); });
}

// Unreadable text reads as 0. After the OK button that cannot be the cause of a 0, since Elfogad
// has parsed the text; after Ctrl+Enter it can.
double Tfrm_InpSzamSzoveg::Number() const { return ReadNumberDef(eSzam->text(), 0); }

bool Tfrm_InpSzamSzoveg::Elfogad()
{
    double number = 0;
    // ReadNumberText reports whether the text is a number, which Number cannot, as its 0 may also
    // be a typed one. The parsed value is dropped here; the caller reads it again through Number.
    // Zero and negative numbers pass.
    if (!ReadNumberText(eSzam->text(), number)) {
        ShowErrorBoxTr("Nem megfelelő érték.", this);
        eSzam->setFocus();
        return false;
    }
    accept();
    return true;
}

bool InputNumberAndText(const QString &caption, const QString &numberPrompt, double &number,
                        const QString &textPrompt, QString &text)
{
    Tfrm_InpSzamSzoveg f;
    f.setWindowTitle(caption);
    f.lSzam->setText(numberPrompt);
    f.lSzoveg->setText(textPrompt);
    f.eSzam->setText(FormatFloat(QString(), number));
    f.eSzoveg->setText(text);
    // The number is selected and focused, so typing replaces it at once.
    f.eSzam->selectAll();
    f.eSzam->setFocus();
    if (f.exec() != QDialog::Accepted)
        return false;
    // Number and text are taken together and after OK alone, so the caller does not get one new
    // value beside an old one.
    number = f.Number();
    text = f.eSzoveg->text();
    return true;
}
