#include "common/Login.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QDate>

// TODO: the login dialog with password check, login log and own password change.
bool ShowLogin()
{
    ShowErrorBox("A bejelentkezés ebben a változatban még nem érhető el.");
    return false;
}

void LoginBuiltInAdministrator()
{
    ExecSql("INSERT INTO naplo (felhasznalo,datum) VALUES ('rendszergazda','" +
            QDate::currentDate().toString("yyyy-MM-dd") + "');");
    Beall.UserId = 1;
    Beall.CurrentUser = "rendszergazda";
    TUserRights &r = Beall.UserRights;
    r.ReadOnly = false;
    r.IsAdmin = r.CanWrite = r.CanChangePurchasePrice = r.CanChangeSalePrice = true;
    r.CanIssue = "ABEFGJKLMORSTVXYZ";
    r.CanEditArticles = r.CanSeeIncomingInvoices = true;
}
