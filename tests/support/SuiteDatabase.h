#pragma once
#include "TestDatabase.h"
#include <gtest/gtest.h>

// A test suite sharing one fresh demo database, the program's main connection while the suite runs.
// A suite that prepares more defines its own SetUpTestSuite and calls this one first.
template <class Suite> class WithSuiteDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(true);
        db->openMain();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static inline TestDatabase *db = nullptr;
};

#include "Dialogs.h"
#include "common/Config.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include <QTemporaryDir>

// A suite whose cards and lists save rows: the program's messages, the settings of the suite's
// database read afresh for each test, a user who may write, and the INI file in a folder of the
// test's own.
template <class Suite> class WithWriterSuite : public WithSuiteDatabase<Suite> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<Suite>::SetUpTestSuite();
        FillMessageList();
    }
    void SetUp() override
    {
        Beall = TBeall();
        LoadSettings();
        Beall.UserRights.ReadOnly = false;
        Beall.UserRights.CanWrite = true;
        IniPath = dir.filePath("Tarnix.ini");
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};
