#pragma once
#include <QDate>
#include <QString>

// Plain text functions that read answers of outside services by substring search on "<name>" and
// "</name>": no parser, so no entity or external reference is ever expanded.

QString XmlTagText(const QString &name, const QString &text, const QString &def);
// An invalid date when the content is no calendar date.
QDate XmlTagDate(const QString &name, const QString &text);
double XmlTagFloat(const QString &name, const QString &text);
int XmlTagInt(const QString &name, const QString &text);
bool XmlTagBool(const QString &name, const QString &text);
QString XmlTagYesNo(const QString &name, const QString &text);
void XmlDeleteTag(const QString &name, QString &text);
QString XmlNormalize(const QString &text);
// Every "ns2:" to "ns5:" (and with base also "base:") removed, letter case ignored.
QString XmlRemovePrefixes(const QString &text, bool base);
