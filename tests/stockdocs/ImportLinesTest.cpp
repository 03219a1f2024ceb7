/*
 * Turns import text into document lines and checks the result at three levels: the parser alone,
 * an open document whose lines are read back from the database, and the modal dialog. The helpers
 * items() and lines() flatten a result into one string, with entries separated by '|', so one
 * comparison covers codes, quantities, prices and order. The database tests first create a
 * document through the stored procedure, open it in an editor form, feed it text and then read
 * mozgas_sorok1.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/ImportTextReader.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/ImportLines.h"
#include "stockdocs/Mozgas.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

// GoogleTest finds this overload by argument type, so it stands in the global namespace beside
// QString. With it, a failed comparison prints the text itself.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QString items(const QString &text, int layout, bool quantities, bool prices)
{
    QStringList out;
    for (const TImportItem &it : ParseImportLines(TImportTextReader(text), layout, quantities, prices))
        out << QString("%1:%2 %3 %4").arg(it.Line).arg(it.Code).arg(it.Quantity).arg(it.Price);
    return out.join('|');
}

class ImportLines : public WithWriterSuite<ImportLines> {
protected:
    void SetUp() override
    {
        WithWriterSuite<ImportLines>::SetUp();
        Beall.CurrentUser = "teszt";
    }
    // An open document of the kind for the customer, in the editor.
    static std::unique_ptr<Tfrm_Mozgas> editor(const QString &kind, int customer)
    {
        // The procedure returns the new document's number as its result row, so the document
        // exists before the editor opens it.
        const int id = SelectInt(QString("CALL sp_ujmozgas('%1',%2);").arg(kind).arg(customer));
        auto f = std::make_unique<Tfrm_Mozgas>();
        f->OpenDocument(kind, id, -1, 0, QString());
        f->PrepareShow();
        return f;
    }
    static QString lines(int id)
    {
        // CONCAT_WS skips NULL, and NULLIF turns an empty size into NULL, so a line without a size
        // gets no double space: "A010 7 8" against "A011 M 2 450". The casts to DOUBLE drop the
        // trailing zeros of the stored decimals.
        return SelectStr(QString("SELECT GROUP_CONCAT(TRIM(CONCAT_WS(' ', cikkszam, NULLIF(meret, ''), "
                                 "CAST(db AS DOUBLE), "
                                 "CAST(ar AS DOUBLE))) ORDER BY sor SEPARATOR '|') FROM mozgas_sorok1 WHERE mozgas=%1")
                             .arg(id));
    }
};
} // namespace

TEST(ImportLinesParse, LayoutsGroupsAndLeniency)
{
    // A switched-off value falls back to its default, quantity 1 or price 0. Side by side, fields
    // keep their places: "A009;3;50" with prices only still takes 50 from the third field and
    // ignores the 3. A quantity that is no number, like x, becomes 0.
    const struct {
        const char *text;
        int layout;
        bool quantities, prices;
        const char *expected;
    } cases[] = {
        // one below the other, codes only: every line, the last included
        {"a009\nA010\nő1", 0, false, false, "1:A009 1 0|2:A010 1 0|3:O1 1 0"},
        // with quantities and prices, 7 lines: two groups, the seventh line ignored
        {"A009\n2\n100\nA010\n3,5\n12,5\nA011", 0, true, true, "1:A009 2 100|4:A010 3.5 12.5"},
        // side by side: lower case, quantity 2, an empty price field
        {"a010;2;\n", 1, true, true, "1:A010 2 0"},
        {"A009;3\nA010;x\n\n\n", 1, true, false, "1:A009 3 0|2:A010 0 0"},
        {"A009;3;50", 1, false, true, "1:A009 1 50"},
        {"\n\n", 1, true, true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(items(QString::fromUtf8(c.text), c.layout, c.quantities, c.prices), QString::fromUtf8(c.expected))
            << c.text;
}

TEST_F(ImportLines, PricesByKindAndStopsAtAnUnknownCodeNamingItsLine)
{
    auto f = editor("S", 41); // category 3, 10 % off
    f->ImportLinesText("A009;3\nA010;5\n\n", 1, true, false);
    // A009: 711 less 10 %; A010: 14 less 10 %, 5 pieces take no break
    EXPECT_EQ(lines(f->MovementId), "A009 3 639.9|A010 5 12.6");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(f->Qry->RecordCount(), 2);

    // The price in the text is stored as given, 100 without the customer's 10 %. The quote in the
    // second code appears as a space in the message. The line before the bad one stays and A010
    // after it is not reached.
    f->ImportLinesText("A004;1;100\nX'Y;1\nA010;1", 1, true, true);
    EXPECT_EQ(lines(f->MovementId), "A009 3 639.9|A010 5 12.6|A004 1 100");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "2. sor: Hibás, nem létező cikkszám: X Y");
    EXPECT_EQ(f->Qry->RecordCount(), 3);
}

TEST_F(ImportLines, ASizeBarcodeAddsItsSizeAndZeroQuantitySkips)
{
    auto f = editor("B", 3);
    // With quantities on and prices off, each article takes two text lines. The barcode resolves
    // to article A011 in size M, while A004 with quantity 0 leaves no line at all.
    f->ImportLinesText("5990000000011\n2\nA004\n0\nA010\n7", 0, true, false);
    EXPECT_EQ(lines(f->MovementId), "A011 M 2 450|A010 7 8");
}

TEST_F(ImportLines, ADocumentInEuroIsPricedInEuro)
{
    const double rate = SelectStr("SELECT szorzo FROM vat_napi WHERE vat = 'EUR' AND datum = CURDATE()").toDouble();
    // Without a rate for today the text converts to 0, so this stops the test before the division
    // below.
    ASSERT_GT(rate, 300);
    auto f = editor("S", 42);
    ASSERT_EQ(f->DocCurrency, "EUR");
    f->ImportLinesText("A004;2", 1, true, false);
    EXPECT_NEAR(SelectStr(QString("SELECT ar FROM mozgas_sorok1 WHERE mozgas=%1").arg(f->MovementId)).toDouble(),
                1690 / rate, 0.0001);
}

TEST_F(ImportLines, AReadOnlyUserIsRefused)
{
    auto f = editor("S", 41);
    // The right is withdrawn only after the document is open, so the refusal can come from
    // ImportLines alone.
    Beall.UserRights.ReadOnly = true;
    f->ImportLines();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(lines(f->MovementId), "");
}

TEST_F(ImportLines, TheDialogKeepsItsSwitchesOnlyWhenAcceptedAndArchivesALoadedFile)
{
    // The starting values are the opposite of what the accepted run leaves, so both a kept and a
    // changed switch show.
    Beall.WorkstationSettings.SHImpQty = true;
    Beall.WorkstationSettings.SHImpRend = 0;
    QDir(dir.path()).mkdir("archiv");
    const QString archive = dir.filePath("archiv");
    const QString source = dir.filePath("lista.txt");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A009;3\n");
    // Closing flushes the text to disk before the dialog loads the file.
    file.close();

    // The handler has to be set before the call that opens the dialog, because that call blocks
    // until the dialog closes.
    OnModal([](QDialog *d) {
        auto *s = qobject_cast<Tfrm_SorHozzaImport *>(d);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->windowTitle(), "Sorok hozzáadása import");
        s->rbEgymasMellett->setChecked(true);
        s->Memo1->setPlainText("A009;1");
        s->aMegsem->trigger();
    });
    // Cancelling gives an empty text although the memo was filled, and the layout stays 0 although
    // the radio button was changed.
    EXPECT_EQ(ImportLinesDialog(), "");
    EXPECT_EQ(Beall.WorkstationSettings.SHImpRend, 0);

    OnModal([&](QDialog *d) {
        auto *s = qobject_cast<Tfrm_SorHozzaImport *>(d);
        ASSERT_TRUE(s);
        s->rbEgymasMellett->setChecked(true);
        s->cbMennyiseg->setChecked(false);
        s->eArchiv->setText(archive);
        s->cbAthelyez->setChecked(true);
        s->LoadFile(source);
        s->aElfogad->trigger();
    });
    // Accepting returns the loaded file's text, stores the switches, and leaves the file in the
    // archive folder only.
    EXPECT_EQ(ImportLinesDialog(), "A009;3\n");
    EXPECT_EQ(Beall.WorkstationSettings.SHImpRend, 1);
    EXPECT_FALSE(Beall.WorkstationSettings.SHImpQty);
    EXPECT_TRUE(Beall.WorkstationSettings.SHAtnevez);
    EXPECT_EQ(Beall.WorkstationSettings.SHUjUtvonal, archive);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_TRUE(QFile::exists(archive + "/lista.txt"));
}
