/*
 * Asks how a report is to be output and on which printer, and hands the answer back as a mode
 * number. The ids of the radio buttons are the modes themselves, so Mode just returns the checked
 * id, and modeChanged adapts the printer field and the picture to it. ChoosePrintMode works with
 * printer names and lets the user type one, while ChoosePrintModeIdx works with positions in a
 * fixed list. PrinterForReport then matches a chosen name against the installed printers.
 */
#include "common/NyomValaszt.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "platform/report/Report.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

Tfrm_NyomValaszt::Tfrm_NyomValaszt(const QStringList &printers, bool html, bool fixedList, QWidget *parent)
    : QDialog(parent), m_html(html)
{
    setObjectName("frm_NyomValaszt");
    setWindowTitle(QStringLiteral("Nyomtatás típusa"));

    auto *group = new QGroupBox(QStringLiteral("Nyomtatás típusa"), this);
    group->setObjectName("rgTipus");
    auto *gl = new QVBoxLayout(group);
    m_modes = new QButtonGroup(this);
    const QStringList names = {QStringLiteral("Nyomtatási kép"), QStringLiteral("Nyomtatás"),
                               QStringLiteral("Excelbe (CSV)"), QStringLiteral("Html export")};
    // The position in names becomes the button id, so the order of the texts must agree with the
    // pm constants. Without html the fourth button is not created.
    for (int i = 0; i < (html ? 4 : 3); ++i) {
        auto *rb = new QRadioButton(names[i], group);
        rb->setObjectName(QStringLiteral("rbMod%1").arg(i));
        m_modes->addButton(rb, i);
        gl->addWidget(rb);
    }
    m_modes->button(pmPreview)->setChecked(true);

    imgMod = new QLabel(this);
    imgMod->setObjectName("imgMod");
    imgMod->setFixedSize(48, 48);

    lblNyomtato = new QLabel(QStringLiteral("Nyomtató"), this);
    lblNyomtato->setObjectName("lblNyomtato");
    cbNyomtato = new QComboBox(this);
    cbNyomtato->setObjectName("cbNyomtato");
    cbNyomtato->addItems(printers);
    cbNyomtato->setEditable(!fixedList);
    cbNyomtato->setMinimumWidth(260);
    lblNyomtato->setBuddy(cbNyomtato);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Mégsem"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnMegsem");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addWidget(imgMod, 0, Qt::AlignTop);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(lblNyomtato);
    lay->addWidget(cbNyomtato);
    lay->addWidget(buttons);

    // A switch of mode toggles two buttons, one off and one on; reacting to the second alone
    // updates the dialog once.
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            modeChanged();
    });
    // The default button was checked before the connection existed, so the first state is set by
    // hand. It could not come earlier, as modeChanged uses the label, the combo box and the
    // picture.
    modeChanged();
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_NyomValaszt::modeChanged()
{
    const bool print = Mode() == pmPrint;
    lblNyomtato->setEnabled(print);
    cbNyomtato->setEnabled(print);
    // one picture per mode
    static const QStyle::StandardPixmap pics[] = {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton,
                                                  QStyle::SP_FileDialogDetailedView, QStyle::SP_DirLinkIcon};
    // checkedId is -1 when no button is checked; the clamp then picks the first picture instead of
    // reading outside the array.
    const int m = std::clamp(Mode(), 0, 3);
    imgMod->setPixmap(style()->standardIcon(pics[m]).pixmap(48, 48));
    imgMod->setProperty("mode", m);
}

void Tfrm_NyomValaszt::SetPrinterName(const QString &name)
{
    if (name.isEmpty()) {
        if (cbNyomtato->count() > 0)
            cbNyomtato->setCurrentIndex(0);
        return;
    }
    // MatchFixedString ignores letter case. A name not in the list is kept as typed text if the
    // box is editable; with a fixed list the selection stays as it was.
    const int i = cbNyomtato->findText(name, Qt::MatchFixedString);
    if (i >= 0)
        cbNyomtato->setCurrentIndex(i);
    else if (cbNyomtato->isEditable())
        cbNyomtato->setEditText(name);
}

void Tfrm_NyomValaszt::SetPrinterIndex(int index)
{
    if (cbNyomtato->count() == 0)
        return;
    // An index outside the list falls back to the first printer: with three printers, -1 and 3
    // both give 0.
    cbNyomtato->setCurrentIndex(index < 0 || index >= cbNyomtato->count() ? 0 : index);
}

QString Tfrm_NyomValaszt::PrinterName() const
{
    return cbNyomtato->currentText();
}

int Tfrm_NyomValaszt::PrinterIndex() const
{
    return cbNyomtato->currentIndex();
}

int Tfrm_NyomValaszt::Mode() const
{
    return m_modes->checkedId();
}

void Tfrm_NyomValaszt::SetMode(int mode)
{
    // A mode without a button, such as 3 when html is off, leaves the choice unchanged.
    if (QAbstractButton *b = m_modes->button(mode))
        b->setChecked(true);
}

bool Tfrm_NyomValaszt::PrinterEnabled() const
{
    return cbNyomtato->isEnabled() && lblNyomtato->isEnabled();
}

QRadioButton *Tfrm_NyomValaszt::ModeButton(int mode) const
{
    return qobject_cast<QRadioButton *>(m_modes->button(mode));
}

int ChoosePrintMode(QString &printerName, bool html)
{
    Tfrm_NyomValaszt dlg(InstalledPrinterNames(), html, false);
    dlg.SetPrinterName(printerName);
    if (dlg.exec() != QDialog::Accepted)
        return pmCancel;
    // Written back only after OK, and for whichever mode was chosen; on cancel the caller's name
    // stays untouched.
    printerName = dlg.PrinterName();
    return dlg.Mode();
}

int ChoosePrintModeIdx(int &printerIndex, bool html)
{
    Tfrm_NyomValaszt dlg(InstalledPrinterNames(), html, true);
    dlg.SetPrinterIndex(printerIndex);
    if (dlg.exec() != QDialog::Accepted)
        return pmCancel;
    // The fixed list keeps index and shown text together; with no printer installed the index
    // becomes -1.
    printerIndex = dlg.PrinterIndex();
    return dlg.Mode();
}

QString PrinterForReport(const QString &chosenName)
{
    const QStringList installed = InstalledPrinterNames();
    for (const QString &p : installed)
        if (p.compare(chosenName.trimmed(), Qt::CaseInsensitive) == 0)
            return p;
    return QString();
}
