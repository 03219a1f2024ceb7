/*
 * Normalises phone numbers, applies that to a customer list in the database, and turns INI
 * settings into links. The bulk update sends each number through the single-number function, keeps
 * the rows whose text changed and writes them in batches inside one transaction. The link builder
 * stands apart from these and answers with an empty string for a setting it does not accept.
 */
#include "mainwindow/SystemTools.h"
#include "common/Seged.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/Transaction.h"
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <vector>

QString UnifyPhoneNumber(const QString &phone)
{
    QString s = phone.trimmed();
    if (s.isEmpty())
        return s;
    for (const QChar c : {u' ', u'-', u'(', u')', u'/'})
        s.remove(c);
    // The length counts once the separators are gone: "123-4567" becomes "+3611234567", and its
    // plus sign makes the later steps pass it by.
    if (s.size() == 7)
        s.prepend(QStringLiteral("+361"));
    // "06 30 123-4567" is "06301234567" here and becomes "+36301234567".
    if (s.startsWith(QLatin1String("06")))
        s.replace(0, 2, QStringLiteral("+36"));
    // A foreign number already says its country.
    if (!s.startsWith(u'+'))
        s.prepend(QStringLiteral("+36"));
    return s;
}

int UnifyCustomerPhones(const TDataSet &list, TMySQLDatabase *db)
{
    const int key = list.FieldByName("ugyfel")->Index();
    const int phone = list.FieldByName("telefon")->Index();
    std::vector<std::pair<QString, QString>> changes;
    for (int r = 0; r < list.RecordCount(); ++r) {
        const QString old = list.CellValue(r, phone).toString();
        if (old.trimmed().isEmpty())
            continue;
        const QString now = UnifyPhoneNumber(old);
        if (now != old)
            changes.emplace_back(SqlLiteral(list.CellValue(r, key)), SqlLiteral(now));
    }
    // With nothing to change, no transaction is opened.
    if (changes.empty())
        return 0;
    TMySQLDatabase *conn = db ? db : MainConnection();
    // A few statements of many rows each, all or nothing.
    RunInTransaction([&] {
        constexpr size_t chunk = 500;
        // 1200 changes go out as statements of 500, 500 and 200 rows.
        for (size_t from = 0; from < changes.size(); from += chunk) {
            QString cases, keys;
            for (size_t i = from; i < qMin(changes.size(), from + chunk); ++i) {
                cases += QStringLiteral(" WHEN %1 THEN %2").arg(changes[i].first, changes[i].second);
                keys += (i == from ? QString() : QStringLiteral(",")) + changes[i].first;
            }
            // The CASE has no ELSE, so a row outside its keys would get NULL; the IN list must
            // name exactly the same keys.
            conn->Exec(QStringLiteral("UPDATE ugyfel SET telefon = CASE ugyfel%1 END WHERE ugyfel IN (%2)")
                           .arg(cases, keys));
        }
    }, conn);
    return int(changes.size());
}

QString MakerLink(const QString &key)
{
    const QString value = TIniFile(IniPath).ReadString(QStringLiteral("Services"), key, QString()).trimmed();
    if (key == QLatin1String("SupportEmail")) {
        // One plain address, nothing that would add headers or recipients to the mail link.
        static const QRegularExpression address(QStringLiteral("^[^@\\s?&,;:<>\"'%]+@[^@\\s?&,;:<>\"'%/]+$"));
        // An empty setting fails here too, since both sides of the "@" need a character.
        if (!address.match(value).hasMatch())
            return QString();
        return "mailto:" + value + "?subject=" + QString::fromLatin1(QUrl::toPercentEncoding("Raktár program"));
    }
    const QUrl url(value);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return QString();
    if (key == QLatin1String("HelpUrl")) {
        QUrl help = url;
        QString path = help.path();
        if (!path.endsWith(u'/'))
            path += u'/';
        help.setPath(path + QStringLiteral("prgdocs/index.php"));
        // Replaces any query of the setting: a path "/docs" ends as
        // "/docs/prgdocs/index.php?prg=3".
        help.setQuery(QStringLiteral("prg=3"));
        return help.toString(QUrl::FullyEncoded);
    }
    return url.toString(QUrl::FullyEncoded);
}
