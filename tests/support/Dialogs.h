#pragma once
#include "platform/MsgBox.h"
#include <QList>
#include <QStringList>
#include <functional>

class QDialog;

// Answers every message box from a queue while it lives, and records what was shown.
// With the queue empty a box gets its default button. No box ever blocks a test.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    void answer(QMessageBox::StandardButton b) { m_answers.append(b); }
    QList<TMsgRequest> shown;
    QStringList texts() const;
    bool anyContains(const QString &part) const;

private:
    QList<QMessageBox::StandardButton> m_answers;
};

// Calls fn on the next modal dialog that shows (within timeoutMs); fn must close it.
// Calls can be chained: the next OnModal waits for the next dialog.
void OnModal(std::function<void(QDialog *)> fn, int timeoutMs = 10000);
