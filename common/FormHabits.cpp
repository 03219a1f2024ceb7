/*
 * Gives forms their shared behaviour mainly through event filters, which watch events and either
 * let them pass or use them up. The focus colour, Enter and placement filters belong to the form
 * and die with it, while the wheel filter sits on the application and is tracked by g_wheel.
 * Placement is stored under the form's objectName, so a form needs its name before it is shown.
 * The other functions build buttons and actions or route keys between a search field and a grid.
 */
#include "common/FormHabits.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QAbstractButton>
#include <QAction>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

namespace {

bool isEditField(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QAbstractSpinBox *>(o);
}

class FocusColourFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !isEditField(w))
            return false;
        // Only the Base colour changes, so a palette set by the form keeps its other colours.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn
                                       ? FocusColor
                                       : QApplication::palette(w).color(QPalette::Base));
        w->setPalette(p);
        return false;
    }
};

bool movesOnEnter(const QWidget *w)
{
    // Line edits inside a combo box or spin box report through their owner, which has the focus.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w) ||
           qobject_cast<const QRadioButton *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

// The next control in the form's tab order that takes the focus, as Tab would choose it.
void moveFocusOn(QWidget *form)
{
    QWidget *start = form->focusWidget();
    QWidget *w = start;
    // The focus chain is a ring: coming back to start means that nothing else qualifies, and the
    // focus stays where it is.
    while ((w = w->nextInFocusChain()) && w != start) {
        // A widget with a focus proxy is skipped because it would hand the focus on: the inner
        // line edit of a spin box gives it straight back to the spin box. The window test means
        // that form must itself be a window.
        if (w->window() == form && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Sits on the form: a control that does not use Enter itself passes the key on to its form.
class EnterFilter : public QObject {
public:
    EnterFilter(QWidget *form, std::function<void()> onCtrlEnter)
        : QObject(form), m_form(form), m_onCtrlEnter(std::move(onCtrlEnter))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Key presses get here after the focused control has ignored them but before the dialog's
        // own handling, so returning true keeps Enter from pressing a default button.
        if (o != m_form || e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // Tested before the type of the focused control, so Ctrl+Enter also works from controls
        // that do not move on Enter, if they let the key through. Without a handler the key goes
        // on to the form.
        if (k->modifiers() & Qt::ControlModifier) {
            if (!m_onCtrlEnter)
                return false;
            m_onCtrlEnter();
            return true;
        }
        QWidget *focus = m_form->focusWidget();
        if (!focus || !movesOnEnter(focus))
            return false;
        moveFocusOn(m_form);
        return true;
    }

private:
    QWidget *m_form;
    std::function<void()> m_onCtrlEnter;
};

class PlacementFilter : public QObject {
public:
    PlacementFilter(QWidget *form, TFormPlacement kind) : QObject(form), m_kind(kind) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        // Spontaneous events come from the window system, for instance on minimising and
        // restoring, and must neither move the form nor save its place.
        if (!w || !w->isWindow() || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show)
            m_kind == TFormPlacement::Bounds ? RestoreFormBounds(w) : RestoreFormPos(w);
        else if (e->type() == QEvent::Hide) {
            // Qt does not support exceptions that leave event handling, so a failed save has to
            // end here.
            try {
                m_kind == TFormPlacement::Bounds ? StoreFormBounds(w) : StoreFormPos(w);
            } catch (const std::exception &ex) {
                // The form closes anyway; the user learns that its placement was not kept.
                ShowErrorBox(QString::fromStdString(ex.what()));
            }
        }
        return false;
    }

private:
    TFormPlacement m_kind;
};

class WheelFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel || !o->isWidgetType())
            return false; // the window hands the wheel on to its widget, which is handled here
        auto *we = static_cast<QWheelEvent *>(e);
        const int dy = we->angleDelta().y();
        if (dy == 0)
            return false;
        // One key a notch (120); finer wheels and touch pads add up to whole notches.
        if ((m_rest > 0) != (dy > 0))
            m_rest = 0;
        // Three turns of -50 add up to -150: one Down is sent and -30 stays for the next event. A
        // change of direction has already dropped the old remainder.
        m_rest += dy;
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = static_cast<QWidget *>(o);
        // A key may close and delete the target, for example when its handler ends a dialog. The
        // guard then turns null and the loop stops.
        QPointer<QWidget> guard(target);
        while (guard && (m_rest >= 120 || m_rest <= -120)) {
            const int key = m_rest < 0 ? Qt::Key_Down : Qt::Key_Up;
            // The notch is taken off before the key is sent, so a handler that runs its own event
            // loop does not make it count twice.
            m_rest += m_rest < 0 ? 120 : -120;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(guard, &press);
            if (!guard)
                break;
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(guard, &release);
        }
        // Used up even below a full notch, so the widget under the mouse does not scroll as well.
        return true;
    }

private:
    int m_rest = 0;
};

QPointer<WheelFilter> g_wheel;

} // namespace

int FormFontSize()
{
    const int size = Beall.WorkstationSettings.FormFontSize;
    return size > 0 ? size : 9;
}

void ApplyFormFont(QWidget *form)
{
    // Starts from the form's own font, so only the size changes. Child widgets with a size of
    // their own keep it.
    QFont f = form->font();
    f.setPointSize(FormFontSize());
    form->setFont(f);
}

void InstallFocusColour(QWidget *form)
{
    auto *f = new FocusColourFilter(form);
    for (QWidget *w : form->findChildren<QWidget *>())
        if (isEditField(w))
            w->installEventFilter(f);
}

void InstallEnterMovesFocus(QWidget *form, std::function<void()> onCtrlEnter)
{
    form->installEventFilter(new EnterFilter(form, std::move(onCtrlEnter)));
}

void RestoreFormPos(QWidget *form)
{
    int left = 10, top = 10;
    LoadFormPos(form->objectName(), left, top);
    form->move(left, top);
}

// For a window, x and y include the frame, and so does move, so saving and restoring does not make
// the form drift.
void StoreFormPos(QWidget *form) { SaveFormPos(form->objectName(), form->x(), form->y()); }

void RestoreFormBounds(QWidget *form)
{
    int left = 10, top = 10, width = form->width(), height = form->height();
    LoadFormBounds(form->objectName(), form->width(), form->height(), left, top, width, height);
    form->move(left, top);
    form->resize(width, height);
}

void StoreFormBounds(QWidget *form)
{
    SaveFormBounds(form->objectName(), form->x(), form->y(), form->width(), form->height());
}

void InstallFormPlacement(QWidget *form, TFormPlacement kind)
{
    form->installEventFilter(new PlacementFilter(form, kind));
}

void InstallDialogHabits(QWidget *form, TFormPlacement kind)
{
    ApplyFormFont(form);
    InstallFocusColour(form);
    InstallFormPlacement(form, kind);
}

void CreateOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, TOkEnter okEnter)
{
    ok = new QPushButton("OK", dialog);
    ok->setObjectName("bOK");
    // WhenFocused needs no branch: a push button in a dialog is auto default from the start.
    if (okEnter == TOkEnter::Default)
        ok->setDefault(true);
    else if (okEnter == TOkEnter::Never)
        ok->setAutoDefault(false);
    cancel = new QPushButton("Mégsem", dialog);
    cancel->setObjectName("bMegsem");
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QPushButton *AddPageOkRow(QDialog *card, QBoxLayout *page, std::vector<QPushButton *> &okButtons,
                          std::function<bool()> confirm)
{
    // The same vector must be passed for each page of the card: with two buttons in it, the new
    // row gets bOK3 and bMegsem3.
    const size_t n = okButtons.size() + 1;
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *ok = new QPushButton("OK", card);
    ok->setObjectName(QStringLiteral("bOK%1").arg(n));
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton("Mégsem", card);
    cancel->setObjectName(QStringLiteral("bMegsem%1").arg(n));
    cancel->setAutoDefault(false);
    // confirm is called without a test, so it must not be empty. When it returns false the card
    // stays open.
    QObject::connect(ok, &QPushButton::clicked, card, [card, confirm] {
        if (confirm())
            card->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, card, &QDialog::reject);
    okButtons.push_back(ok);
    row->addWidget(ok);
    row->addWidget(cancel);
    page->addLayout(row);
    return cancel;
}

QAction *AddFormAction(QWidget *form, const char *name, const QString &caption, const QKeySequence &key,
                       std::function<void()> handler)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    form->addAction(a);
    QObject::connect(a, &QAction::triggered, form, [form, a, handler] {
        LastAction = form->objectName() + "." + a->objectName();
        handler();
    });
    return a;
}

bool IsSearchStartChar(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0).toLower();
    // 'Ő' is lowered to 'ő' and accepted; 'ä' and a space are not.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || QStringLiteral("áéíóöőúüű").contains(c);
}

bool SearchGridKey(QObject *o, QKeyEvent *k, QLineEdit *search, QWidget *grid)
{
    if (o == search) {
        switch (k->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The key is used up by this move, so it does not change the grid's current row as
            // well.
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            return false;
        }
    }
    if (o == grid && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && IsSearchStartChar(k->text())) {
        search->setFocus(Qt::OtherFocusReason);
        search->setText(k->text().toLower());
        // With nothing selected and the cursor at the end, the next character is appended instead
        // of replacing the first.
        search->deselect();
        search->setCursorPosition(int(search->text().size()));
        return true;
    }
    return false;
}

void InstallWheelAsArrowKeys(QCoreApplication *app)
{
    if (!app || g_wheel)
        return;
    g_wheel = new WheelFilter(app);
    app->installEventFilter(g_wheel);
}

// Must not be called from a key handler that the wheel filter has triggered, since the filter is
// deleted at once. Its deletion clears g_wheel, so the filter can be installed again.
void RemoveWheelAsArrowKeys(QCoreApplication *app)
{
    if (!app || !g_wheel)
        return;
    app->removeEventFilter(g_wheel);
    delete g_wheel;
}
