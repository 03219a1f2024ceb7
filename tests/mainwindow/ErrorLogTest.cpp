/*
 * Follows an error from HandleAppException to the log, the message boxes and the error-report
 * service. The log gets a line with the time, the active window's name, LastAction and the text; a
 * known text then brings its advice, and some errors also bring a question whose Yes sends a GET
 * request. LastAction, LastSql, DataDir and Beall are shared state that feeds these outputs, so
 * the fixture sets them before each test. The fake service lives in the same thread and answers
 * only while events are being processed.
 */
#include "Dialogs.h"
#include "TestFolders.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "mainwindow/ErrorLog.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// Polls cond and processes events in between, so that sockets, timers and queued calls can make it
// true. The condition is asked once more at the end, so a change in the last round still counts.
bool waitFor(const std::function<bool()> &cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

// The maker's error-report service: records each request line; answers 200 unless told to stay silent.
class FakeReportService {
public:
    // With answer false the request is still read and recorded, but the client gets no reply and
    // has to run into its own time limit.
    explicit FakeReportService(bool answer = true) : m_answer(answer)
    {
        // Port 0 lets the system pick a free port, so several services can run side by side.
        // base() reads the number back and is valid only after this call.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting sockets, so they are taken
            // until none is left.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto *buffer = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    // A request can arrive in pieces. Nothing is recorded until the blank line
                    // that ends the headers has come; a GET has no body after it.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    requests << QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")));
                    delete buffer;
                    if (m_answer) {
                        // Content-Length 2 is the length of "OK". disconnectFromHost closes the
                        // socket only after the pending bytes have been written.
                        s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    // Has a path but no slash at the end; the request expected from it is /hiba/apperr.php.
    QString base() const { return QString("http://127.0.0.1:%1/hiba").arg(m_server.serverPort()); }
    QStringList requests;

private:
    QTcpServer m_server;
    bool m_answer;
};

class ErrorLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new folder for each test means the log starts empty, so the tests can count its lines.
        UseTempDataFolder(dir);
        QDir().mkpath(DataDir);
        Beall = TBeall();
        // Only the first part of this string is expected in a report, as the database. The
        // password among the others must not get there.
        Beall.CurrentConnStr = u("demo;localhost;3306;root;Jelszo-Secret-1;Demó");
        Beall.OwnerName = u("Minta Kft.");
        // HandleAppException puts this in front of the message with a hyphen, as in
        // "frm_Main.aUj-JPEG error #42".
        LastAction = "frm_Main.aUj";
        LastSql.clear();
        form.setObjectName("frm_Teszt");
        form.show();
        form.activateWindow();
        // The log names the active window. Without the wait a line could carry another name than
        // frm_Teszt.
        ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == &form; }));
    }
    // Has to be called before the error is raised, in tests that expect the service to be
    // reachable or to fail.
    void setService(const QString &base)
    {
        TIniFile ini(IniPath);
        ini.WriteString(ErrorReportSection, ErrorReportKey, base);
        ini.UpdateFile();
    }
    // A missing log gives an empty list, just as an empty one does. Skipping empty parts drops the
    // piece after the last line break, so two logged errors count as 2.
    QStringList logLines() const
    {
        QFile f(ErrorLogPath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QWidget form;
};
} // namespace

TEST_F(ErrorLog, LineOfDateTimeFormAndTextInTheLogNamedAfterTheProgram)
{
    MessageBoxScript boxes;
    // LogAndReportError takes the finished text and adds no action of its own: the second call
    // logs aTorol although LastAction is still aUj.
    LogAndReportError("frm_Main.aUj-Első hiba");
    LogAndReportError("frm_Main.aTorol-Második hiba");
    EXPECT_EQ(QFileInfo(ErrorLogPath()).fileName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".log");
    EXPECT_EQ(QFileInfo(ErrorLogPath()).absolutePath(), QFileInfo(DataDir).absoluteFilePath());
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    // The format of date and time is left open: the line only has to start with a non-blank
    // character and have a digit before the " : ".
    const QRegularExpression line(u("^\\S.*\\d.* : frm_Teszt - frm_Main\\.aUj-Első hiba$"));
    EXPECT_TRUE(line.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(u(" : frm_Teszt - frm_Main.aTorol-Második hiba")));
    // Without a report service the error itself is shown, once.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].caption, "Hiba");
    EXPECT_EQ(boxes.shown[0].text, u("frm_Main.aUj-Első hiba"));
}

TEST_F(ErrorLog, SilentMessagesAndAdviceForKnownErrors)
{
    // A reachable service is set so that the empty request list at the end means something: these
    // errors are not reported even when they could be.
    FakeReportService service;
    setService(service.base());
    // Pairs of message and expected box text, where nullptr means that no box appears. Most advice
    // replaces the message, but two texts keep it together with the action: the WriteFile error
    // has it after the advice, the file access error before it.
    const std::pair<const char *, const char *> cases[] = {
        {"List index out of bounds (3)", nullptr},
        {"Cannot focus a disabled or invisible window", nullptr},
        {"Cannot open clipboard: Access denied", nullptr},
        {"Printer selected is not valid",
         "Érvénytelen nyomtató, válasszon ki érvényes nyomtatót, és indítsa újra a programot."},
        {"There is no default printer currently selected",
         "Érvénytelen nyomtató, válasszon ki érvényes nyomtatót, és indítsa újra a programot."},
        {"A component named qrSzla1 already exists", "Nyomtatási probléma: indítsa újra a programot."},
        {"JPEG error #53", "Érvénytelen kép."},
        {"WriteFile function failed", "Fájl, vagy soros port írási hiba, indítsa újra a programot.\r\n"
                                      "frm_Main.aUj-WriteFile function failed"},
        {"A folyamat nem fér hozzá a fájlhoz", "frm_Main.aUj-A folyamat nem fér hozzá a fájlhoz\r\n"
                                               "Indítsa újra a programot."},
        {"'1,2,3' is not a valid floating point value for field 'db'",
         "Érvénytelen érték megadás, ESC, majd add meg az újat."},
        {"Invalid input value. Use escape key to abandon changes",
         "Érvénytelen érték megadás, ESC, majd add meg az újat."},
        {"'2024.13.45' is not a valid date",
         "Adat beviteli probléma: érvénytelen dátum, vagy idő formátum, nyomja meg az ESC gombot, vagy javítsa."},
        {"Access violation at address 0040A1B2", "Szoftver probléma: lehet, hogy újra kell indítani a programot."},
        {"MySQL server has gone away (2006)",
         "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges."},
        {"Lost connection to MySQL server during query (2013)",
         "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges."},
        {"Deadlock found when trying to get lock (1213)",
         "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges."},
        {"Too many connections (1040)",
         "Adatbázis elérés probléma (1040 - Túl sok felhasználói kapcsolat), a program újraindítása szükséges."},
        {"Lock wait timeout exceeded (1205)",
         "Adatbázis elérés probléma (1205 - Lock wait timeout exceeded), hívja rendszergazdáját."}};
    for (const auto &[message, advice] : cases) {
        // A new script for each case, so that shown holds the boxes of this message alone.
        MessageBoxScript boxes;
        HandleAppException(u(message));
        if (!advice) {
            EXPECT_TRUE(boxes.shown.isEmpty()) << message;
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1) << message;
        EXPECT_EQ(boxes.shown[0].text, u(advice)) << message;
        EXPECT_EQ(boxes.shown[0].caption, "Hiba");
    }
    // One line per case holds because the message is logged and not the advice, whose line breaks
    // would add lines.
    EXPECT_EQ(logLines().size(), int(std::size(cases))) << "every error is logged, the silent ones too";
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(ErrorLog, ReportPreviewActiveMeansPrinterAdvice)
{
    MessageBoxScript boxes;
    QWidget preview;
    preview.setObjectName("QRStandardPreview");
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &preview; }));
    // With an ordinary window active a JPEG error gives "Érvénytelen kép."; here the name of the
    // active window outweighs the text of the error.
    HandleAppException("JPEG error #42");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(u("Nyomtatási probléma, vagy érvénytelen nyomtató")));
    EXPECT_TRUE(logLines().value(0).contains(" : QRStandardPreview - frm_Main.aUj-JPEG error #42"));
}

TEST_F(ErrorLog, SqlSyntaxErrorAdviceThenReportWithTheBase64OfTheSql)
{
    FakeReportService service;
    setService(service.base());
    // The & would cut the err value in two if the SQL went into the query string as it stands.
    LastSql = "SELECT * FROMM cikkszam WHERE cikkszam = 'A&B'";
    const QString server = "You have an error in your SQL syntax; check the manual that corresponds to your MariaDB "
                           "server version for the right syntax to use near 'FROMM cikkszam' at line 1";
    MessageBoxScript boxes;
    // Answers are used in the order of the boxes: OK closes the advice, Yes accepts the sending.
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::Yes);
    HandleAppException(server);

    const QString text = "frm_Main.aUj-" + server;
    // The question and the report share this longer text, so the user sees exactly what is sent.
    // The log line ends with the plain text.
    const QString withSql = text + ".sql: " + QString::fromLatin1(LastSql.toUtf8().toBase64());
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, "SQL probléma: indítsa újra a programot.\r\n" + text);
    EXPECT_EQ(boxes.shown[1].text, u("Kérem, az alábbi hibaüzenetet az OK gombra kattintva küldje el nekünk:\r\n") +
                                       withSql + "\r\nNyomja meg az OK gombot!");
    EXPECT_EQ(boxes.shown[1].caption, "Hiba");
    EXPECT_EQ(boxes.shown[1].icon, TMsgIcon::Error);
    EXPECT_EQ(boxes.shown[1].buttons, QMessageBox::Yes | QMessageBox::No);

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(" : frm_Teszt - " + text)) << "the log holds no SQL";

    // There is no waiting here: the service runs in this thread, so the request can be present
    // only if HandleAppException processed events while it was sending.
    ASSERT_EQ(service.requests.size(), 1);
    const QString request = service.requests[0];
    ASSERT_TRUE(request.startsWith("GET /hiba/apperr.php?")) << request.toStdString();
    // The request line reads "GET path HTTP/1.1", and section 1 is the path with its query. The
    // made-up host only turns it into a full address that QUrl can take apart.
    const QUrl url("http://x" + request.section(' ', 1, 1));
    const QUrlQuery q(url);
    const QStringList keys{"app", "appnev", "ver", "form", "database", "client", "err"};
    QStringList gotKeys;
    for (const auto &item : q.queryItems())
        gotKeys << item.first;
    EXPECT_EQ(gotKeys, keys) << "keys in this order";
    EXPECT_EQ(q.queryItemValue("app"), "35");
    EXPECT_EQ(q.queryItemValue("appnev", QUrl::FullyDecoded),
              "Tarnix-" + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(q.queryItemValue("ver"), "24.0.0.999");
    EXPECT_EQ(q.queryItemValue("form"), "frm_Teszt");
    EXPECT_EQ(q.queryItemValue("database"), "demo");
    EXPECT_EQ(q.queryItemValue("client", QUrl::FullyDecoded), u("Minta Kft."));
    // Has to be fully decoded, since the text contains spaces and quotes and Base64 may contain +,
    // / and =.
    EXPECT_EQ(q.queryItemValue("err", QUrl::FullyDecoded), withSql);
    EXPECT_FALSE(request.contains("Jelszo-Secret-1"));
}

TEST_F(ErrorLog, CharacterSetErrorAdviceThenTheQuestionAndNoSendsNothing)
{
    FakeReportService service;
    // The service can be reached, so the empty request list below comes from the answer No.
    setService(service.base());
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::No);
    HandleAppException("Illegal mix of collations (1267)");
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, u("Helytelen adatbázis kódlap beállítás (1267). Jelezze rendszergazdájának."));
    EXPECT_TRUE(boxes.shown[1].text.contains("frm_Main.aUj-Illegal mix of collations (1267)"));
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(ErrorLog, AFailedReportIsToldAndASilentServiceTimesOut)
{
    {
        // Opening and closing a server yields a port where nothing listens any more, so the
        // connection is refused and the test need not wait for a time limit.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        setService(QString("http://127.0.0.1:%1/").arg(port));
    }
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Yes);
    HandleAppException("Valami más hiba");
    // This text has no advice of its own, so the first box is already the question, answered with
    // Yes, and the second tells of the failed sending.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, u("A hibajelentés elküldése nem sikerült."));

    FakeReportService silent(false);
    // The request does arrive, as the next line checks, so false comes from the missing answer
    // after 300 ms and not from a failed connection.
    EXPECT_FALSE(SendErrorReport(silent.base() + "/apperr.php?app=35", 300));
    EXPECT_EQ(silent.requests.size(), 1);
    FakeReportService answering;
    // The same call with an answer returns true. The 5000 ms are only an upper limit.
    EXPECT_TRUE(SendErrorReport(answering.base() + "/apperr.php?app=35", 5000));
}

TEST(SecretMasking, LiteralsOfStatementsThatTouchSecrets)
{
    // Masking goes by the whole statement: once it touches a secret, each literal in it becomes
    // ***, so the harmless 'Kis' and the number in felhasznalo=5 go too. Quotes stay, and digits
    // inside a name are no literal: fn_sha3_512 is kept while the argument 512 is masked. A
    // doubled or backslashed quote does not end a literal, and one without a closing quote is
    // masked to the end. The last statement touches no secret and comes back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"UPDATE felhasznalo SET jelszo=MD5('titok123') WHERE felhasznalo=5",
         "UPDATE felhasznalo SET jelszo=MD5('***') WHERE felhasznalo=***"},
        {"UPDATE tulajdonos SET nuvec_pwd='abc', nuvec_xmlsign='k1', nuvec_exchange=\"k2\" WHERE tulajdonos=1",
         "UPDATE tulajdonos SET nuvec_pwd='***', nuvec_xmlsign='***', nuvec_exchange=\"***\" WHERE tulajdonos=***"},
        {"INSERT INTO ugyfel (ugyfel_nev, webpwd) VALUES ('Kis', 'e10adc3949ba59abbe56e057f20f883e')",
         "INSERT INTO ugyfel (ugyfel_nev, webpwd) VALUES ('***', '***')"},
        {"SELECT SHA2('pw', 512), fn_sha3_512('x')", "SELECT SHA2('***', ***), fn_sha3_512('***')"},
        {"SELECT AES_DECRYPT(FROM_BASE64('eHg='), 'kulcs')", "SELECT AES_DECRYPT(FROM_BASE64('***'), '***')"},
        {"SET PASSWORD FOR 'u'@'%' = PASSWORD('p')", "SET PASSWORD FOR '***'@'***' = PASSWORD('***')"},
        {"CREATE USER 'bolt' IDENTIFIED BY 'Nagy-Titok'", "CREATE USER '***' IDENTIFIED BY '***'"},
        {"UPDATE beallit SET letoltesjelszo='a''b\\'c' WHERE 1", "UPDATE beallit SET letoltesjelszo='***' WHERE ***"},
        {"UPDATE felhasznalo SET jelszo=0x41424344", "UPDATE felhasznalo SET jelszo=***"},
        {"UPDATE felhasznalo SET jelszo='levágott", "UPDATE felhasznalo SET jelszo='***"},
        {"SELECT * FROM cikkszam WHERE cikkszam = 'ABC' AND m1 = 2", "SELECT * FROM cikkszam WHERE cikkszam = 'ABC' AND m1 = 2"},
    };
    for (const auto &[sql, masked] : cases)
        EXPECT_EQ(MaskSqlSecrets(u(sql)), u(masked)) << sql;
}

TEST_F(ErrorLog, NoPasswordReachesTheLogTheQuestionOrTheReport)
{
    FakeReportService service;
    setService(service.base());
    // The password gets in by two ways, through LastSql and through the server's message, which
    // quotes the part of the statement near the error. Both have to be masked.
    LastSql = "UPDATE felhasznalo SET jelszo=MD5('Titok-987') WHERE felhasznalo='kiss' LIMIT";
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::Yes);
    HandleAppException("You have an error in your SQL syntax; check the manual that corresponds to your MariaDB "
                       "server version for the right syntax to use near 'MD5('Titok-987') WHERE felhasznalo='kiss' "
                       "LIMIT' at line 1");
    ASSERT_EQ(service.requests.size(), 1);
    const QString err = QUrlQuery(QUrl("http://x" + service.requests[0].section(' ', 1, 1)))
                            .queryItemValue("err", QUrl::FullyDecoded);
    // Base64 would hide a password from contains(), so the SQL is decoded before it joins the text
    // that is searched.
    const QString sqlSent = QString::fromUtf8(QByteArray::fromBase64(err.section(".sql: ", 1).toLatin1()));
    EXPECT_EQ(sqlSent, "UPDATE felhasznalo SET jelszo=MD5('***') WHERE felhasznalo='***' LIMIT");
    const QString everything = logLines().join('\n') + boxes.texts().join('\n') + service.requests.join('\n') +
                               sqlSent;
    EXPECT_FALSE(everything.contains("Titok-987")) << everything.toStdString();
    // Makes sure that the message is still there in masked form; dropping it altogether would
    // satisfy the check above.
    EXPECT_TRUE(everything.contains("near 'MD5('***') WHERE felhasznalo='***' LIMIT' at line 1"));
}

TEST_F(ErrorLog, AnUnwritableLogDoesNotMakeASecondError)
{
    // A data "folder" that is a file: the log cannot be created, whoever runs the test.
    QFile blocker(dir.filePath("notadir"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set after SetUp, so the log path now leads below a plain file and opening it must fail.
    DataDir = blocker.fileName();
    MessageBoxScript boxes;
    EXPECT_NO_THROW(HandleAppException("JPEG error #1"));
    // The single box is the advice for the error itself. The failed write adds no message of its
    // own.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, u("Érvénytelen kép."));
    EXPECT_FALSE(QFile::exists(ErrorLogPath()));
}

TEST_F(ErrorLog, ExceptionsOfSlotsTimersAndQueuedCallsReachTheLog)
{
    // Exceptions must not travel through Qt's event loop, so they are caught on the way and passed
    // to this handler. The click, the timer and the queued call are three different ways into it.
    TApplication::SetExceptionHandler(HandleAppException);
    MessageBoxScript boxes;

    QPushButton button("Gomb", &form);
    button.show();
    QObject::connect(&button, &QPushButton::clicked, [] { throw EAppError(u("Gomb hiba")); });
    QTest::mouseClick(&button, Qt::LeftButton);

    QTimer timer;
    timer.setObjectName("Timer1");
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] {
        // The number is given apart from the text and has to appear in brackets behind it: the log
        // line expected below ends with "(1213)", and the advice names the same number.
        throw EDatabaseError("Deadlock found when trying to get lock; try restarting transaction", "UPDATE x", 1213);
    });
    // The click above was handled at once, but the timer and the queued call run only when waitFor
    // processes events. Their order is left open, so the log is searched as a whole.
    timer.start(0);
    QMetaObject::invokeMethod(
        qApp, [] { throw EAppError(u("Sorba állított hiba")); }, Qt::QueuedConnection);

    EXPECT_TRUE(waitFor([this] { return logLines().size() == 3; })) << logLines().join('\n').toStdString();
    const QString log = logLines().join('\n');
    EXPECT_TRUE(log.contains(u("frm_Main.aUj-Gomb hiba")));
    EXPECT_TRUE(log.contains(u("frm_Main.aUj-Deadlock found when trying to get lock; try restarting transaction (1213)")));
    EXPECT_TRUE(log.contains(u("frm_Main.aUj-Sorba állított hiba")));
    EXPECT_TRUE(boxes.anyContains(u("Adatbázis elérés probléma (1213 - Deadlock found...)")));
    // The handler outlives this test, so it is taken out again for those that follow.
    TApplication::SetExceptionHandler({});
}
