/*
 * Provides a line edit with a settable horizontal alignment, and a key filter that limits what can
 * be typed into a QLineEdit.
 */
#include "common/uEditEx.h"
#include <QKeyEvent>

TEditEx::TEditEx(QWidget *parent) : QLineEdit(parent) { applyAlignment(); }

void TEditEx::SetAlignment(TAlignment a)
{
    if (a == m_alignment)
        return;
    m_alignment = a;
    applyAlignment();
}

void TEditEx::applyAlignment()
{
    Qt::Alignment h = Qt::AlignLeft;
    if (m_alignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (m_alignment == TAlignment::taCenter)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
}

namespace {
class CharFilter : public QObject {
public:
    CharFilter(QObject *parent, const QString &chars) : QObject(parent), m_chars(chars) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent *>(e)->text();
        // Returning true swallows the key. Keys without printable text, such as Backspace, pass so
        // that editing still works.
        for (const QChar c : text)
            if (c.isPrint() && !m_chars.contains(c))
                return true;
        return false;
    }

private:
    QString m_chars;
};
} // namespace

// The edit owns the filter as its parent. A second call adds another filter, so a character must
// then be in both sets.
void AllowOnlyChars(QLineEdit *edit, const QString &chars) { edit->installEventFilter(new CharFilter(edit, chars)); }
