/*
 * Checks what RunOutsideProgram does with a command: start a program, run a script, open a link or
 * document, or do nothing. Started scripts write what they saw to a file in a temporary folder,
 * which readWhenThere waits for. Links and documents are recorded by LinkCatcher, whose urls are
 * then compared.
 */
#include "LinkCatcher.h"
#include "common/OutsideProgram.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Looks every 20 ms for up to 10 seconds, since the file may come after RunOutsideProgram has
// returned. A file that never comes gives "<missing>", so the comparison fails with a plain
// reason.
QString readWhenThere(const QString &path)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && t.elapsed() < 10000)
        QThread::msleep(20);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
}

// ASSERT_TRUE needs a void function, and a failed open ends only this one, not the calling test.
void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}
} // namespace

TEST(RunOutsideProgram, StartsAProgramWithItsArgumentsAsAListInItsOwnFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("bin"));
    const QString tool = dir.filePath("bin/tool");
    // Writes its working folder and then each argument after the first on a line. The .tmp file is
    // renamed last, so readWhenThere cannot meet a half-written one.
    writeFile(tool,
              "#!/bin/sh\nout=\"$1\"; shift\npwd > \"$out.tmp\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n",
              true);
    const QString out = dir.filePath("out.txt");
    // Splits into six arguments: quoted parts stay whole, and $(touch pwned) falls into two. The
    // first is the output path, so the folder and five arguments make the six lines expected.
    RunOutsideProgram(tool, true, "\"" + out + "\" \"two words\" $(touch pwned) ;x con=3");
    const QStringList lines = readWhenThere(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    // Canonical on both sides, because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(dir.filePath("bin")).canonicalPath());
    EXPECT_EQ(lines.mid(1), (QStringList{"two words", "$(touch", "pwned)", ";x", "con=3"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("bin/pwned"))) << "no shell saw the parameters";
}

TEST(RunOutsideProgram, HiddenCommandScriptRunsThroughTheShellThenAVisibleStartWorks)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("Upload-1.cmd");
    writeFile(script, "echo \"$1\" > \"$2\"\n", false);
    RunOutsideProgram(script, false, "hidden \"" + dir.filePath("a.txt") + "\"");
    EXPECT_EQ(readWhenThere(dir.filePath("a.txt")), "hidden\n");

    LinkCatcher links;
    RunOutsideProgram("https://example.com/help?prg=3", true, "");
    ASSERT_EQ(links.urls.size(), 1);
    EXPECT_EQ(links.urls[0], QUrl("https://example.com/help?prg=3"));
}

TEST(RunOutsideProgram, HiddenStartsHaveNoConsoleVisibleOnesShareOurs)
{
    QTemporaryDir dir;
    char buf[4096];
    // readlink adds no closing zero, so n is needed below as the length.
    const ssize_t n = ::readlink("/proc/self/fd/1", buf, sizeof buf);
    ASSERT_GT(n, 0);
    const QString ours = QString::fromLocal8Bit(buf, n);
    // Writes where its standard input, output and error lead.
    const QByteArray body = "out=\"$1\"; fds=$(for f in 0 1 2; do readlink /proc/$$/fd/$f; done)\n"
                            "printf '%s\\n' \"$fds\" > \"$out.tmp\"; mv \"$out.tmp\" \"$out\"\n";
    // Within $(...) the shell's $$ is still the process number of the script, so the links read
    // are its own and not the pipe of the substitution.
    writeFile(dir.filePath("Kerdes.cmd"), body, false);
    writeFile(dir.filePath("kerdes"), "#!/bin/sh\n" + body, true);
    const struct {
        const char *command;
        bool visible;
    } cases[] = {{"Kerdes.cmd", false}, {"kerdes", false}, {"Kerdes.cmd", true}, {"kerdes", true}};
    int i = 0;
    for (const auto &c : cases) {
        // A new name for each case; readWhenThere would take an earlier file at once.
        const QString out = dir.filePath(QString("out%1.txt").arg(++i));
        RunOutsideProgram(dir.filePath(c.command), c.visible, "\"" + out + "\"");
        const QStringList fds = readWhenThere(out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(fds.size(), 3) << c.command << " " << fds.join('|').toStdString();
        if (c.visible)
            EXPECT_EQ(fds[1], ours) << c.command;
        else
            EXPECT_EQ(fds, QStringList({"/dev/null", "/dev/null", "/dev/null"})) << c.command;
    }
}

TEST(RunOutsideProgram, OnlyWebAndMailLinksOpen)
{
    LinkCatcher links;
    const char *commands[] = {"http://example.com/a",
                              "HTTPS://example.com/b",
                              "mailto:info@example.com?subject=Rakt%C3%A1r",
                              "www.example.com",
                              "file:///etc/passwd",
                              "javascript:alert(1)",
                              "ftp://example.com/x",
                              "smb://server/share",
                              ""};
    for (const char *c : commands)
        RunOutsideProgram(c, true, "");
    QStringList opened;
    // The default form would turn %C3%A1 back into a letter.
    for (const QUrl &u : links.urls)
        opened << u.toString(QUrl::FullyEncoded);
    EXPECT_EQ(opened, (QStringList{"http://example.com/a", "https://example.com/b",
                                   "mailto:info@example.com?subject=Rakt%C3%A1r", "http://www.example.com"}));
}

TEST(RunOutsideProgram, DocumentsOpenInTheirProgramAndMissingOnesAreNotReported)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("tarnix2024.pdf");
    writeFile(doc, "%PDF-1.4\n", false);
    LinkCatcher links;
    RunOutsideProgram(doc, true, "");
    ASSERT_EQ(links.urls.size(), 1);
    EXPECT_EQ(links.urls[0], QUrl::fromLocalFile(doc));

    EXPECT_NO_THROW(RunOutsideProgram(dir.filePath("nincs/NuvecFigyelo"), true, "1-123"));
    EXPECT_NO_THROW(RunOutsideProgram("no-such-program-here", true, ""));
    EXPECT_EQ(links.urls.size(), 1);
}

