/*
 * Asks for one line of text, optionally in upper case or hidden like a password. Both entry
 * routines go through runInpStr, which sets up the dialog, runs it and copies the text back after
 * OK; on cancel the caller's text is untouched. The dialog uses no layout: its height is fixed,
 * and resizeEvent places the parts that depend on the width.
 */
#include "common/InpStr.h"
#include "common/FormHabits.h"
#include "common/Seged.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int FormHeight = 297;
}

Tfrm_InpStr::Tfrm_InpStr(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_InpStr");
    lPrompt = new QLabel(this);
    lPrompt->setObjectName("lPrompt");
    eSzoveg = new QLineEdit(this);
    eSzoveg->setObjectName("eSzoveg");
    cbLatszik = new QCheckBox("Látszanak a karakterek", this);
    cbLatszik->setObjectName("cbLatszik");
    cbLatszik->hide();
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");

    lPrompt->move(16, 16);
    eSzoveg->move(16, 40);
    cbLatszik->move(16, 76);
    for (QPushButton *b : {bOK, bMegsem})
        b->resize(90, 30);
    // Widened at will, never heightened.
    setMinimumSize(260, FormHeight);
    setMaximumHeight(FormHeight);
    resize(420, FormHeight);

    // Turns typed text to upper case. setText puts the cursor at the end, so its position is saved
    // and restored for typing in the middle. setText sends no textEdited, so the handler does not
    // call itself.
    connect(eSzoveg, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (m_upper && t != t.toUpper()) {
            const int pos = eSzoveg->cursorPosition();
            eSzoveg->setText(t.toUpper());
            eSzoveg->setCursorPosition(pos);
        }
    });
    connect(cbLatszik, &QCheckBox::toggled, this, [this](bool on) {
        eSzoveg->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        eSzoveg->setFocus();
    });
    connect(bOK, &QPushButton::clicked, this, [this] { Elfogad(); });
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);

    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// Converts the text already in the field and switches the typing handler on. Text set later by the
// program is not converted, so runInpStr fills the field first.
void Tfrm_InpStr::SetUpperCase(bool on)
{
    m_upper = on;
    if (on)
        eSzoveg->setText(eSzoveg->text().toUpper());
}

void Tfrm_InpStr::SetPassword(bool on)
{
    eSzoveg->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    cbLatszik->setChecked(false);
    cbLatszik->setVisible(on);
}

bool Tfrm_InpStr::Elfogad()
{
    // Spaces count towards the length, and a MinLength of 0 lets empty text through.
    if (eSzoveg->text().length() < MinLength) {
        ShowErrorBox(QString("Túl rövid. Legalább %1 karakter kell.").arg(MinLength));
        eSzoveg->setFocus();
        return false;
    }
    accept();
    return true;
}

void Tfrm_InpStr::resizeEvent(QResizeEvent *e)
{
    // At a width of 420 the field is 347 wide and the buttons, 90 wide, start at 310, which leaves
    // 20 at the right edge.
    const int w = e->size().width();
    lPrompt->resize(w - 32, lPrompt->sizeHint().height());
    eSzoveg->resize(w - 73, eSzoveg->sizeHint().height());
    bOK->move(w - 110, FormHeight - 90);
    bMegsem->move(w - 110, FormHeight - 50);
    QDialog::resizeEvent(e);
}

namespace {
bool runInpStr(const QString &caption, const QString &prompt, QString &text, int minLength, int maxLength,
               bool upper, bool password)
{
    Tfrm_InpStr f;
    f.setWindowTitle(caption);
    f.lPrompt->setText(prompt);
    f.MinLength = minLength;
    // 0 like -1: no limit (a limit of 0 would take no text at all).
    if (maxLength > 0)
        f.eSzoveg->setMaxLength(maxLength);
    // Set after the maximum length, so an offered text that is too long is cut to it as well.
    f.eSzoveg->setText(text);
    f.SetUpperCase(upper);
    f.SetPassword(password);
    f.eSzoveg->selectAll();
    f.eSzoveg->setFocus();
    if (f.exec() != QDialog::Accepted)
        return false;
    text = f.eSzoveg->text();
    return true;
}
} // namespace

bool InputString(const QString &caption, const QString &prompt, QString &text, int minLength, int maxLength,
                 bool mixedCase)
{
    // The flag is turned round here: the caller asks for mixed case, while the dialog is told to
    // force upper case.
    return runInpStr(caption, prompt, text, minLength, maxLength, !mixedCase, false);
}

bool InputStringEx(const QString &caption, const QString &prompt, bool password, int minLength, int maxLength,
                   QString &text)
{
    return runInpStr(caption, prompt, text, minLength, maxLength, false, password);
}
