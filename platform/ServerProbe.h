#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class TMySQLDatabase;

// The gate of the window's timers that read the server: before a tick does its work, the server is
// asked, on a thread and a connection of its own (set up like the given one), whether it answers.
// Only when it does, the tick's work runs, on the asking thread; a frozen or lost server thus costs
// the window's thread nothing: the ticks are skipped until it answers again.
class TServerProbe : public QObject {
    Q_OBJECT
public:
    explicit TServerProbe(TMySQLDatabase *like, QObject *parent = nullptr);
    ~TServerProbe() override;

    // Asks the server; when it answers, runs then, else skipped (either may be empty). A tick of the
    // same name that comes while the question is still on its way replaces the earlier one.
    void WhenAnswering(const QString &name, std::function<void()> then, std::function<void()> skipped = {});
    // The last question went unanswered.
    bool Away() const { return m_away; }
    // A question is on its way.
    bool Asking() const { return !m_waiting.empty(); }

private:
    struct TShared;
    struct TTick {
        std::function<void()> Then, Skipped;
    };
    void answered(bool ok);
    static void run(std::shared_ptr<TShared> shared, TServerProbe *self);
    TMySQLDatabase *m_like;
    std::shared_ptr<TShared> m_shared;
    std::map<QString, TTick> m_waiting;
    bool m_away = false;
    class QThread *m_thread = nullptr;
};
