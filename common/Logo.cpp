/*
 * Paints a logo and shows it in a frameless splash window that fades out and deletes itself.
 * Showing the window starts Timer1, its timeout starts Timer2, and the ticks of Timer2 lower
 * m_opacity until the window closes. The grey left around the drawing becomes the window mask, so
 * drawing and masking must use the same TransparentColor. Both stages hang on timers, so nothing
 * fades until an event loop runs.
 */
#include "common/Logo.h"
#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

bool Tfrm_Logo::Seasonal(QDate day) { return day.month() == 12 && day.day() >= 15; }

std::vector<int> Tfrm_Logo::FadeSequence()
{
    // With the present constants this gives 245, 235 and so on down to 35 and 25: 23 ticks of 21
    // ms, about half a second. The step and the end test are those of Timer2Timer and must stay in
    // line with them.
    std::vector<int> s;
    for (int o = NextOpacity(255);; o = NextOpacity(o)) {
        s.push_back(o);
        if (o <= CloseAt)
            break;
    }
    return s;
}

QPixmap LogoPicture(QSize size, bool seasonal)
{
    QPixmap pm(size);
    pm.fill(Tfrm_Logo::TransparentColor());
    QPainter p(&pm);
    // Smoothed edges would blend with the grey into shades that no longer equal the mask colour,
    // leaving a fringe around the shape.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    if (seasonal) {
        // A fir tree with a star.
        QPainterPath tree;
        const double w = r.width(), h = r.height();
        tree.moveTo(w / 2, h * 0.12);
        tree.lineTo(w * 0.85, h * 0.80);
        tree.lineTo(w * 0.15, h * 0.80);
        tree.closeSubpath();
        p.fillPath(tree, QColor(20, 110, 40));
        p.fillRect(QRectF(w * 0.44, h * 0.80, w * 0.12, h * 0.12), QColor(110, 60, 20));
        p.setBrush(QColor(240, 200, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(w / 2, h * 0.12), w * 0.05, w * 0.05);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(h * 0.09));
        p.setFont(f);
        p.drawText(QRectF(0, h * 0.55, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Tarnix"));
    } else {
        p.setPen(QPen(QColor(0, 70, 130), 3));
        p.setBrush(QColor(0, 110, 190));
        // The 4 pixel inset keeps the 3 pixel pen, which reaches 1.5 pixels outwards, inside the
        // picture.
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 24, 24);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.32));
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Tarnix"));
    }
    return pm;
}

Tfrm_Logo::Tfrm_Logo(QWidget *parent, QDate today)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("frm_Logo");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const bool seasonal = Seasonal(today);
    const QSize size = seasonal ? QSize(300, 300) : QSize(360, 160);
    setFixedSize(size);
    m_picture = LogoPicture(size, seasonal);
    // Every grey pixel is see-through, so the picture may have any outline.
    setMask(QBitmap(m_picture.createMaskFromColor(TransparentColor(), Qt::MaskInColor)));
    setWindowOpacity(1.0);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(HoldMs);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_Logo::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(FadeMs);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Logo::Timer2Timer);
}

void Tfrm_Logo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A repeated show restarts the hold, but not once the fade is running.
    if (!Timer2->isActive())
        Timer1->start();
}

void Tfrm_Logo::Timer1Timer()
{
    Timer1->stop();
    Timer2->start();
}

void Tfrm_Logo::Timer2Timer()
{
    m_opacity = NextOpacity(m_opacity);
    // Tested before the opacity is applied, so 35 is the last value seen and 25 only closes the
    // window.
    if (m_opacity <= CloseAt) {
        Timer2->stop();
        close();
        return;
    }
    setWindowOpacity(m_opacity / 255.0);
}

void Tfrm_Logo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), m_picture);
}

Tfrm_Logo *ShowSplash()
{
    auto *f = new Tfrm_Logo();
    // The pointer handed back dangles once the fade has closed the window, because of
    // WA_DeleteOnClose.
    f->show();
    return f;
}
