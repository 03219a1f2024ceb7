/*
 * Checks a user's name and password against table felhasznalo and turns the user's row into the
 * rights kept in Beall.UserRights. OK in the dialog runs the check, logs the attempt in naplo and
 * closes the dialog only on success; the new password button runs the same check before it asks
 * for anything. A passed check replaces the shared rights and a failed one resets them. The
 * Check...Right functions read only that state, so they mean something only after a login.
 */
#include "common/Login.h"
#include "common/FormHabits.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Every document kind an administrator may issue.
const QString AllDocumentKinds = QStringLiteral("ABEFGJKLMORSTVXYZ");
// The kinds that have a right column lehet<letter>, in the order the rights are read.
const char *const RightLetters = "ZYXSVROMLJGFEBA";

// Only a capital "I" grants a right; NULL, another letter or a column absent from the record
// counts as no.
bool yes(const QSqlRecord &r, const char *column) { return r.value(column).toString() == QLatin1String("I"); }

const QString InvalidLogin = QStringLiteral("Érvénytelen felhasználó, vagy jelszó");
} // namespace

// ---- the check ----

void SetUserRights(const QSqlRecord &r)
{
    // Built apart and assigned at the end, so no right of an earlier user survives.
    TUserRights u;
    u.IsAdmin = yes(r, "rendszergazda");
    u.CanWrite = yes(r, "iras");
    u.CanChangePurchasePrice = yes(r, "arbemodosit");
    u.CanChangeSalePrice = yes(r, "arkimodosit");
    // Each letter names a column: if only lehetZ and lehetA hold "I", CanIssue becomes "ZA". K and
    // T are not among these letters, so here only an administrator receives them.
    for (const char *p = RightLetters; *p; ++p)
        if (yes(r, QByteArray("lehet").append(*p).constData()))
            u.CanIssue += QLatin1Char(*p);
    u.CanEditArticles = yes(r, "lehetcikkszerk");
    u.CanSeeIncomingInvoices = yes(r, "bejovotlathat");
    u.ReadOnly = yes(r, "irasvedett");
    // An administrator has every right except that read-only still holds.
    if (u.IsAdmin) {
        u.CanWrite = u.CanChangePurchasePrice = u.CanChangeSalePrice = true;
        u.CanIssue = AllDocumentKinds;
        u.CanEditArticles = u.CanSeeIncomingInvoices = true;
    }
    Beall.UserRights = u;
}

bool CheckLogin(const QString &user, const QString &password)
{
    // Name and digest come back as one text, in the stored letter case: typing "anna" finds the
    // row of "Anna" but fails the comparison below. CONCAT gives NULL when the digest is NULL, so
    // such a user comes back empty and is refused like an unknown one.
    const QString stored =
        SelectStr("SELECT CONCAT(felhasznalo,jelszomd5) FROM felhasznalo WHERE (felhasznalo=" + VarToSqlStr(user) +
                  ");");
    // The digest is made here, so the password never travels in SQL text. The lookup ignores letter
    // case; this comparison does not.
    if (stored.isEmpty() || stored != user + Md5Hex(password)) {
        Beall.UserRights = TUserRights();
        // The message is shown here, so callers only have to stop on false.
        ShowErrorBox(InvalidLogin);
        return false;
    }
    // If no row came back, the empty record would read as no for every right.
    SetUserRights(SelectRecord("SELECT * FROM felhasznalo WHERE felhasznalo = " + VarToSqlStr(user) + ";"));
    return true;
}

// The log row is written first; if that raises an error, the user and the rights stay as they
// were.
void LoginBuiltInAdministrator()
{
    ExecSql("INSERT INTO naplo (felhasznalo,datum) VALUES ('rendszergazda'," + DateToSql(QDate::currentDate()) + ");");
    Beall.UserId = 1;
    Beall.CurrentUser = "rendszergazda";
    TUserRights &r = Beall.UserRights;
    // The rights are changed in place, so a read-only mark left by an earlier login has to be
    // cleared explicitly.
    r.ReadOnly = false;
    r.IsAdmin = r.CanWrite = r.CanChangePurchasePrice = r.CanChangeSalePrice = true;
    r.CanIssue = AllDocumentKinds;
    r.CanEditArticles = r.CanSeeIncomingInvoices = true;
}

// Gives the digest, not the password, from the row with the lowest key; empty when there is no
// row.
QString InitialPasswordMd5()
{
    return SelectStr("SELECT jelszomd5 FROM indulojelszo ORDER BY indulojelszo LIMIT 1;").trimmed();
}

// The key is fixed at 1, so a repeated call replaces the digest instead of adding a row.
void SetInitialPassword(const QString &password)
{
    ExecSql("INSERT INTO indulojelszo (indulojelszo, jelszomd5) VALUES (1, " + VarToSqlStr(Md5Hex(password)) +
            ") ON DUPLICATE KEY UPDATE jelszomd5 = VALUES(jelszomd5);");
}

const QString NoInitialPasswordText =
    QStringLiteral("Nincs beállítva induló jelszó.\r\nA felhasználók listájában az \"Induló jelszó\" gombbal "
                   "állítható be.");

// ---- rights ----

bool CheckRight(bool allowed)
{
    if (!allowed)
        ShowErrorBox("Nincs jogosultság a művelethez.");
    return allowed;
}

bool CheckNotReadOnly() { return CheckRight(!Beall.UserRights.ReadOnly); }

bool CheckIssueRight(QChar kind)
{
    const TUserRights &r = Beall.UserRights;
    // Read-only is tested first and stops an administrator too, although CanIssue then holds all
    // kinds.
    return CheckRight(!r.ReadOnly && r.canIssue(kind));
}

bool CheckMasterDataRight() { return CheckRight(Beall.UserRights.CanWrite); }

bool CheckAdminRight() { return CheckRight(Beall.UserRights.IsAdmin); }

// ---- the dialog ----

Tfrm_Login::Tfrm_Login(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Login");
    setWindowTitle("Belépés azonosítás");
    eFelhasznalo = new QLineEdit(this);
    eFelhasznalo->setObjectName("eFelhasznalo");
    eFelhasznalo->setMaxLength(15); // the length of a user code
    eJelszo = new QLineEdit(this);
    eJelszo->setObjectName("eJelszo");
    eJelszo->setEchoMode(QLineEdit::Password);
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");
    bUjJelszo = new QPushButton("Új jelszó", this);
    bUjJelszo->setObjectName("bUjJelszo");
    for (QPushButton *b : {bOK, bMegsem, bUjJelszo})
        b->setDefault(false);

    auto *form = new QFormLayout;
    form->addRow(new QLabel("Felhasználó", this), eFelhasznalo);
    form->addRow(new QLabel("Jelszó", this), eJelszo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bUjJelszo);
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bMegsem);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    // Keeps the dialog at the size its contents need, so the user can't resize it and longer
    // translated captions still fit.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(bOK, &QPushButton::clicked, this, &Tfrm_Login::OKClick);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bUjJelszo, &QPushButton::clicked, this, &Tfrm_Login::UjJelszoClick);

    // Filled before the focus is chosen at the end: with a remembered name the cursor starts in
    // the password field.
    eFelhasznalo->setText(Beall.WorkstationSettings.LastUser);
    ApplyFormFont(this);
    InstallFocusColour(this);
    InstallEnterMovesFocus(this);
    // Comes after the title and all widgets are set, because it translates only what exists at
    // that moment.
    TranslateForm(this);
    (eFelhasznalo->text().isEmpty() ? eFelhasznalo : eJelszo)->setFocus();
}

// Without the leading :: the name would mean this method, which takes no arguments.
bool Tfrm_Login::CheckLogin() { return ::CheckLogin(eFelhasznalo->text(), eJelszo->text()); }

void Tfrm_Login::OKClick()
{
    const QString user = eFelhasznalo->text();
    const bool ok = CheckLogin();
    // Logged after the check and before the dialog closes, with "I" for success and "N" for
    // failure; if the insert raises an error, the login is not accepted.
    ExecSql("INSERT INTO naplo (felhasznalo,datum,sikeres) VALUES (" + VarToSqlStr(user) + "," +
            DateToSql(QDate::currentDate()) + "," + (ok ? "'I'" : "'N'") + ");");
    Beall.CurrentUser = user;
    // Set after a failed attempt too, so a dialog opened later offers the same name.
    Beall.WorkstationSettings.LastUser = user;
    if (ok) {
        accept();
    } else {
        eJelszo->setFocus();
        eJelszo->selectAll();
    }
}

void Tfrm_Login::UjJelszoClick()
{
    const QString user = eFelhasznalo->text();
    // The current password must be in the dialog's field. Passing this check also loads the user's
    // rights, although the dialog stays open.
    if (!CheckLogin())
        return;
    QString first, second;
    // Cancelling either prompt leaves before the UPDATE, so the old password stays valid.
    if (!InputStringEx("Jelszó megadása", "Add meg az új jelszót", true, 0, -1, first))
        return;
    if (!InputStringEx("Megerősítés", "Add újra az új jelszót", true, 0, -1, second))
        return;
    if (first != second) {
        ShowErrorBox("A megadott jelszavak nem egyezőek");
        return;
    }
    // Stores the same Md5Hex form that the login check computes. The password field keeps the old
    // text, so a changed password has to be typed there before OK succeeds.
    ExecSql("UPDATE felhasznalo SET jelszomd5 = " + VarToSqlStr(Md5Hex(first)) +
            " WHERE felhasznalo = " + VarToSqlStr(user) + ";");
    ShowInfoBox("Jelszó változtatás kész.");
}

// A wrong password doesn't end the dialog; false means that the user closed it without a
// successful OK.
bool ShowLogin()
{
    Tfrm_Login f;
    return f.exec() == QDialog::Accepted;
}
