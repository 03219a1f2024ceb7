/*
 * Runs the chat program from its start picture to its tray icon. The constructor builds the
 * window, then opens the database, checks its version and identifies the user; any failure sets
 * StartFailed and closes the window shortly afterwards. After a good start one timer moves the
 * program to the tray and another polls for unread messages, opening a conversation window per
 * sender. Conversation windows are kept in a list and reused, and the refresh they run marks
 * messages as read, which ends the polling cycle for those messages.
 */
#include "chatclient/Main.h"
#include "chatclient/Ablak.h"
#include "chatclient/ChatText.h"
#include "common/AdatbazisNyit.h"
#include "common/ChatStart.h"
#include "common/Init.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
// DISTINCT gives each sender once, so several unread messages from one partner lead to a single
// refresh.
const QStringList SenderSql{"SELECT DISTINCT felh1 FROM chat", "WHERE (olvasva = 'N')", "ORDER BY 1;"};

// The text after "=" of a command-line argument.
QString ArgumentValue(const QString &arg) { return ExtractField("=", arg, 2).trimmed(); }
} // namespace

QPixmap Tfrm_PalvoMain::Picture()
{
    // A speech bubble on a clear background: only the bubble shows.
    QPixmap pm(256, 256);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(16, 24, 224, 160), 48, 48);
    QPainterPath tail;
    tail.moveTo(72, 170);
    tail.lineTo(52, 236);
    tail.lineTo(130, 176);
    tail.closeSubpath();
    // Uniting the two shapes leaves one outline; drawn separately, the white border would cross
    // the bubble where the tail joins it.
    bubble = bubble.united(tail);
    p.setPen(QPen(Qt::white, 6));
    p.setBrush(QColor(0, 128, 192));
    p.drawPath(bubble);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(56);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(16, 24, 224, 160), Qt::AlignCenter, QStringLiteral("Palvo"));
    return pm;
}

Tfrm_PalvoMain::Tfrm_PalvoMain(const QStringList &args, QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Main");
    setWindowTitle("Palvo");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(256, 256);
    const QPixmap pm = Picture();
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(pm);
    Image1->setGeometry(0, 0, 256, 256);
    // The mask comes from the transparent part of the picture and cuts the frameless window to the
    // bubble's shape.
    setMask(pm.mask());
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    mySQLDatabase1 = new TMySQLDatabase(this);
    // Made the main connection before formCreate runs, since the version check and the login work
    // on the database without being handed a connection.
    SetMainConnection(mySQLDatabase1);
    QryTmp = new TQuery(this);
    Qry = new TQuery(this);
    Qry->SQL = SenderSql;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    aBezar = new QAction("Bezár", this);
    aBezar->setObjectName("aBezar");
    aBezar->setToolTip("Bezár");
    connect(aBezar, &QAction::triggered, this, &QWidget::close);
    PopupMenu1->addAction(aBezar);
    PopupMenu1->addSeparator();
    // Where the desktop has no tray the picture stays and carries the same menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    TrayIcon = new QSystemTrayIcon(QIcon(pm), this);
    TrayIcon->setToolTip("Palvo!");
    TrayIcon->setContextMenu(PopupMenu1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(3300);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_PalvoMain::PollUnreadMessages);
    Timer2 = new QTimer(this);
    // This timer repeats, so a tray that becomes available only later is still picked up at a
    // following tick.
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_PalvoMain::SwitchToTray);
    Timer3 = new QTimer(this);
    Timer3->setInterval(300);
    // A failed start closes from the event loop rather than from the constructor, where nobody
    // could yet be connected to Closed.
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &QWidget::close);

    // The token is for this program only: programs started from here do not inherit it.
    m_startToken = QString::fromLatin1(qgetenv(ChatStartTokenVariable));
    qunsetenv(ChatStartTokenVariable);

    // Comes after all widgets, timers and the token are in place, because it uses them; its
    // outcome decides which timers start.
    formCreate(args);
    if (StartFailed)
        Timer3->start();
    else {
        Timer1->start();
        Timer2->start();
    }
}

// Conversation windows are created without a parent, so Qt does not delete them with this one. The
// main connection is cleared only if it is still this object's database, which is about to be
// destroyed as a child.
Tfrm_PalvoMain::~Tfrm_PalvoMain()
{
    qDeleteAll(m_conversations);
    if (MainConnection() == mySQLDatabase1)
        SetMainConnection(nullptr);
}

// Exactly two arguments select a stored connection and a user by the text after "=": a first
// argument ending in "=2" reads ConStr2, and one without a valid number reads ConStr0. If the
// connection or the user is missing, the choice dialog decides, and refusing it fails the start.
void Tfrm_PalvoMain::OpenChatDatabase(const QStringList &args)
{
    QString user;
    Beall.CurrentConnStr.clear();
    if (args.size() == 2) {
        const int n = CleanStrToInt(ArgumentValue(args[0]));
        Beall.CurrentConnStr = DecodeConnectionEntry(IniReadString("Adatbazis", QString("ConStr%1").arg(n), ""));
        Beall.ConnectionNo = n;
        user = ArgumentValue(args[1]);
    }
    Beall.CurrentUser = user;
    if (Beall.CurrentConnStr.isEmpty() || Beall.CurrentUser.isEmpty()) {
        if (!ChooseStartConnection("Adatbázis választás", 100)) {
            Beall.CurrentConnStr.clear();
            StartFailed = true;
        }
    }
    Beall.WorkstationSettings.FormFontSize = 9;
}

void Tfrm_PalvoMain::formCreate(const QStringList &args)
{
    OpenChatDatabase(args);
    if (StartFailed || Beall.CurrentConnStr.isEmpty()) {
        StartFailed = true;
        return;
    }
    const QString givenUser = Beall.CurrentUser;
    try {
        mySQLDatabase1->Close();
        TConnParams p;
        // An entry that cannot be parsed is thrown as an error so that it ends in the same message
        // and failure path as a database that does not open.
        if (!ConnParamsFromEntry(Beall.CurrentConnStr, &p))
            throw EAppError("Hibás port: " + ExtractField(";", Beall.CurrentConnStr, 3));
        ConnectionDisplayName = ExtractField(";", Beall.CurrentConnStr, 6);
        mySQLDatabase1->SetParams(p);
        mySQLDatabase1->Open();
    } catch (const EAppError &e) {
        ShowErrorBox("Adatbázis megnyitás sikertelen: " + e.message());
        StartFailed = true;
        return;
    }
    const QString dbVersion = SelectStr("SELECT MAX(verzio) FROM verzio;");
    // The versions must be equal as text; any difference, older or newer, stops the start before a
    // user is identified.
    if (dbVersion != ProgramVersion) {
        ShowErrorBox("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\nadatbázis : " + dbVersion +
                     "\r\nprogram: " + ProgramVersion);
        StartFailed = true;
        return;
    }
    SetApplicationTitle("Palvo: " + ConnectionDisplayName);
    setWindowTitle(ApplicationTitle());
    if (!identifyUser(givenUser)) {
        StartFailed = true;
        return;
    }
    buildUserMenu();
    setWindowTitle(ApplicationTitle());
}

// A user named on the command line chats without a password only when the token Tarnix handed
// over proves that Tarnix logged that user in, or when the database asks for no passwords at all.
bool Tfrm_PalvoMain::identifyUser(const QString &given)
{
    // The token is taken out of the member at once, so it can be presented only one time.
    const QString token = std::exchange(m_startToken, QString());
    if (given.isEmpty())
        return ShowLogin();
    // The token is looked at only when logins are switched on. If it does not match the given
    // user, the login dialog below opens with the name filled in and the cursor in the password
    // field.
    if (!LoginsSwitchedOn() || TakeChatStartToken(token, given)) {
        Beall.CurrentUser = given;
        return true;
    }
    Tfrm_Login f;
    f.eFelhasznalo->setText(given);
    f.eJelszo->setFocus();
    return f.exec() == QDialog::Accepted;
}

// Adds one menu item per other user.
void Tfrm_PalvoMain::buildUserMenu()
{
    QryTmp->SetSql("SELECT * FROM felhasznalo WHERE felhasznalo <> " + VarToSqlStr(Beall.CurrentUser) +
                   " ORDER BY felhasznalo;");
    QryTmp->Open();
    for (QryTmp->First(); !QryTmp->Eof(); QryTmp->Next()) {
        const QString code = QryTmp->FieldByName("felhasznalo")->AsString();
        // Qt reads a single & in a menu text as a shortcut mark, so "A & B" is passed as "A && B"
        // to show the name unchanged.
        auto *item = new QAction(QryTmp->FieldByName("felhasznalo_nev")->AsString().replace('&', "&&"), this);
        item->setObjectName("mi" + RemoveSpaces(code));
        // The tooltip also carries the user code: the handler reads it back when the item is
        // chosen.
        item->setToolTip(code);
        connect(item, &QAction::triggered, this, [this, item] { OpenConversation(Beall.CurrentUser, item->toolTip()); });
        PopupMenu1->addAction(item);
    }
    QryTmp->Close();
}

void Tfrm_PalvoMain::SwitchToTray()
{
    // Without a tray the window stays visible, as hiding it would leave the user no way to reach
    // the menu.
    if (StartFailed || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    TrayIcon->show();
    hide();
}

void Tfrm_PalvoMain::PollUnreadMessages()
{
    // An error box waits for its answer with the timer stopped, so a database that is away gives one
    // box, not one every interval.
    if (m_polling)
        return;
    m_polling = true;
    Timer1->stop();
    try {
        const QString me = VarToSqlStr(Beall.CurrentUser);
        // The count comes first, so a poll that finds nothing new costs one small query and
        // touches no window.
        if (SelectInt("SELECT COUNT(*) FROM chat WHERE felh2 = (" + me + ") AND (olvasva = 'N');", 0) > 0) {
            Qry->SetSql(SetWhere(SenderSql, "(felh2 = " + me + ") AND (olvasva = 'N')", true));
            Qry->Open();
            // Senders are collected and the query closed before any window opens, because each
            // refresh runs its own queries and changes the rows being read here.
            QStringList senders;
            for (Qry->First(); !Qry->Eof(); Qry->Next())
                senders << Qry->FieldByName("felh1")->AsString();
            Qry->Close();
            for (const QString &s : senders)
                OpenConversation(Beall.CurrentUser, s);
        }
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromStdString(e.what()));
    }
    m_polling = false;
    if (!StartFailed)
        Timer1->start();
}

// Hidden windows are found too, since closing a conversation keeps it in the list.
Tfrm_Ablak *Tfrm_PalvoMain::FindConversation(const QString &partner) const
{
    const QString id = "frm_A" + RemoveSpaces(partner);
    for (Tfrm_Ablak *w : m_conversations)
        if (w->objectName() == id)
            return w;
    return nullptr;
}

// Keeps one window per partner; me matters only when the window is created. The refresh runs
// before showing, so a new window appears already filled.
Tfrm_Ablak *Tfrm_PalvoMain::OpenConversation(const QString &me, const QString &partner)
{
    Tfrm_Ablak *w = FindConversation(partner);
    if (!w) {
        w = new Tfrm_Ablak(me, partner);
        m_conversations << w;
    }
    w->RefreshConversation();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The timers stop first so that no tick reopens anything. Conversations are hidden directly,
// because their own close handler refuses to close and they have no parent to take them off the
// screen. Closed is emitted last, when everything is out of sight.
void Tfrm_PalvoMain::closeEvent(QCloseEvent *e)
{
    Timer1->stop();
    Timer2->stop();
    TrayIcon->hide();
    for (Tfrm_Ablak *w : m_conversations)
        w->hide();
    QWidget::closeEvent(e);
    Q_EMIT Closed();
}
