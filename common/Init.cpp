/*
 * Asks for the details of a database connection, tests them and stores them as a new numbered
 * entry in the INI file. The six fields travel as one ";"-separated string, which is why
 * CheckSeparators runs before both the test and the storing. AcceptEntry closes the dialog only
 * after StoreEntry succeeded, and ShowConnectionSetup then passes the stored entry and its number
 * to the caller.
 */
#include "common/Init.h"
#include "common/FormHabits.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_Init::Tfrm_Init(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Init");
    setWindowTitle("Adatbázis beállítás");
    QFont f = font();
    // A size of 0 or less counts as not set, and 9 points are used.
    f.setPointSize(Beall.WorkstationSettings.FormFontSize > 0 ? Beall.WorkstationSettings.FormFontSize : 9);
    setFont(f);

    auto mk = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    eAdatbazis = mk("eAdatbazis");
    eHost = mk("eHost");
    ePort = mk("ePort");
    ePort->setText("3306");
    eFelhasznalo = mk("eFelhasznalo");
    eJelszo = mk("eJelszo");
    eJelszo->setEchoMode(QLineEdit::Password);
    eNev = mk("eNev");

    auto *form = new QFormLayout;
    form->addRow("Tárhely, vagy adatbázis neve", eAdatbazis);
    form->addRow("Kiszolgáló (webszerver) név, vagy IP cím", eHost);
    form->addRow("Port", ePort);
    form->addRow("Felhasználó", eFelhasznalo);
    form->addRow("Jelszó", eJelszo);
    form->addRow("Adatbázis megjelenített neve", eNev);

    bTeszt = new QPushButton("Kapcsolat tesztelése", this);
    bTeszt->setObjectName("bTeszt");
    bRendben = new QPushButton("Rendben", this);
    bRendben->setObjectName("bRendben");
    // Stays disabled until TestConnection succeeds; Ctrl+Enter in the host field is the way in
    // without a test.
    bRendben->setEnabled(false);
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");
    // Enter is meant to move between the fields, so no button may take it as the dialog's default.
    for (QPushButton *b : {bTeszt, bRendben, bMegsem})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bTeszt);
    buttons->addStretch();
    buttons->addWidget(bRendben);
    buttons->addWidget(bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(bTeszt, &QPushButton::clicked, this, [this] { TestConnection(); });
    connect(bRendben, &QPushButton::clicked, this, &Tfrm_Init::AcceptEntry);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);

    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    InstallFocusColour(this);
}

// Installed on the line edits only. Ctrl+Enter in the host field is checked first, since the plain
// Enter rule below would match it too; returning true keeps the key from the dialog's own
// handling.
bool Tfrm_Init::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == eHost && (k->modifiers() & Qt::ControlModifier)) {
            // Accepts at once, also before a successful test.
            AcceptEntry();
            return true;
        }
        if (enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Init::showEvent(QShowEvent *e)
{
    int left, top;
    LoadFormPos(objectName(), left, top);
    move(left, top);
    QDialog::showEvent(e);
}

// Both accept and reject end here, so the result decides whether the position is saved. It is
// stored under the object name, which showEvent uses to find it again.
void Tfrm_Init::done(int r)
{
    // A cancelled start-up writes nothing, not even the placement.
    if (r == QDialog::Accepted)
        SaveFormPos(objectName(), x(), y());
    QDialog::done(r);
}

// The order of the fields is part of the stored format and must not change.
QString Tfrm_Init::PlainEntry() const
{
    return QStringList{eAdatbazis->text(), eHost->text(), ePort->text(), eFelhasznalo->text(),
                       eJelszo->text(), eNev->text()}
        .join(';');
}

bool Tfrm_Init::CheckSeparators()
{
    const std::pair<QLineEdit *, const char *> fields[] = {
        {eAdatbazis, "Tárhely, vagy adatbázis neve"}, {eHost, "Kiszolgáló (webszerver) név, vagy IP cím"},
        {ePort, "Port"},                               {eFelhasznalo, "Felhasználó"},
        {eJelszo, "Jelszó"},                           {eNev, "Adatbázis megjelenített neve"}};
    for (const auto &[edit, label] : fields) {
        if (edit->text().contains(';')) {
            // The stored entry is ";"-separated and the other programs read it so.
            ShowErrorBox(QString("A(z) \"%1\" mező nem tartalmazhat pontosvesszőt (;).").arg(label));
            edit->setFocus();
            return false;
        }
    }
    return true;
}

bool Tfrm_Init::TestConnection()
{
    if (!CheckSeparators())
        return false;
    bool portOk = false;
    // An empty field or text such as "33a" fails the conversion and is reported before any
    // connection is tried.
    const int port = ePort->text().trimmed().toInt(&portOk);
    if (!portOk) {
        ShowErrorBox("Hibás port: \"" + ePort->text() + "\". A port csak egész szám lehet.");
        return false;
    }
    QString err;
    // The password is passed untrimmed, since blanks may belong to it.
    if (!TMySQLDatabase::TestConnection({eAdatbazis->text().trimmed(), eHost->text().trimmed(), port,
                                         eFelhasznalo->text().trimmed(), eJelszo->text()},
                                        &err)) {
        ShowErrorBox("Hiba: " + err);
        return false;
    }
    bRendben->setEnabled(true);
    bRendben->setFocus();
    return true;
}

int StoreNewConnectionEntry(const QString &iniPath, const QString &plain, QString *error)
{
    // Six fields need exactly five separators, so a sixth shows that some field contains one.
    if (plain.count(';') > 5) {
        *error = "A kapcsolat mezői nem tartalmazhatnak pontosvesszőt (;).";
        return -1;
    }
    TIniFile ini(iniPath);
    int free = -1;
    // Stops at the first gap: with ConStr1 and ConStr3 present, the new entry becomes ConStr2.
    for (int i = 1; i <= 100 && free < 0; ++i)
        if (!ini.ValueExists("Adatbazis", QString("ConStr%1").arg(i)))
            free = i;
    if (free < 0) {
        // Key 0 is read by no list, so an entry written there would be lost.
        *error = "Nincs több szabad hely a kapcsolatok listájában (mind a 100 foglalt).\r\n"
                 "Töröljön egy kapcsolatot a listából.";
        return -1;
    }
    try {
        ini.WriteString("Adatbazis", QString("ConStr%1").arg(free), EncodeConnectionEntry(plain));
        // Inside the try as well, so that an error raised while the file is written out also ends
        // in -1 with a message.
        ini.UpdateFile();
    } catch (const EAppError &e) {
        *error = "Hiba: " + e.message();
        return -1;
    }
    return free;
}

bool Tfrm_Init::StoreEntry()
{
    if (!CheckSeparators())
        return false;
    const QString plain = PlainEntry();
    QString error;
    const int n = StoreNewConnectionEntry(IniPath, plain, &error);
    if (n < 0) {
        ShowErrorBox(error);
        return false;
    }
    // Set only after the entry is stored, so a failed attempt leaves StoredNumber at its earlier
    // value.
    StoredEntry = plain;
    StoredNumber = n;
    return true;
}

// When storing fails the dialog stays open and the typed values can be corrected.
void Tfrm_Init::AcceptEntry()
{
    if (StoreEntry())
        accept();
}

bool ShowConnectionSetup(QString *entry, int *number)
{
    Tfrm_Init dlg;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Either pointer may be null when the caller does not need that value; after a cancel neither
    // is written.
    if (entry)
        *entry = dlg.StoredEntry;
    if (number)
        *number = dlg.StoredNumber;
    return true;
}
