#include "Dialogs.h"
#include "platform/AppError.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <exception>
#include <vector>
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

int ModalWaitMs = 30000;

namespace {
// Hands modal dialogs to the waiting OnModal calls. A dialog is claimed when it shows, so a slow
// machine cannot let the wait run out in between. Its handler runs once the dialog is the active
// window and modal widget inside its own modal loop, and that loop has run out of work: closing a
// dialog before QDialog::exec has started its loop would leave exec waiting, and acting before its
// activation and queued set-up (focus, first field) would see a half-made dialog.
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
        const bool expected = timeoutMs < 0;
        const int wait = expected ? ModalWaitMs : timeoutMs;
        m_waiting.push_back({std::move(fn), QDeadlineTimer(wait), wait, expected});
        armDeadline();
    }

    void setEvery(std::function<void(QDialog *)> fn) { m_every = std::move(fn); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || (m_waiting.empty() && m_expired == 0 && !m_every))
            return false;
        auto *d = qobject_cast<QDialog *>(o);
        if (!d || !d->isWindow() || d->windowModality() == Qt::NonModal)
            return false;
        std::function<void(QDialog *)> fn;
        if (!m_waiting.empty()) {
            fn = std::move(m_waiting.front().fn);
            m_waiting.pop_front();
            armDeadline();
        } else if (m_expired > 0) {
            // Its wait ran out and failed the test already; close it so the test can end.
            --m_expired;
            fn = [](QDialog *late) { late->reject(); };
        } else {
            fn = m_every;
        }
        m_claimed.push_back({d, std::move(fn), QThread::currentThread()->loopLevel()});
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
        const auto expected =
            std::count_if(m_waiting.begin(), m_waiting.end(), [](const Waiting &w) { return w.expected; });
        if (expected > 0)
            ADD_FAILURE() << "OnModal: " << expected << " expected modal dialog(s) never showed";
        m_waiting.clear();
        m_every = nullptr;
        m_expired = 0;
        m_deadline.stop();
    }

    struct Waiting {
        std::function<void(QDialog *)> fn;
        QDeadlineTimer deadline;
        int timeoutMs;
        bool expected;
    };
    struct Claimed {
        QPointer<QDialog> dlg;
        std::function<void(QDialog *)> fn;
        int showLevel; // the loop level it showed at; its own loop is deeper
    };

    explicit ModalWatcher(QObject *parent) : QObject(parent)
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { expire(); });
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { idle(); });
    }

    // The event loop is about to wait: hand over the claimed dialogs that are ready. The handler runs
    // from a queued call, never inside the dispatcher's own notification.
    void idle()
    {
        for (auto it = m_claimed.begin(); it != m_claimed.end();) {
            QPointer<QDialog> dlg = it->dlg;
            if (!dlg || !dlg->isVisible()) {
                it = m_claimed.erase(it);
                continue;
            }
            if (QThread::currentThread()->loopLevel() <= it->showLevel || QApplication::activeModalWidget() != dlg ||
                !dlg->isActiveWindow()) {
                ++it;
                continue;
            }
            QMetaObject::invokeMethod(this, [this, dlg, fn = std::move(it->fn)] { run(dlg, fn); },
                                      Qt::QueuedConnection);
            it = m_claimed.erase(it);
        }
    }

    void run(QPointer<QDialog> dlg, const std::function<void(QDialog *)> &fn)
    {
        if (!dlg || !dlg->isVisible())
            return;
        const bool fatalBefore = ::testing::Test::HasFatalFailure();
        bool failed = false;
        try {
            fn(dlg);
        } catch (const EDatabaseError &e) {
            failed = true;
            ADD_FAILURE() << "OnModal: exception in the dialog handler: " << e.what()
                          << "\nSQL: " << e.sql().toStdString();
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
        qint64 next = m_waiting.front().deadline.remainingTime();
        for (const Waiting &w : m_waiting)
            next = std::min(next, w.deadline.remainingTime());
        m_deadline.start(int(std::max<qint64>(0, next)));
    }

    void expire()
    {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            if (!it->deadline.hasExpired()) {
                ++it;
                continue;
            }
            if (it->expected) {
                ADD_FAILURE() << "OnModal: no modal dialog showed within " << it->timeoutMs << " ms";
                ++m_expired;
            }
            it = m_waiting.erase(it);
        }
        armDeadline();
    }

    std::deque<Waiting> m_waiting;
    std::function<void(QDialog *)> m_every;
    std::vector<Claimed> m_claimed;
    int m_expired = 0;
    QTimer m_deadline;
};
} // namespace

void OnModal(std::function<void(QDialog *)> fn, int timeoutMs)
{
    ModalWatcher::instance().add(std::move(fn), timeoutMs);
}

void OnEveryModal(std::function<void(QDialog *)> fn) { ModalWatcher::instance().setEvery(std::move(fn)); }
