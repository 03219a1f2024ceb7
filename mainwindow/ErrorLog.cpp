/*
 * Logs errors, advises the user on the known ones and offers to send the rest as a report over
 * HTTP. HandleAppException gathers the message and SQL from the exception in flight and from the
 * globals LastAction and LastSql, then calls LogAndReportError. That masks the texts first, writes
 * the log next and opens message boxes last, so what is logged, shown or sent has been through the
 * masking. Fragments of the message choose the advice, and their order matters. The log path
 * depends on DataDir and the report address on the ini file; when either is not set, that step is
 * left out.
 */
#include "mainwindow/ErrorLog.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>
#include <exception>

namespace {
QString activeFormName()
{
    const QWidget *active = QApplication::activeWindow();
    return active ? active->objectName() : QString();
}

bool containsAny(const QString &text, const QStringList &parts)
{
    for (const QString &p : parts)
        if (text.contains(p))
            return true;
    return false;
}

// Identifiers and functions whose statements may carry a password, a key or a digest.
const QRegularExpression &secretWords()
{
    // Matches anywhere in a word and in any case, so a longer name that contains one of the parts
    // counts too. "sha" needs a digit or a bracket after it, so that a word like "shape" does not
    // set off the masking. The expression is built once and shared.
    static const QRegularExpression re(
        QStringLiteral("jelsz|pwd|passw|secret|titok|xmlsign|exchange|token|kulcs|api_?key|md5|sha[0-9]|"
                       "\\bsha\\s*\\(|aes_|des_|encrypt|decrypt|base64|identified"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool touchesSecrets(const QString &sql) { return secretWords().match(sql).hasMatch(); }

bool identChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// Every string, hex and number literal of the SQL text as ***; identifiers, keywords and comments
// stay. With literals, the texts of the quoted literals (for masking them elsewhere).
QString maskLiterals(const QString &sql, QStringList *literals = nullptr)
{
    // Walks the text once, one token at a time. SET pwd='ab''c', n=12 becomes SET pwd='***',
    // n=***, and the collected literal is ab'c, with its doubled quote undone.
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            QString lit;
            qsizetype j = i + 1;
            while (j < n) {
                // An escaped character belongs to the literal. Without this step \' would look
                // like the closing quote, and the rest of the value would be copied out as plain
                // SQL.
                if (sql[j] == '\\' && j + 1 < n) {
                    lit += sql[j + 1];
                    j += 2;
                } else if (sql[j] == c && j + 1 < n && sql[j + 1] == c) {
                    lit += c;
                    j += 2;
                } else if (sql[j] == c) {
                    break;
                } else {
                    lit += sql[j++];
                }
            }
            if (literals && !lit.isEmpty())
                *literals << lit;
            out += c + QStringLiteral("***");
            if (j < n)
                out += c; // an unterminated literal (a cut text) is masked to its end
            // Steps past the closing quote; for an unterminated literal it goes beyond n and ends
            // the loop.
            i = j + 1;
        } else if (c == '`') {
            // A quoted identifier is copied whole, so a quote character inside it does not start a
            // literal. Without a closing backtick the rest of the text is copied.
            const qsizetype j = sql.indexOf('`', i + 1);
            const qsizetype end = j < 0 ? n : j + 1;
            out += sql.mid(i, end - i);
            i = end;
        } else if (identChar(c) && !c.isDigit()) {
            // The whole word is taken at once, so the digits in a name like col1 are not masked as
            // a number.
            qsizetype j = i;
            while (j < n && identChar(sql[j]))
                ++j;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c.isDigit()) {
            // Letters and dots are taken along with the digits, so 0x1F and 1.5 each become a
            // single ***.
            qsizetype j = i;
            while (j < n && (identChar(sql[j]) || sql[j] == '.'))
                ++j;
            out += QStringLiteral("***");
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString logTimeStamp()
{
    const QLocale loc = QLocale::system();
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    // The long format may end in a time zone, which a bare QTime does not have. The zone letters
    // go together with the space before them: "HH:mm:ss t" becomes "HH:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    const QDateTime now = QDateTime::currentDateTime();
    return loc.toString(now.date(), QLocale::ShortFormat) + " " + loc.toString(now.time(), timeFormat);
}

void writeLogLine(const QString &line)
{
    // Without a data directory the path would begin at the root of the file system, so nothing is
    // written.
    if (DataDir.isEmpty())
        return;
    // Never a second error out of the first one: a log that cannot be written is skipped.
    QFile f(ErrorLogPath());
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        f.write(line.toUtf8() + '\n');
        f.close();
    }
}

QWidget *mainWindow() { return frm_Main; }

void offerReport(const QString &text, const QString &form)
{
    const QString address = ErrorReportAddress(text, form);
    if (address.isEmpty()) {
        // No service to send to: the error itself is still shown.
        ShowErrorBox(text);
        return;
    }
    // Sending needs the user's consent: any answer but yes ends here, and the error stays only in
    // the log.
    if (!AskYesNo("Kérem, az alábbi hibaüzenetet az OK gombra kattintva küldje el nekünk:\r\n" + text +
                      "\r\nNyomja meg az OK gombot!",
                  "Hiba", mainWindow(), TMsgIcon::Error))
        return;
    if (!SendErrorReport(address))
        ShowWarningBox("A hibajelentés elküldése nem sikerült.", mainWindow());
}
} // namespace

QString MaskSqlSecrets(const QString &sql)
{
    // One hit masks every literal in the statement, not just the one beside the suspicious word; a
    // statement without a hit is returned unchanged.
    return touchesSecrets(sql) ? maskLiterals(sql) : sql;
}

QString MaskMessageSecrets(const QString &message, const QString &sql)
{
    if (!touchesSecrets(sql) && !touchesSecrets(message))
        return message;
    QString out = message;
    // The server quotes the statement from the failing point on: "... near '<sql>' at line n".
    static const QRegularExpression near(QStringLiteral("near '(.*)'( at line \\d+)?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // The quoted fragment is masked as SQL in its own right, because it may begin or end in the
    // middle of a literal and then match none of the full literals replaced below. The greedy
    // match runs to the last quote, so quotes and line breaks inside the fragment are included.
    const QRegularExpressionMatch m = near.match(out);
    if (m.hasMatch())
        out.replace(m.capturedStart(1), m.capturedLength(1), maskLiterals(m.captured(1)));
    QStringList literals;
    maskLiterals(sql, &literals);
    for (const QString &lit : literals)
        if (lit.size() >= 3)
            out.replace(lit, QStringLiteral("***"));
    return out;
}

QString ErrorLogPath()
{
    return DataDir + "/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".log";
}

QString ErrorLogLine(const QString &form, const QString &text)
{
    return logTimeStamp() + " : " + form + " - " + text;
}

QString ErrorReportAddress(const QString &text, const QString &form)
{
    // An empty IniPath, a missing key and a blank value all end in an empty address, which callers
    // take as "no service".
    QString base = IniPath.isEmpty() ? QString()
                                     : TIniFile(IniPath).ReadString(ErrorReportSection, ErrorReportKey, "").trimmed();
    if (base.isEmpty())
        return QString();
    if (!base.endsWith('/'))
        base += '/';
    const std::pair<const char *, QString> items[] = {
        {"app", "35"},
        {"appnev", "Tarnix-" + QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
        {"ver", ProgramVersion},
        {"form", form},
        {"database", ExtractField(Beall.CurrentConnStr, 1)},
        {"client", Beall.OwnerName},
        {"err", text}};
    QString query;
    for (const auto &[key, value] : items) {
        if (!query.isEmpty())
            query += '&';
        // Encoded, so that "&", "#", "+" or a line break of the message keep the query whole.
        query += QLatin1String(key) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return base + "apperr.php?" + query;
}

bool SendErrorReport(const QString &address, int timeoutMs)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(address, QUrl::StrictMode)};
    // The timeout aborts the request, and the reply then reports finished with an error; this is
    // what ends the wait below when the service is silent.
    req.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would never quit, so
    // this is tested first. User input is held back while waiting, so no other action can start
    // from inside the error handling.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // The reply is deleted before nam, its parent, goes out of scope, and only after its status
    // has been read.
    delete reply;
    return ok;
}

void LogAndReportError(const QString &rawText, const QString &rawSql)
{
    const QString sql = MaskSqlSecrets(rawSql);
    // Takes the raw SQL, not the masked one: the literals to look for in the message are already
    // gone from sql.
    QString text = MaskMessageSecrets(rawText, rawSql);
    // Read before any box opens, as a box would itself become the active window.
    const QString form = activeFormName();

    // Logged ahead of every early return, so even the errors that are not shown leave a line.
    writeLogLine(ErrorLogLine(form, text));

    if (containsAny(text, {"List index out of bounds", "Cannot focus", "Cannot open clipboard"}))
        return;
    // Here the window decides, not the message: any error while a print preview is active gets the
    // printer advice.
    if (form == "QRStandardPreview" || form == "frm_Preview") {
        ShowErrorBox("Nyomtatási probléma, vagy érvénytelen nyomtató: Rendszer menü / Beállítások alatt válasszon "
                     "ki érvényes nyomtatót, és indítsa újra a programot.");
        return;
    }
    if (containsAny(text, {"Printer index out of range", "Printer selected is not valid",
                           "There is no default printer currently selected"})) {
        ShowErrorBox("Érvénytelen nyomtató, válasszon ki érvényes nyomtatót, és indítsa újra a programot.");
        return;
    }
    if (text.contains("A component named qr")) {
        ShowErrorBox("Nyomtatási probléma: indítsa újra a programot.");
        return;
    }

    // Does not return: after the box the masked statement is added to the text in Base64, and the
    // report is still offered below. The log line is already written, so it does not contain the
    // statement.
    if (text.contains("check the manual that")) {
        ShowErrorBox("SQL probléma: indítsa újra a programot.\r\n" + text);
        if (!sql.isEmpty())
            text += ".sql: " + Base64Encode(sql.toUtf8());
    }

    struct TAdvice {
        QStringList parts;
        QString message;
    };
    // The first matching row wins, so the narrower texts must stand above the wider ones. "not a
    // valid floating point value for" also contains "not a valid"; with the two rows swapped, a
    // mistyped number would get the advice for dates.
    const TAdvice advice[] = {
        {{"JPEG error"}, "Érvénytelen kép."},
        {{"WriteFile function failed"}, "Fájl, vagy soros port írási hiba, indítsa újra a programot.\r\n" + text},
        {{"A folyamat nem fér hozzá"}, text + "\r\nIndítsa újra a programot."},
        {{"not a valid floating point value for", "Invalid input value"},
         "Érvénytelen érték megadás, ESC, majd add meg az újat."},
        {{"not a valid"}, "Adat beviteli probléma: érvénytelen dátum, vagy idő formátum, nyomja meg az ESC gombot, "
                          "vagy javítsa."},
        {{"Access violation at address"}, "Szoftver probléma: lehet, hogy újra kell indítani a programot."},
        {{"(2003)", "(2005)", "(2006)", "(2013)"}, ServerErrorAdvice(2013)},
        {{"(1213)"}, ServerErrorAdvice(1213)},
        {{"(1040)"}, ServerErrorAdvice(1040)},
        {{"(1205)"}, ServerErrorAdvice(1205)}};
    for (const TAdvice &a : advice)
        if (containsAny(text, a.parts)) {
            ShowErrorBox(a.message);
            return;
        }

    // This box does not end the handling; the report is offered after it.
    if (text.contains("(1267)"))
        ShowErrorBox("Helytelen adatbázis kódlap beállítás (1267). Jelezze rendszergazdájának.");
    offerReport(text, form);
}

void HandleAppException(const QString &message)
{
    QString msg = message;
    // Only a fallback: a database error that carries its own statement replaces it below.
    QString sql = LastSql;
    // The error numbers of the server and the client are looked for as "(nnnn)" in the text.
    if (std::exception_ptr current = std::current_exception()) {
        // Rethrowing is the way to learn the type of the exception in flight. Other types are
        // swallowed by the catch-all, leaving the message and LastSql as they were.
        try {
            std::rethrow_exception(current);
        } catch (const EDatabaseError &e) {
            // The advice table knows errors by their number in brackets, so code 2006 adds "
            // (2006)" unless the message has it already. Code 0 is not a server error number and
            // is left out.
            const QString code = "(" + QString::number(e.code()) + ")";
            if (e.code() != 0 && !msg.contains(code))
                msg += " " + code;
            if (!e.sql().isEmpty())
                sql = e.sql();
        } catch (...) {
        }
    }
    LogAndReportError(LastAction + "-" + msg, sql);
}
