#pragma once
#include <QDialog>
#include <QSqlRecord>

class QLineEdit;
class QPushButton;
class QLabel;

// The login dialog: user code and password checked against the stored digest; every attempt is
// written to the login log; the user may change his own password here.
class Tfrm_Login : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Login(QWidget *parent = nullptr);

    QLineEdit *eFelhasznalo, *eJelszo;
    QPushButton *bOK, *bMegsem, *bUjJelszo;

    // True when the typed user and password match a stored row; then sets UserRights.
    bool CheckLogin();
    // "OK": checks, logs the attempt, remembers the user; closes only on success.
    void OKClick();
    // "Új jelszó": the own password change after a check of the current one.
    void UjJelszoClick();
};

// Shows the login dialog; true when a user logged in (Beall.CurrentUser and UserRights set). Closed
// without a successful login it returns false and the caller's start-up stops.
bool ShowLogin();
// The check behind the dialog: the code must match in its stored letter case. Shows
// "Érvénytelen felhasználó, vagy jelszó" and returns false on a mismatch; sets UserRights on a match.
bool CheckLogin(const QString &user, const QString &password);
// Sets UserRights from a row of table felhasznalo.
void SetUserRights(const QSqlRecord &row);
// Logs in the built-in administrator with every right (logins switched off).
void LoginBuiltInAdministrator();

// The installation's initial password as its MD5 digest (the clear text is not stored); empty when
// none is set.
QString InitialPasswordMd5();
// Stores the installation's initial password as its digest (the clear text never reaches the SQL).
void SetInitialPassword(const QString &password);
// The refusal when no initial password is set yet, naming where an administrator sets it.
extern const QString NoInitialPasswordText;

// The rights rule every action follows: a refused right shows "Nincs jogosultság a művelethez."
// and returns false; the caller then does nothing else.
bool CheckRight(bool allowed);
// Actions that write anything: refused for a read-only user.
bool CheckNotReadOnly();
// Issuing a stock document of the kind: refused for a read-only user too.
bool CheckIssueRight(QChar kind);
// Opening a master-data list with editing.
bool CheckMasterDataRight();
// Administrator tools.
bool CheckAdminRight();
