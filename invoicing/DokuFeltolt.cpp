/*
 * Sends one file to the document store by FTP and records it in the table dokumentum. The
 * constructor only keeps the values; the work starts with OK, which runs Upload. Upload waits for
 * the file, reads the connection settings, inserts the row, sends the file and, if the box is
 * checked, calls a web address that triggers the e-mail. Everything runs in the window's own
 * thread, so the window does not respond meanwhile, and the bar moves only through step.
 */
#include "invoicing/DokuFeltolt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "invoicing/SzlaRules.h"
#include "platform/FtpUpload.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QVBoxLayout>

// Milliseconds that Upload waits, once, for a file that does not exist yet.
int DocStoreGraceMs = 3000;

Tfrm_DokuFeltolt::Tfrm_DokuFeltolt(int customer, int invoice, int movement, const QString &isInvoice,
                                   const QString &isMovement, const QString &description, const QString &path,
                                   bool email, QWidget *parent)
    : QDialog(parent), m_customer(customer), m_invoice(invoice), m_movement(movement), m_isInvoice(isInvoice),
      m_isMovement(isMovement), m_description(description), m_path(path)
{
    setObjectName("frm_DokuFeltolt");
    setWindowTitle(QStringLiteral("Mervo feltöltés"));
    lblFile = new QLabel(QFileInfo(path).fileName(), this);
    lblFile->setObjectName("lblFile");
    cbEmail = new QCheckBox(QStringLiteral("E-mail küldés is"), this);
    cbEmail->setObjectName("cbEmail");
    cbEmail->setChecked(email);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    // Upload reports its progress as 1, 2, 3, 5 and 6, and 6 fills the bar; a further step at the
    // end needs a larger range.
    ProgressBar1->setRange(0, 6);
    ProgressBar1->setValue(0);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    connect(bOK, &QPushButton::clicked, this, [this] {
        // After a failure the window stays open, so that the user can press OK again or cancel.
        if (Upload())
            accept();
    });
    auto *top = new QVBoxLayout(this);
    top->addWidget(lblFile);
    top->addWidget(cbEmail);
    top->addWidget(ProgressBar1);
    top->addLayout(OkCancelRow(bOK, bMegsem));
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_DokuFeltolt::step(int n)
{
    ProgressBar1->setValue(n);
    // Upload does not return to the event loop between its steps, so the bar is painted at once
    // instead of waiting for a paint event.
    ProgressBar1->repaint();
}

bool Tfrm_DokuFeltolt::Upload()
{
    // Reset for each attempt: the key is set only once the file has arrived, so every return of
    // false leaves -1.
    m_key = -1;
    QFileInfo info(m_path);
    if (!info.exists()) {
        QThread::msleep(ulong(DocStoreGraceMs));
        // QFileInfo caches what it has read; without the refresh the second exists() could repeat
        // the answer from before the wait.
        info.refresh();
    }
    if (!info.exists() || !info.isFile()) {
        ShowErrorBox(QStringLiteral("File nem létezik: ") + u'\n' + m_path, this);
        return false;
    }
    step(1);
    const QString name = info.fileName();
    TQuery set;
    set.SQL = QStringList{"SELECT ftp_host, ftp_username, ftp_password, ftp_mappa, betoltphp FROM mervo_beallit",
                          "ORDER BY mervo_beallit LIMIT 1;"};
    set.Open();
    // A missing settings row and a blank host are treated alike. This is tested before the insert,
    // so an unconfigured store leaves no row to take back.
    if (set.IsEmpty() || set.FieldByName("ftp_host")->AsString().trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("A Mervo FTP kapcsolat nincs beállítva."), this);
        return false;
    }
    step(2);
    // Host and folder are trimmed, but user name and password go out exactly as stored, since a
    // space may belong to them.
    const TFtpTarget target{set.FieldByName("ftp_host")->AsString().trimmed(),
                            set.FieldByName("ftp_username")->AsString(), set.FieldByName("ftp_password")->AsString(),
                            set.FieldByName("ftp_mappa")->AsString().trimmed()};
    const QString betoltphp = set.FieldByName("betoltphp")->AsString().trimmed();
    set.Close();

    // The row is registered first and taken back when the file does not arrive, so neither a row
    // without its file nor a file without its row is left behind.
    TQuery ins;
    ins.SQL = QStringList{
        "INSERT INTO dokumentum (ugyfel,leiras,eredetifilenev,ujfilenev,teljesfilenev,tipus,filemeret,szla,mozgas,"
        "ezszamla,ezmozgas)",
        "VALUES (:ugyfel,:leiras,:nev,:nev2,:teljes,:tipus,:meret,:szla,:mozgas,:ezszamla,:ezmozgas);"};
    ins.ParamByName("ugyfel").SetValue(m_customer);
    ins.ParamByName("leiras").SetValue(m_description);
    ins.ParamByName("nev").SetValue(name);
    ins.ParamByName("nev2").SetValue(name);
    ins.ParamByName("teljes").SetValue(m_path);
    ins.ParamByName("tipus").SetValue(MimeTypeOfExt(info.suffix()));
    ins.ParamByName("meret").SetValue(info.size());
    ins.ParamByName("szla").SetValue(m_invoice);
    ins.ParamByName("mozgas").SetValue(m_movement);
    ins.ParamByName("ezszamla").SetValue(m_isInvoice);
    ins.ParamByName("ezmozgas").SetValue(m_isMovement);
    ins.ExecSQL();
    // LAST_INSERT_ID belongs to the database connection and changes with its next insert into a
    // table with an automatic key, so it must be read before any other insert. The key is needed
    // to take the row back and to build the mail address.
    const int key = SelectInt(QStringLiteral("SELECT LAST_INSERT_ID();"));
    step(3);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool sent = FtpUploadFile(target, m_path, name, error);
    // The cursor is restored before the result is looked at, so the error box does not appear
    // under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!sent) {
        ExecSql(QStringLiteral("DELETE FROM dokumentum WHERE dokumentum = %1;").arg(key));
        step(0);
        ShowErrorBox(error, this);
        return false;
    }
    m_key = key;
    step(5);
    // From here on the file and its row are both in place. A failed e-mail is therefore only
    // reported: the row stays, m_key stays set and the result is still true.
    if (cbEmail->isChecked()) {
        const QString url = DocStoreMailUrl(betoltphp, key, quint32(QRandomGenerator::global()->bounded(2147483647)));
        if (!DownloadUrlToFile(url, DataDir + QStringLiteral("/kesz.htm")))
            ShowErrorBox(QStringLiteral("A file feltöltése megtörtént, de a Mervo e-mail küldés nem sikerült."), this);
    }
    step(6);
    return true;
}

// Returns nothing, so the caller cannot tell a finished upload from a cancelled one; errors are
// shown by the dialog itself.
void UploadFileToDocStore(int customer, int invoice, int movement, const QString &isInvoice,
                          const QString &isMovement, const QString &description, const QString &path, bool email)
{
    Tfrm_DokuFeltolt dlg(customer, invoice, movement, isInvoice, isMovement, description, path, email,
                         QApplication::activeWindow());
    dlg.exec();
}
