/*
 * Checks that the chat program compares the database's version with its own at start and refuses
 * to go on when they differ. The fixture leaves one connection entry and a fresh Beall; the test
 * rewrites the verzio table before each start, then looks at StartFailed, the message box and the
 * visible windows.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "chatclient/Main.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Tarnix's start of Palvo: entry 1 of the connection list and the user on the command line.
class PalvoStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(true);
        UseTempProgramFolders(dir);
        // The program folders are redirected first, so that this entry goes to the temporary
        // directory.
        WriteConnectionEntry(1, db->entry("Bolt"));
        Beall = TBeall();
    }
    void TearDown() override { db.reset(); }
    static bool anyWindowShown()
    {
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return true;
        return false;
    }
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
};
} // namespace

TEST_F(PalvoStart, AnotherSchemaVersionIsToldAndNoWindowComes)
{
    struct Case {
        const char *what;
        QString rows;  // the verzio table's rows
        bool refused;
        QString shown; // the database's version in the message
    };
    const Case cases[] = {
        {"older database", "('23.1.0.5')", true, "23.1.0.5"},
        {"newest row counts", "('24.0.0.999'), ('25.0.0.1')", true, "25.0.0.1"},
        {"no version row", "", true, ""},
        {"same version", "('24.0.0.999')", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("DELETE FROM verzio;" + (c.rows.isEmpty() ? QString() : "INSERT INTO verzio VALUES " + c.rows + ";"));
        MessageBoxScript boxes;
        Tfrm_PalvoMain w({"con=1", "felh=admin"});
        EXPECT_EQ(w.StartFailed, c.refused);
        if (!c.refused) {
            EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(boxes.shown[0].caption, "Hiba");
        EXPECT_EQ(boxes.shown[0].text, "Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\n"
                                       "adatbázis : " + c.shown + "\r\nprogram: 24.0.0.999");
        EXPECT_FALSE(anyWindowShown());
    }
}
