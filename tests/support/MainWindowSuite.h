#pragma once
// Header-only: the support library itself does not link the main window; only its tests include this.
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include <QAction>
#include <QCoreApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A suite sharing one fresh demo database; each test starts its own main window on it, with the
// program's folders in a temporary folder of its own and default settings. A suite that prepares
// more defines its own SetUpTestSuite and calls this one first; one that starts the window its own
// way overrides SetUp, calls prepare() and then start() when it wants the window.
template <class Suite> class WithMainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(true); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        prepare();
        start();
    }
    void TearDown() override { w.reset(); }
    // The folders, the connection entry to the suite's database and default settings.
    void prepare()
    {
        UseTempProgramFolders(dir);
        WriteConnectionEntry(1, db->entry());
        Beall = TBeall();
    }
    // Starts the main window; the start must say nothing that stops it.
    void start(MessageBoxScript &boxes)
    {
        w = std::make_unique<Tfrm_Main>();
        ASSERT_FALSE(w->StartFailed) << boxes.texts().join(" | ").toStdString();
    }
    void start()
    {
        MessageBoxScript boxes;
        start(boxes);
    }
    // Brings a tab to the front; the current one is shown again, as a click on it does.
    void show(Tfrm_Main::TTab t)
    {
        const int index = w->TabIndexOf(t);
        if (w->TabControl1->currentIndex() == index)
            w->ShowTab(index);
        else
            w->TabControl1->setCurrentIndex(index);
    }
    Tfrm_Main::TTab currentTab() const { return w->TabKind(w->TabControl1->currentIndex()); }
    QAction *action(const char *name) { return w->findChild<QAction *>(name); }
    static inline TestDatabase *db = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<Tfrm_Main> w;
};

// As above on a fresh demo database for every test, for suites whose tests change the data.
template <class Suite> class WithMainWindowFreshDatabase : public WithMainWindow<Suite> {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    void SetUp() override
    {
        this->db = new TestDatabase(true);
        WithMainWindow<Suite>::SetUp();
    }
    void TearDown() override
    {
        WithMainWindow<Suite>::TearDown();
        delete this->db;
        this->db = nullptr;
    }
};
