/*
 * Fetches one news item, decides whether it can be shown, and puts it in a window that deletes
 * itself when closed. ShowNewsFeed sends the number stored in hirelfogadva, splits the reply into
 * number, title and text, and hands the new window to TShowAfterModal, which holds back its first
 * show while a modal dialog is open. Pressing the button with the check box ticked raises
 * hirelfogadva, and that number goes out with the next request.
 */
#include "mainwindow/Hirfolyam.h"
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "mainwindow/Verziokovetes.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

Tfrm_Hirfolyam::Tfrm_Hirfolyam(int number, const QString &title, const QString &text, QWidget *parent)
    : QWidget(parent, Qt::Window), Number(number)
{
    setObjectName("frm_Hirfolyam");
    // Closing deletes the window, so a pointer kept from ShowNewsFeed is dangling afterwards; hold
    // it in a QPointer if it must outlive the call.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Hírek"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(181, 210, 240));
    setPalette(p);
    resize(560, 420);

    auto plain = [this](const char *name, const QString &caption) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        // The maker's texts are shown as they are, never interpreted as markup.
        l->setTextFormat(Qt::PlainText);
        l->setText(caption);
        return l;
    };
    LblCim = plain("LblCim", title);
    QFont f = LblCim->font();
    f.setBold(true);
    f.setPixelSize(19);
    LblCim->setFont(f);
    LblCim->setAlignment(Qt::AlignCenter);
    LblSzoveg = plain("LblSzoveg", text);
    LblSzoveg->setWordWrap(true);
    LblSzoveg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblReszletek = plain("LblReszletek", QString::fromUtf8("Részletek:"));
    LblLink = plain("LblLink", MakerServiceAddress("hirek.php?hir=" + QString::number(number)));
    QFont lf = LblLink->font();
    lf.setUnderline(true);
    LblLink->setFont(lf);
    QPalette lp = LblLink->palette();
    lp.setColor(QPalette::WindowText, Qt::blue);
    LblLink->setPalette(lp);
    LblLink->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches its mouse events and calls
    // LblLinkClick.
    LblLink->installEventFilter(this);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Többet ne mutassa"), this);
    CheckBox1->setObjectName("CheckBox1");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &Tfrm_Hirfolyam::Button1Click);

    // The bounds are read under the object name, the same key the destructor saves them under, so
    // setObjectName has to come before this.
    int left = x(), top = y(), w = width(), h = height();
    LoadFormBounds(objectName(), w, h, left, top, w, h);
    setGeometry(left, top, w, h);
}

Tfrm_Hirfolyam::~Tfrm_Hirfolyam() { SaveFormBounds(objectName(), x(), y(), width(), height()); }

void Tfrm_Hirfolyam::Button1Click()
{
    // The condition keeps a later dismissal of an older item from lowering the stored number.
    if (CheckBox1->isChecked())
        ExecSql("UPDATE beallit SET hirelfogadva = " + QString::number(Number) + " WHERE hirelfogadva < " +
                QString::number(Number) + ";");
    close();
}

void Tfrm_Hirfolyam::LblLinkClick() { RunOutsideProgram(LblLink->text(), true, QString()); }

bool Tfrm_Hirfolyam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LblLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        LblLinkClick();
    return QWidget::eventFilter(watched, event);
}

// The children have no layout and are placed by hand from the window's size. At 560 x 420 the text
// runs from y = 44 to 338, the link row starts at 353 and the check box and button at 385, so a
// change to one offset needs the others checked.
void Tfrm_Hirfolyam::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    LblCim->setGeometry(8, 8, w - 16, 28);
    LblSzoveg->setGeometry(8, 44, w - 19, h - 126);
    LblReszletek->setGeometry(8, h - 67, 80, 22);
    LblLink->setGeometry(92, h - 67, w - 100, 22);
    CheckBox1->setGeometry(8, h - 35, w - 150, 24);
    Button1->setGeometry(w - 128, h - 35, 100, 26);
}

namespace {
// Shows a window once no modal dialog is open: shown over one, it could not be used until that
// closed anyway. A dialog opened from the first one, or after it, is waited for too.
class TShowAfterModal : public QObject {
public:
    // The helper is a child of the window, so it dies with it if the window is deleted while still
    // waiting. With no modal dialog open, check() shows the window before this constructor
    // returns.
    explicit TShowAfterModal(QWidget *window) : QObject(window), m_window(window) { check(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_modal && event->type() == QEvent::Hide)
            later();
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_modal;

    // The modal state ends after the hide; look again once the event loop runs.
    void later() { QTimer::singleShot(0, this, [this] { check(); }); }
    // Moves the watch to whichever dialog is modal now and shows the window when there is none. If
    // a second dialog is open when the first one hides, the filter and the connection go over to
    // the second and the wait goes on.
    void check()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_modal) {
            if (m_modal) {
                m_modal->removeEventFilter(this);
                disconnect(m_modal, nullptr, this, nullptr);
            }
            m_modal = modal;
            if (m_modal) {
                m_modal->installEventFilter(this);
                // Covers a dialog deleted without a hide event reaching the filter. The QPointer
                // is already null when destroyed is emitted, so the next check() starts afresh.
                connect(m_modal, &QObject::destroyed, this, [this] { later(); });
            }
        }
        if (!m_modal) {
            m_window->show();
            // Only the helper goes; the deletion is deferred, which also makes it possible when
            // check() runs from the constructor.
            deleteLater();
        }
    }
};
} // namespace

Tfrm_Hirfolyam *ShowNewsFeed()
{
    try {
        const int dismissed = SelectInt("SELECT hirelfogadva FROM beallit;", 0);
        const QString text = FetchServiceText(
            MakerServiceAddress("hirfolyam.php?prg=35&hir=" + QString::number(dismissed)), "hirkov.txt");
        const QStringList fields = text.split('|');
        if (fields.size() < 3)
            return nullptr;
        bool ok = false;
        const int number = fields[0].trimmed().toInt(&ok);
        if (!ok || number <= 0)
            return nullptr;
        // Separators after the second belong to the text: "12|Title|a|b" gives number 12, title
        // "Title" and text "a|b".
        auto *f = new Tfrm_Hirfolyam(number, fields[1].trimmed(), fields.mid(2).join('|'));
        new TShowAfterModal(f);
        return f;
    } catch (const std::exception &) {
        // Nothing of the maker's services may disturb the work.
        return nullptr;
    }
}
