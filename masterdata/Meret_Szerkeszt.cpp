/*
 * Adds or edits one size row of an article in a modal dialog. EditArticleSize runs the whole
 * course: it settles the article, has Load fill the fields, shows the dialog and calls Save only
 * after it was accepted. OK accepts only when CheckOk finds a size that is filled in and new to
 * the article, and a barcode that no other row holds. OldMeret keeps the size as it was loaded and
 * serves as the key of the row, which is what allows the size itself to be renamed.
 */
#include "masterdata/Meret_Szerkeszt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DisplayFormat.h"
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

// An empty barcode counts as free, so several sizes may go without one. The row's own entry is
// left out only when oldSize is given; for a new row every match counts.
QString BarcodeOwner(const QString &barcode, const QString &code, const QString &oldSize)
{
    if (barcode.trimmed().isEmpty())
        return QString();
    QString sql = QStringLiteral("SELECT CONCAT(vonalkod, ': ', cikkszam, ' / ', meret) FROM meret WHERE vonalkod = %1")
                      .arg(VarToSqlStr(barcode));
    if (!oldSize.isEmpty())
        sql += QStringLiteral(" AND NOT ((cikkszam = %1) AND (meret = %2))").arg(VarToSqlStr(code), VarToSqlStr(oldSize));
    return SelectStr(sql + QStringLiteral(" LIMIT 1;"));
}

Tfrm_Meret_Szerkeszt::Tfrm_Meret_Szerkeszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Meret_Szerkeszt");
    setWindowTitle("Méret szerkesztése");
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    eMeret = new QLineEdit(this);
    eMeret->setObjectName("eMeret");
    eMeret->setMaxLength(15);
    QFont bold = eMeret->font();
    bold.setBold(true);
    eMeret->setFont(bold);
    // setText puts the cursor at the end, so the position is restored; without that, typing in the
    // middle of the text would jump. textEdited is emitted for user edits only, so setText does
    // not call this again.
    connect(eMeret, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = eMeret->cursorPosition();
        eMeret->setText(t.toUpper());
        eMeret->setCursorPosition(pos);
    });
    eVonalkod = new QLineEdit(this);
    eVonalkod->setObjectName("eVonalkod");
    eVonalkod->setMaxLength(15);
    eDb = new QLineEdit(this);
    eDb->setObjectName("eDb");
    // The stock is for display only; Save takes nothing from this field.
    eDb->setReadOnly(true);
    eDb->setAlignment(Qt::AlignRight);
    form->addRow("Méret", eMeret);
    form->addRow("Vonalkód", eVonalkod);
    form->addRow("Készlet", eDb);
    lay->addLayout(form);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Never);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    connect(bOK, &QPushButton::clicked, this, &Tfrm_Meret_Szerkeszt::OKClick);
    bOK->setEnabled(!Beall.UserRights.ReadOnly);
    InstallDialogHabits(this, TFormPlacement::Position);
    // The callback calls OKClick directly, past the button, so it has to test the enabled state
    // itself. Otherwise a read-only user could save with Enter.
    InstallEnterMovesFocus(this, [this] {
        if (bOK->isEnabled())
            OKClick();
    });
    TranslateForm(this);
}

// An empty size makes the row new: the fields stay blank and the stock shows as 0. The window
// title becomes the article's name.
void Tfrm_Meret_Szerkeszt::Load(const QString &code, const QString &size)
{
    Cikkszam = code;
    OldMeret = size;
    IsNew = size.isEmpty();
    setWindowTitle(SelectStr(QStringLiteral("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code))));
    double db = 0;
    if (!IsNew) {
        const QSqlRecord r = SelectRecord(QStringLiteral("SELECT meret, vonalkod, db FROM meret WHERE (cikkszam = %1) AND (meret = %2);")
                                              .arg(VarToSqlStr(code), VarToSqlStr(size)));
        eMeret->setText(r.value("meret").toString());
        eVonalkod->setText(r.value("vonalkod").toString());
        db = r.value("db").toDouble();
    }
    // Without a configured format two decimals are used.
    eDb->setText(FormatFloat(Beall.ProgramSettings.formatdb.isEmpty() ? QStringLiteral("0.00")
                                                                       : Beall.ProgramSettings.formatdb,
                             db));
}

bool Tfrm_Meret_Szerkeszt::CheckOk()
{
    // Trimmed and upper-cased exactly as in Save, so the value checked is the value written;
    // change both together.
    const QString size = eMeret->text().trimmed().toUpper();
    if (size.isEmpty()) {
        ShowErrorBox("Méret megadása kötelező", this);
        eMeret->setFocus();
        return false;
    }
    // An unchanged size is not counted, since the row would find itself. Renaming M to L counts
    // the L rows of the article; for a new row OldMeret is empty, so the count is always made.
    if (size != OldMeret &&
        SelectInt(QStringLiteral("SELECT COUNT(*) FROM meret WHERE (cikkszam = %1) AND (meret = %2);")
                      .arg(VarToSqlStr(Cikkszam), VarToSqlStr(size))) > 0) {
        ShowErrorBox("Ez a méret már létezik ennél a cikknél.", this);
        eMeret->setFocus();
        return false;
    }
    // Checked for edited rows too: a scanned barcode must lead to exactly one size.
    const QString owner = BarcodeOwner(eVonalkod->text().trimmed(), Cikkszam, OldMeret);
    if (!owner.isEmpty()) {
        ShowErrorBox(QStringLiteral("Már létező vonalkód\r\n") + owner, this);
        eVonalkod->setFocus();
        return false;
    }
    return true;
}

void Tfrm_Meret_Szerkeszt::OKClick()
{
    if (CheckOk())
        accept();
}

// Checks nothing itself and relies on CheckOk having passed. A new row starts with stock 0, an
// update leaves db as it is, and the update finds its row by OldMeret because meret may be
// changing.
QString Tfrm_Meret_Szerkeszt::Save()
{
    const QString size = eMeret->text().trimmed().toUpper();
    const QString barcode = eVonalkod->text().trimmed();
    if (IsNew)
        ExecSql(QStringLiteral("INSERT INTO meret (cikkszam, meret, vonalkod, db) VALUES (%1, %2, %3, 0);")
                    .arg(VarToSqlStr(Cikkszam), VarToSqlStr(size), VarToSqlStr(barcode)));
    else
        ExecSql(QStringLiteral("UPDATE meret SET meret = %1, vonalkod = %2 WHERE (cikkszam = %3) AND (meret = %4);")
                    .arg(VarToSqlStr(size), VarToSqlStr(barcode), VarToSqlStr(Cikkszam), VarToSqlStr(OldMeret)));
    return size;
}

// Returns an empty text when the article choice or the dialog is cancelled and when the picked
// article has no sizes. That last test is made only for an article picked here; a code handed in
// is taken as it is.
QString EditArticleSize(const QString &code, const QString &size)
{
    QString article = code;
    if (article.isEmpty()) {
        TCikk rec;
        article = PickArticle(QString(), rec, false, false);
        if (article.isEmpty())
            return QString();
        if (!rec.vanmeret) {
            ShowErrorBox("Ehhez a termékhez nem tartoznak méretek.");
            return QString();
        }
    }
    Tfrm_Meret_Szerkeszt f(qApp->activeWindow());
    f.Load(article, size);
    if (f.exec() != QDialog::Accepted)
        return QString();
    return f.Save();
}
