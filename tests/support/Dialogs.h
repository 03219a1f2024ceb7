#pragma once
#include "platform/MsgBox.h"
#include <QList>
#include <QStringList>
#include <functional>

class QDialog;

// The boxes a script has seen, in order. Reading a box that was never shown fails the test with a
// clear message and gives an empty request, instead of reading past the list and ending the program.
class ShownMessages : public QList<TMsgRequest> {
public:
    const TMsgRequest &operator[](qsizetype i) const { return checked(i, "box #" + std::to_string(i)); }
    const TMsgRequest &at(qsizetype i) const { return (*this)[i]; }
    const TMsgRequest &first() const { return checked(0, "first box"); }
    const TMsgRequest &last() const { return checked(size() - 1, "last box"); }
    const TMsgRequest &constFirst() const { return first(); }
    const TMsgRequest &constLast() const { return last(); }
    const TMsgRequest &front() const { return first(); }
    const TMsgRequest &back() const { return last(); }

private:
    const TMsgRequest &checked(qsizetype i, const std::string &what) const;
};

// Answers every message box from a queue while it lives, and records what was shown.
// With the queue empty a box gets its default button. No box ever blocks a test.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    void answer(QMessageBox::StandardButton b) { m_answers.append(b); }
    ShownMessages shown;
    QStringList texts() const;
    bool anyContains(const QString &part) const;

private:
    QList<QMessageBox::StandardButton> m_answers;
};

// Calls fn on the next modal dialog that shows, once that dialog runs its own modal loop; fn must
// close it. Calls can be chained: each OnModal takes the next dialog, in the order they were made.
// An exception out of fn fails the test, and so does a failed assertion; the dialog is then closed.
// Without timeoutMs the dialog is expected: one that does not show within ModalWaitMs (while the
// program waits in an event loop) or by the end of the test fails the test, and a late one is closed.
// With timeoutMs the dialog may or may not come: after that time, or at the end of the test, the
// wait ends silently.
void OnModal(std::function<void(QDialog *)> fn, int timeoutMs = -1);
// Calls fn on every modal dialog that shows while no OnModal call waits, each once its modal loop
// runs, until the end of the test or a call with an empty fn; fn must close the dialog.
void OnEveryModal(std::function<void(QDialog *)> fn);
// How long an expected dialog may take to show.
extern int ModalWaitMs;
