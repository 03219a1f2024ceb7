/*
 * Asks in a modal dialog which of three kinds a new buyer is, with the tax number and the country
 * code. The two text fields steer the radio buttons: focus in the tax number selects kind 0, focus
 * in the country selects kind 1, and a typed tax digit sets the country back to HU. OKClick closes
 * the dialog only when CheckOk agrees that kind, country and tax number fit together.
 * QuickNewCustomer runs the dialog and reads the widgets back for the caller.
 */
#include "masterdata/UjUgyfel.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "masterdata/TorzsOrszag.h"
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

bool IsValidTaxNumber(const QString &taxNumber)
{
    // Static, so the pattern is built once. Each dash is optional on its own: "12345678-1-42",
    // "12345678142" and "12345678-142" all match. Only the form is tested, not the digits
    // themselves.
    static const QRegularExpression form(QStringLiteral("^[0-9]{8}-?[0-9]-?[0-9]{2}$"));
    return form.match(taxNumber.trimmed()).hasMatch();
}

Tfrm_UjUgyfel::Tfrm_UjUgyfel(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_UjUgyfel");
    setWindowTitle("Új ügyfél");
    auto *lay = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    QPixmap pic(64, 64);
    pic.fill(Qt::transparent);
    {
        QPainter g(&pic);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 110, 200));
        g.drawEllipse(QRectF(20, 6, 24, 24));
        g.drawRoundedRect(QRectF(10, 34, 44, 26), 10, 10);
    }
    Image1->setPixmap(pic);
    lay->addWidget(Image1, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    auto *group = new QGroupBox("Ügyfél típusa", this);
    group->setObjectName("RadioGroup1");
    auto *gv = new QVBoxLayout(group);
    rbBelfoldi = new QRadioButton("Belföldi adóalany (cég, vállalkozó, stb.)", group);
    rbBelfoldi->setObjectName("rbBelfoldi");
    rbKulfoldi = new QRadioButton("Magyar adószámmal nem rendelkező külföldi vásárló", group);
    rbKulfoldi->setObjectName("rbKulfoldi");
    rbMagan = new QRadioButton("Magánszemély", group);
    rbMagan->setObjectName("rbMagan");
    int tag = 0;
    // The order of this list gives the tags 0, 1 and 2, the same numbers that Kind and SetKind
    // use; keep them in step.
    for (QRadioButton *rb : {rbBelfoldi, rbKulfoldi, rbMagan}) {
        rb->setProperty("Tag", tag++);
        gv->addWidget(rb);
        rb->installEventFilter(this);
    }
    rbBelfoldi->setChecked(true);
    right->addWidget(group);
    auto *form = new QFormLayout;
    eAdoszam = new QLineEdit(this);
    eAdoszam->setObjectName("eAdoszam");
    eAdoszam->setInputMask(ParseEditMask("99999999-9-99;1;_").qtMask);
    // 8 + 1 + 2 digits and two dashes make 13 characters.
    eAdoszam->setMaxLength(13);
    form->addRow("Adószám", eAdoszam);
    eOrszag = new QLineEdit("HU", this);
    eOrszag->setObjectName("eOrszag");
    eOrszag->setMaxLength(CountryCodeLength);
    bOrszag = new QPushButton("...", this);
    bOrszag->setObjectName("bOrszag");
    // Buttons in a QDialog are auto-default, so without this Enter could open the country picker.
    bOrszag->setAutoDefault(false);
    auto *orow = new QHBoxLayout;
    orow->addWidget(eOrszag, 1);
    orow->addWidget(bOrszag);
    form->addRow("Országkód", orow);
    right->addLayout(form);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Never);
    right->addLayout(OkCancelRow(bOK, bMegsem));
    lay->addLayout(right, 1);

    eAdoszam->installEventFilter(this);
    eOrszag->installEventFilter(this);
    // textEdited fires for the user's typing only, so the setText here does not call the handler
    // again. setText moves the cursor to the end, hence the saved position; without it, typing in
    // the middle would jump.
    connect(eOrszag, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = eOrszag->cursorPosition();
        eOrszag->setText(t.toUpper());
        eOrszag->setCursorPosition(pos);
    });
    connect(eAdoszam, &QLineEdit::textEdited, this, [this](const QString &t) {
        // With an input mask the text of an empty field still holds the dashes, so the test looks
        // at the digits.
        if (!DigitsOnly(t).isEmpty())
            eOrszag->setText("HU");
    });
    connect(bOrszag, &QPushButton::clicked, this, &Tfrm_UjUgyfel::OrszagClick);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_UjUgyfel::OKClick);
    ApplyFormFont(this);
    InstallFocusColour(this);
    eAdoszam->setFocus();
}

int Tfrm_UjUgyfel::Kind() const
{
    // Kind 0 is also the answer when neither of the other two buttons is checked.
    return rbKulfoldi->isChecked() ? 1 : rbMagan->isChecked() ? 2 : 0;
}

// A kind other than 1 or 2 selects the domestic button. The buttons share a parent and are
// exclusive, so checking one clears the others.
void Tfrm_UjUgyfel::SetKind(int kind)
{
    (kind == 1 ? rbKulfoldi : kind == 2 ? rbMagan : rbBelfoldi)->setChecked(true);
}

QString Tfrm_UjUgyfel::TaxNumber() const
{
    return eAdoszam->text();
}

void Tfrm_UjUgyfel::OrszagClick()
{
    // The kind changes before the picker opens and stays 1 even if no country is chosen; the
    // country text is then left as it was.
    SetKind(1);
    QString chosen;
    PickCountry(eOrszag->text(), true, chosen);
    if (!chosen.isEmpty()) {
        eOrszag->setText(chosen);
        bOK->setFocus();
    }
}

bool Tfrm_UjUgyfel::CheckOk()
{
    const QString country = eOrszag->text().trimmed().toUpper();
    const int kind = Kind();
    // HU with kind 1 and, say, DE with kind 0 are both refused. Kind 2 passes here with either
    // code.
    if ((country == QLatin1String("HU") && kind == 1) || (country != QLatin1String("HU") && kind == 0)) {
        ShowErrorBox("Magyar országkód mellett adószám megadása kötelező.", this);
        return false;
    }
    // Holds for all three kinds: a code for which the lookup gives no name is refused.
    if (SelectNameByCode(country, "orszag").isEmpty()) {
        ShowErrorBox("Érvénytelen országkód.", this);
        return false;
    }
    if (kind == 0) {
        if (!IsValidTaxNumber(eAdoszam->text())) {
            ShowErrorBox("Érvénytelen adószám.", this);
            eAdoszam->setFocus();
            return false;
        }
        // Kind 0 gets this far only with HU, so this merely tidies the text, for example "hu" to
        // "HU".
        eOrszag->setText("HU");
    }
    return true;
}

void Tfrm_UjUgyfel::OKClick()
{
    if (CheckOk())
        accept();
}

bool Tfrm_UjUgyfel::eventFilter(QObject *o, QEvent *e)
{
    // Focus alone selects the kind, before anything is typed.
    if (e->type() == QEvent::FocusIn) {
        if (o == eAdoszam)
            SetKind(0);
        else if (o == eOrszag)
            SetKind(1);
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (o == eAdoszam || o == eOrszag || o == rbKulfoldi || o == rbMagan)) {
            // Returning true ends the key press here, so the dialog does not handle the same Enter
            // a second time. On rbBelfoldi the key goes on to the base class.
            OKClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool QuickNewCustomer(int &kind, QString &taxNumber, QString &country)
{
    Tfrm_UjUgyfel f(qApp->activeWindow());
    const bool ok = f.exec() == QDialog::Accepted;
    // The results are written after a cancel too, so the caller must test the return value before
    // using them.
    kind = f.Kind();
    taxNumber = f.TaxNumber();
    country = f.eOrszag->text().trimmed().toUpper();
    return ok;
}
