/*
 * Opens the customer ranking and the payments window from the main window and checks the period
 * and the customer passed to them. The ranking asks for a period first, so two handlers are
 * registered for it. Payments take the customer selected on the customers tab, and on another tab
 * a customer has to be picked first.
 */
#include "MainWindowSuite.h"
#include "common/Idoszak.h"
#include "masterdata/CustomerRanking.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {
class CustomerRankingActions : public WithMainWindowFreshDatabase<CustomerRankingActions> {
protected:
    void showTab(Tfrm_Main::TTab t) { w->TabControl1->setCurrentIndex(w->TabIndexOf(t)); }
    // Checks the period's preset and takes it.
    static void acceptPeriod(const QDate &from, const QDate &to)
    {
        // The dates are captured by value because the handler runs after this function has
        // returned.
        OnModal([from, to](QDialog *d) {
            auto *p = static_cast<Tfrm_Idoszak *>(d);
            EXPECT_EQ(p->dtpTol->date(), from);
            EXPECT_EQ(p->dtpIg->date(), to);
            p->bOK->click();
        });
    }
};
} // namespace

TEST_F(CustomerRankingActions, TheActionsAreBuilt)
{
    // An action without the property counts as built, since an unset property converts to false.
    for (const char *n : {"aUgyfelSor", "aPont", "aPontSzla", "aBefBong", "aBoritekNyomtat", "aAjanlott"})
        EXPECT_FALSE(action(n)->property("Unbuilt").toBool()) << n;
    EXPECT_TRUE(action("aBefBong")->isEnabled());
}

TEST_F(CustomerRankingActions, RankingOpensForTodayListingTheDaysBuyers)
{
    const QDate today = QDate::currentDate();
    // The period offered must be today alone, and it is taken unchanged.
    acceptPeriod(today, today);
    OnModal([today](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelSorba *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->From, today);
        // Customer 7200 has to be among the rows for a period of one day.
        EXPECT_TRUE(f->Qry->Locate("ugyfel", 7200));
        // A single day is still written as a range, with the same date on both sides.
        EXPECT_EQ(f->lblIdoszak->text(), today.toString("yyyy.MM.dd") + " - " + today.toString("yyyy.MM.dd"));
        f->reject();
    });
    action("aUgyfelSor")->trigger();
}

TEST_F(CustomerRankingActions, PaymentsFollowTheCustomersTabElseAskACustomer)
{
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 7201));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Befizetesek *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Customer, 7201);
        // The count shows that the window lists this customer's two payments and not everybody's.
        EXPECT_EQ(f->Qry->RecordCount(), 2);
        f->reject();
    });
    action("aBefBong")->trigger();

    // another tab: the customer is picked; a cancelled pick opens nothing
    showTab(Tfrm_Main::tArticles);
    // This one handler answers the customer picker. If a payments window followed the cancelled
    // pick, nothing would be registered to close it.
    OnModal([](QDialog *d) { d->reject(); });
    action("aBefBong")->trigger();
}
