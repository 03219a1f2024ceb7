#pragma once
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class TMySQLDatabase;
class TQuery;
class Tfrm_Ablak;

// Palvo's main form: its picture for the first seconds, then the tray icon with the user menu; it
// polls for unread messages and keeps one conversation window per partner.
class Tfrm_PalvoMain : public QWidget {
    Q_OBJECT
public:
    // args: the command line after the program name. The start-up runs here.
    explicit Tfrm_PalvoMain(const QStringList &args, QWidget *parent = nullptr);
    ~Tfrm_PalvoMain() override;

    TMySQLDatabase *mySQLDatabase1;
    TQuery *QryTmp, *Qry;
    QSystemTrayIcon *TrayIcon;
    QMenu *PopupMenu1;
    QAction *aBezar;
    QTimer *Timer1, *Timer2, *Timer3;
    QLabel *Image1;
    bool StartFailed = false;
    QString ConnectionDisplayName;

    // Fills the connection entry, its number and the user from the command line or the chooser.
    void OpenChatDatabase(const QStringList &args);
    // Opens the conversation of every sender of an unread message to the current user.
    void PollUnreadMessages();
    // The conversation window with partner, made when there is none yet; refreshed and shown.
    Tfrm_Ablak *OpenConversation(const QString &me, const QString &partner);
    // The conversation window of partner, or null.
    Tfrm_Ablak *FindConversation(const QString &partner) const;
    // Shows the tray icon when the desktop has a tray, and then hides the picture.
    void SwitchToTray();

    // The picture of the main form and the tray.
    static QPixmap Picture();

Q_SIGNALS:
    // The form was closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void formCreate(const QStringList &args);
    bool identifyUser(const QString &given);
    void buildUserMenu();
    QList<Tfrm_Ablak *> m_conversations;
    // The token Tarnix handed over, taken out of the environment at start.
    QString m_startToken;
    bool m_polling = false;
};
