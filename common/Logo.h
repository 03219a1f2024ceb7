#pragma once
#include <QDate>
#include <QWidget>
#include <vector>

class QTimer;

// The splash window: the logo over a see-through outline, one second at full strength, then fading
// away by itself. It takes no input and never holds up the window under it.
class Tfrm_Logo : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_Logo(QWidget *parent = nullptr, QDate today = QDate::currentDate());
    // The grey that is not painted.
    static QColor TransparentColor() { return QColor(128, 128, 128); }
    static constexpr int HoldMs = 1000;
    static constexpr int FadeMs = 21;
    static constexpr int FadeStep = 10;
    static constexpr int CloseAt = 33;
    // The seasonal picture from 15 to 31 December.
    static bool Seasonal(QDate day);
    // The opacity after one fade tick; the window closes when it is CloseAt or less.
    static int NextOpacity(int opacity) { return opacity - FadeStep; }
    // The opacities the fade goes through from full, the last one closing the window.
    static std::vector<int> FadeSequence();
    int Opacity() const { return m_opacity; }
    QTimer *Timer1;  // the hold
    QTimer *Timer2;  // the fade
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_picture;
    int m_opacity = 255;
};

// Draws the logo (or the seasonal picture) of the given size, the outside in the transparent grey.
QPixmap LogoPicture(QSize size, bool seasonal);
// Creates the splash window and shows it without waiting; it frees itself when it has faded.
Tfrm_Logo *ShowSplash();
