/*
 * Exercises the article card, the article and size pickers, the size editor and the lookups behind
 * them against sample rows in a test database. Where a function opens a modal dialog, the test
 * first registers a handler with onModal; the handler runs while that function is still blocked,
 * works the dialog, and the test then checks the returned code, the filled record or the table.
 * Other tests build a card or picker directly and call its methods without showing it. The
 * fixture's boxes records message texts and supplies the answers to questions.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/NumberEdit.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/Meret.h"
#include "masterdata/Meret_Szerkeszt.h"
#include "masterdata/TorzsCikkszam.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

// googletest finds PrintTo through the namespace of the argument type, so for QString it has to
// stand in the global namespace, outside the unnamed one below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class Articles : public WithWriterSuite<Articles> {
protected:
    void SetUp() override
    {
        WithWriterSuite::SetUp();
        Beall.WorkstationSettings.PictureFolder = pictures.path() + "/Kepek";
    }
    QTemporaryDir &pictures = dir;
};

template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Handles line edits and editable combo boxes. Setting text from code does not move the focus, so
// checks that run when a field is left need a call to leave() as well. The ASSERT ends this
// helper, not the calling test.
void setText(QWidget *card, const QString &field, const QString &text)
{
    QWidget *w = card->findChild<QWidget *>(field);
    ASSERT_NE(w, nullptr) << field.toStdString();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
}

// Acts on the next dialog; closes it when the steps left it open (a failed expectation).
void onModal(std::function<void(QDialog *)> fn)
{
    // fn is copied into the handler because it runs after this function has returned. An ASSERT
    // that fails inside fn ends only fn; without the reject the dialog would stay open and the
    // call that opened it would not return.
    OnModal([fn](QDialog *d) {
        fn(d);
        if (d->isVisible())
            d->reject();
    });
}

// Leaving a field as the user does: focus in, focus out.
void leave(QWidget *w)
{
    // sendEvent delivers the event at once, so the field's handlers have finished when this
    // returns, and the widget needs neither focus nor visibility.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}
} // namespace

TEST_F(Articles, NetAndGrossPricesFollowTheRate)
{
    // The gross price is net * (1 + rate / 100): 999.99 at 27 % gives 1269.9873, unrounded, and
    // must convert back to 999.99.
    struct Case {
        double net, rate, gross;
    } cases[] = {{1000, 27, 1270}, {100, 5, 105}, {0, 27, 0}, {999.99, 27, 1269.9873}, {1234.5, 0, 1234.5},
                 {10, 18, 11.8}};
    for (const Case &c : cases) {
        EXPECT_NEAR(GrossPrice(c.net, c.rate), c.gross, 1e-9) << c.net << " " << c.rate;
        EXPECT_NEAR(NetPrice(c.gross, c.rate), c.net, 1e-9) << c.gross << " " << c.rate;
    }

    Tfrm_TorzsCikkszam card;
    card.OpenArticle("A001", QString());
    TMemTable &t = *card.TblC;
    // The gross of 999.99 is 1269.9873 and shows as 1270. Converting that text back would give
    // 1000, so this price reveals whether an untouched field is recomputed from its rounded text.
    t.FieldByName("kisker_ar2")->SetValue(999.99);
    card.FillGross();
    // Gross page shows the amount format without blanks; nothing is rounded in the data.
    EXPECT_EQ(card.GrossEdits[2]->text(), "4432") << "3490 at 27 %";
    EXPECT_EQ(card.GrossEdits[3]->text(), "1270");
    card.GrossEdits[2]->setText("1270");
    // Leaving the field turns the text into a net price: 1270 / 1.27 = 1000.
    leave(card.GrossEdits[2]);
    EXPECT_NEAR(t.FieldByName("kisker_ar")->AsFloat(), 1000, 1e-9);
    EXPECT_NEAR(t.FieldByName("kisker_ar2")->AsFloat(), 999.99, 1e-9) << "an untouched rounded gross text keeps its net";
    EXPECT_EQ(t.FieldByName("nyilv_ar")->AsFloat(), 1800.0);

    // Another rate: the gross texts stand, leaving a gross field recomputes the nets at the new rate.
    card.SetVatCode(3, "5%", 5, false);
    EXPECT_EQ(card.GrossEdits[2]->text(), "1270") << "the gross page is not refreshed";
    EXPECT_EQ(card.GrossEdits[0]->text(), "2286");
    EXPECT_NEAR(t.FieldByName("kisker_ar")->AsFloat(), 1000, 1e-9) << "no net changes before a gross field is left";
    card.GrossEdits[2]->setText("2100");
    // Leaving one gross field converts the others as well: 2100 / 1.05 = 2000 here, and the
    // untouched 2286 / 1.05, about 2177.14, for nyilv_ar.
    leave(card.GrossEdits[2]);
    EXPECT_NEAR(t.FieldByName("kisker_ar")->AsFloat(), 2000, 1e-9);
    EXPECT_NEAR(t.FieldByName("nyilv_ar")->AsFloat(), 1800 * 1.27 / 1.05, 1e-9) << "an untouched gross at the new rate";
    EXPECT_EQ(card.GrossEdits[0]->text(), "2286");

    // Margin on the net page: 1800 purchase price and 50 %.
    static_cast<QLineEdit *>(card.Control("ubeszar"))->setText("1800");
    leave(card.Control("ubeszar"));
    static_cast<QLineEdit *>(card.Control("arres"))->setText("50");
    leave(card.Control("arres"));
    // Both inputs were left first so that their values are in place; 1800 * 1.5 = 2700.
    card.NetMarginClick();
    EXPECT_NEAR(t.FieldByName("kisker_ar")->AsFloat(), 2700, 1e-9);
    EXPECT_EQ(static_cast<QLineEdit *>(card.Control("kisker_ar"))->text(), "2700");
}

TEST_F(Articles, PriceThatIsNoNumberIsRefusedAndNothingSaved)
{
    // Joins the whole row into one text, so a change in another column shows too, not just in the
    // price.
    auto row = [] {
        const QSqlRecord r = SelectRecord("SELECT * FROM cikkszam WHERE cikkszam='A005';");
        QStringList values;
        for (int i = 0; i < r.count(); ++i)
            values << r.value(i).toString();
        return values.join('|');
    };
    const QString before = row();
    struct Case {
        const char *name;
        std::function<QLineEdit *(Tfrm_TorzsCikkszam &)> field;
        QString typed, message;
    } const cases[] = {
        {"net selling price", [](Tfrm_TorzsCikkszam &c) { return static_cast<QLineEdit *>(c.Control("kisker_ar")); },
         "12abc", "Nettó ker. ár (1): \"12abc\" nem szám."},
        {"gross selling price", [](Tfrm_TorzsCikkszam &c) { return c.GrossEdits[2]; }, "12abc",
         "Bruttó ker. ár (1): \"12abc\" nem szám."},
        {"weight with two separators", [](Tfrm_TorzsCikkszam &c) { return static_cast<QLineEdit *>(c.Control("suly")); },
         "1.234,5", "Súly: \"1.234,5\" nem szám."},
        {"package weight", [](Tfrm_TorzsCikkszam &c) { return static_cast<QLineEdit *>(c.Control("csomsuly")); },
         "2 kg", "Csom.súlya: \"2 kg\" nem szám."},
    };
    for (const Case &c : cases) {
        // The check below compares the complete list, so messages of the previous case must go. It
        // also means that leaving the field and Confirm together give one message.
        boxes.shown.clear();
        Tfrm_TorzsCikkszam card;
        card.OpenArticle("A005", QString());
        QLineEdit *e = c.field(card);
        e->setText(c.typed);
        leave(e);
        EXPECT_DOUBLE_EQ(card.TblC->FieldByName("kisker_ar")->AsFloat(), 349) << c.name << ": never cut to 12";
        EXPECT_FALSE(card.Confirm()) << c.name;
        EXPECT_EQ(boxes.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(row(), before) << c.name;
    }

    // Typed the Hungarian way, the price is taken.
    Tfrm_TorzsCikkszam card;
    card.OpenArticle("A005", QString());
    // A blank between thousands and a decimal comma are accepted, in contrast to 1.234,5 above
    // with its two separators.
    setText(&card, "kisker_ar", "1 234,5");
    ASSERT_TRUE(card.Confirm()) << boxes.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam='A005';"), 1234.5);
}

TEST_F(Articles, PictureNameStaysInsideThePictureFolder)
{
    const QString dir = pictures.path() + "/Kepek";
    EXPECT_EQ(ArticlePictureFile(dir, "A001"), dir + "/A001.jpg");
    EXPECT_EQ(ArticlePictureFile(dir, "CSAVAR 4X40"), dir + "/CSAVAR 4X40.jpg");
    // Separators, parent folders, a drive colon, a leading dot, a line break, wildcards and blank
    // codes give an empty name instead of a repaired one.
    for (const QString bad : {"../A001", "..", "../../etc/passwd", "A/B", "A\\B", "C:X", "/abs", ".hidden",
                              "x\ny", "", "   ", "a*b", "a?b", "a|b"})
        EXPECT_EQ(ArticlePictureFile(dir, bad), QString()) << bad.toStdString();

    // The card refuses a picture for such a code and writes nothing outside the folder.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, afakulcs) VALUES ('../KI', 'Rossz kód', 'ELEK', 27);");
    // A readable JPEG, so the refusal below must come from the code and not from the source file.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString src = pictures.filePath("forras.jpg");
    ASSERT_TRUE(img.save(src, "JPG"));
    Tfrm_TorzsCikkszam bad;
    bad.OpenArticle("../KI", QString());
    bad.PictureChoose(src);
    EXPECT_EQ(boxes.texts().last(), "Ebből a cikkszámból nem képezhető képfájl név.");
    // Joined without a check, Kepek/../KI.jpg would be this file, one level above the picture
    // folder.
    EXPECT_FALSE(QFile::exists(pictures.path() + "/KI.jpg"));

    Tfrm_TorzsCikkszam good;
    good.OpenArticle("A001", QString());
    good.PictureChoose(src);
    EXPECT_TRUE(QFile::exists(dir + "/A001.jpg"));
    boxes.answer(QMessageBox::Yes);
    good.PictureDelete();
    EXPECT_FALSE(QFile::exists(dir + "/A001.jpg"));
}

TEST_F(Articles, NewArticleIsCheckedAndWrittenOnce)
{
    // The steps below run inside EditArticle further down. Refusals follow one another on the same
    // card, so a refusal must leave it open with the typed data intact.
    onModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsCikkszam *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(static_cast<QLineEdit *>(f->Control("cikkszam"))->text(), "UJ-1") << "proposed code";
        auto *ok = f->OkButtons.front();
        ok->click();
        EXPECT_EQ(boxes.texts().last(), "Megnevezés megadása kötelező");
        // A code already in use is refused on OK.
        setText(f, "cikkszam", "a001");
        leave(f->Control("cikkszam"));
        EXPECT_EQ(static_cast<QLineEdit *>(f->Control("cikkszam"))->text(), "A001") << "search-key form";
        EXPECT_EQ(boxes.texts().last(), "Ez a cikkszám már használatban van:\r\nA001: Csavarhúzó készlet");
        setText(f, "cikkszam_nev", "Kalapács");
        // The name is filled in by now, so it cannot be the reason for the refusal. OK checks the
        // code again, with a message of its own, after the one shown on leaving the field.
        ok->click();
        EXPECT_EQ(boxes.texts().last(), "Ez a cikkszám már használatban van: 'Csavarhúzó készlet'");
        setText(f, "cikkszam", "K100");
        setText(f, "kategoria", "szersz");
        leave(f->Control("kategoria"));
        EXPECT_EQ(qobject_cast<QComboBox *>(f->Control("kategoria"))->currentText(), "SZERSZ") << "stored spelling";
        setText(f, "vtsz", "82054000");
        ok->click();
        // A vtsz without a chosen code type is refused, so the type is set before the next try.
        EXPECT_EQ(boxes.texts().last(), "Nincs kódtípus kiválasztva.");
        qobject_cast<QComboBox *>(f->Control("kodtipus"))->setCurrentText("VTSZ");
        // A name that exists apart from letter case asks first; No stops.
        setText(f, "cikkszam_nev", "FÚRÓGÉP 750 w");
        boxes.answer(QMessageBox::No);
        ok->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(boxes.texts().last(), "Ilyen nevű cikk már van a rendszerben:\r\nA002 : Fúrógép 750 W\r\nFolytatod?");
        setText(f, "cikkszam_nev", "Kalapács 500 g");
        setText(f, "nyilv_ar", "1500");
        ok->click();
    });
    EXPECT_EQ(EditArticle(QString(), "uj-1"), "K100");
    QTest::qWait(0);
    const QSqlRecord r = SelectRecord("SELECT * FROM cikkszam WHERE cikkszam='K100';");
    EXPECT_EQ(r.value("cikkszam_nev").toString(), "Kalapács 500 g");
    EXPECT_EQ(r.value("kategoria").toString(), "SZERSZ");
    EXPECT_EQ(r.value("kodtipus").toString(), "VTSZ");
    // Neither the unit nor the VAT rate was typed in the steps above; DB and 27 were filled in for
    // the new article.
    EXPECT_EQ(r.value("mert").toString(), "DB");
    EXPECT_DOUBLE_EQ(r.value("afakulcs").toDouble(), 27);
    EXPECT_DOUBLE_EQ(r.value("nyilv_ar").toDouble(), 1500);
    EXPECT_GT(r.value("autocikkszam").toInt(), 0) << "sequence number from the server";

    // Editing keeps the unshown columns and cannot change the code.
    ExecSql("UPDATE cikkszam SET db = 7, szavatossag = '2 év' WHERE cikkszam = 'K100';");
    // db and szavatossag were written straight into the table; a save that blanked columns the
    // card does not show would lose them.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsCikkszam *>(d);
        EXPECT_FALSE(f->Control("cikkszam")->isEnabled());
        EXPECT_FALSE(f->Control("fiktiv")->isEnabled()) << "stock is not 0";
        setText(f, "cikkszam_nev", "Kalapács 600 g");
        f->OkButtons[2]->click();
    });
    EXPECT_EQ(EditArticle("K100", QString()), "K100");
    const QSqlRecord e = SelectRecord("SELECT * FROM cikkszam WHERE cikkszam='K100';");
    EXPECT_EQ(e.value("cikkszam_nev").toString(), "Kalapács 600 g");
    EXPECT_EQ(e.value("szavatossag").toString(), "2 év");
    EXPECT_DOUBLE_EQ(e.value("db").toDouble(), 7) << "stock is not written by the card";

    onModal([](QDialog *d) { qobject_cast<Tfrm_TorzsCikkszam *>(d)->CancelButtons.front()->click(); });
    EXPECT_EQ(EditArticle("K100", QString()), "");
}

TEST_F(Articles, ReadOnlyUserCannotSaveTheCard)
{
    // Either flag is enough to lock the card: ReadOnly wins over CanWrite, and a missing CanWrite
    // locks without ReadOnly.
    for (auto [readOnly, canWrite] : {std::pair{true, true}, std::pair{false, false}}) {
        Beall.UserRights.ReadOnly = readOnly;
        Beall.UserRights.CanWrite = canWrite;
        onModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsCikkszam *>(d);
            for (QPushButton *b : f->OkButtons)
                EXPECT_FALSE(b->isEnabled());
            // The shortcut is tried separately, because disabled buttons alone would not prove
            // that it is blocked.
            QTest::keyClick(f->Control("cikkszam_nev"), Qt::Key_Return, Qt::ControlModifier);
            EXPECT_TRUE(f->isVisible()) << "Ctrl+Enter does nothing";
            f->reject();
        });
        EXPECT_EQ(EditArticle("A001", QString()), "");
    }
}

TEST_F(Articles, MarginSchemeCodeNeedsAReason)
{
    onModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsCikkszam *>(d);
        // This VAT code presets kulonb_szer_szab to 2. After the button with id 0 is chosen, OK
        // demands a reason for the exemption.
        f->SetVatCode(18, "Különbözeti adózás", 0, false);
        EXPECT_EQ(f->TblC->FieldByName("kulonb_szer_szab")->AsInteger(), 2);
        f->rgKulonb->button(0)->click();
        f->OkButtons.front()->click();
        EXPECT_EQ(boxes.texts().last(), "Add meg az áfa mentesség okát.");
        f->reject();
    });
    EditArticle("A003", QString());
}

TEST_F(Articles, FoundByCodeOrBySizeBarcode)
{
    TCikk rec;
    ASSERT_TRUE(LoadArticleByCodeOrBarcode("A002", rec));
    EXPECT_EQ(rec.cikkszam_nev, "Fúrógép 750 W");
    // Found by its code, the article comes without a size; the barcode search below also fills
    // meret.
    EXPECT_EQ(rec.meret, "");
    EXPECT_DOUBLE_EQ(rec.afakulcs, 27);
    ASSERT_TRUE(LoadArticleByCodeOrBarcode("5990000000028", rec));
    EXPECT_EQ(rec.cikkszam, "A011");
    EXPECT_EQ(rec.meret, "L");
    EXPECT_TRUE(rec.vanmeret);
    // A code without a name falls through to the barcodes.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES ('5998877665544', '');");
    // The same digits are now an article code and a size barcode of A006; the nameless code row
    // must not win.
    ASSERT_TRUE(LoadArticleByCodeOrBarcode("5998877665544", rec));
    EXPECT_EQ(rec.cikkszam, "A006");
    TCikk kept;
    kept.cikkszam = "marad";
    // The quotes have to count as plain text; ending the SQL string, they would make the condition
    // true and some row would be found. A miss returns false and leaves the record as it was.
    EXPECT_FALSE(LoadArticleByCodeOrBarcode("x' OR '1'='1", kept));
    EXPECT_EQ(kept.cikkszam, "marad");
    Beall.ProgramSettings.am = true;
    ASSERT_TRUE(LoadArticleByCodeOrBarcode("A002", rec));
    EXPECT_EQ(rec.afakulcs, 0) << "subject-tax-exempt owner";
}

TEST_F(Articles, PickerFindsByScannedBarcodeAndFiltersLiterally)
{
    // Mode 1: the scanned size barcode and Enter choose its article.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        ASSERT_TRUE(f);
        f->aCsakEnter->trigger();
        QTest::keyClicks(f->Edit1, "5990000000035");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    });
    TCikk rec;
    EXPECT_EQ(PickArticle("", rec, false, false), "A011");
    EXPECT_EQ(rec.cikkszam_nev, "Munkavédelmi kesztyű");

    // Mode 2: quotes, "%" and "_" are searched as themselves.
    struct Case {
        QString text;
        QStringList codes;
    } cases[] = {{"o'brien", {"A010"}}, {"50%", {"A009"}}, {"_", {"A009"}}, {"tea 50", {"A009"}},
                 {"%", {"A009"}}, {"zzz", {}}};
    // As SQL wildcards, % would match every name and _ any non-empty one; a single hit proves the
    // literal search. The list is compared in order and with nothing extra.
    for (const Case &c : cases) {
        onModal([&c](QDialog *d) {
            auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
            f->aSzur->trigger();
            f->Edit1->setText(c.text);
            QStringList got;
            for (f->Tbl->First(); !f->Tbl->Eof(); f->Tbl->Next())
                got << f->Tbl->FieldByName("cikkszam")->AsString();
            EXPECT_EQ(got, c.codes) << c.text.toStdString();
            f->reject();
        });
        PickArticle("", rec, false, false);
    }

    // Cancel: an empty code, the record of the row that was current.
    onModal([](QDialog *d) { qobject_cast<Tfrm_CikkValaszt *>(d)->aBezar->trigger(); });
    // The record is filled even on cancel, so callers have to judge by the returned code.
    EXPECT_EQ(PickArticle("A003", rec, false, false), "");
    EXPECT_EQ(rec.cikkszam, "A003");

    // Fictitious articles only when allowed.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        EXPECT_FALSE(f->Tbl->Locate("cikkszam", "A008"));
        f->reject();
    });
    PickArticle("", rec, false, false);
}

TEST_F(Articles, NewArticleFromThePickerIsReturnedEvenWhenTheFilterHidesIt)
{
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        ASSERT_TRUE(f);
        f->aSzur->trigger();
        f->Edit1->setText("50%");
        ASSERT_EQ(f->CurrentCode(), "A009");
        // The card opens from inside the picker, so its handler is registered here, just before
        // the action that opens it.
        onModal([](QDialog *c) {
            auto *card = qobject_cast<Tfrm_TorzsCikkszam *>(c);
            ASSERT_TRUE(card);
            setText(card, "cikkszam", "N200");
            setText(card, "cikkszam_nev", "Kombinált fogó");
            setText(card, "kategoria", "SZERSZ");
            leave(card->Control("kategoria"));
            card->OkButtons.front()->click();
        });
        // Saving the card must also close the picker with a result. If it stayed open, onModal
        // would reject it and PickArticle would return an empty code.
        f->aUj->trigger();
    });
    TCikk rec;
    EXPECT_EQ(PickArticle("", rec, false, false), "N200") << boxes.texts().join("|").toStdString();
    EXPECT_EQ(rec.cikkszam, "N200");
    EXPECT_EQ(rec.cikkszam_nev, "Kombinált fogó");
}

TEST_F(Articles, DeleteNeedsRightsAndNoStock)
{
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db) VALUES ('T03', 'Maradék', 0.3), ('T06', 'Készlet', 0.6);");
    Tfrm_CikkValaszt f;
    f.AllowFictitious = true;
    f.OpenList();
    // TorolClick works on the current row, so the row is located first. A stock of 0.6 blocks the
    // deletion, while 0.3 below does not.
    ASSERT_TRUE(f.Tbl->Locate("cikkszam", "T06"));
    f.TorolClick();
    EXPECT_EQ(boxes.texts().last(), "Ezen a cikkszámon még van készlet.");
    ASSERT_TRUE(f.Tbl->Locate("cikkszam", "T03"));
    Beall.UserRights.CanWrite = false;
    f.TorolClick();
    EXPECT_EQ(boxes.texts().last(), "Nincs jogosultság a művelethez.");
    Beall.UserRights.CanWrite = true;
    f.TorolClick();
    EXPECT_EQ(SelectStr("SELECT torolve FROM cikkszam WHERE cikkszam='T03';"), "I");
    EXPECT_EQ(SelectStr("SELECT torolve FROM cikkszam WHERE cikkszam='T06';"), "N");
}

TEST_F(Articles, SizeBarcodeBelongsToOneSizeOnly)
{
    // A new size with a barcode of another article is refused, then saved with a free one.
    onModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Meret_Szerkeszt *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Munkavédelmi kesztyű");
        QTest::keyClicks(f->eMeret, "xxl");
        EXPECT_EQ(f->eMeret->text(), "XXL");
        f->eVonalkod->setText("5998877665544");
        f->bOK->click();
        EXPECT_EQ(boxes.texts().last(), "Már létező vonalkód\r\n5998877665544: A006 / 13");
        f->eVonalkod->setText("5990000000042");
        f->bOK->click();
    });
    EXPECT_EQ(EditArticleSize("A011", ""), "XXL");
    EXPECT_EQ(SelectStr("SELECT vonalkod FROM meret WHERE cikkszam='A011' AND meret='XXL';"), "5990000000042");

    // An edited size may keep its own barcode but not take another size's.
    onModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Meret_Szerkeszt *>(d);
        EXPECT_EQ(f->eVonalkod->text(), "5990000000011");
        // The barcode of another size of the same article is refused too, so the check goes by
        // size and not by article.
        f->eVonalkod->setText("5990000000028");
        f->bOK->click();
        EXPECT_EQ(boxes.texts().last(), "Már létező vonalkód\r\n5990000000028: A011 / L");
        f->eVonalkod->setText("5990000000011");
        // The row's own barcode must not count as a duplicate, or an unchanged size could not be
        // saved.
        f->bOK->click();
    });
    EXPECT_EQ(EditArticleSize("A011", "M"), "M");

    // Read-only: OK disabled; cancel gives nothing.
    Beall.UserRights.ReadOnly = true;
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Meret_Szerkeszt *>(d);
        EXPECT_FALSE(f->bOK->isEnabled());
        f->bMegsem->click();
    });
    EXPECT_EQ(EditArticleSize("A011", "M"), "");
}

TEST_F(Articles, SizeListPicksAndProtectsStock)
{
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Meret *>(d);
        ASSERT_TRUE(f);
        // Compared with a count from the table, so the check holds however many sizes A011 has.
        EXPECT_EQ(f->Qry->RecordCount(), SelectInt("SELECT COUNT(*) FROM meret WHERE cikkszam='A011';"))
            << "sizes of one article";
        // The accept action shows when the last argument of PickArticleSize is true and is hidden
        // in the second call below.
        EXPECT_TRUE(f->aOK->isVisible());
        ASSERT_TRUE(f->Qry->Locate("meret", "L"));
        f->aOK->trigger();
    });
    TMeret rec;
    EXPECT_EQ(PickArticleSize("A011", rec, true), "L");
    EXPECT_EQ(rec.vonalkod, "5990000000028");
    EXPECT_DOUBLE_EQ(rec.db, 15);

    ExecSql("INSERT INTO meret (cikkszam, meret, vonalkod, db) VALUES ('A011', 'S', '', 0.5);");
    onModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Meret *>(d);
        EXPECT_FALSE(f->aOK->isVisible());
        EXPECT_GT(f->Qry->RecordCount(), 4) << "every article";
        // Code and size together, in small letters, narrow the list to the row just inserted. Its
        // stock of 0.5 is enough to block the deletion.
        f->Edit1->setText("a011 s");
        ASSERT_EQ(f->Qry->RecordCount(), 1);
        f->TorolClick();
        EXPECT_EQ(boxes.texts().last(), "Ebből a méretből még van készlet.");
        f->aMegsem->trigger();
    });
    TMeret untouched;
    // An empty article code lists the sizes of every article. Leaving without a choice returns an
    // empty size and does not fill the record.
    EXPECT_EQ(PickArticleSize("", untouched, false), "");
    EXPECT_EQ(untouched.meret, "");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM meret WHERE cikkszam='A011' AND meret='S';"), 1);
}

TEST_F(Articles, CustomerStockPickerKeepsToThatCustomer)
{
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        QStringList codes;
        for (f->Tbl->First(); !f->Tbl->Eof(); f->Tbl->Next())
            codes << f->Tbl->FieldByName("cikkszam")->AsString();
        EXPECT_EQ(codes, QStringList({"A001", "A003", "A004"}));
        // Another mode and a filter keep the customer's stock.
        f->aSzur->trigger();
        f->Edit1->setText("a00");
        // A002 and A005 exist as well and match a00, so three rows show that the filter works
        // within the customer's stock.
        EXPECT_EQ(f->Tbl->RecordCount(), 3);
        f->SortBy("db");
        ASSERT_TRUE(f->Tbl->Locate("cikkszam", "A003"));
        f->aElfogad->trigger();
    });
    TCikk rec;
    EXPECT_EQ(PickArticleFromCustomerStock("A001", rec, 5), "A003");
    EXPECT_DOUBLE_EQ(rec.kisker_ar, 1990) << "the customer's stock price";
    EXPECT_DOUBLE_EQ(rec.kisker_ar9, 1990);
    EXPECT_DOUBLE_EQ(rec.db, 10) << "the consignment quantity";
}
