#include "Dialogs.h"
#include "platform/AppError.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>
#include <exception>
#include <gtest/gtest.h>

const TMsgRequest &ShownMessages::checked(qsizetype i, const std::string &what) const
{
    if (i >= 0 && i < size())
        return QList<TMsgRequest>::at(i);
    static const TMsgRequest none{};
    ADD_FAILURE() << "the test reads the " << what << " shown, but " << size() << " message box(es) were shown";
    return none;
}

MessageBoxScript::MessageBoxScript()
{
    SetMessageBoxHandler([this](const TMsgRequest &r) {
        shown.append(r);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });
}

MessageBoxScript::~MessageBoxScript() { SetMessageBoxHandler({}); }

QStringList MessageBoxScript::texts() const
{
    QStringList out;
    for (const TMsgRequest &r : shown)
        out << r.text;
    return out;
}

bool MessageBoxScript::anyContains(const QString &part) const
{
    for (const TMsgRequest &r : shown)
        if (r.text.contains(part))
            return true;
    return false;
}

namespace {
// Hands modal dialogs to the waiting OnModal calls. A dialog is claimed when it shows (so a slow
// machine cannot let the wait run out in between) and handled from its own modal loop, never
// before: closing a dialog before QDialog::exec has started its loop would leave exec waiting.
class ModalWatcher : public QObject {
public:
    static ModalWatcher &instance()
    {
        static QPointer<ModalWatcher> w;
        if (!w) {
            w = new ModalWatcher(qApp);
            qApp->installEventFilter(w);
            ::testing::UnitTest::GetInstance()->listeners().Append(new TestEnd(w));
        }
        return *w;
    }

    void add(std::function<void(QDialog *)> fn, int timeoutMs)
    {
        m_waiting.push_back({std::move(fn), QDeadlineTimer(timeoutMs), timeoutMs});
        armDeadline();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || (m_waiting.empty() && m_expired == 0))
            return false;
        auto *d = qobject_cast<QDialog *>(o);
        if (!d || !d->isWindow() || d->windowModality() == Qt::NonModal)
            return false;
        std::function<void(QDialog *)> fn;
        if (!m_waiting.empty()) {
            fn = std::move(m_waiting.front().fn);
            m_waiting.pop_front();
            armDeadline();
        } else {
            // Its wait ran out and failed the test already; close it so the test can end.
            --m_expired;
            fn = [](QDialog *late) { late->reject(); };
        }
        const int level = QThread::currentThread()->loopLevel();
        QMetaObject::invokeMethod(
            this, [this, dlg = QPointer<QDialog>(d), fn = std::move(fn), level] { run(dlg, fn, level); },
            Qt::QueuedConnection);
        return false;
    }

private:
    // Reports handlers left over when a test ends: they would act on the next test's dialog with
    // this test's variables.
    class TestEnd : public ::testing::EmptyTestEventListener {
    public:
        explicit TestEnd(ModalWatcher *w) : m_watcher(w) {}
        void OnTestEnd(const ::testing::TestInfo &) override
        {
            if (m_watcher)
                m_watcher->testEnded();
        }

    private:
        QPointer<ModalWatcher> m_watcher;
    };

    void testEnded()
    {
        if (!m_waiting.empty())
            ADD_FAILURE() << "OnModal: " << m_waiting.size() << " awaited modal dialog(s) never showed";
        m_waiting.clear();
        m_expired = 0;
        m_deadline.stop();
    }

    struct Waiting {
        std::function<void(QDialog *)> fn;
        QDeadlineTimer deadline;
        int timeoutMs;
    };

    explicit ModalWatcher(QObject *parent) : QObject(parent)
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { expire(); });
    }

    void run(QPointer<QDialog> dlg, const std::function<void(QDialog *)> &fn, int level)
    {
        if (!dlg || !dlg->isVisible())
            return;
        // Not yet inside the dialog's own loop, or something else is modal above it: look again later.
        if (QThread::currentThread()->loopLevel() <= level || QApplication::activeModalWidget() != dlg) {
            QMetaObject::invokeMethod(this, [this, dlg, fn, level] { run(dlg, fn, level); }, Qt::QueuedConnection);
            return;
        }
        const bool fatalBefore = ::testing::Test::HasFatalFailure();
        bool failed = false;
        try {
            fn(dlg);
        } catch (const EDatabaseError &e) {
            failed = true;
            ADD_FAILURE() << "OnModal: exception in the dialog handler: " << e.what() << "\nSQL: " << e.sql().toStdString();
        } catch (const std::exception &e) {
            failed = true;
            ADD_FAILURE() << "OnModal: exception in the dialog handler: " << e.what();
        } catch (...) {
            failed = true;
            ADD_FAILURE() << "OnModal: unknown exception in the dialog handler";
        }
        // A handler that stopped half-way would leave the test waiting on its dialog forever.
        if ((failed || (!fatalBefore && ::testing::Test::HasFatalFailure())) && dlg && dlg->isVisible())
            dlg->reject();
    }

    void armDeadline()
    {
        if (m_waiting.empty()) {
            m_deadline.stop();
            return;
        }
        m_deadline.start(int(std::max<qint64>(0, m_waiting.front().deadline.remainingTime())));
    }

    void expire()
    {
        while (!m_waiting.empty() && m_waiting.front().deadline.hasExpired()) {
            ADD_FAILURE() << "OnModal: no modal dialog showed within " << m_waiting.front().timeoutMs << " ms";
            m_waiting.pop_front();
            ++m_expired;
        }
        armDeadline();
    }

    std::deque<Waiting> m_waiting;
    int m_expired = 0;
    QTimer m_deadline;
};
} // namespace

void OnModal(std::function<void(QDialog *)> fn, int timeoutMs)
{
    ModalWatcher::instance().add(std::move(fn), timeoutMs);
}
