#pragma once
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;
class QLabel;

struct TConnEntry {
    int number = 0;     // n of the key "ConStr<n>"
    QString listLine;   // "<n>; <display name>"
    QString plain;      // database;host;port;user;password;name
};

// An entry that holds a value this workstation user cannot read.
struct TUnreadableEntry {
    int number = 0;
    bool foreignSecret = false; // protected on another machine or by another user; else no entry at all
};

// Usable entries of keys ConStr1..ConStr<count>, in key order, read in one pass; the keys whose
// value cannot be read go to unreadable.
QList<TConnEntry> ReadConnectionList(int count, QList<TUnreadableEntry> *unreadable = nullptr);
// The message that tells the user why the stored entries are not offered.
QString UnreadableEntriesMessage(const QList<TUnreadableEntry> &unreadable);
// Splits an entry into connection parameters; false when the port is not a whole number. The
// time-out is the workstation's ConnectionTimeout.
bool ConnParamsFromEntry(const QString &plain, struct TConnParams *p);
// Seconds the workstation waits for the database server before it gives up (connect, read, write):
// key "Timeout" of section "Adatbazis", 30 when missing or not a positive number.
int ConnectionTimeout();

// Database chooser.
class Tfrm_AdatbazisNyit : public QDialog {
    Q_OBJECT
public:
    Tfrm_AdatbazisNyit(const QList<TConnEntry> &entries, const QString &caption, QWidget *parent = nullptr);
    QListWidget *ListBox1;
    QLabel *Image1;
    QPushButton *bOK, *bMegsem, *bUj;
    int Result = -1;

    // Tests the selected entry; on success records it as the result and accepts.
    bool AcceptSelected();
    void NewEntry();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;

private:
    QList<TConnEntry> m_entries;
    bool m_placed = false;
};

// Returns the number of the chosen entry (or of a new one made with "Új"), -1 on cancel.
int ChooseDatabase(const QList<TConnEntry> &entries, const QString &caption);
// The connection choice at start-up; false means the start-up fails. Sets ConnectionNo and
// CurrentConnStr (CurrentConnStr stays empty when there is no usable entry; when stored entries could
// not be read, the user is told so first, and the INI file is left as it is).
bool ChooseStartConnection(const QString &caption, int count = 100);
