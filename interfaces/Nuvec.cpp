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
#include <QXmlStreamReader>

TNavHost NavHost;

QString NavNoAnswerMessage(int invoice)
{
    return QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (") + QString::number(invoice) + ')';
}
int NavAnswerWaitMs = 70 * 333;
qint64 NavAnswerMaxBytes = 32 * 1024 * 1024;
TNavStatusRequest NavQueryTransactionStatusHook;

namespace {
QString WorkFolder() { return Beall.ProgramSettings.nuvecutvonal.trimmed(); }

QString NoAnswer(int invoice) { return NavNoAnswerMessage(invoice); }

// The texts of an answer the program cannot act on; like a missing answer they name the server.
QString CutAnswer(int invoice)
{
    return QString::fromUtf8("Hiba: NAV Online szerver nem teljes választ adott (") + QString::number(invoice) + ')';
}
QString NotAnAnswer(int invoice)
{
    return QString::fromUtf8("Hiba: NAV Online szerver nem értelmezhető választ adott (") + QString::number(invoice) +
           ')';
}

// Whether a successful answer holds what the authority's schema requires of it: the whole document
// and, by kind, the values the program goes on with. An answer cut short after its function code
// says nothing about what the service did.
bool AnswerComplete(int kind, const QByteArray &bytes, const QString &text)
{
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        return false;
    QStringList required{"requestId", "timestamp"};
    switch (kind) {
    case 1: required << "encodedExchangeToken" << "tokenValidityFrom" << "tokenValidityTo"; break;
    case 2: required << "transactionId"; break;
    case 3:
        if (text.contains(QStringLiteral("<processingResult>")))
            required << "index" << "invoiceStatus";
        break;
    default: break;
    }
    for (const QString &tag : required)
        if (XmlTagTextNoNs(tag, text).trimmed().isEmpty())
            return false;
    return true;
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

// False when the file cannot be written whole; nothing is left of it then.
bool WriteCommandFile(const QString &path, const QString &line)
{
    QFile f(path);
    const QByteArray bytes = (line + '\n').toUtf8();
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush())
        return true;
    f.close();
    QFile::remove(path);
    return false;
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

bool NavSaveRequest(const QString &requestFile, const QString &text)
{
    const QString path = WorkFolder() + "/In/" + requestFile;
    QFile f(path);
    // Owner-only from the start: the request carries the password digest and the signature.
    const QByteArray bytes = text.toUtf8();
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && f.write(bytes) == bytes.size() &&
        f.flush())
        return true;
    // A half-written request is never sent: its run finds no request and ends without an answer.
    f.close();
    QFile::remove(path);
    return false;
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
    // A request or command that could not be written (work folder missing or read-only) reaches
    // nobody: the exchange ends as one without an answer.
    if (work.isEmpty() || !QFileInfo(requestPath).isFile() ||
        !WriteCommandFile(commandPath, NavCommandLine(requestFile, answerFile, service))) {
        message = NoAnswer(invoice);
        return false;
    }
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
    if (exitCode != 0) {
        message = CutAnswer(invoice);
        return false;
    }
    const QString funcCode = XmlTagTextNoNs("funcCode", text);
    // A page that is no answer of the service (a proxy's or a maintenance page) tells nothing.
    if (funcCode.trimmed().isEmpty()) {
        message = NotAnAnswer(invoice);
        return false;
    }
    // Success without what success must carry is no success: the invoice row stays as it was.
    if (funcCode == "OK" && !AnswerComplete(kind, bytes, text)) {
        message = CutAnswer(invoice);
        return false;
    }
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
    if (!WriteCommandFile(commandPath, PlatformScriptLine({Beall.ProgramSettings.nuvecexe.trimmed(), "--fail", "-o",
                                                           file, "--url", url})))
        return false;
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
