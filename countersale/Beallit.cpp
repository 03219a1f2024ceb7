/*
 * Shows the till's settings as a modal dialog and carries the result back to the global
 * SaleSettings. The constructor copies SaleSettings into check boxes, the printer list and the
 * working keys Fiztip1 and Fiztip2; the buttons change only these copies, and OKClick writes them
 * back, so cancelling leaves SaleSettings as it was. The scale works differently: MerlegClick
 * changes the live port handed in by the caller, and OKClick stores that port's values in the
 * scale's ini file before anything else. ShowTillSettings is the way in.
 */
#include "countersale/Beallit.h"
#include "countersale/Main.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/SegedText.h"
#include "countersale/Merleg.h"
#include "countersale/SaleSettings.h"
#include "masterdata/TorzsFiztip.h"
#include "platform/report/Report.h"
#include "stockdocs/Kozos.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QVBoxLayout>

namespace Sorbel {

// The port stays the caller's and may be null; it is only remembered here and tested before each
// use. The widget pointers have no initial value, so no slot may run before this constructor has
// filled them.
Tfrm_Beallit::Tfrm_Beallit(QSerialPort *port, QWidget *parent) : QDialog(parent), m_port(port)
{
    setObjectName("frm_Beallit");
    setWindowTitle(QString::fromUtf8("Beállítások"));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // Builds one switch, adds it to the group's layout and returns it, so that the caller can keep
    // it in the member OKClick reads later.
    auto check = [this](QWidget *parent, QLayout *lay, const char *name, const QString &text, bool value) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(name);
        c->setChecked(value);
        lay->addWidget(c);
        return c;
    };
    const TSaleSettings &s = SaleSettings;
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    lay->addLayout(grid);

    auto *gNyomtatas = new QGroupBox(u("Nyomtatás"), this);
    gNyomtatas->setObjectName("gbNyomtatas");
    auto *ln = new QVBoxLayout(gNyomtatas);
    cbBlokknyomtato = check(gNyomtatas, ln, "cbBlokknyomtato", u("Blokknyomtatót használ (szöveges mód)"), s.Blokknyomtato);
    cbCsiliviliBlokk = check(gNyomtatas, ln, "cbCsiliviliBlokk", u("80mm grafikus nyomtató használata"), s.CsiliviliBlokk);
    cbCsiliviliPrinter = new QComboBox(gNyomtatas);
    cbCsiliviliPrinter->setObjectName("cbCsiliviliPrinter");
    QStringList printers = InstalledPrinterNames();
    // A printer that is gone stays chosen until another is picked.
    if (!s.CsiliviliPrinter.isEmpty() && !printers.contains(s.CsiliviliPrinter))
        printers.prepend(s.CsiliviliPrinter);
    // The items must be in the list before the current text is set: a combo box that cannot be
    // edited selects only a text it already holds.
    cbCsiliviliPrinter->addItems(printers);
    cbCsiliviliPrinter->setCurrentText(s.CsiliviliPrinter);
    ln->addWidget(cbCsiliviliPrinter);
    cbAutoNyomtat = check(gNyomtatas, ln, "cbAutoNyomtat", u("Automatikus nyomtatás lezárásra"), s.AutoNyomtat);
    cbNyomEgyebAdat = check(gNyomtatas, ln, "cbNyomEgyebAdat", u("Egyéb adatok nyomtatása (kategória, stb.)"), s.NyomEgyebAdat);
    cbInkabbTelephelyAdat = check(gNyomtatas, ln, "cbInkabbTelephelyAdat",
                                  u("Inkább telephely (raktár) adatok nyomtatása"), s.InkabbTelephelyAdat);
    grid->addWidget(gNyomtatas, 0, 0);

    auto *gHasznalat = new QGroupBox(u("Használat"), this);
    gHasznalat->setObjectName("gbHasznalat");
    auto *lh = new QVBoxLayout(gHasznalat);
    cbNemkerdezUgyfel = check(gHasznalat, lh, "cbNemkerdezUgyfel", u("Nem kérdez rá vevőre"), s.NemkerdezUgyfel);
    cbArmegad = check(gHasznalat, lh, "cbArmegad", u("Ár megadás lehetőség engedélyezett"), s.Armegad);
    cbVanValutasFiz = check(gHasznalat, lh, "cbVanValutasFiz", u("Van valutás fizetés"), s.VanValutasFiz);
    cbVanSorMegj = check(gHasznalat, lh, "cbVanSorMegj", u("Sor megjegyzés adható"), s.VanSorMegj);
    cbVanBizMegj = check(gHasznalat, lh, "cbVanBizMegj", u("Bizonylat megjegyzés adható"), s.VanBizMegj);
    lh->addStretch();
    grid->addWidget(gHasznalat, 0, 1);

    auto *gFizetes = new QGroupBox(u("Fizetési módok"), this);
    gFizetes->setObjectName("gbFizetes");
    auto *lf = new QFormLayout(gFizetes);
    // Working copies of the two payment keys. PickPayment changes these, not SaleSettings, and the
    // read-only fields show only the names that belong to them.
    Fiztip1 = s.Fiztip1;
    Fiztip2 = s.Fiztip2;
    // Takes the field and the button as references to pointers, because it creates both and stores
    // them in the members passed in. The connections to PickPayment therefore have to follow the
    // two calls.
    auto payRow = [&](const char *edit, const char *button, const QString &caption, int key, QLineEdit *&e,
                      QPushButton *&b) {
        e = new QLineEdit(GetPaymentTypeName(key), gFizetes);
        e->setObjectName(edit);
        e->setReadOnly(true);
        b = new QPushButton("...", gFizetes);
        b->setObjectName(button);
        b->setFixedWidth(32);
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(b);
        lf->addRow(caption, row);
    };
    payRow("eFiztip1", "bFiztip1", u("Fizetési mód 1. (általában kp)"), Fiztip1, eFiztip1, bFiztip1);
    payRow("eFiztip2", "bFiztip2", u("Fizetési mód 2. (általában kártya)"), Fiztip2, eFiztip2, bFiztip2);
    connect(bFiztip1, &QPushButton::clicked, this, [this] { PickPayment(1); });
    connect(bFiztip2, &QPushButton::clicked, this, [this] { PickPayment(2); });
    grid->addWidget(gFizetes, 1, 0);

    auto *gMerleg = new QGroupBox(u("Mérleg"), this);
    gMerleg->setObjectName("gbMerleg");
    auto *lm = new QVBoxLayout(gMerleg);
    cbVanMerleg = check(gMerleg, lm, "cbVanMerleg", u("Van mérleg kezelés"), s.VanMerleg);
    bMerleg = new QPushButton(u("Mérleg beállítása"), gMerleg);
    bMerleg->setObjectName("bMerleg");
    lm->addWidget(bMerleg);
    lm->addStretch();
    connect(bMerleg, &QPushButton::clicked, this, &Tfrm_Beallit::MerlegClick);
    grid->addWidget(gMerleg, 1, 1);

    // OK is wired to OKClick, which calls accept() itself and only after the scale settings are
    // stored, so a failed write can keep the dialog open.
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_Beallit::OKClick);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

// Lets the user choose payment type 1 or 2; any value of which other than 1 means the second. The
// key and the shown name change together, so they cannot drift apart.
void Tfrm_Beallit::PickPayment(int which)
{
    int &key = which == 1 ? Fiztip1 : Fiztip2;
    QString name;
    const int chosen = PickPaymentType(key, true, false, name);
    // A negative answer means nothing was chosen: the old key and the old name stay.
    if (chosen < 0)
        return;
    key = chosen;
    (which == 1 ? eFiztip1 : eFiztip2)->setText(name);
}

void Tfrm_Beallit::MerlegClick()
{
    if (!m_port)
        return;
    // The dialog starts from the port's present state, with the ini file's settings as the second
    // source, so changes made earlier in this session show up again even if they are not in the
    // file yet.
    const TScalePortSettings current = ScaleSettingsOf(m_port, ReadScaleSettings(ScaleIniPath()));
    Tfrm_MerlegBeallit d(current, this);
    if (d.exec() != QDialog::Accepted)
        return;
    const TScalePortSettings s = d.Settings();
    // An open port is opened again with the new values; a closed one only receives them and stays
    // closed. Neither branch writes the ini file, which is left to OKClick.
    if (m_port->isOpen())
        OpenScalePort(m_port, s, nullptr);
    else
        ApplyScaleSettings(m_port, s);
}

// Stores the scale settings first and SaleSettings second. If the first step throws, the message
// appears, the dialog stays open and no field of SaleSettings has changed yet.
void Tfrm_Beallit::OKClick()
{
    // With the scale switched off, or without a port, the scale's ini file is left as it is, so
    // its old values are still there when the scale is switched on again.
    if (cbVanMerleg->isChecked() && m_port) {
        try {
            WriteScaleSettings(ScaleIniPath(), ScaleSettingsOf(m_port, ReadScaleSettings(ScaleIniPath())));
        } catch (const std::exception &e) {
            ShowErrorBox(TillErrorText(e), this);
            return;
        }
    }
    // From here on only memory changes, field by field. A new switch needs a line here as well as
    // a check box in the constructor, or the user's choice is lost on OK.
    TSaleSettings &s = SaleSettings;
    s.Blokknyomtato = cbBlokknyomtato->isChecked();
    s.CsiliviliBlokk = cbCsiliviliBlokk->isChecked();
    s.CsiliviliPrinter = cbCsiliviliPrinter->currentText();
    s.AutoNyomtat = cbAutoNyomtat->isChecked();
    s.NyomEgyebAdat = cbNyomEgyebAdat->isChecked();
    s.InkabbTelephelyAdat = cbInkabbTelephelyAdat->isChecked();
    s.NemkerdezUgyfel = cbNemkerdezUgyfel->isChecked();
    s.Armegad = cbArmegad->isChecked();
    s.VanValutasFiz = cbVanValutasFiz->isChecked();
    s.VanSorMegj = cbVanSorMegj->isChecked();
    s.VanBizMegj = cbVanBizMegj->isChecked();
    s.Fiztip1 = Fiztip1;
    s.Fiztip2 = Fiztip2;
    s.VanMerleg = cbVanMerleg->isChecked();
    ShowWarningBox(QString::fromUtf8("Indítsa újra a programot a beállítások véglegesítéséhez!"), this);
    accept();
}

// Blocks until the dialog closes. Without a port the dialog still works, but the scale button does
// nothing and no scale settings are written.
void ShowTillSettings(QWidget *parent, QSerialPort *port)
{
    Tfrm_Beallit f(port, parent);
    f.exec();
}

} // namespace Sorbel
