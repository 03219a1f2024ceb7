#include "interfaces/Nuvec.h"
#include "interfaces/XMLFunc.h"

#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/ScriptRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

TNavHost NavHost;
int NavAnswerWaitMs = 70 * 333;
qint64 NavAnswerMaxBytes = 32 * 1024 * 1024;
TNavStatusRequest NavQueryTransactionStatusHook;

namespace {
QString WorkFolder() { return Beall.ProgramSettings.nuvecutvonal.trimmed(); }

QString NoAnswer(int invoice)
{
    return QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (") + QString::number(invoice) + ')';
}

// A part of a file name that no other request, on this or another workstation, uses.
QString UniquePart()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

// The words of a command line: blanks separate, double quotes group and are dropped.
QStringList SplitCommandLine(const QString &line)
{
    QStringList words;
    QString word;
    bool quoted = false, started = false;
    for (const QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (started)
                words << word;
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (started)
        words << word;
    return words;
}

QString DefaultCommandTemplate()
{
    return QStringLiteral("%CURLEXE% -X POST --tlsv1.2 -d @In/%INPUTXML% -H \"Accept:application/xml\" "
                          "-H \"Content-Type:application/xml\" -o \"Out/%OUTPUTXML%\" "
                          "\"https://%API%.%DOMAIN%/invoiceService/v3/%SERVICE%\"");
}

void RemoveFiles(const QStringList &files)
{
    for (const QString &f : files)
        if (!f.isEmpty())
            QFile::remove(f);
}

void WriteCommandFile(const QString &path, const QString &line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write((line + '\n').toUtf8()) < 0)
        throw EAppError(QString::fromUtf8("Nem írható parancsfájl: ") + path);
}
} // namespace

void NavCheckCurlSetup()
{
    const QString exe = Beall.ProgramSettings.nuvecexe.trimmed();
    if (exe.isEmpty() || !QFileInfo(exe).isFile()) {
        ShowErrorBox(QString::fromUtf8(
            "Érvénytelen Curl beállítás, a helyes beállításig ne használja számla kiadásra a programot!"));
        return;
    }
    const QString work = WorkFolder();
    if (work.isEmpty()) {
        ShowErrorBox(QString::fromUtf8(
            "Érvénytelen Curl útvonal beállítás, a helyes beállításig ne használja számla kiadásra a programot!"));
        return;
    }
    bool all = true;
    for (const char *sub : {"In", "Out", "Tmp"}) {
        const QString d = work + '/' + sub;
        QDir().mkpath(d);
        // The folder must take the request files too, not only exist.
        all = all && QFileInfo(d).isDir() && QFileInfo(d).isWritable();
    }
    if (!all) {
        ShowErrorBox(QString::fromUtf8(
            "Érvénytelen Curl export beállítás, a helyes beállításig ne használja számla kiadásra a programot!"));
        return;
    }
    if (NavHost.statusTimer)
        NavHost.statusTimer->start();
}

TNavSigner NavSignerNow()
{
    TNavSigner s;
    const QDateTime now = QDateTime::currentDateTime();
    const int ms = now.time().msec();
    s.requestId = now.toString("yyMMddHHmmss") + (ms < 10 ? "0" : "") + QString::number(ms) +
                  QString::number(QRandomGenerator::global()->bounded(2147483647));
    s.utc = now.toUTC();
    const QSqlRecord r =
        SelectRecord("SELECT nuvec_login, nuvec_pwd, nuvec_xmlsign, adoszam FROM tulajdonos ORDER BY tulajdonos LIMIT 1;");
    s.login = r.value("nuvec_login").toString();
    s.password = r.value("nuvec_pwd").toString();
    s.signKey = r.value("nuvec_xmlsign").toString();
    s.taxNumber = r.value("adoszam").toString().left(8);
    return s;
}

QString NavLoadTemplate(const QString &name)
{
    QFile f(ProgramDir + "/XML/" + name);
    if (!f.open(QIODevice::ReadOnly))
        throw EAppError(QString::fromUtf8("Hiányzó NAV sablon: ") + QDir::toNativeSeparators(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

QString NavFillTemplate(const QString &templ, int kind, const TNavSigner &signer, const QMap<QString, QString> &values)
{
    QString signed_ = signer.requestId + signer.utc.toString("yyyyMMddHHmmss") + signer.signKey;
    if (kind == 2)
        signed_ += Sha3Hex512(values.value("OPERATION") + values.value("INVOICE"));
    QMap<QString, QString> all = values;
    all.insert("REQUESTID", signer.requestId);
    all.insert("TIMESTAMP", signer.utc.toString("yyyy-MM-ddTHH:mm:ss.zzz") + 'Z');
    all.insert("LOGIN", signer.login);
    all.insert("PASSWORDHASH", Sha2Hex512(signer.password));
    all.insert("TAXNUMBER", signer.taxNumber);
    all.insert("REQUESTSIGNATURE", Sha3Hex512(signed_));
    all.insert("SWNAME", QStringLiteral("Tarnix"));
    all.insert("SWMAINVERSION", ProgramVersion);
    QString out = templ;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.replace('%' + it.key() + '%', XmlEscape(it.value()), Qt::CaseInsensitive);
    return out;
}

TNavRequestNames NavRequestNames(int kind)
{
    const QString n = QString::number(Beall.ConnectionNo);
    const QString u = UniquePart();
    const QString c = NavHost.counterSale ? "2" : "";
    switch (kind) {
    case 0: return {"queryTaxpayer-" + u + ".xml", "queryTaxpayer-out-" + u + ".xml"};
    case 1: return {"TokenExchange" + c + '-' + n + '-' + u + ".xml", "TokenExchange-out" + c + '-' + n + '-' + u + ".xml"};
    case 2: return {"ManageInvoice" + c + '-' + n + '-' + u + ".xml", "ManageInvoice-out" + c + '-' + n + '-' + u + ".xml"};
    case 3:
        return {"queryTransactionStatus" + c + '-' + n + '-' + u + ".xml",
                "queryTransactionStatus" + c + '-' + n + '-' + u + "-out.xml"};
    case 4: return {"invoiceData-" + u + ".xml", "invoiceData-out-" + u + ".xml"};
    case 5: return {"invoiceDigest-" + u + ".xml", "invoiceDigest-out-" + u + ".xml"};
    default: return {"request-" + u + ".xml", "request-out-" + u + ".xml"};
    }
}

void NavSaveRequest(const QString &requestFile, const QString &text)
{
    const QString path = WorkFolder() + "/In/" + requestFile;
    QFile f(path);
    // Owner-only from the start: the request carries the password digest and the signature.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EAppError(QString::fromUtf8("Nem írható fájl: ") + path);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size())
        throw EAppError(QString::fromUtf8("Nem írható fájl: ") + path);
}

QString NavCommandLine(const QString &requestFile, const QString &answerFile, const QString &service)
{
    const QSqlRecord r = SelectRecord("SELECT curlindit, nuvecdomain FROM beallit LIMIT 1;");
    QString templ = r.value("curlindit").toString().trimmed();
    if (templ.isEmpty())
        templ = DefaultCommandTemplate();
    QString domain = r.value("nuvecdomain").toString().trimmed();
    if (domain.isEmpty())
        domain = NavDefaultDomain;
    templ.replace('\\', '/');
    const QList<QPair<QString, QString>> values = {
        {"%CURLEXE%", Beall.ProgramSettings.nuvecexe.trimmed()},
        {"%INPUTXML%", requestFile},
        {"%OUTPUTXML%", answerFile},
        {"%API%", Beall.ProgramSettings.nuvecteszt ? "api-test" : "api"},
        {"%SERVICE%", service},
        {"%DOMAIN%", domain},
    };
    QStringList words = SplitCommandLine(templ);
    // Each placeholder is replaced inside its word, so that a value never becomes a word of its own.
    for (QString &w : words) {
        QString out;
        qsizetype i = 0;
        while (i < w.size()) {
            bool hit = false;
            for (const auto &[ph, v] : values) {
                if (w.mid(i, ph.size()).compare(ph, Qt::CaseInsensitive) == 0) {
                    out += v;
                    i += ph.size();
                    hit = true;
                    break;
                }
            }
            if (!hit)
                out += w[i++];
        }
        w = out;
    }
    return PlatformScriptLine(words);
}

bool NavRunRequest(int kind, int invoice, const QString &requestFile, QString &message, const QString &service,
                   const QString &answerFile, QString *answerText)
{
    message.clear();
    const QString work = WorkFolder();
    const QString requestPath = work + "/In/" + requestFile;
    const QString answerPath = work + "/Out/" + answerFile;
    const QString commandPath =
        work + (NavHost.counterSale ? "/Upload2-" : "/Upload-") + QString::number(kind) + '-' + UniquePart() + '.' + PlatformScriptSuffix();
    // The request holds the password digest and the signature: it never outlives its request.
    struct Cleanup {
        QStringList files;
        ~Cleanup() { RemoveFiles(files); }
    } cleanup{{requestPath, answerPath, commandPath}};

    QFile::remove(answerPath);
    WriteCommandFile(commandPath, NavCommandLine(requestFile, answerFile, service));
    // The answer counts only once curl has ended: a file still being written is no answer.
    const int exitCode = PlatformRunScript(commandPath, work, NavAnswerWaitMs);
    const QFileInfo fi(answerPath);
    if (exitCode < 0 || !fi.exists()) {
        message = NoAnswer(invoice);
        return false;
    }
    if (fi.size() > NavAnswerMaxBytes) {
        message = QString::fromUtf8("Hiba: NAV Online válasz túl nagy (") + QString::number(invoice) + ')';
        return false;
    }
    QByteArray bytes;
    for (int attempt = 0;; ++attempt) {
        QFile f(answerPath);
        if (f.open(QIODevice::ReadOnly)) {
            bytes = f.readAll();
            break;
        }
        if (attempt == 1)
            throw EAppError(QString::fromUtf8("Nem olvasható a NAV válasz: ") + answerFile);
        QThread::msleep(500);
    }
    const QString text = XmlRemovePrefixes(QString::fromUtf8(bytes), false);
    ExecSql("INSERT IGNORE INTO szla_nuvec (szla, tipus, xmltext) VALUES (" + QString::number(invoice) + "," +
            QString::number(kind) + "," + VarToSqlStr(text) + ");");
    if (answerText)
        *answerText = text;
    // curl failed part way (connection lost): the answer is kept for the log but not believed.
    if (exitCode != 0)
        return false;
    const QString funcCode = XmlTagTextNoNs("funcCode", text);
    message = XmlTagTextNoNs("encodedExchangeToken", text);
    if (kind == 2) {
        ExecSql("UPDATE szla SET nav1 = " + VarToSqlStr(funcCode) + ", trid = " +
                VarToSqlStr(XmlTagTextNoNs("transactionId", text)) + " WHERE szla = " + QString::number(invoice) + ";");
    } else if (kind == 3) {
        QString status = XmlTagTextNoNs("validationResultCode", text);
        if (status.trimmed().isEmpty())
            status = XmlTagTextNoNs("invoiceStatus", text);
        if (status == "ERROR" && XmlTagTextNoNs("validationErrorCode", text) == "INVOICE_NUMBER_NOT_UNIQUE")
            status = "DONE";
        ExecSql("UPDATE szla SET nav2 = " + VarToSqlStr(status) + " WHERE szla = " + QString::number(invoice) + ";");
        if (status == "DONE")
            ExecSql("UPDATE ugyfel, szla SET ugyfel.adoszamellenorizve = CURDATE() WHERE (szla.ugyfel = ugyfel.ugyfel) "
                    "AND (szla.szla = " + QString::number(invoice) + ");");
    }
    if (NavHost.refreshInvoiceList)
        NavHost.refreshInvoiceList();
    return funcCode == "OK";
}

bool NavTokenExchange(int invoice, QString &encodedToken)
{
    const TNavRequestNames names = NavRequestNames(1);
    NavSaveRequest(names.requestFile, NavFillTemplate(NavLoadTemplate("TokenExchange.xml"), 1, NavSignerNow(), {}));
    return NavRunRequest(1, invoice, names.requestFile, encodedToken, "tokenExchange", names.answerFile);
}

bool RunCurlGet(int number, const QString &url, const QString &file)
{
    // A relay-only installation may have no work folder: its command file goes to the data folder.
    const QString work = WorkFolder().isEmpty() ? DataDir + "/Nuvec" : WorkFolder();
    QDir().mkpath(work);
    const QString commandPath =
        work + "/Upload-" + QString::number(number) + '-' + UniquePart() + '.' + PlatformScriptSuffix();
    QFile::remove(file);
    // --url: an address never reads as an option. --fail: an HTTP error answer writes no file, so it
    // is never taken for the answer.
    WriteCommandFile(commandPath, PlatformScriptLine({Beall.ProgramSettings.nuvecexe.trimmed(), "--fail", "-o", file,
                                                      "--url", url}));
    PlatformRunScript(commandPath, work, 101 * 100);
    QFile::remove(commandPath);
    return QFileInfo::exists(file);
}

void ArmOneShotTimer(int seconds)
{
    if (!NavHost.refreshTimer)
        return;
    NavHost.refreshTimer->setInterval(seconds * 1000);
    NavHost.refreshTimer->start();
}

int NavCountUnsent() { return SelectInt("SELECT fn_vanmegnuvec();"); }
