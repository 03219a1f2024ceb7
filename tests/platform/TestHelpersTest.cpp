/*
 * Checks how MessageBoxScript and OnModal behave when a test using them goes wrong. Where the
 * failure can be caught in place, the faulty use runs inside EXPECT_NONFATAL_FAILURE; otherwise a
 * disabled test fails in a child process and its output is read. OnModal queues handlers for
 * dialogs still to open, so in these tests it is called before exec() blocks.
 */
#include "Dialogs.h"
#include "platform/AppError.h"
#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The helpers every dialog test leans on: a mistake in a test must fail that test, never end the
// whole test program or leave it waiting.

TEST(MessageBoxScript, ReadingABoxThatNeverShowedFailsTheTest)
{
    MessageBoxScript boxes;
    // The macro wants exactly one failure containing this text. The inner EXPECT_TRUE must
    // therefore pass, which means that reading a missing box yields an entry with empty text as
    // well as reporting the failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(boxes.shown[0].text.isEmpty()), "box #0 shown, but 0 message box(es)");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(boxes.shown.last().text.isEmpty()), "last box shown, but 0");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(boxes.shown.first().caption.isEmpty()), "first box shown, but 0");
    PlatformMessageBox({"Üzenet", "Kész.", TMsgIcon::Information, QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_EQ(boxes.shown.last().text, "Kész.");
    EXPECT_EQ(boxes.shown[0].caption, "Üzenet");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(boxes.shown[1].text.isEmpty()), "box #1 shown, but 1 message box(es)");
}

TEST(OnModal, HandlersTakeTheDialogsInTurnAndNested)
{
    QStringList seen;
    OnModal([&](QDialog *d) { seen << d->objectName(); d->accept(); });
    OnModal([&](QDialog *d) {
        seen << d->objectName();
        // The third handler is registered while the second still runs, just before c opens, so it
        // is next in the queue when c.exec() starts its nested loop.
        OnModal([&](QDialog *inner) {
            seen << inner->objectName();
            inner->reject();
        });
        QDialog c;
        c.setObjectName("c");
        EXPECT_EQ(c.exec(), QDialog::Rejected);
        d->accept();
    });
    QDialog a, b;
    a.setObjectName("a");
    b.setObjectName("b");
    EXPECT_EQ(a.exec(), QDialog::Accepted);
    EXPECT_EQ(b.exec(), QDialog::Accepted);
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
}

TEST(OnModal, AnExceptionInTheHandlerFailsTheTestAndClosesTheDialog)
{
    QDialog d;
    // -1 is neither Accepted nor Rejected, so the check below also proves that exec() returned.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            OnModal([](QDialog *) { throw EDatabaseError("Lost connection", "SELECT 1"); });
            result = d.exec();
        },
        "exception in the dialog handler: Lost connection");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

// Fails on purpose; the next test runs it in a child process.
TEST(OnModal, DISABLED_HandlerStoppedByAFailedAssertion)
{
    // The assertion always fails, as the dialog is never null, and it returns from the handler
    // before anything closes the dialog. It is a fatal failure, which EXPECT_NONFATAL_FAILURE does
    // not accept, hence the child process.
    OnModal([](QDialog *dlg) { ASSERT_EQ(dlg, nullptr) << "stops here"; });
    QDialog d;
    EXPECT_EQ(d.exec(), QDialog::Rejected) << "closed after all";
}

TEST(OnModal, AHandlerStoppedByAFailedAssertionClosesTheDialog)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=OnModal.DISABLED_HandlerStoppedByAFailedAssertion"});
    // If the dialog stayed open, the child would never end; this limit of two minutes turns that
    // into a failure here.
    ASSERT_TRUE(child.waitForFinished(120000)) << "the test waited on its dialog";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains("stops here")) << out.toStdString();
    // The text is printed only if exec() returned something other than Rejected.
    EXPECT_FALSE(out.contains("closed after all")) << out.toStdString();
    EXPECT_TRUE(out.contains("1 FAILED TEST")) << out.toStdString();
}

TEST(OnModal, AnExpectedDialogThatDoesNotShowFailsAndALateOneIsClosed)
{
    // The wait is a global shared by the tests, so it is put back before the late dialog opens.
    const int before = ModalWaitMs;
    ModalWaitMs = 0;
    bool called = false;
    EXPECT_NONFATAL_FAILURE(
        {
            OnModal([&](QDialog *dlg) {
                called = true;
                dlg->accept();
            });
            QTest::qWait(20);
        },
        "no modal dialog showed within 0 ms");
    ModalWaitMs = before;
    // The handler's time has run out, so this dialog must be closed without it; otherwise exec()
    // would block for good.
    QDialog late;
    EXPECT_EQ(late.exec(), QDialog::Rejected);
    EXPECT_FALSE(called);
}

TEST(OnModal, AnOptionalDialogThatDoesNotShowEndsTheWaitSilently)
{
    bool called = false;
    OnModal([&](QDialog *dlg) {
        called = true;
        dlg->reject();
    }, 0);
    QTest::qWait(20);
    // The wait is over: this dialog is the test's own business.
    QDialog d;
    // Queued before exec(), which runs it from its own loop. Accepted shows that the helper left
    // this dialog alone, unlike the late one in the test above.
    QTimer::singleShot(0, &d, &QDialog::accept);
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_FALSE(called);
}

// Fails on purpose; the next test runs it in a child process.
TEST(OnModal, DISABLED_ExpectedDialogNeverShows)
{
    // The test ends with its handler still queued, as no dialog opens.
    OnModal([](QDialog *dlg) { dlg->reject(); });
}

TEST(OnModal, AnExpectedDialogStillAwaitedAtTheEndFailsThatTest)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=OnModal.DISABLED_ExpectedDialogNeverShows"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains("1 expected modal dialog(s) never showed")) << out.toStdString();
    // The failure must be charged to the test that registered the handler, not to a later one.
    EXPECT_TRUE(out.contains("[  FAILED  ] OnModal.DISABLED_ExpectedDialogNeverShows")) << out.toStdString();
}
