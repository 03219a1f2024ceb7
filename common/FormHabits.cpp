#include "common/FormHabits.h"
#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace {
class FocusColour : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *w = qobject_cast<QLineEdit *>(o)) {
            if (e->type() == QEvent::FocusIn) {
                QPalette p = w->palette();
                p.setColor(QPalette::Base, QColor(166, 202, 240));
                w->setPalette(p);
            } else if (e->type() == QEvent::FocusOut) {
                w->setPalette(QPalette());
            }
        }
        return false;
    }
};
} // namespace

void InstallFocusColour(QWidget *form)
{
    auto *f = new FocusColour(form);
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        e->installEventFilter(f);
}
