/*
 * Shows one conversation as a column of coloured boxes and sends new messages. The database is the
 * only store: sending inserts a row and then rebuilds the whole view, so a sent message appears by
 * being read back. A rebuild also marks the partner's shown messages as read, which keeps the next
 * poll from reporting them again. Closing a window only hides it, and its object name serves both
 * as the key of its saved position and as the key by which it is found again.
 */
#include "chatclient/Ablak.h"
#include "chatclient/ChatText.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QStringList ConversationSql{"SELECT * FROM vw_chat", "WHERE (felh1 <> '')", "ORDER BY 1;"};
const QColor ReadColour(0, 128, 192);
const QColor UnreadColour(255, 128, 64);

QLabel *BoxLabel(QWidget *parent, const QString &name, const QString &text, int pointSize)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Messages are what the partner typed: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    QFont f = parent->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    l->setAutoFillBackground(false);
    return l;
}
} // namespace

// The pen is 3 pixels wide and centred on its line, so the rectangle is inset by 1.5. In a box 100
// wide the line runs from 1.5 to 98.5 and the border fills 0 to 3 and 97 to 100 without being
// clipped.
void TChatShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Fill);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

// Each counted line takes 17 pixels, and 40 more leave room for the margins and the time. A single
// line of 100 characters counts as 3, giving 3 * 17 + 40 = 91; an empty text gives 40.
int Tfrm_Ablak::BoxHeight(const QString &text) { return CountWrappedLines(text, WrapWidth) * 17 + 40; }

Tfrm_Ablak::Tfrm_Ablak(const QString &me_, const QString &partner_, QWidget *parent)
    : QWidget(parent, Qt::Tool), me(me_), partner(partner_)
{
    // Must stay the same rule as in Tfrm_PalvoMain::FindConversation, which looks windows up by
    // this name.
    setObjectName("frm_A" + RemoveSpaces(partner));
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(13);
    setFont(f);
    resize(392, 481);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // RefreshConversation sizes Content itself; a resizable scroll area would override that size.
    ScrollBox1->setWidgetResizable(false);
    Content = new QWidget;
    Content->setObjectName("Content");
    ScrollBox1->setWidget(Content);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(70);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->installEventFilter(this);
    Panel2 = new QWidget(Panel1);
    Panel2->setFixedWidth(113);
    bElkuld = new QPushButton("Elküld", Panel2);
    bElkuld->setObjectName("bElkuld");
    bElkuld->setGeometry(16, 32, 83, 29);
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(Memo1, 1);
    bottom->addWidget(Panel2);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(ScrollBox1, 1);
    lay->addWidget(Panel1);

    aElkuld = new QAction("Elküld", this);
    aElkuld->setObjectName("aElkuld");
    aElkuld->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    aElkuld->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(aElkuld);
    addAction(aElkuld);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // With this policy the field's context menu offers the send action instead of the standard
    // editing commands.
    Memo1->addAction(aElkuld);
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(aElkuld, &QAction::triggered, this, &Tfrm_Ablak::SendChatMessage);
    connect(bElkuld, &QPushButton::clicked, this, &Tfrm_Ablak::SendChatMessage);

    Qry = new TQuery(this);
    Qry->SQL = ConversationSql;
}

// Works in a fixed order: read the messages, delete the old boxes, build new ones from top to
// bottom, mark as read, scroll down. The sound is played at most once per refresh, however many
// new messages there are.
void Tfrm_Ablak::RefreshConversation()
{
    setWindowTitle(SelectNameByCode(me, "felhasznalo") + " - " + SelectNameByCode(partner, "felhasznalo"));
    // Takes both directions between the two users, limited to messages since yesterday or still
    // unread. On 10 March that means everything from 9 March on, plus older messages that either
    // side has not read.
    const QString m = VarToSqlStr(me), p = VarToSqlStr(partner);
    Qry->SetSql(SetWhere(ConversationSql,
                         "(((felh1 = " + m + ") AND (felh2 = " + p + ")) OR ((felh2 = " + m + ") AND (felh1 = " + p +
                             "))) AND ((ADDDATE(CURDATE(), -1) <= DATE(rogzitve)) OR (olvasva = 'N'))",
                         true));
    Qry->Open();

    // This is a copy of the child list, because each delete removes an entry from Content's own
    // list.
    const QObjectList old = Content->children();
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        if (old[i]->isWidgetType())
            delete old[i];

    // A window that has not been shown yet has not been laid out, so the layout is run now to give
    // ScrollBox1 its real width.
    layout()->activate();
    const int areaWidth = ScrollBox1->width();
    int y = 4;
    qint64 lastShownOfPartner = 0;
    bool sound = false;
    for (Qry->First(); !Qry->Eof(); Qry->Next()) {
        const QString key = Qry->FieldByName("chat")->AsString();
        const QString sender = Qry->FieldByName("felh1")->AsString();
        const QString text = Qry->FieldByName("szoveg")->AsString();
        const bool read = Qry->FieldByName("olvasva")->AsString() == "I";
        // Compared with the logged-in user rather than with me; the chat's main window passes that
        // same user as me.
        const bool own = sender == Beall.CurrentUser;
        const int h = BoxHeight(text);
        // Own boxes start 28 pixels further right. At a width of 392 every box is 312 wide, so own
        // ones span 36 to 348 and the partner's 8 to 320.
        const int left = own ? 36 : 8;

        auto *shape = new TChatShape(Content);
        shape->setObjectName("sh" + key);
        shape->Fill = read ? ReadColour : UnreadColour;
        shape->setGeometry(left, y, areaWidth - 80, h);
        QLabel *body = BoxLabel(Content, "Act" + key, text, 10);
        body->setWordWrap(true);
        body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The text area ends 16 pixels above the bottom of the box, leaving a strip for the time.
        body->setGeometry(left + 8, y, areaWidth - 94, h - 16);
        QLabel *time =
            BoxLabel(Content, "ActA" + key, Qry->FieldByName("rogzitve")->AsDateTime().toString("MM.dd HH:mm"), 6);
        time->setWordWrap(false);
        time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        time->setGeometry(left + 8, y + h - 19, areaWidth - 104, 14);
        // Widgets added to a parent that is already visible stay hidden until they are shown
        // explicitly.
        for (QWidget *w : {static_cast<QWidget *>(shape), static_cast<QWidget *>(body), static_cast<QWidget *>(time)})
            w->show();

        if (!own) {
            lastShownOfPartner = Qry->FieldByName("chat")->AsInteger();
            if (!read)
                sound = true;
        }
        // Ten pixels separate the boxes. Two one-line boxes of height 57 start at 4 and 71, and
        // Content ends up 138 high.
        y += h + 10;
    }
    Qry->Close();
    Content->resize(areaWidth, y);

    // Only what was shown counts as read: a message stored since then is announced by the next poll.
    if (lastShownOfPartner > 0)
        ExecSql("UPDATE chat SET olvasva = 'I' WHERE (felh2 = " + m + ") AND (felh1 = " + p +
                ") AND (olvasva = 'N') AND (chat <= " + QString::number(lastShownOfPartner) + ");");
    scrollToEnd();
    if (sound) {
        ++SoundsPlayed;
        QApplication::beep();
    }
}

void Tfrm_Ablak::SendChatMessage()
{
    // The insert runs before the field is cleared, so an exception from it leaves the typed text
    // in place.
    ExecSql("INSERT INTO chat (felh1, felh2, szoveg) VALUES (" + VarToSqlStr(me) + ", " + VarToSqlStr(partner) + ", " +
            VarToSqlStr(Memo1->toPlainText()) + ");");
    Memo1->clear();
    RefreshConversation();
}

void Tfrm_Ablak::scrollToEnd()
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void Tfrm_Ablak::showEvent(QShowEvent *e)
{
    // These starting values stay in force for whatever LoadFormBounds leaves unchanged.
    int l = 10, t = 10, w = width(), h = height();
    LoadFormBounds(objectName(), width(), height(), l, t, w, h);
    // Only the position: the window keeps its own size.
    move(l, t);
    QWidget::showEvent(e);
    // The refresh may have scrolled before the window was laid out on screen, when the scroll
    // range was not final, so it is repeated here.
    scrollToEnd();
}

void Tfrm_Ablak::closeEvent(QCloseEvent *e)
{
    SaveFormBounds(objectName(), x(), y(), width(), height());
    // Closing only hides: the window is found again by the next message.
    hide();
    e->ignore();
}

bool Tfrm_Ablak::eventFilter(QObject *o, QEvent *e)
{
    // The field receives keys before the window does, so the filter catches Ctrl+Enter on both the
    // main and the numeric key. Returning true keeps the field from also handling it; a plain
    // Enter passes through and starts a new line.
    if (o == Memo1 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            SendChatMessage();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
