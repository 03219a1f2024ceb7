/*
 * Shows a receipt as text before printing, with line numbers at the left and a line at the paper's
 * width, and lets the user pick one of four printers. The dialog is filled by Setup; afterwards
 * the caller reads the exec result and SelectedPrinter, as no printing is done here. The text view
 * keeps a left margin free for a child widget, and that widget hands its painting back to the
 * view, which knows the block positions.
 */
#include "countersale/NyomtatKep.h"
#include "common/FormHabits.h"
#include "countersale/Nyomtato.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace Sorbel {

namespace {
// A thin strip without logic of its own: width and painting both come from the view that owns it
// as parent.
class Gutter : public QWidget {
public:
    explicit Gutter(TReceiptView *v) : QWidget(v), m_view(v) {}
    QSize sizeHint() const override { return QSize(m_view->gutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *e) override { m_view->paintGutter(e); }

private:
    TReceiptView *m_view;
};
} // namespace

TReceiptView::TReceiptView(QWidget *parent) : QPlainTextEdit(parent), m_gutter(new Gutter(this))
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed character width is needed for the right edge, which is placed by counting
    // characters.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    setFont(f);
    setViewportMargins(gutterWidth(), 0, 0, 0);
    // Keeps the strip in step with the text: scrolling shifts its pixels by the same amount, and
    // any other update repaints the same vertical range.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &r, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, r.y(), m_gutter->width(), r.height());
    });
    // A new digit widens the strip, for example from 9 to 10 lines, so the margin has to be set
    // again.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(gutterWidth(), 0, 0, 0); });
}

// Eight pixels plus one digit width for each digit of the line count. With digits 7 pixels wide, 9
// lines need 15 and 10 lines need 22.
int TReceiptView::gutterWidth() const
{
    return 8 + fontMetrics().horizontalAdvance(u'9') * int(QString::number(qMax(1, blockCount())).size());
}

// The strip is not in a layout, so it has to be placed by hand over the free margin.
void TReceiptView::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(cr.left(), cr.top(), gutterWidth(), cr.height());
}

void TReceiptView::paintGutter(QPaintEvent *e)
{
    QPainter p(m_gutter);
    p.fillRect(e->rect(), palette().window());
    // Starts at the first visible block and stops below the area to repaint, so a long receipt
    // costs no more than a screenful.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= e->rect().bottom()) {
        p.drawText(0, top, m_gutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                   QString::number(block.blockNumber() + 1));
        top += qRound(blockBoundingRect(block).height());
        block = block.next();
    }
}

// The text is painted first and the edge line drawn over it. The painter must be opened on the
// viewport, since that is the surface a scroll area draws on.
void TReceiptView::paintEvent(QPaintEvent *e)
{
    QPlainTextEdit::paintEvent(e);
    if (RightEdge <= 0)
        return;
    QPainter p(viewport());
    p.setPen(Qt::lightGray);
    // The line stands after RightEdge characters and moves with horizontal scrolling. With 8-pixel
    // characters, a margin of 4 and no scrolling, 40 characters give 324.
    const int x = qRound(contentOffset().x() + document()->documentMargin() +
                         fontMetrics().horizontalAdvance(QString(RightEdge, u'0')));
    p.drawLine(x, 0, x, viewport()->height());
}

Tfrm_NyomtatKep::Tfrm_NyomtatKep(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_NyomtatKep");
    setWindowTitle(QStringLiteral("Blokknyomtatás"));
    auto *box = new QGroupBox(QStringLiteral("Nyomtató"), this);
    box->setObjectName("RadioGroup1");
    auto *grid = new QGridLayout(box);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QStringLiteral("%1. nyomtató").arg(i + 1), box);
        r->setObjectName(QStringLiteral("rNyomtato%1").arg(i + 1));
        // Ids start at 1, so they are the printer numbers that Setup takes and SelectedPrinter
        // returns.
        RadioGroup1->addButton(r, i + 1);
        grid->addWidget(r, i / 2, i % 2);
    }
    Memo1 = new TReceiptView(this);
    Memo1->setObjectName("Memo1");
    bNyomtat = new QPushButton(QStringLiteral("Nyomtat"), this);
    bNyomtat->setObjectName("bNyomtat");
    bBezar = new QPushButton(QStringLiteral("Bezár"), this);
    bBezar->setObjectName("bBezar");
    // Buttons in a QDialog are auto-default, so Enter could press one and start printing unasked.
    bNyomtat->setAutoDefault(false);
    bBezar->setAutoDefault(false);
    connect(bNyomtat, &QPushButton::clicked, this, &QDialog::accept);
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bNyomtat);
    buttons->addWidget(bBezar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(box);
    l->addWidget(Memo1, 1);
    l->addLayout(buttons);
    resize(460, 600);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// A number outside 1 to 4 has no button and leaves the choice unchanged. With a null printer the
// text can only be viewed: the print button is hidden and no edge is drawn.
void Tfrm_NyomtatKep::Setup(int n, const TNyomtato *printer, const QStringList &lines)
{
    if (QAbstractButton *b = RadioGroup1->button(n))
        b->setChecked(true);
    bNyomtat->setVisible(printer != nullptr);
    Memo1->RightEdge = printer ? printer->szeles : 0;
    Memo1->setPlainText(lines.join(u'\n'));
}

// Gives -1 when no button is checked.
int Tfrm_NyomtatKep::SelectedPrinter() const { return RadioGroup1->checkedId(); }

} // namespace Sorbel
