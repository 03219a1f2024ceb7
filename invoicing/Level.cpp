/*
 * Builds a mail dialog whose recipient, subject, attachment and body can be edited, and hands the
 * letter over to the desktop's mail client. The two free functions at the end differ in the
 * movement key they pass: both go through showLevel(), which creates the dialog, fills it and runs
 * it modally. Send() reads the widgets again when it is called, so what leaves is the edited text
 * and not what Fill() put in. A successful hand-over is followed by RecordSending() and then by
 * closing, in that order.
 */
#include "invoicing/Level.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The text comes through a callback that runs at the click, so the clipboard gets what the field
// holds then and not what it held when the button was built. Without a focus policy the button
// leaves the cursor in the field being edited.
QToolButton *copyButton(QWidget *parent, const char *name, std::function<QString()> text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("Másol"));
    b->setToolTip(QStringLiteral("Vágólapra"));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, b, [text] { QApplication::clipboard()->setText(text()); });
    return b;
}
} // namespace

Tfrm_Level::Tfrm_Level(int movementId, QWidget *parent) : QDialog(parent), m_movement(movementId)
{
    setObjectName("frm_Level");
    setWindowTitle(QStringLiteral("E-mail küldés"));
    resize(640, 480);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget;
    page->setObjectName("tsLevel");
    pages->addTab(page, QStringLiteral("Levélküdés"));
    auto *form = new QFormLayout;
    eCimzett = new QLineEdit(page);
    eCimzett->setObjectName("eCimzett");
    eTargy = new QLineEdit(page);
    eTargy->setObjectName("eTargy");
    eCsatolt = new QLineEdit(page);
    eCsatolt->setObjectName("eCsatolt");
    mSzoveg = new QPlainTextEdit(page);
    mSzoveg->setObjectName("mSzoveg");
    mSzoveg->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // extra2 is placed before extra1, so the attachment row reads field, browse button, copy
    // button, and the copy buttons stay at the right end of their rows.
    auto row = [&](QWidget *field, QWidget *extra1, QWidget *extra2 = nullptr) {
        auto *h = new QHBoxLayout;
        h->addWidget(field, 1);
        if (extra2)
            h->addWidget(extra2);
        h->addWidget(extra1);
        return h;
    };
    auto *bBrowse = new QToolButton(page);
    bBrowse->setObjectName("bCsatolt");
    bBrowse->setText(QStringLiteral("..."));
    connect(bBrowse, &QToolButton::clicked, this, &Tfrm_Level::pickAttachment);
    form->addRow(QStringLiteral("Címzett"), row(eCimzett, copyButton(page, "bCimzettMasol", [this] { return eCimzett->text(); })));
    form->addRow(QStringLiteral("Tárgy"), row(eTargy, copyButton(page, "bTargyMasol", [this] { return eTargy->text(); })));
    form->addRow(QStringLiteral("Csatolt file"),
                 row(eCsatolt, copyButton(page, "bCsatoltMasol", [this] { return eCsatolt->text(); }), bBrowse));
    auto *v = new QVBoxLayout(page);
    v->addLayout(form);
    v->addLayout(row(mSzoveg, copyButton(page, "bSzovegMasol", [this] { return mSzoveg->toPlainText(); })), 1);

    aKuldes = AddFormAction(this, "aKuldes", QStringLiteral("Küldés"), QKeySequence(), [this] { Send(); });
    aKuldHozzaad = AddFormAction(this, "aKuldHozzaad", QStringLiteral("Küldést hozzáad"), QKeySequence(),
                                 [this] { RecordSending(); });
    // A key of 0 or below, such as the -1 from ShowEmailForm(), has no stock document to add a
    // sending to. The push button made below is tied to the action only by trigger(), so it has to
    // be hidden separately.
    aKuldHozzaad->setVisible(m_movement > 0);
    aKuldHozzaad->setEnabled(m_movement > 0);
    auto *bKuldes = new QPushButton(aKuldes->text(), this);
    bKuldes->setObjectName("bKuldes");
    connect(bKuldes, &QPushButton::clicked, aKuldes, &QAction::trigger);
    auto *bHozzaad = new QPushButton(aKuldHozzaad->text(), this);
    bHozzaad->setObjectName("bKuldHozzaad");
    bHozzaad->setVisible(m_movement > 0);
    connect(bHozzaad, &QPushButton::clicked, aKuldHozzaad, &QAction::trigger);
    auto *bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName("bMegsem");
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    // Push buttons in a QDialog are auto-default, and Enter in a line edit would then press one of
    // them. That would clash with Enter moving the focus.
    for (QPushButton *b : {bKuldes, bHozzaad, bMegsem})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bHozzaad);
    buttons->addStretch(1);
    buttons->addWidget(bKuldes);
    buttons->addWidget(bMegsem);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pages, 1);
    main->addLayout(buttons);

    InstallDialogHabits(this, TFormPlacement::Bounds);
    ApplyFormFont(mSzoveg);
    InstallEnterMovesFocus(this);
    eCimzett->setFocus();
}

void Tfrm_Level::Fill(const QString &to, const QString &subject, const QString &body, const QString &attachment)
{
    eCimzett->setText(to);
    eTargy->setText(subject);
    mSzoveg->setPlainText(body);
    eCsatolt->setText(attachment);
}

QString Tfrm_Level::AttachmentToSend() const
{
    // isFile() is false for a folder as well as for a missing path, so either one gives the empty
    // string, just as an empty field does.
    const QString path = eCsatolt->text().trimmed();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void Tfrm_Level::RecordSending()
{
    // The key fills %1 first; the two texts then go in through a single arg() call, which replaces
    // %2 and %3 together. With separate calls, a user name containing something like %3 would be
    // taken for a placeholder.
    ExecSql(QStringLiteral("CALL sp_mozgas_kuldve(%1, 'N',%2, %3);")
                .arg(m_movement)
                .arg(VarToSqlStr(Beall.CurrentUser), VarToSqlStr(eCimzett->text().trimmed())));
}

bool Tfrm_Level::Send()
{
    const QString to = eCimzett->text().trimmed();
    // handed over first: only a letter that left is recorded as sent
    const int result = MailFileViaMapi(eTargy->text(), mSzoveg->toPlainText(), AttachmentToSend(), to, QString(),
                                       QString(), QString());
    // Zero means the mail client took the letter. With any other code the method returns before
    // recording and closing, so the typed text is kept for another try.
    if (result != 0) {
        ShowErrorBox(QStringLiteral("A levelet nem sikerült átadni a levelezőprogramnak (hibakód: %1).").arg(result),
                     this);
        return false;
    }
    RecordSending();
    accept();
    return true;
}

void Tfrm_Level::pickAttachment()
{
    // The present path is where the file dialog starts. Cancelling returns an empty string, and
    // the old path then stays.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Csatolt file"), eCsatolt->text());
    if (!path.isEmpty())
        eCsatolt->setText(path);
}

namespace {
void showLevel(int movement, const QString &to, const QString &subject, const QString &body, const QString &attachment)
{
    // The dialog lives on the stack and exec() blocks until it closes. Its result is dropped, so
    // callers don't learn whether a letter was sent.
    Tfrm_Level f(movement, QApplication::activeWindow());
    f.Fill(to, subject, body, attachment);
    f.exec();
}
} // namespace

void ShowEmailForm(const QString &to, const QString &subject, const QString &body, const QString &attachment)
{
    showLevel(-1, to, subject, body, attachment);
}

void ShowEmailFormForMovement(int MovementId, const QString &to, const QString &subject, const QString &body,
                              const QString &attachment)
{
    showLevel(MovementId, to, subject, body, attachment);
}
