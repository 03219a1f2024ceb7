#include "Dialogs.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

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

void OnModal(std::function<void(QDialog *)> fn, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, fn, before, timeoutMs] {
        QWidget *w = QApplication::activeModalWidget();
        auto *dlg = qobject_cast<QDialog *>(w);
        if (dlg && dlg != before.data() && dlg->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            fn(dlg);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Never leave a test waiting on a dialog nobody expected.
            if (dlg)
                dlg->reject();
        }
    });
    timer->start();
}
