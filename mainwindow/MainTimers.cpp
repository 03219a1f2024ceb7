// The main window's timers, the web notifier and the message panel.
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/Nuvec.h"
#include "interfaces/WebShop.h"
#include "mainwindow/Hirfolyam.h"
#include "mainwindow/Main.h"
#include "mainwindow/Shape.h"
#include "mainwindow/Verziokovetes.h"
#include "platform/ServerProbe.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

// Shows web orders, web messages and stored messages in two panels added to the main window's
// layout, and runs the timers for web notifications, invoice statuses, version history and news.
// buildTimers creates the panels and must run before the methods that fill them. A web
// notification stops TimerWebFigy and leaves its key and kind as properties on the label; either
// button then reads them, acknowledges the record, starts the timer again and hides the panel. The
// message panel works alike, with MessageKey carrying the record from ShowUnreadMessage to its
// buttons.
void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Brush);
    // A QPen of width 0 still draws a hairline, so the test is needed to get a shape with no
    // border.
    if (PenWidth > 0) {
        QPen pen(Pen, PenWidth);
        // QPen joins lines with a bevel by default, which would cut the corners of a thick frame;
        // the miter join keeps them square.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        const int half = PenWidth / 2;
        p.drawRect(rect().adjusted(half, half, -half - (PenWidth % 2 ? 0 : 1), -half - (PenWidth % 2 ? 0 : 1)));
    }
}

namespace {
// Runs a function on one kind of event of a widget.
class TEventHook : public QObject {
public:
    // The target becomes the parent, so the hook is deleted together with the widget and callers
    // can drop the pointer that new returns.
    TEventHook(QObject *target, QEvent::Type type, std::function<void()> fn)
        : QObject(target), m_type(type), m_fn(std::move(fn))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The type is compared first, which makes the cast to QMouseEvent valid. For a mouse
        // release only the left button counts; other event types run the function without a
        // further test.
        if (e->type() == m_type && (m_type != QEvent::MouseButtonRelease ||
                                    static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton))
            m_fn();
        // Returning false passes the event on, so the widget still handles its own resize or click
        // after the function has run.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_fn;
};

// The timer is returned stopped and belongs to the owner. The object name matters beyond
// debugging: the gate in buildTimers hands it to the server probe.
QTimer *newTimer(QObject *owner, const char *name, int interval)
{
    auto *t = new QTimer(owner);
    t->setObjectName(name);
    t->setInterval(interval);
    return t;
}

QFont arial(int pixels, bool bold)
{
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *whiteLabel(QWidget *parent, const char *name, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // Texts of the database and of web visitors are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// One web notification "key|kind|text".
struct TWebNote {
    // Zero means that there is no record to acknowledge or to open.
    int Key = 0;
    QString Kind;
    QString Text;
};

// Splits the text at its bars: "12|F|Smith|2 pcs" gives key 12, kind "F" and text "Smith|2 pcs",
// while "x|U|Hello" gives key 0, kind "U" and text "Hello".
TWebNote parseNote(const QString &t)
{
    const QStringList f = t.split('|');
    TWebNote n;
    // A text with missing fields is shown as it stands and acknowledges nothing; so does a key
    // that is no positive number.
    if (f.size() < 3) {
        n.Text = t;
        return n;
    }
    bool ok = false;
    const int key = f[0].trimmed().toInt(&ok);
    n.Key = ok && key > 0 ? key : 0;
    n.Kind = f[1];
    // The text is the last field and may hold bars itself, so everything from the third field on
    // is joined again.
    n.Text = QStringList(f.mid(2)).join('|');
    return n;
}
} // namespace

// TimerWebFigy is only connected here, so it must exist before this call. None of the timers is
// started here either; they tick once other code starts them.
void Tfrm_Main::buildTimers()
{
    // A tick that reads the server runs once the server has answered the probe; a one-shot timer
    // whose tick was skipped tries again at its next interval.
    auto gate = [this](QTimer *t, void (Tfrm_Main::*tick)(), bool oneShot) {
        connect(t, &QTimer::timeout, this, [this, t, tick, oneShot] {
            // Stopped before the probe is asked, so that a slow answer can't let a second tick of
            // the same timer queue up behind the first.
            if (oneShot)
                t->stop();
            ServerProbe->WhenAnswering(t->objectName(), [this, tick] { (this->*tick)(); },
                                       [t, oneShot] {
                                           if (oneShot)
                                               t->start();
                                       });
        });
    };
    NuvecTimer = newTimer(this, "NuvecTimer", 30000);
    gate(NuvecTimer, &Tfrm_Main::NuvecTimerTimer, false);
    gate(TimerWebFigy, &Tfrm_Main::TimerWebFigyTimer, false);
    TimerVerzio = newTimer(this, "TimerVerzio", 2000);
    gate(TimerVerzio, &Tfrm_Main::TimerVerzioTimer, true);
    TimerHirek = newTimer(this, "TimerHirek", 10000);
    gate(TimerHirek, &Tfrm_Main::TimerHirekTimer, true);
    TimerSec = newTimer(this, "TimerSec", 1000);
    // This tick bypasses the probe gate, because it only asks for a background refresh of the
    // invoice list.
    connect(TimerSec, &QTimer::timeout, this, &Tfrm_Main::TimerSecTimer);
    NavHost.refreshTimer = TimerSec;
    NavHost.statusTimer = NuvecTimer;
    NavHost.refreshInvoiceList = [this] {
        if (TblSzla->Active())
            RefreshAfterSql(tInvoices);
    };
    // The status timer is the first of the two to go.
    connect(NuvecTimer, &QObject::destroyed, [t = NuvecTimer] {
        // The comparison keeps the host data if another timer has been registered since. Resetting
        // the whole structure also drops refreshInvoiceList, which holds a pointer to this window.
        // The timer's address is captured by value, so the check does not read a member of a
        // window that is being destroyed.
        if (NavHost.statusTimer == t)
            NavHost = TNavHost();
    });

    // The central widget must already have a QVBoxLayout; with another kind of layout the cast
    // gives null and the panels could not be added below.
    auto *lay = qobject_cast<QVBoxLayout *>(centralWidget()->layout());

    PanelWebJelez = new QWidget(centralWidget());
    PanelWebJelez->setObjectName("PanelWebJelez");
    PanelWebJelez->setFixedHeight(64);
    Shape1 = new TShape(PanelWebJelez);
    Shape1->setObjectName("Shape1");
    LabelWebJelez = whiteLabel(PanelWebJelez, "LabelWebJelez", arial(24, true));
    Button2 = button(PanelWebJelez, "Button2", "OK, rendben");
    Button3 = button(PanelWebJelez, "Button3", QString::fromUtf8("OK, megnézem"));
    connect(Button2, &QPushButton::clicked, this, &Tfrm_Main::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_Main::Button3Click);
    // The buttons are placed from the right edge. At a width of 800, Button3 covers 664 to 784,
    // Button2 536 to 656, and the label runs from 16 to 528, which leaves a gap of 8 before the
    // first button.
    new TEventHook(PanelWebJelez, QEvent::Resize, [this] {
        const int w = PanelWebJelez->width(), h = PanelWebJelez->height();
        Shape1->setGeometry(0, 0, w, h);
        Button3->setGeometry(w - 136, (h - 30) / 2, 120, 30);
        Button2->setGeometry(w - 264, (h - 30) / 2, 120, 30);
        LabelWebJelez->setGeometry(16, 0, qMax(0, w - 288), h);
    });
    PanelWebJelez->hide();

    pUzenet = new QWidget(centralWidget());
    pUzenet->setObjectName("pUzenet");
    pUzenet->setFixedHeight(120);
    ShpUzenet = new TShape(pUzenet);
    ShpUzenet->setObjectName("ShpUzenet");
    ShpUzenet->Pen = Qt::white;
    ShpUzenet->PenWidth = 3;
    LblUzenet = whiteLabel(pUzenet, "LblUzenet", arial(15, true));
    LblUzenet->setWordWrap(true);
    LblUzenet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont link = arial(13, false);
    link.setUnderline(true);
    LblUzLink = whiteLabel(pUzenet, "LblUzLink", link);
    LblUzLink->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the release of the mouse button is caught by a hook.
    new TEventHook(LblUzLink, QEvent::MouseButtonRelease, [this] { LblUzLinkClick(); });
    BtnUzenet1 = button(pUzenet, "BtnUzenet1", "Rendben");
    BtnUzenet2 = button(pUzenet, "BtnUzenet2", QString::fromUtf8("Rendben\r\ntöbbet ne figyelmeztessen"));
    connect(BtnUzenet1, &QPushButton::clicked, this, &Tfrm_Main::BtnUzenet1Click);
    connect(BtnUzenet2, &QPushButton::clicked, this, &Tfrm_Main::BtnUzenet2Click);
    new TEventHook(pUzenet, QEvent::Resize, [this] { pUzenetResize(); });
    pUzenet->hide();

    lay->addWidget(pUzenet);
    lay->addWidget(PanelWebJelez);
}

// Sizes for a panel of 800 by 120: the text takes 16 to 768 across and 8 to 64 down, the buttons
// start at 68, and the link ends at 396, before BtnUzenet1 at 408. qMax keeps the widths from
// going negative in a narrow window.
void Tfrm_Main::pUzenetResize()
{
    const int w = pUzenet->width(), h = pUzenet->height();
    ShpUzenet->setGeometry(0, 0, w, h);
    LblUzenet->setGeometry(16, 8, qMax(0, w - 48), h - 64);
    LblUzLink->setGeometry(16, h - 28, qMax(0, w - 420), 18);
    BtnUzenet2->setGeometry(w - 276, h - 52, 240, 44);
    BtnUzenet1->setGeometry(w - 392, h - 52, 108, 44);
}

// ---------------------------------------------------------------------------------------------
// Timers

void Tfrm_Main::NuvecTimerTimer()
{
    if (StartFailed)
        return;
    // With nuvecserver set, this program leaves the status queries out and only refreshes its
    // invoice list.
    if (!Beall.ProgramSettings.nuvecserver) {
        const int n = SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz", 0);
        if (n > 0) {
            // The timer rests during the query, so a slow answer can't overlap with the next tick.
            // With one invoice pending the next query comes after 60 seconds, with several after
            // 5, since each tick handles just one.
            NuvecTimer->stop();
            NuvecTimer->setInterval(n == 1 ? 60000 : 5000);
            try {
                // One pending invoice at random, picked by its place among the n counted: the rest
                // of the view is neither sorted nor read.
                TQuery q;
                // bounded(n) gives 0 to n - 1, so with three pending invoices the offset is 0, 1
                // or 2. It needs n above zero, which the test above ensures.
                q.SetSql("SELECT * FROM vw_nuvecstatusz LIMIT 1 OFFSET " +
                         QString::number(QRandomGenerator::global()->bounded(n)) + ";");
                q.Open();
                // The row may have left the view since it was counted.
                const int invoice = q.IsEmpty() ? 0 : q.FieldByName("szla")->AsInteger();
                const QString trid = q.IsEmpty() ? QString() : q.FieldByName("trid")->AsString();
                q.Close();
                if (invoice > 0) {
                    QString answer;
                    NavQueryTransactionStatus(invoice, trid, answer, false);
                }
            } catch (const std::exception &) {
                // The next tick asks again.
            }
            // Reached after a caught exception too; otherwise one failed query would end the
            // polling.
            NuvecTimer->start();
        }
    }
    RefreshInBackground(tInvoices);
}

void Tfrm_Main::TimerWebFigyTimer() { CheckWebNotifications(); }

void Tfrm_Main::TimerVerzioTimer()
{
    // The gate has stopped the timer already, but the probe may answer later, and this also covers
    // a start made in between.
    TimerVerzio->stop();
    if (m_versionFetched)
        return;
    // Set before the call, so a tick that arrives while the history is loading does not fetch it a
    // second time.
    m_versionFetched = true;
    ShowVersionHistory();
}

void Tfrm_Main::TimerHirekTimer()
{
    TimerHirek->stop();
    if (m_newsFetched)
        return;
    m_newsFetched = true;
    ShowNewsFeed();
}

void Tfrm_Main::TimerSecTimer()
{
    // Makes the timer fire once per start. Starting it again before it fires restarts the wait, so
    // a burst of starts ends in a single refresh.
    TimerSec->stop();
    RefreshInBackground(tInvoices);
}

// ---------------------------------------------------------------------------------------------
// Web notifier

void Tfrm_Main::CheckWebNotifications()
{
    // Orders go first: the lambda returns true when it has found one, and messages are then not
    // looked at in this tick.
    const bool order = [this] {
        const QString t = SelectStr("SELECT jelezstr FROM vw_webjelez;");
        if (t.isEmpty())
            return false;
        // Stays stopped until Button2Click or Button3Click starts it again, so a later
        // notification can't replace this one before the user has answered it.
        TimerWebFigy->stop();
        const TWebNote n = parseNote(t);
        LabelWebJelez->setText(QString::fromUtf8("Új megrendelés érkezett: ") + n.Text);
        LabelWebJelez->setProperty("Hint", n.Kind);
        LabelWebJelez->setProperty("Tag", n.Key);
        if (!PanelWebJelez->isVisible()) {
            QApplication::beep();
            PanelWebJelez->show();
            Shape1->SetBrush(QColor(251, 82, 0));
        }
        return true;
    }();
    if (order)
        return;
    const QString t = SelectStr("SELECT jelezstr FROM vw_webuzenet;");
    if (t.isEmpty())
        return;
    TimerWebFigy->stop();
    const TWebNote n = parseNote(t);
    LabelWebJelez->setText(QString::fromUtf8("Új üzenet érkezett: ") + n.Text);
    LabelWebJelez->setProperty("Hint", n.Kind);
    LabelWebJelez->setProperty("Tag", n.Key);
    if (!PanelWebJelez->isVisible()) {
        // A message is marked as signalled as soon as it is shown, while nyugtazva waits for a
        // button. An order gets both marks from acknowledge.
        ExecSql("UPDATE webuzenet SET jelezve = 'I' WHERE webuzenet = " + QString::number(n.Key) + ";");
        QApplication::beep();
        PanelWebJelez->show();
        Shape1->SetBrush(QColor(255, 0, 128));
    }
}

namespace {
// The table's key column bears the table's own name, so one argument serves both. The user name is
// appended after arg has run, so a percent sign in it can't be taken for a placeholder.
void acknowledge(const char *table, int key)
{
    ExecSql(QString("UPDATE %1 SET jelezve = 'I', nyugtazva = NOW(), felh_nyugtazva = ").arg(table) +
            VarToSqlStr(Beall.CurrentUser) + QString(" WHERE %1 = ").arg(table) + QString::number(key) + ";");
}
} // namespace

void Tfrm_Main::Button2Click()
{
    const int key = LabelWebJelez->property("Tag").toInt();
    // A kind other than "U", an empty one included, is treated as an order and goes to mozgas.
    acknowledge(LabelWebJelez->property("Hint").toString() != "U" ? "mozgas" : "webuzenet", key);
    TimerWebFigy->start();
    PanelWebJelez->hide();
}

void Tfrm_Main::Button3Click()
{
    const int key = LabelWebJelez->property("Tag").toInt();
    const QString kind = LabelWebJelez->property("Hint").toString().toUpper();
    if (kind != "U") {
        acknowledge("mozgas", key);
        const TTab target = kind == "F" ? tReservations : tMovements;
        // If the wanted tab is already open, switching would not reload it, so it is refreshed to
        // bring in the new record.
        if (TabKind(TabControl1->currentIndex()) == target)
            RefreshAfterSql(target);
        else
            switchToTab(target);
        // Locate can only find rows that have been loaded, so the lists have to be complete before
        // the search. If the key isn't among them, no editor opens, but the order has been
        // acknowledged all the same.
        WaitForLists();
        if (key > 0 && TblMozgas->Active() && TblMozgas->Locate("mozgas", key))
            EditMovement(TblMozgas->FieldByName("prntip")->AsString(), TblMozgas->FieldByName("mozgas")->AsInteger(),
                         -1, 0, QString());
    } else {
        ShowWebMessages(key);
        acknowledge("webuzenet", key);
    }
    TimerWebFigy->start();
    PanelWebJelez->hide();
}

// ---------------------------------------------------------------------------------------------
// Message panel

void Tfrm_Main::ShowUnreadMessage()
{
    TQuery q;
    // Only the first row is used, so messages appear one at a time in the order of the first
    // column.
    q.SetSql("SELECT * FROM uzenet WHERE olvasva = 'N' ORDER BY 1;");
    q.Open();
    if (!q.IsEmpty()) {
        // The value "N" brings the blue panel with the second button; any other value brings the
        // red one with BtnUzenet1 alone.
        const bool once = q.FieldByName("csakegyszer")->AsString() == "N";
        ShpUzenet->SetBrush(once ? QColor(0, 128, 192) : QColor(255, 128, 128));
        BtnUzenet2->setVisible(once);
        pUzenet->show();
        pUzenet->raise();
        MessageKey = q.FieldByName("uzenet")->AsInteger();
        LblUzenet->setText(q.FieldByName("szoveg")->AsString());
        const QString link = q.FieldByName("link")->AsString().trimmed();
        LblUzLink->setText(link);
        LblUzLink->setVisible(!link.isEmpty());
        // Only a web or mail link looks like one and opens; a path or any other text is shown as text.
        const bool opens = IsWebOrMailLink(link);
        QFont f = LblUzLink->font();
        f.setUnderline(opens);
        LblUzLink->setFont(f);
        LblUzLink->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    q.Close();
}

void Tfrm_Main::BtnUzenet1Click()
{
    pUzenet->hide();
    // olvasva is left as it is, so ShowUnreadMessage can pick this message again; BtnUzenet2Click
    // sets it to 'I', which takes the message out of that query.
    ExecSql("UPDATE uzenet SET dat_olvasva = NOW() WHERE uzenet = " + QString::number(MessageKey) + ";");
}

void Tfrm_Main::BtnUzenet2Click()
{
    pUzenet->hide();
    ExecSql("UPDATE uzenet SET olvasva = 'I', dat_olvasva = NOW() WHERE uzenet = " + QString::number(MessageKey) +
            ";");
}

// The message's link comes from data: a local path or command must never start a program.
void Tfrm_Main::LblUzLinkClick()
{
    // The click hook fires for plain text too, even without underline and hand cursor, so the link
    // is tested again here.
    if (IsWebOrMailLink(LblUzLink->text()))
        RunOutsideProgram(LblUzLink->text(), true, QString());
}
