/*
 * Turns delivery notes into invoices, and quotations, orders and reservations into the documents
 * that fulfil them. The tests select a row, queue the answers and window handlers, trigger the
 * action and then read the new document from the database. New documents are found by the highest
 * mozgas, so that value is read straight after the action. The fulfilment tests also replace
 * EditMovementHook, which gives them the list of documents passed on for editing.
 */
#include "Dialogs.h"
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "invoicing/OsszevontSzamla.h"
#include "invoicing/ReszbenTeljesult.h"
#include "invoicing/TeljTipus.h"
#include "stockdocs/EditMovement.h"
#include "invoicing/Szla.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DeliveryInvoiceActions : public WithMainWindowFreshDatabase<DeliveryInvoiceActions> {
protected:
    void SetUp() override
    {
        FillMessageList();
        WithMainWindowFreshDatabase<DeliveryInvoiceActions>::SetUp();
    }
};
} // namespace

TEST_F(DeliveryInvoiceActions, TheSelectedNoteIsInvoicedAndShownOnTheInvoicesTab)
{
    MessageBoxScript boxes;
    show(Tfrm_Main::tMovements);
    // a goods receipt is no invoice
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 70));
    action("aSzla")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Bizonylattípus hiba: ez a bizonylattípus nem számlázható.");
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 600));
    // Read before the action runs. The next number is the highest outgoing S number of series A
    // plus one, padded to six digits: after 41 comes SA000042. COALESCE makes an empty series
    // start at 1.
    const QString next = QStringLiteral("SA%1").arg(
        SelectInt("SELECT COALESCE(MAX(szlaszam), 0) + 1 FROM szla WHERE szlatip='S' AND betujel='A' AND bejovo='N';"), 6,
        10, QChar('0'));
    QString number, net;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Szla *>(d);
        ASSERT_NE(f, nullptr);
        number = f->lblSzlastr->text();
        net = f->lblNetto->text();
        // Closing the window with reject does not withdraw the invoice: it is in the list
        // afterwards and the note counts as invoiced.
        f->reject();
    });
    action("aSzla")->trigger();
    EXPECT_EQ(number, next);
    EXPECT_EQ(net, "4 000");
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tInvoices));
    // The list must stand on the new invoice, not merely show the right tab.
    EXPECT_EQ(w->TblSzla->FieldByName("szlastr")->AsString(), next);
    // a second time the note is refused
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 600));
    action("aSzla")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Szállítólevél már számlázva lett.");
}

TEST_F(DeliveryInvoiceActions, CombinedNotesOfTheSelectedNotesCustomer)
{
    MessageBoxScript boxes;
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 604));
    // Three windows follow one another: the customer picker, the combining window and the finished
    // invoice. Their handlers are registered in that order.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_NE(f, nullptr);
        // The picker starts on the customer of the selected note, so it can be accepted without a
        // search.
        EXPECT_EQ(f->Qry->FieldByName("ugyfel")->AsInteger(), 600);
        f->aElfogad->trigger();
    });
    int made = 0;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_OsszevontSzamla *>(d);
        ASSERT_NE(f, nullptr);
        for (int id : {600, 604}) {
            // Marking works on the current row, so each note is located first.
            ASSERT_TRUE(f->Sp->Locate("mozgas", id));
            f->JelolClick();
        }
        f->SzlaKeszitClick();
        // The id is copied out while the window still exists, because it is needed after the
        // action has returned.
        made = f->InvoiceId();
    });
    OnModal([](QDialog *d) {
        ASSERT_NE(qobject_cast<Tfrm_Szla *>(d), nullptr);
        d->reject();
    });
    action("aOsszevont")->trigger();
    ASSERT_GT(made, 0);
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tInvoices));
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), made);
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(gyujtoszla, CAST(netto AS DOUBLE)) FROM szla WHERE szla=%1;").arg(made)),
              "I7000");
}

TEST_F(DeliveryInvoiceActions, AQuotationIsFulfilledWhollyOrWithTheMarkedQuantities)
{
    MessageBoxScript boxes;
    // The names give the stock: 4 pieces of QF1 and 8 of QF2.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QF1', 'Négy', 4, 27), ('QF2', 'Nyolc', 8, 27);");
    int n = 0;
    const int quote = CreateMovementHead("A", 600, QString(), 0, n);
    // 10 pieces of QF1 are wanted against a stock of 4, and 3 of QF2 against 8, so just the first
    // line is short.
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, afakulcs) VALUES "
                           "(%1, 1, 'QF1', 10, 100, 27), (%1, 2, 'QF2', 3, 200, 27);")
                .arg(quote));
    // With negative stock forbidden, a short line refuses the whole delivery.
    Beall.ProgramSettings.lehetnegativ = false;
    QStringList opened;
    EditMovementHook = [&](const QString &kind, int doc, int, double, const QString &) {
        opened << kind + QString::number(doc);
    };
    show(Tfrm_Main::tQuotes);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", quote));
    // Remembered so that both a refused and a successful action can be recognised: the first
    // leaves it alone, the second raises it.
    const int before = SelectInt("SELECT MAX(mozgas) FROM mozgas;");
    // wholly: one line lacks stock, nothing is made
    boxes.answer(QMessageBox::Yes);
    action("aTeljesult")->trigger();
    // The message names the short article alone, and QF2 is not delivered on its own.
    EXPECT_EQ(boxes.shown.last().text, "Nincs elegendő készlet:\nQF1");
    EXPECT_EQ(SelectInt("SELECT MAX(mozgas) FROM mozgas;"), before);
    // partly: what the stock allows, as a delivery note
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_ReszbenTeljesult *>(d);
        ASSERT_NE(f, nullptr);
        // Marks the smaller of the wanted and the available quantity: 4 of 10 for QF1 and 3 of 3
        // for QF2.
        f->aAmiTeljesulhet->trigger();
        f->aOK->trigger();
    });
    // A quotation can become more than one kind of document, so a second window asks, and the
    // delivery note is chosen.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TeljTipus *>(d);
        ASSERT_NE(f, nullptr);
        f->bSzallito->click();
    });
    action("aReszbenTeljesult")->trigger();
    const int made = SelectInt("SELECT MAX(mozgas) FROM mozgas;");
    ASSERT_GT(made, before);
    // The new document is of kind S and keeps the number of its quotation in arajanlat.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(prntip, arajanlat) FROM mozgas WHERE mozgas=%1;").arg(made)),
              "S" + QString::number(quote));
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cikkszam, ':', CAST(db AS DOUBLE)) ORDER BY sor) "
                                       "FROM mozgas_sorok1 WHERE mozgas=%1;")
                            .arg(made)),
              "QF1:4,QF2:3");
    // the quotation keeps what is still to be delivered, numbered from 1
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor, ':', cikkszam, ':', CAST(db AS DOUBLE)) "
                                       "ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=%1;")
                            .arg(quote)),
              "1:QF1:6");
    // Only the delivery note is passed on for editing; the refused attempt opened nothing.
    EXPECT_EQ(opened, QStringList{"S" + QString::number(made)});
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tMovements));
    // The hook refers to the local list opened, so it is cleared while that list still exists.
    EditMovementHook = nullptr;
}

TEST_F(DeliveryInvoiceActions, AnOrderBecomesTheGoodsReceiptAndAReservationTheDeliveryNote)
{
    MessageBoxScript boxes;
    // There are 2 pieces of OF1 and none of OF2, which decides what the partial receipt can mark.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('OF1', 'Rendelt', 2, 27), "
            "('OF2', 'Másik', 0, 27);");
    int n = 0;
    const int order = CreateMovementHead("R", 600, QString(), 0, n);
    const int other = CreateMovementHead("R", 600, QString(), 0, n);
    // The two orders ask for 5 + 7 = 12 pieces of OF1, the starting point for the on-order
    // quantities checked below.
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, afakulcs) VALUES "
                           "(%1, 1, 'OF1', 5, 100, 27), (%1, 2, 'OF2', 1, 50, 27), (%2, 1, 'OF1', 7, 100, 27);")
                .arg(order)
                .arg(other));
    QStringList opened;
    EditMovementHook = [&](const QString &kind, int doc, int, double, const QString &) {
        opened << kind + QString::number(doc);
    };
    // Gives a document's lines as number:article:quantity, joined by commas in line order, such as
    // "1:OF1:2". The cast removes trailing decimals.
    const auto lines = [](int doc) {
        return SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor, ':', cikkszam, ':', CAST(db AS DOUBLE)) "
                                        "ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=%1;")
                             .arg(doc));
    };
    const auto onOrder = [] { return SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='OF1';"); };
    show(Tfrm_Main::tOrders);
    // partly: the marked quantities arrive, the order keeps the rest
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", order));
    // One handler is enough here: unlike a quotation, an order leads straight to a goods receipt,
    // without a question about the kind.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_ReszbenTeljesult *>(d);
        ASSERT_NE(f, nullptr);
        f->aAmiTeljesulhet->trigger();
        f->aOK->trigger();
    });
    action("aReszbenTeljesult")->trigger();
    const int partial = SelectInt("SELECT MAX(mozgas) FROM mozgas;");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas=%1;").arg(partial)), "B");
    // Marking follows the stock here too: 2 of 5 for OF1 and 0 of 1 for OF2. A line with nothing
    // marked is not copied.
    EXPECT_EQ(lines(partial), "1:OF1:2");
    // The order keeps 5 - 2 = 3 pieces of OF1 and the untouched line of OF2.
    EXPECT_EQ(lines(order), "1:OF1:3,2:OF2:1");
    // The 2 pieces received leave the quantity on order: 3 from this order and 7 from the other.
    EXPECT_EQ(onOrder(), "10");
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tMovements));
    // wholly: marked fulfilled, off the quantity on order
    show(Tfrm_Main::tOrders);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", other));
    boxes.answer(QMessageBox::Yes);
    action("aTeljesult")->trigger();
    const int whole = SelectInt("SELECT MAX(mozgas) FROM mozgas;");
    // The full 7 pieces are taken although the stock is 2, because a receipt brings goods in and
    // needs none.
    EXPECT_EQ(lines(whole), "1:OF1:7");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(teljesult, dat_teljesult = CURDATE(), rendeles = mozgaz) FROM "
                                       "mozgas WHERE mozgas=%1;")
                            .arg(other)),
              "I11");
    // The other order is fulfilled in full, so 10 - 7 = 3 remain, all from the first one.
    EXPECT_EQ(onOrder(), "3");
    EXPECT_EQ(opened, (QStringList{"B" + QString::number(partial), "B" + QString::number(whole)}));

    // a reservation becomes a delivery note and is reversed
    const int reservation = CreateMovementHead("F", 600, QString(), 0, n);
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, afakulcs) VALUES "
                           "(%1, 1, 'OF1', 1, 100, 27);")
                .arg(reservation));
    show(Tfrm_Main::tReservations);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", reservation));
    boxes.answer(QMessageBox::Yes);
    action("aTeljesult")->trigger();
    const int note = SelectInt("SELECT MAX(mozgas) FROM mozgas;");
    // Goods leave the stock here, so the document is of kind S and not B as for an order.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas=%1;").arg(note)), "S");
    EXPECT_EQ(lines(note), "1:OF1:1");
    // The reservation itself is not deleted but gets the reversed flag.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT storno FROM mozgas WHERE mozgas=%1;").arg(reservation)), "I");
    EXPECT_EQ(opened.last(), "S" + QString::number(note));
    // Cleared before opened goes out of scope, as the hook holds a reference to it.
    EditMovementHook = nullptr;
}
