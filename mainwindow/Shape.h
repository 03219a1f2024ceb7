#pragma once
#include <QColor>
#include <QWidget>

// A filled rectangle with an optional border, painted behind the widgets of a panel.
class TShape : public QWidget {
public:
    explicit TShape(QWidget *parent = nullptr) : QWidget(parent) {}
    QColor Brush = Qt::white;
    QColor Pen;
    int PenWidth = 0;
    void SetBrush(const QColor &c)
    {
        Brush = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override;
};
