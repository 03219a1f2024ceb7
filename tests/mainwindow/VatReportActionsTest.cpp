/*
 * These tests check that the report actions of the main window exist, respect the user's rights
 * and print the right data. Each trigger opens modal dialogs, so a handler is registered
 * beforehand to inspect and close them. The last test follows the path to a finished preview and
 * searches the rendered document for its title and items.
 */
#include "MainWindowSuite.h"
#include "ReportText.h"
#include "common/NyomValaszt.h"
#include "common/Radio.h"
#include "mainwindow/MainPanes.h"
#include "platform/dataset/Query.h"
#include "reports/IdoszakTelj.h"
#include <QTest>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class VatReportActions : public WithMainWindow<VatReportActions> {
protected:
    // The preview of the report an action or click opens: the print mode "Nyomtatási kép" first.
    TReportDocument previewThrough(const std::function<void()> &open)
    {
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_NyomValaszt *>(d);
            ASSERT_NE(f, nullptr) << d->objectName().toStdString();
            f->SetMode(pmPreview);
            d->accept();
        });
        return PreviewedDocument(open);
    }
};
} // namespace

TEST_F(VatReportActions, TheActionsAreBuilt)
{
    for (const char *name : {"aSzlaUgyfel", "aSzlaNyilvAr", "aSzlaAfa", "aSzlaAfakod", "aSzlaKiadLista", "aSzlaKiadLista2",
                             "aSzlaAfaegyenleg", "aNemTeljRend", "aNemTeljOssz", "aSzallTul", "aFoglaltTetel",
                             "aFoglaltTetel1cikk", "aFoglaltTetel1ugyfel", "aAfakulcs", "aNyomBizo1", "aNyomBizo2"}) {
        ASSERT_NE(action(name), nullptr) << name;
        // An action may exist without a working handler; the Unbuilt property marks such ones, so
        // presence alone is not enough.
        EXPECT_FALSE(action(name)->property("Unbuilt").toBool()) << name;
    }
}

TEST_F(VatReportActions, TheDirectionIsAskedOnlyOfUsersWhoSeeIncomingInvoices)
{
    Beall.UserRights.CanSeeIncomingInvoices = false;
    QString first;
    // Records the class of the dialog that comes up and cancels it. Without the right, the period
    // is asked straight away; with it, the direction comes first.
    OnModal([&first](QDialog *d) {
        first = d->metaObject()->className();
        d->reject();
    });
    action("aSzlaKiadLista")->trigger();
    EXPECT_EQ(first, "Tfrm_IdoszakTelj");

    Beall.UserRights.CanSeeIncomingInvoices = true;
    OnModal([&first](QDialog *d) {
        first = d->metaObject()->className();
        if (auto *r = qobject_cast<Tfrm_Radio *>(d)) {
            EXPECT_EQ(r->windowTitle(), "Számlák iránya");
        }
        d->reject();
    });
    // a cancelled choice prints nothing: no further dialog comes
    action("aSzlaKiadLista")->trigger();
    EXPECT_EQ(first, "Tfrm_Radio");
}

TEST_F(VatReportActions, RefusalsOfTheBalanceAndTheRateWindow)
{
    MessageBoxScript boxes;
    Beall.UserRights.CanSeeIncomingInvoices = false;
    // Both rights are taken away, so each of the two actions must end in its own refusal, giving
    // the same text twice.
    Beall.UserRights.IsAdmin = false;
    action("aSzlaAfaegyenleg")->trigger();
    action("aAfakulcs")->trigger();
    EXPECT_EQ(boxes.texts(), (QStringList{"Nincs jogosultság a művelethez.", "Nincs jogosultság a művelethez."}));
}

TEST_F(VatReportActions, ConsignmentPrintAndTheReservedStockClick)
{
    show(Tfrm_Main::tConsignment);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 5));
    ASSERT_TRUE(action("aNyomtatKep")->isEnabled());
    // The same print action serves several tabs; on the consignment tab it has to give the stock
    // of the partner selected above.
    const TReportDocument stock = previewThrough([&] { action("aNyomtatKep")->trigger(); });
    EXPECT_TRUE(stock.Contains("Bizományosi készletek"));
    EXPECT_FALSE(stock.TextItems("qrCikkszam").isEmpty());

    show(Tfrm_Main::tArticles);
    // The article list has to be loaded before a row can be looked up in it.
    w->WaitForLists();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "AF18"));
    auto *reserved = w->findChild<TDBText *>("Panel24_foglalva");
    ASSERT_NE(reserved, nullptr);
    EXPECT_TRUE(reserved->Clickable());
    const TReportDocument items = previewThrough([&] { QTest::mouseClick(reserved, Qt::LeftButton); });
    EXPECT_TRUE(items.Contains("Foglalt tételek"));
    QStringList codes;
    for (const TRenderItem *i : items.TextItems("qrCikkszam"))
        codes << i->Text;
    // Checked first, because with no codes at all the comparison below would be 0 against 0 and
    // pass.
    EXPECT_FALSE(codes.isEmpty());
    // Filtering for AF18 must drop nothing: an item of another article would make the filtered
    // list shorter than the full one.
    EXPECT_EQ(codes.filter("AF18").size(), codes.size()) << codes.join(',').toStdString();
}
