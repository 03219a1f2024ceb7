#pragma once

// Shows the login dialog; true when a user logged in (Beall.CurrentUser and UserRights set).
bool ShowLogin();
// Logs in the built-in administrator with every right (logins switched off).
void LoginBuiltInAdministrator();
