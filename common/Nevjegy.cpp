/*
 * Builds a small dialog of coloured labels, contact text and the logo, and runs it modally. The
 * constructor does all the work, and ShowAboutBox only creates the dialog and waits. The logo
 * comes from LogoPicture with its grey surround, which is masked out here so that the frame colour
 * shows through. The dialog deletes itself when it closes.
 */
#include "common/Nevjegy.h"
#include "common/Logo.h"
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Makes a bold label on a coloured background. The text is forced to black because the backgrounds
// are fixed light colours, on which the light text of a dark theme would be unreadable.
QLabel *boldLabel(const QString &text, Qt::Alignment align, const QColor &back, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align);
    // Without this a label does not paint its Window colour, and the one set below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setContentsMargins(6, 4, 6, 4);
    return l;
}
} // namespace

Tfrm_Nevjegy::Tfrm_Nevjegy(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Nevjegy");
    setWindowTitle(QStringLiteral("Névjegy"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor lightGreen(204, 255, 204), cream(255, 251, 240);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *pl = new QVBoxLayout(panel);
    LblVerzio = boldLabel(QStringLiteral("Tarnix\r\nV24.0.0.999").replace("\r\n", "\n"), Qt::AlignRight | Qt::AlignVCenter,
                          lightGreen, panel);
    LblVerzio->setObjectName("LblVerzio");
    LblLeiras = boldLabel(QStringLiteral("Raktári nyilvántartó, és számlázó"), Qt::AlignCenter, cream, panel);
    LblLeiras->setObjectName("LblLeiras");
    LblElerhetoseg = boldLabel(QStringLiteral("Elérhetőség"), Qt::AlignCenter, cream, panel);
    LblElerhetoseg->setObjectName("LblElerhetoseg");
    LblKapcsolat = new QLabel(QStringLiteral("Fendrel Kft.\n1111 Budapest, Minta utca 1.\n"
                                             "Telefon: +36 1 555 0100\nE-mail: info@fendrel.example"),
                              panel);
    LblKapcsolat->setObjectName("LblKapcsolat");
    LblKapcsolat->setAlignment(Qt::AlignCenter);
    // Lets the user mark the contact details and copy them.
    LblKapcsolat->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *picture = new QFrame(panel);
    picture->setFrameShape(QFrame::Box);
    picture->setAutoFillBackground(true);
    QPalette pp = picture->palette();
    pp.setColor(QPalette::Window, QColor(255, 208, 174));
    picture->setPalette(pp);
    auto *il = new QHBoxLayout(picture);
    Image1 = new QLabel(picture);
    Image1->setObjectName("Image1");
    // The grey outline shows as the frame's own colour.
    QPixmap logo = LogoPicture(QSize(180, 80), false);
    // The mask colour must be the grey LogoPicture filled with, as only exact matches become
    // see-through.
    logo.setMask(logo.createMaskFromColor(Tfrm_Logo::TransparentColor(), Qt::MaskInColor));
    Image1->setPixmap(logo);
    Image1->setAlignment(Qt::AlignCenter);
    il->addWidget(Image1);

    pl->addWidget(LblVerzio);
    pl->addWidget(LblLeiras);
    pl->addWidget(LblElerhetoseg);
    pl->addWidget(LblKapcsolat);
    pl->addWidget(picture);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(BtnOK);
    bl->addStretch();

    auto *l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addLayout(bl);
    // Ties the dialog to the size its contents need, so the user cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    // The size has to be final before the move, which centres the window by its own rectangle.
    adjustSize();
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void ShowAboutBox(QWidget *parent)
{
    // It must be on the heap: with WA_DeleteOnClose, exec deletes the dialog before it returns, so
    // f may not be used afterwards.
    auto *f = new Tfrm_Nevjegy(parent);
    f->exec();
}
