#pragma once
#include <QString>

class TDataSet;
class TMySQLDatabase;

// A telephone number in the one form "+36<area><number>": separators dropped, "06" and a bare
// seven-digit Budapest number made international; a number with another country code keeps it.
QString UnifyPhoneNumber(const QString &phone);
// Rewrites the telefon of every customer row of the list as it is filtered, in one transaction
// (the list's rows must hold ugyfel and telefon); the number of rows changed.
int UnifyCustomerPhones(const TDataSet &list, TMySQLDatabase *db = nullptr);
// The maker's address of a [Services] key of the INI file as a link: "HelpUrl" (the documentation
// page under it), "HomePage" (https only) or "SupportEmail" (a mail link with the subject); empty
// when the setting is missing or not of that kind.
QString MakerLink(const QString &key);
