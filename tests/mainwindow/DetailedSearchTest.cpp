/*
 * Goes from the quick-search fields of the customer and supplier tabs into the modal search dialog
 * and back. Text typed in a field brings the first match to the tab's list, the "..." button opens
 * the dialog already searched with that text, and the partner picked there becomes the current row
 * of the list. The handler given to OnModal has to be in place before the click, since the click
 * returns only after the dialog has closed.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "masterdata/Keres.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo database with a buyer and a supplier from Budapest whose names come first in the lists.
class DetailedSearchFromTabs : public WithMainWindow<DetailedSearchFromTabs> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow::SetUpTestSuite();
        // The I/N pair makes row 21 a customer and row 22 a supplier, so each tab gets one name
        // that begins with the typed "bud". The base call must run first, because db is used here.
        db->exec("INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, szla_irsz, szla_varos, szla_cim) "
                 "VALUES (21, 21, 'Budai Pék Bt.', 'I', 'N', '1011', 'Budapest', 'Fő'), "
                 "(22, 22, 'Budafoki Szerszám Kft.', 'N', 'I', '1221', 'Budapest', 'Duna');");
    }
    // The messages of the whole test, the start's included.
    void SetUp() override
    {
        prepare();
        start(boxes);
    }
    MessageBoxScript boxes;
};
} // namespace

TEST_F(DetailedSearchFromTabs, TypedTextSearchedAtOnceAndTheChosenPartnerSelectedInTheList)
{
    w->show();
    // setFocus and keyClicks in the loop need an active window, hence the wait before any typing.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The dialog's bottom right corner is compared with this window's frame below, so place and
    // size are fixed before a dialog opens.
    w->setGeometry(40, 30, 760, 540);
    struct Case {
        Tfrm_Main::TTab tab;
        QLineEdit *field;
        const char *button;
        TQuery *list;
        QString first, chosen;
    } cases[] = {
        {Tfrm_Main::tCustomers, w->Edit2, "pVevo_bKereses", w->TblVevo, "Budai Pék Bt.", "Kis Kft."},
        {Tfrm_Main::tSuppliers, w->Edit3, "pSzallito_bKereses", w->TblSzallito, "Budafoki Szerszám Kft.",
         "Elektro Import Zrt."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        show(c.tab);
        c.field->setFocus();
        QTest::keyClicks(c.field, "bud");
        // The list is read straight after the keys, so the search is run here by hand instead of
        // being waited for.
        w->FlushQuickSearch();
        ASSERT_EQ(c.list->FieldByName("ugyfel_nev")->AsString(), c.first);
        auto *button = w->findChild<QToolButton *>(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "...");
        QStringList found;
        QPoint corner;
        OnModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Keres *>(d);
            ASSERT_NE(f, nullptr);
            corner = f->frameGeometry().bottomRight();
            ASSERT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
            // Collects the hits in dataset order, so an index in found is also a grid row: with
            // two hits, the chosen partner at index 1 is clicked in the second row. The walk ends
            // at Eof, and the click then sets the current record.
            for (f->Qry->First(); !f->Qry->Eof(); f->Qry->Next())
                found << f->Qry->FieldByName("ugyfel_nev")->AsString();
            const int row = found.indexOf(c.chosen);
            ASSERT_GE(row, 0);
            const QRect cell = f->DBGrid1->visualRect(f->Model->index(row, 0));
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseClick(f->bMegvan, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(corner, w->frameGeometry().bottomRight());
        EXPECT_EQ(found, (QStringList{c.first, c.chosen}));
        EXPECT_EQ(c.list->FieldByName("ugyfel_nev")->AsString(), c.chosen);
        // RecNo counts from 1 and grid rows from 0, so record 2 has to be row 1.
        EXPECT_EQ(w->GridOf(c.tab)->currentIndex().row(), c.list->RecNo() - 1);
        c.field->clear();
        w->FlushQuickSearch();
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    w->close();
}

TEST_F(DetailedSearchFromTabs, OtherTabsOpenNoSearch)
{
    // The search runs modally inside the action, so a dialog would have been met by the time it returns.
    bool opened = false;
    OnModal(
        [&opened](QDialog *d) {
            opened = true;
            // Without this a dialog that does appear would keep trigger() from returning, and the
            // test would hang instead of failing.
            d->reject();
        },
        1000);
    for (Tfrm_Main::TTab t : {Tfrm_Main::tArticles, Tfrm_Main::tConsignment, Tfrm_Main::tInvoices}) {
        show(t);
        w->findChild<QAction *>("aKereses")->trigger();
    }
    EXPECT_FALSE(opened);
}
