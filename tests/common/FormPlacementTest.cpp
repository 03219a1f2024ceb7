/*
 * Checks how window rectangles are fitted to the screen and stored in the ini file, and how the
 * folder of that file is chosen. The placement test redirects IniPath and WorkArea to known values
 * before it loads or saves anything. The folder test instead lets InitSegedUnit work the paths
 * out, with ResetSegedUnitForTests before each run that should take effect.
 */
#include "common/Seged.h"
#include "platform/IniFile.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FormPlacement, SavedRectangleIsPulledInsideTheWorkArea)
{
    struct Case {
        int left, top, width, height;
        int eLeft, eTop, eWidth, eHeight;
    };
    const QRect work(0, 0, 1920, 1040);
    // For the row moved up, 900 + 400 = 1300 passes the bottom at 1040, so top becomes 1040 - 400
    // = 640. A size larger than the work area is cut to it and that edge goes to 0.
    const Case cases[] = {
        {1500, 10, 800, 600, 1120, 10, 800, 600}, // moved left
        {100, 10, 2500, 600, 0, 10, 1920, 600},   // wider than the screen
        {3000, 10, 800, 600, 0, 10, 800, 600},    // monitor gone: left reset first
        {10, 900, 300, 400, 10, 640, 300, 400},   // moved up
        {10, 2000, 300, 1500, 10, 0, 300, 1040},  // too tall
        {-50, -20, 300, 300, -50, -20, 300, 300}, // left and top edges not consulted
    };
    for (const Case &c : cases) {
        int l = c.left, t = c.top, w = c.width, h = c.height;
        FitRectToWorkArea(work, l, t, w, h);
        EXPECT_EQ(QRect(l, t, w, h), QRect(c.eLeft, c.eTop, c.eWidth, c.eHeight)) << c.left << "," << c.top;
    }
}

TEST(FormPlacement, DefaultsAndRoundTrip)
{
    QTemporaryDir dir;
    IniPath = dir.filePath("Tarnix.ini");
    WorkArea = QRect(0, 0, 1920, 1040);
    int l, t, w, h;
    LoadFormPos("frm_InpStr", l, t);
    EXPECT_EQ(QPoint(l, t), QPoint(10, 10));
    LoadFormBounds("frm_X", 640, 480, l, t, w, h);
    EXPECT_EQ(QRect(l, t, w, h), QRect(10, 10, 640, 480));

    SaveFormBounds("frm_X", 1500, 20, 800, 300);
    // The section is found although the letter case differs, and left comes back as 1920 - 800 =
    // 1120 while the file still holds 1500.
    LoadFormBounds("FRM_X", 640, 480, l, t, w, h);
    EXPECT_EQ(QRect(l, t, w, h), QRect(1120, 20, 800, 300));
    SaveFormPos("frm_InpStr", 3000, 40);
    LoadFormPos("frm_InpStr", l, t);
    EXPECT_EQ(QPoint(l, t), QPoint(3000, 40)) << "fixed dialogs are not corrected";

    // A read-only file: SaveFormPos stays silent, SaveFormBounds and IniWriteString raise.
    IniPath = dir.filePath("no/such/dir/Tarnix.ini");
    EXPECT_NO_THROW(SaveFormPos("frm_InpStr", 1, 1));
    EXPECT_ANY_THROW(SaveFormBounds("frm_X", 1, 1, 1, 1));
    EXPECT_ANY_THROW(IniWriteString("a", "b", "c"));
    EXPECT_EQ(IniReadString("a", "b", "def"), "def");
}

TEST(FormPlacement, DataFolderIsProgramFolderOnlyWhenTheIniLiesThere)
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/Tarnix.ini";
    // A leftover ini file beside the program would make the first half take the wrong branch, so
    // the test stops here.
    ASSERT_FALSE(QFile::exists(besideProgram));
    ResetSegedUnitForTests();
    InitSegedUnit();
    EXPECT_EQ(ProgramDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(DataDir, GetCommonAppDataFolder() + "/Tarnix");
    EXPECT_EQ(IniPath, DataDir + "/Tarnix.ini");

    QFile f(besideProgram);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ResetSegedUnitForTests();
    InitSegedUnit();
    EXPECT_EQ(DataDir, ProgramDir);
    EXPECT_EQ(IniPath, ProgramDir + "/Tarnix.ini");
    QFile::remove(besideProgram);
    // The file is already gone, so working the paths out again would pick the common folder. The
    // unchanged DataDir shows that the call returned early.
    InitSegedUnit(); // a second call changes nothing
    EXPECT_EQ(DataDir, ProgramDir);
}
