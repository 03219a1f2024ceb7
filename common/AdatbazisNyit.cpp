/*
 * Settles which stored connection the program starts with. ChooseStartConnection reads the entries
 * from the INI file, and ChooseDatabase either takes a lone entry that answers or shows the
 * dialog. An existing entry is tested against its server before it is accepted, and the result
 * travels as its key number, not as its list row. The chosen text and number end up in Beall; a
 * cancelled choice leaves Beall as it was and makes the start-up fail.
 */
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

// Gaps between keys are skipped but numbers are kept: with ConStr1 and ConStr3 filled, the list
// holds numbers 1 and 3, so a row index must not be used as a key number.
QList<TConnEntry> ReadConnectionList(int count, QList<TUnreadableEntry> *unreadable)
{
    QList<TConnEntry> out;
    TIniFile ini(IniPath);
    const QByteArray key = ConnectionKey();
    for (int n = 1; n <= count; ++n) {
        QString plain;
        const TEntryRead read =
            ReadConnectionEntry(ini.ReadString("Adatbazis", QString("ConStr%1").arg(n), ""), key, &plain);
        if (unreadable && (read == TEntryRead::Unreadable || read == TEntryRead::ForeignSecret))
            unreadable->append({n, read == TEntryRead::ForeignSecret});
        // The display name in field 6 makes an entry usable. Without one it is left out of the
        // list, and it is reported only when the read itself failed.
        const QString name = ExtractField(plain, 6);
        if (name.isEmpty())
            continue;
        out.append({n, QString("%1; %2").arg(n).arg(name), plain});
    }
    return out;
}

// A password protected elsewhere gets its own sentence, because the entry is intact and still
// works for the user who made it.
QString UnreadableEntriesMessage(const QList<TUnreadableEntry> &unreadable)
{
    QStringList lines{"A tárolt adatbázis-kapcsolat nem olvasható:"};
    for (const TUnreadableEntry &e : unreadable)
        lines << (e.foreignSecret
                      ? QString("ConStr%1: a jelszava más gépen vagy más felhasználónál készült, itt nem "
                                "fejthető vissza.")
                            .arg(e.number)
                      : QString("ConStr%1: hibás bejegyzés.").arg(e.number));
    lines << "Adja meg újra a kapcsolatot. A tárolt bejegyzés változatlanul megmarad.";
    return lines.join("\r\n");
}

// The parameters are filled even when the result is false; the port is then 0, so check the result
// before connecting.
bool ConnParamsFromEntry(const QString &plain, TConnParams *p)
{
    bool ok = false;
    p->database = ExtractField(plain, 1);
    p->host = ExtractField(plain, 2);
    p->port = ExtractField(plain, 3).toInt(&ok);
    p->user = ExtractField(plain, 4);
    p->password = ExtractField(plain, 5);
    p->timeout = ConnectionTimeout();
    return ok;
}

int ConnectionTimeout()
{
    const int t = TIniFile(IniPath).ReadInteger("Adatbazis", "Timeout", 30);
    // Zero and negative values fall back to 30 as well, not just a missing key.
    return t > 0 ? t : 30;
}

namespace {
// The chooser's picture: three stacked database disks.
QPixmap databasePicture()
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor side(40, 110, 190), top(120, 180, 240), edge(20, 60, 120);
    g.setPen(QPen(edge, 1.5));
    // Drawn from the bottom disk up, at y = 30, 19 and 8, so that the higher disk covers the top
    // of the one below.
    for (int i = 2; i >= 0; --i) {
        const qreal y = 8 + i * 11;
        QPainterPath disk;
        disk.moveTo(8, y);
        disk.lineTo(8, y + 10);
        // The arc starts at the left end, where the line to y + 10 stopped, and runs through the
        // bottom to the right end.
        disk.arcTo(QRectF(8, y + 4, 32, 12), 180, 180);
        disk.lineTo(40, y);
        disk.closeSubpath();
        g.setBrush(side);
        g.drawPath(disk);
        g.setBrush(top);
        g.drawEllipse(QRectF(8, y - 6, 32, 12));
    }
    return p;
}

// Shows the error and returns false when the entry's server cannot be reached.
bool testEntry(const QString &plain)
{
    TConnParams p;
    // The port is checked before any connection attempt, so a typing error gets its own message
    // instead of a network error.
    if (!ConnParamsFromEntry(plain, &p)) {
        ShowErrorBox("Hibás port: \"" + ExtractField(plain, 3) + "\". A port csak egész szám lehet.");
        return false;
    }
    QString err;
    if (!TMySQLDatabase::TestConnection(p, &err)) {
        ShowErrorBox("Hiba: " + err);
        return false;
    }
    return true;
}
} // namespace

Tfrm_AdatbazisNyit::Tfrm_AdatbazisNyit(const QList<TConnEntry> &entries, const QString &caption, QWidget *parent)
    : QDialog(parent), m_entries(entries)
{
    setObjectName("frm_AdatbazisNyit");
    setWindowTitle(caption);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    QFont lf("Arial");
    lf.setBold(true);
    lf.setPointSize(11);
    ListBox1->setFont(lf);
    for (const TConnEntry &e : entries)
        ListBox1->addItem(e.listLine);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    // The filter sees the arrow keys before the list handles them, which lets eventFilter wrap the
    // selection.
    ListBox1->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    bUj = new QPushButton("Új", this);
    bUj->setObjectName("bUj");
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");

    Image1->setPixmap(databasePicture());
    Image1->setFixedSize(48, 48);
    // Placed by hand: the resize rule below keeps them at fixed distances from the edges.
    ListBox1->move(8, 8);
    Image1->move(8, 0);
    for (QPushButton *b : {bUj, bOK, bMegsem})
        b->resize(75, 25);
    bUj->move(64, 0);
    setMinimumSize(330, 160);
    resize(420, 320);

    connect(bOK, &QPushButton::clicked, this, [this] { AcceptSelected(); });
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bUj, &QPushButton::clicked, this, [this] { NewEntry(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (ListBox1->currentRow() >= 0)
            AcceptSelected();
    });
}

bool Tfrm_AdatbazisNyit::AcceptSelected()
{
    const int row = ListBox1->currentRow();
    // Rows and m_entries share one order, so the row is a valid index. It is -1 when nothing is
    // selected.
    if (row < 0 || row >= m_entries.size())
        return false;
    // A failed test leaves the dialog open, so the user can pick another entry.
    if (!testEntry(m_entries[row].plain))
        return false;
    Result = m_entries[row].number;
    accept();
    return true;
}

void Tfrm_AdatbazisNyit::NewEntry()
{
    QString entry;
    int number = -1;
    // The chooser closes either way: giving up the new entry also gives up the choice.
    if (ShowConnectionSetup(&entry, &number)) {
        Result = number;
        accept();
    } else {
        Result = -1;
        reject();
    }
}

bool Tfrm_AdatbazisNyit::eventFilter(QObject *o, QEvent *e)
{
    // Wraps at the ends: with three entries, Up on row 0 goes to row 2. Returning true keeps the
    // list from handling the same key again.
    if (o == ListBox1 && e->type() == QEvent::KeyPress && ListBox1->count() > 0) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const int last = ListBox1->count() - 1;
        if (key == Qt::Key_Up && ListBox1->currentRow() == 0) {
            ListBox1->setCurrentRow(last);
            return true;
        }
        if (key == Qt::Key_Down && ListBox1->currentRow() == last) {
            ListBox1->setCurrentRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_AdatbazisNyit::showEvent(QShowEvent *e)
{
    // Placement happens on the first show only; a later show keeps the position the user gave the
    // window.
    if (!m_placed) {
        m_placed = true;
        // No stored "Left" means no placement was saved yet, so the window is centred in the
        // screen area that panels leave free.
        if (IniReadString(objectName(), "Left", "").isEmpty()) {
            if (QScreen *s = QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - rect().center());
        } else {
            int l, t, w, h;
            LoadFormBounds(objectName(), width(), height(), l, t, w, h);
            setGeometry(l, t, w, h);
        }
    }
    QDialog::showEvent(e);
}

void Tfrm_AdatbazisNyit::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Widths count from the window's outer width, heights from its client area.
    const int w = frameGeometry().width();
    const int h = height();
    // With an outer width of 420 and a height of 320 the list becomes 387 by 228 and ends at y =
    // 236; the picture follows at 247 and the buttons at 271. qMax keeps a tiny window from giving
    // negative sizes.
    ListBox1->resize(qMax(0, w - 33), qMax(0, h - 92));
    Image1->move(Image1->x(), h - 73);
    bOK->move(w - 174, h - 49);
    bMegsem->move(w - 90, h - 49);
    // Takes its height from bOK, so it must follow the move of bOK.
    bUj->move(bUj->x(), bOK->y());
}

void Tfrm_AdatbazisNyit::done(int r)
{
    // A cancelled start-up writes nothing, not even the placement.
    if (r == QDialog::Accepted) {
        try {
            SaveFormBounds(objectName(), x(), y(), width(), height());
        } catch (...) {
            // Placement is a convenience; a read-only INI must not block the choice.
        }
    }
    QDialog::done(r);
}

int ChooseDatabase(const QList<TConnEntry> &entries, const QString &caption)
{
    // A lone entry that answers is used without asking. If its test fails, the dialog still opens
    // after the error, so the user can retry or make a new entry.
    if (entries.size() == 1 && testEntry(entries.first().plain))
        return entries.first().number;
    Tfrm_AdatbazisNyit dlg(entries, caption);
    dlg.exec();
    return dlg.result() == QDialog::Accepted ? dlg.Result : -1;
}

bool ChooseStartConnection(const QString &caption, int count)
{
    QList<TUnreadableEntry> unreadable;
    const QList<TConnEntry> entries = ReadConnectionList(count, &unreadable);
    // Having no usable entry is not a failure: the result is true with an empty CurrentConnStr,
    // and ConnectionNo is not touched.
    if (entries.isEmpty()) {
        if (!unreadable.isEmpty())
            ShowWarningBox(UnreadableEntriesMessage(unreadable));
        Beall.CurrentConnStr.clear();
        return true;
    }
    const int n = ChooseDatabase(entries, caption);
    if (n < 0)
        return false;
    Beall.ConnectionNo = n;
    Beall.CurrentConnStr.clear();
    for (const TConnEntry &e : entries)
        if (e.number == n)
            Beall.CurrentConnStr = e.plain;
    // The list was read before the dialog opened, so a new entry is not in it and has to be
    // fetched from the INI file by its number.
    if (Beall.CurrentConnStr.isEmpty()) // made with "Új" just now
        Beall.CurrentConnStr = DecodeConnectionEntry(IniReadString("Adatbazis", QString("ConStr%1").arg(n), ""));
    return true;
}
