/*
 * Creates a database of its own for a test on the server named by the environment, and drops it
 * when the object goes. The constructor picks a unique name, runs the load script and, for demo
 * data, points the invoice settings at a temporary folder. SQL goes through the mariadb client, so
 * exec works without openMain, which opens the program's own connection.
 */
#include "TestDatabase.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Numbers the databases within one process, so several can exist side by side.
QAtomicInt seq;

QStringList clientArgs() { return {"-S", TestDatabase::socket(), "-uroot"}; }

// Runs a program to its end and throws with its error text if it fails; the limits are 10 seconds
// to start and 120 to finish.
void runClient(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        throw std::runtime_error(("cannot start " + program).toStdString());
    if (!input.isEmpty())
        p.write(input);
    // Ends the input; a client reading SQL from it would otherwise wait for more.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (program + " failed: " + QString::fromUtf8(p.readAllStandardError())).toStdString());
}
} // namespace

QString TestDatabase::dbDir()
{
    const QString d = qEnvironmentVariable("TARNIX_DB_DIR");
    return d.isEmpty() ? QString(TARNIX_SOURCE_DIR "/db") : d;
}

int TestDatabase::port() { return qEnvironmentVariableIntValue("TARNIX_TEST_PORT"); }

QString TestDatabase::socket() { return qEnvironmentVariable("TARNIX_TEST_SOCKET"); }

TestDatabase::TestDatabase(bool demo)
{
    if (socket().isEmpty() || port() == 0)
        throw std::runtime_error("TARNIX_TEST_SOCKET and TARNIX_TEST_PORT are not set; run scripts/test");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Program "nav-test" with process id 4120 gives t_nav_test_4120_0 for its first database.
    // Other characters become underscores because the name goes into SQL unquoted.
    m_name = QString("t_%1_%2_%3").arg(exe).arg(QCoreApplication::applicationPid()).arg(seq.fetchAndAddRelaxed(1));
    m_name.replace(QRegularExpression("[^A-Za-z0-9_]"), "_");
    // Process ids come round again, so a database left by a killed run may bear this name.
    runClient("mariadb", QStringList{"--no-defaults"} + clientArgs() + QStringList{"-e", "DROP DATABASE IF EXISTS " + m_name});
    QStringList args;
    if (demo)
        args << "--demo";
    args << m_name << clientArgs();
    runClient(dbDir() + "/load", args);
    if (demo) {
        // Held by the object, so the folder named in the settings lasts as long as the database.
        m_navWork = std::make_unique<QTemporaryDir>();
        const QString curl = QStandardPaths::findExecutable("curl");
        exec("UPDATE beallit SET nuvecexe = '" + QString(curl).replace("'", "''") + "', nuvecutvonal = '" +
             m_navWork->path().replace("'", "''") +
             "', curlindit = '%CURLEXE% -d @In/%INPUTXML% -o \"Out/%OUTPUTXML%\" "
             "\"https://127.0.0.1:9/invoiceService/v3/%SERVICE%\"';");
    }
}

TestDatabase::~TestDatabase()
{
    // The connection goes first, so that it is not still using the database when it is dropped.
    m_main.reset();
    // An exception leaving a destructor would end the program, so a failed drop is ignored.
    try {
        runClient("mariadb", QStringList{"--no-defaults"} + clientArgs() + QStringList{"-e", "DROP DATABASE IF EXISTS " + m_name});
    } catch (...) {
    }
}

TConnParams TestDatabase::params() const { return {m_name, "127.0.0.1", port(), "root", ""}; }

QString TestDatabase::entry(const QString &displayName) const
{
    return QString("%1;127.0.0.1;%2;root;;%3").arg(m_name).arg(port()).arg(displayName);
}

void TestDatabase::exec(const QString &sql) const
{
    // The SQL travels on standard input, where length and quoting are no concern; the character
    // set matches toUtf8().
    runClient("mariadb", QStringList{"--no-defaults", "--default-character-set=utf8mb4"} + clientArgs() + QStringList{m_name},
              sql.toUtf8());
}

TMySQLDatabase *TestDatabase::openMain()
{
    // A second call destroys the earlier connection. Ownership stays here: the returned pointer
    // and the main connection are valid while this object lives and openMain is not called again.
    m_main = std::make_unique<TMySQLDatabase>();
    m_main->SetParams(params());
    m_main->Open();
    SetMainConnection(m_main.get());
    return m_main.get();
}
