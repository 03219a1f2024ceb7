#include "common/ScreenFit.h"
#include "common/Seged.h"
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Asks for the whole body, so the card opens as large as its pages need when the screen has room.
class TPageScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

// Keeps a masked field as wide as its mask in the field's current font.
class TMaskWidth : public QObject {
public:
    explicit TMaskWidth(QLineEdit *e) : QObject(e), m_edit(e)
    {
        e->installEventFilter(this);
        apply();
    }
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() == QEvent::FontChange || ev->type() == QEvent::Polish || ev->type() == QEvent::Show)
            apply();
        return false;
    }

private:
    void apply()
    {
        const QFontMetrics fm = m_edit->fontMetrics();
        const QString text = m_edit->displayText();
        const int textWidth = std::max(fm.horizontalAdvance(text), fm.horizontalAdvance(QString(text.size(), u'0')));
        const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
        m_edit->setMinimumWidth(textWidth + 2 * frame + 12);
    }
    QLineEdit *m_edit;
};

QRect workArea()
{
    if (WorkArea.isValid())
        return WorkArea;
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

int TitleWidth(const QTableView *grid, int column)
{
    const QHeaderView *h = grid->horizontalHeader();
    const QString title = grid->model() ? grid->model()->headerData(column, Qt::Horizontal).toString() : QString();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // The grid line between the titles takes a pixel of its own.
    return h->fontMetrics().horizontalAdvance(title) + 2 * margin + 2;
}

int ContentWidth(const QTableView *grid, int column, int rows)
{
    int width = TitleWidth(grid, column);
    const QAbstractItemModel *m = grid->model();
    if (!m)
        return width;
    // The cell's text margins of the item delegate, and its focus frame.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const QFontMetrics fm = grid->fontMetrics();
    const int count = std::min(rows, m->rowCount());
    for (int r = 0; r < count; ++r) {
        const QString text = m->data(m->index(r, column)).toString();
        if (!text.isEmpty())
            width = std::max(width, fm.horizontalAdvance(text) + margin);
    }
    return width;
}

void SetColumnWidthAtLeastTitle(QTableView *grid, int column, int width)
{
    grid->setColumnWidth(column, std::max(width, TitleWidth(grid, column)));
}

int GridWidthForShares(const QTableView *grid, const std::vector<TColumnShare> &columns, int margin, int less)
{
    int width = 0;
    for (const TColumnShare &c : columns)
        if (c.column >= 0 && c.share > 0)
            width = std::max(width, int(std::ceil((ContentWidth(grid, c.column) + less) / c.share)));
    return width + margin;
}

void WidenWindowForGrid(QWidget *window, QTableView *grid, int gridWidth)
{
    // Only before it opens: a shown window keeps the size the user sees.
    if (window->isVisible())
        return;
    if (QLayout *l = window->layout())
        l->activate();
    const int extra = gridWidth - grid->width();
    if (extra <= 0)
        return;
    const QRect area = workArea();
    window->resize(std::min(window->width() + extra, std::max(window->width(), area.width())), window->height());
}

QSize UsableWindowSize()
{
    // The title bar the window manager adds above the window.
    constexpr int TitleBar = 30;
    const QRect area = workArea();
    return QSize(area.width(), area.height() - TitleBar);
}

QWidget *NewScrollingPage(QWidget *body, QVBoxLayout *&buttons)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new TPageScroll(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    // The page's own background shows through, as on a page without a scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    v->addWidget(scroll, 1);
    buttons = new QVBoxLayout;
    const QMargins m = body->layout() ? body->layout()->contentsMargins() : QMargins();
    buttons->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    v->addLayout(buttons);
    return page;
}

void ResizeToFitScreen(QWidget *card)
{
    // The style and fonts set the sizes the pages ask for; a page's scroll area hears of its body's
    // new size only here.
    card->ensurePolished();
    for (TPageScroll *page : card->findChildren<TPageScroll *>())
        page->updateGeometry();
    card->resize(card->sizeHint().boundedTo(UsableWindowSize()));
}

void KeepMaskInView(QLineEdit *edit)
{
    new TMaskWidth(edit);
}
