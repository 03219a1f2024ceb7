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
