/*
 * Pins down the exact output of the text, rounding, encoding, XML and mask helpers, mostly through
 * tables of input and expected result, then drives message boxes and the masked input dialog. Odd
 * results such as trailing blanks are part of the expected values, so a tidier implementation
 * would fail. Dialog tests register their action before the blocking call, because it has to run
 * while the dialog is open. Message boxes go to a replaceable handler, installed directly or
 * through a script object that records the requests and supplies answers.
 */
#include "Dialogs.h"
#include "common/Seged.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <iomanip>

namespace {
// Literals are UTF-8 in the source; decoding them explicitly keeps accented letters intact.
QString u(const char *s) { return QString::fromUtf8(s); }

// Takes ints because values above 127 would be a narrowing error in a braced list of signed char.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int c : b)
        a += char(c);
    return a;
}

// Window activation arrives through events, so they are processed while polling, for up to 3
// seconds. The condition is tested once more at the end, so a late success still counts.
bool waitFor(const std::function<bool()> &cond)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}
} // namespace

TEST(AmountToWords, HungarianWordsWithTheirQuirks)
{
    // Blanks matter: one follows the thousands even with nothing after them, and two follow a
    // round million, while the billions join on directly. Halves differ by sign: 2.5 goes up to 3,
    // but -2.5 and -3.5 go to the even neighbours -2 and -4. Amounts that round to zero lose the
    // minus word.
    const std::pair<double, const char *> cases[] = {
        {0, "nulla"},
        {1, "egy"},
        {2, "kettő"},
        {10, "tíz"},
        {11, "tizenegy"},
        {20, "húsz"},
        {21, "huszonegy"},
        {25, "huszonöt"},
        {100, "egyszáz"},
        {110, "egyszáztíz"},
        {222, "kettőszázhuszonkettő"},
        {1000, "egyezer "},
        {1001, "egyezer egy"},
        {2000, "kettőezer "},
        {2500, "kettőezer ötszáz"},
        {10000, "tízezer "},
        {15000, "tizenötezer "},
        {20000, "húszezer "},
        {100000, "egyszázezer "},
        {100500, "egyszázezer ötszáz"},
        {123456, "egyszázhuszonháromezer négyszázötvenhat"},
        {1000000, "egymillió  "},
        {1000001, "egymillió  egy"},
        {2000000, "kettőmillió  "},
        {1100000, "egymillió egyszázezer "},
        {10000000, "tízmillió  "},
        {21000000, "huszonegymillió  "},
        {1234567890, "egymilliárdkettőszázharmincnégymillió ötszázhatvanhétezer nyolcszázkilencven"},
        {-1234, "mínusz egyezer kettőszázharmincnégy"},
        {-10, "mínusz tíz"},
        {-20, "mínusz húsz"},
        {0.4, "nulla"},
        {-0.4, "nulla"},
        {-0.5, "nulla"},
        {1.49, "egy"},
        {2.5, "három"},
        {-2.5, "mínusz kettő"},
        {-3.5, "mínusz négy"},
    };
    for (const auto &[amount, words] : cases)
        EXPECT_EQ(AmountToWords(amount), u(words)) << amount;
    // Above the range that has words the plain digits are returned.
    EXPECT_EQ(AmountToWords(12345678901.0), "12345678901") << "no words beyond the billions";
    EXPECT_EQ(AmountToWords(1999.6), u("kettőezer ")) << "rounded before the words";
}

TEST(CashRoundingDelta, EveryLastDigitAndTheMirroredNegatives)
{
    // Indexed by the last digit, the entries lead to the nearest multiple of five: 1232 needs -2
    // to reach 1230, 1233 needs 2 to reach 1235.
    const int positive[10] = {0, -1, -2, 2, 1, 0, -1, -2, 2, 1};
    const int negative[10] = {0, 1, 2, -2, -1, 0, 1, 2, -2, -1};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(CashRoundingDelta(1230 + d), positive[d]) << 1230 + d;
        EXPECT_EQ((1230 + d + CashRoundingDelta(1230 + d)) % 5, 0);
        // Negative amounts mirror the positive ones: -1233 gets -2 and becomes -1235.
        EXPECT_EQ(CashRoundingDelta(-1230 - d), negative[d]) << -1230 - d;
        EXPECT_EQ((-1230 - d + CashRoundingDelta(-1230 - d)) % 5, 0);
    }
    // The delta belongs to the rounded amount, not to the one passed in: 1238 + 2 = 1240.
    EXPECT_EQ(CashRoundingDelta(1237.5), 2) << "1237.5 counts as 1238";
    EXPECT_EQ(CashRoundingDelta(1232.4), -2);
    EXPECT_EQ(CashRoundingDelta(1232.5), 2) << "halves away from zero";
    EXPECT_EQ(CashRoundingDelta(-1232.5), -2);
    EXPECT_EQ(CashRoundingDelta(0), 0);
}

TEST(CashRoundingDelta, AThousandthAwayFromZeroTipsAlmostHalves)
{
    // The amount moves 0.001 away from zero before it is rounded to whole forints.
    const struct {
        // The delta applies after this rounding, so 1234.4996 counts as 1235 and needs 0.
        double amount;
        int delta;
    } cases[] = {
        {1232.4996, 2},   // 1232.5006 -> 1233
        {1232.4991, 2},   // 1232.5001 -> 1233
        {1232.4989, -2},  // 1232.4999 -> 1232
        {1232.5, 2},
        {1234.4996, 0},   // 1235
        {1234.4989, 1},   // 1234
        {1237.4996, 2},   // 1238
        {1237.4989, -2},  // 1237
        {0.4996, -1},     // 1
        {0.4989, 0},      // 0
        {-1232.4996, -2}, // -1233
        {-1232.4989, 2},  // -1232
        {-0.4996, 1},     // -1
        {-0.4989, 0},
    };
    // The default six digits would print 1232.4996 as 1232.5 and hide which case failed.
    for (const auto &c : cases)
        EXPECT_EQ(CashRoundingDelta(c.amount), c.delta) << std::setprecision(10) << c.amount;
}

TEST(TextForms, Table)
{
    // Only the Hungarian accents are stripped here; ä passes unchanged.
    EXPECT_EQ(StripAccents(u("Árvíztűrő TÜKÖRFÚRÓGÉP ä")), u("Arvizturo TUKORFUROGEP ä"));
    EXPECT_EQ(ToAsciiAlnum(u("Árvíz-tűrő 12!")), "Arvizturo12");
    // The expected key has the letter O for ő but the digit 0 for ö, so keys compare equal only if
    // both were made by this function.
    EXPECT_EQ(MakeSearchKey(u("kőrös-1")), "KOR0S-1");
    EXPECT_EQ(MakeSearchKey(u("a\"b'c")), "A B C");
    // Letters outside the handled set become # one by one, while the euro sign is kept.
    EXPECT_EQ(MakeSearchKey(u("x€y Ćž ß")), u("X€Y ## #"));
    EXPECT_EQ(RemoveSpaces(" a b  c "), "abc");
    EXPECT_EQ(CapitalizeWords(u("kiss JÁNOS  béla")), u("Kiss János  Béla"));
    // Each character is replaced separately and runs are not merged: the colon and the blank after
    // it give two hyphens. Accented letters become underscores.
    EXPECT_EQ(MakeSlug(u("Kis Béla/Tár: 1?")), "kis-b_la-t_r--1-");
    EXPECT_EQ(MakeSlug(u("A&B#C%D*E+F@G\\H!I")), "a-b-c-d-e-f-g-h-i");
    EXPECT_EQ(MakeFileNameSafe("a/b\\c:d*e?f\"g<h>i|j.pdf"), "a-b-c-d-e-f-g-h-i-j.pdf");
    EXPECT_EQ(JoinLines(QStringList{"a", "b", "c"}, ","), "a,b,c");
    EXPECT_EQ(JoinLines(QString("a\r\nb\r\nc"), ","), "a,b,c");
    // Each line is followed by the separator and then one character is cut from the end: "a, b, "
    // becomes "a, b,". A one-character separator therefore joins without a remainder.
    EXPECT_EQ(JoinLines(QString("a\r\nb\r\n"), ", "), "a, b,") << "only the last character goes";
    EXPECT_EQ(JoinLines(QString(), ","), "");
    // The two lists are paired by position, and the search ignores case: TÁRSA finds Társa.
    EXPECT_EQ(ReplacePairs(u("Kovács és Társa"), u("és;TÁRSA"), "and;Co"), u("Kovács and Co"));
    EXPECT_EQ(ReplacePairs("x y z", "x;;y", "1;2;3"), "1 y z") << "stops at the first empty field";
    // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, not at 1. An empty search text counts
    // as 0.
    EXPECT_EQ(CountOccurrences("aa", "aaaa"), 2);
    EXPECT_EQ(CountOccurrences("aa", "aaa"), 1);
    EXPECT_EQ(CountOccurrences("A", "aAa"), 1);
    EXPECT_EQ(CountOccurrences("", "abc"), 0);
    EXPECT_EQ(IndexOfLineContaining({"ab", "cd", "xcd"}, "cd"), 1);
    EXPECT_EQ(IndexOfLineContaining({"ab", "cd"}, "CD"), -1);
}

TEST(Encodings, Cp852ForRawPrinters)
{
    EXPECT_EQ(ConvertToCp852(u("ÁÉÍÓŐÖÚŰÜáéíóőöúüű")),
              bytes({181, 144, 214, 224, 138, 153, 233, 235, 154, 160, 130, 161, 162, 139, 148, 163, 129, 251}));
    // Each control character gives its own blank, so a CR LF pair becomes two.
    EXPECT_EQ(ConvertToCp852("a\r\nb\tc"), "a  b c") << "control characters become blanks";
    // Everything else keeps its Windows-1250 byte; 0x7F would be a control code for the printer.
    const struct {
        const char *text;
        std::vector<int> bytes;
    } others[] = {
        {"€", {0x80}}, {"„", {0x84}}, {"”", {0x94}}, {"ä", {0xE4}}, {"ß", {0xDF}}, {"§", {0xA7}},
        {"°", {0xB0}}, {"Č", {0xC8}}, {"–", {0x96}}, {"ô", {0xF4}}, {"x", {'x'}},
        {"Ára: 5 €", {181, 'r', 'a', ':', ' ', '5', ' ', 0x80}},
        // Not in the code page: "?", never the converter's control code 0x1A.
        {"ñ漢😀", {'?', '?', '?'}},
    };
    // The emoji is two UTF-16 units in a QString but must give a single question mark, so
    // surrogate pairs have to be handled as one character.
    for (const auto &c : others) {
        QByteArray want;
        for (int b : c.bytes)
            want += char(b);
        EXPECT_EQ(ConvertToCp852(u(c.text)), want) << c.text;
    }
}

TEST(Encodings, CodePageRoundTrips)
{
    // Uses only characters that all four code pages contain; the euro sign is tested apart because
    // ISO-8859-2 lacks it.
    const QString text = u("Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP 123 @#");
    for (const char *cp : {"windows-1250", "ISO-8859-2", "IBM852", "UTF-8"})
        EXPECT_EQ(TextFromCodePage(TextToCodePage(text, cp), cp), text) << cp;
    EXPECT_EQ(TextToCodePage(u("őű"), "windows-1250"), bytes({0xF5, 0xFB}));
    EXPECT_EQ(TextToCodePage(u("őű"), "ISO-8859-2"), bytes({0xF5, 0xFB}));
    EXPECT_EQ(TextToCodePage(u("€"), "windows-1250"), bytes({0x80}));

    // Bytes without a character in Windows-1250, such as 0x81, must survive decoding too, or text
    // read in the wrong code page could not be restored.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    EXPECT_EQ(TextToCodePage(TextFromCodePage(all, "windows-1250"), "windows-1250"), all)
        << "every byte, the unassigned ones too";
    EXPECT_EQ(AnsiToUtf8Str(u("ő")), bytes({0xC5, 0x91}));
}

TEST(Encodings, RepairUtf8ReadAsWindows1250)
{
    const QString text = u("Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
    // Reading UTF-8 bytes as Windows-1250 turns each accented letter into two characters.
    const QString garbled = TextFromCodePage(text.toUtf8(), "windows-1250");
    ASSERT_NE(garbled, text);
    EXPECT_EQ(RepairUtf8Hungarian(garbled), text);
    EXPECT_EQ(RepairUtf8Hungarian(text), text) << "proper Hungarian text stays";
    // C2 AE is the registered sign, which is dropped. CC 81 is a combining acute accent, which has
    // to merge with the letter before it, so e plus accent becomes é.
    EXPECT_EQ(RepairUtf8Hungarian(TextFromCodePage(QByteArray("Tarnix\xC2\xAE e\xCC\x81s a\xCC\x81"), "windows-1250")),
              u("Tarnix és á"));
}

TEST(Encodings, Base64UrlAndMime)
{
    EXPECT_EQ(Base64Encode("Tarnix"), "VGFybml4");
    // 100 bytes give 136 characters, longer than a MIME line, yet no line break may be inserted.
    EXPECT_EQ(Base64Encode(QByteArray(100, 'x')).contains('\n'), false);
    EXPECT_EQ(UrlEncodePunct("a b"), "a%20b");
    // Accented letters stay as they are, while the hyphen and the dot are encoded although URLs
    // allow them.
    EXPECT_EQ(UrlEncodePunct(u("Árvíz&x=1-2.")), u("Árvíz%26x%3D1%2D2%2E"));
    EXPECT_EQ(UrlEncodePunct("\"!#$%'()*+,/:;<>?"), "%22%21%23%24%25%27%28%29%2A%2B%2C%2F%3A%3B%3C%3E%3F");
    // The leading dot is optional and case is ignored; an extension not in the table gives an
    // empty text.
    EXPECT_EQ(MimeTypeOfExt(".XLSX"), "application/vnd.ms-excel");
    EXPECT_EQ(MimeTypeOfExt("jpeg"), "");
    EXPECT_EQ(MimeTypeOfExt("pdf"), "application/pdf");
    EXPECT_EQ(MimeTypeOfExt(".7z"), "application/7z");
    EXPECT_EQ(MimeTypeOfExt("docx"), "application/msword");
    EXPECT_EQ(MimeTypeOfExt("txt"), "");
}

TEST(XmlText, EscapeValueTagsAndLines)
{
    EXPECT_EQ(XmlEscape("a&b<c>'\""), "a&amp;b&lt;c&gt;&apos;&quot;");
    EXPECT_EQ(XmlUnescape("&lt;a&gt; &apos;&quot; &amp;lt;"), "<a> '\" <") << "&amp; first";
    // Outer blanks go first, then a single closing dot or comma, so "abc,." keeps its comma.
    EXPECT_EQ(XmlValue(" abc,. "), "abc,");
    EXPECT_EQ(XmlValue("abc.,"), "abc.");
    EXPECT_EQ(XmlValue("a&b."), "a&amp;b");
    const QString answer = "<ns2:result><ns3:taxpayerName>Minta Kft</ns3:taxpayerName></ns2:result>";
    EXPECT_EQ(XmlTagTextNoNs("taxpayerName", answer), "Minta Kft");
    EXPECT_EQ(XmlTagTextNoNs("funcCode", answer), "");
    // Only the first matching element is removed, together with its children.
    EXPECT_EQ(XmlDeleteElement("b", "<a><b>1<i/></b><c/><b>2</b></a>"), "<a><c/><b>2</b></a>");
    EXPECT_EQ(XmlDeleteElement("x", "<a/>"), "<a/>");
    // An element holding only text stays on one line, and the last line ends with CR LF too.
    EXPECT_EQ(XmlPrettyLines("<?xml version=\"1.0\"?><a><b>x</b><c/></a>"),
              "<?xml version=\"1.0\"?>\r\n<a>\r\n<b>x</b>\r\n<c/>\r\n</a>\r\n");
}

TEST(MessageBoxes, CaptionsButtonsAndIcons)
{
    MessageBoxScript boxes;
    ShowErrorBox("e");
    ShowWarningBox("w");
    ShowInfoBox("i");
    // Only the first question has a prepared answer; the second gets Yes, which the script gives
    // when none is left.
    boxes.answer(QMessageBox::No);
    EXPECT_FALSE(AskYesNo("q?"));
    EXPECT_TRUE(AskYesNo("q2?", "Törlés", nullptr, TMsgIcon::Error));
    ASSERT_EQ(boxes.shown.size(), 5);
    const std::tuple<const char *, TMsgIcon, QMessageBox::StandardButtons> expected[] = {
        {"Hiba", TMsgIcon::Error, QMessageBox::Ok},
        {"Figyelmeztetés", TMsgIcon::Warning, QMessageBox::Ok},
        {"Üzenet", TMsgIcon::Information, QMessageBox::Ok},
        {"Kérdés", TMsgIcon::Question, QMessageBox::Yes | QMessageBox::No},
        {"Törlés", TMsgIcon::Error, QMessageBox::Yes | QMessageBox::No}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boxes.shown[i].caption, u(std::get<0>(expected[i]))) << i;
        EXPECT_EQ(boxes.shown[i].icon, std::get<1>(expected[i])) << i;
        EXPECT_EQ(boxes.shown[i].buttons, std::get<2>(expected[i])) << i;
    }

    boxes.answer(QMessageBox::No);
    boxes.answer(QMessageBox::Cancel);
    // Closing the window has to count as Cancel, not as No. The fourth call has no prepared answer
    // and gets Yes.
    boxes.answer(QMessageBox::Close); // closed by the window's button
    EXPECT_EQ(AskYesNoCancel("m?", u("Kérdés")), QMessageBox::No);
    EXPECT_EQ(AskYesNoCancel("m?", u("Kérdés")), QMessageBox::Cancel);
    EXPECT_EQ(AskYesNoCancel("m?", u("Kérdés")), QMessageBox::Cancel);
    EXPECT_EQ(AskYesNoCancel("m?", u("Kérdés")), QMessageBox::Yes);
    EXPECT_EQ(boxes.shown.last().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(boxes.shown.last().icon, TMsgIcon::Question);
}

TEST(MessageBoxes, ErrorAndQuestionGiveTheFocusBackWarningAndInfoDoNot)
{
    QWidget a, b;
    a.setObjectName("a");
    b.setObjectName("b");
    a.show();
    b.show();
    a.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &a; }));

    // The box brings another window to the front, as a box over a non-modal window would.
    SetMessageBoxHandler([&](const TMsgRequest &r) {
        b.activateWindow();
        waitFor([&] { return QApplication::activeWindow() == &b; });
        return r.defaultButton;
    });
    for (const auto &box : std::vector<std::function<void()>>{[] { ShowErrorBox("e"); }, [] { AskYesNo("q"); },
                                                             [] { AskYesNoCancel("q"); }}) {
        a.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &a; }));
        box();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &a; }));
    }
    for (const auto &box :
         std::vector<std::function<void()>>{[] { ShowWarningBox("w"); }, [] { ShowInfoBox("i"); }}) {
        a.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &a; }));
        box();
        // Gives a focus change that might be queued the chance to happen before checking that the
        // second window is still active.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &b);
    }
    // The handler refers to a local window, so it must not outlive this test.
    SetMessageBoxHandler({});
}

TEST(InputQueryMask, MaskLiteralsKeptOrDroppedAsTheMaskSays)
{
    struct Case {
        const char *mask;
        const char *typed;
        const char *result;
    };
    // With 0 in the middle field the result has only the typed characters, with 1 also the
    // hyphens. Unused optional positions add nothing, and an empty mask accepts free text.
    const Case cases[] = {{"99999999-9-99;0;_", "12345678123", "12345678123"},
                          {"00000000-0-00;1;_", "12345678123", "12345678-1-23"},
                          {">LLaaaaaaaaaaaaa;0;_", "hu12ab", "HU12AB"},
                          {"", "Szabad szöveg", "Szabad szöveg"}};
    for (const Case &c : cases) {
        QString value = "régi";
        QString caption, prompt;
        OnModal([&](QDialog *dlg) {
            caption = dlg->windowTitle();
            prompt = dlg->findChild<QLabel *>()->text();
            auto *edit = dlg->findChild<QLineEdit *>();
            edit->selectAll();
            edit->del();
            // Deleting leaves the mask's literals in place, so the cursor is put at the first
            // position for the typing to fill the mask from its start.
            edit->setCursorPosition(0);
            const QString typed = QString::fromUtf8(c.typed);
            // Compares the Latin-1 bytes with the UTF-8 ones, which are equal only for pure ASCII
            // text.
            if (typed.toLatin1() == c.typed)
                QTest::keyClicks(edit, typed);
            else
                edit->insert(typed); // the test keyboard has no accented keys
            QPushButton *ok = nullptr;
            for (QPushButton *b : dlg->findChildren<QPushButton *>())
                if (b->text() == "OK")
                    ok = b;
            ASSERT_TRUE(ok);
            EXPECT_TRUE(ok->isDefault());
            ok->click();
        });
        ASSERT_TRUE(InputQueryMask(u("Adószám"), u("Adja meg:"), c.mask, value)) << c.mask;
        EXPECT_EQ(value, QString::fromUtf8(c.result)) << c.mask;
        EXPECT_EQ(caption, u("Adószám"));
        EXPECT_EQ(prompt, u("Adja meg:"));
    }
}

TEST(InputQueryMask, CancelLeavesTheValueAndTheTextStartsSelected)
{
    QString value = "12345678-1-23";
    bool selected = false;
    OnModal([&](QDialog *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>();
        // The selected text is compared with the displayed one, so the mask's literals must be
        // selected as well.
        selected = edit->hasSelectedText() && edit->selectedText() == edit->displayText();
        // Changes the field first, so that cancelling really has an edit to discard.
        QTest::keyClicks(edit, "9");
        for (QPushButton *b : dlg->findChildren<QPushButton *>())
            if (b->text() == u("Mégsem"))
                b->click();
    });
    EXPECT_FALSE(InputQueryMask("c", "p", "99999999-9-99;1;_", value));
    EXPECT_EQ(value, "12345678-1-23");
    EXPECT_TRUE(selected);
}

TEST(InputQueryMask, AnIncompleteRequiredTextIsRefusedAndTheDialogStays)
{
    MessageBoxScript boxes;
    QString value;
    bool stayed = false;
    QRect okRect, cancelRect;
    QSize client;
    OnModal([&](QDialog *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>();
        // Fills four of the eleven required digits.
        QTest::keyClicks(edit, "1234");
        QPushButton *ok = nullptr, *cancel = nullptr;
        // Any button not labelled OK is taken as Cancel, which relies on the dialog having just
        // these two.
        for (QPushButton *b : dlg->findChildren<QPushButton *>())
            (b->text() == "OK" ? ok : cancel) = b;
        okRect = ok->geometry();
        cancelRect = cancel->geometry();
        client = dlg->size();
        ok->click();
        // Read before Cancel is clicked, since that closes the dialog in any case.
        stayed = dlg->isVisible();
        cancel->click();
    });
    EXPECT_FALSE(InputQueryMask("c", "p", "00000000-0-00;0;_", value));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.texts(), QStringList{u("Érvénytelen érték megadás, ESC, majd add meg az újat.")});
    EXPECT_EQ(value, "");
    // Buttons side by side, equal, the form ending 13 pixels below them.
    EXPECT_EQ(okRect.top(), cancelRect.top());
    EXPECT_EQ(okRect.size(), cancelRect.size());
    EXPECT_LT(okRect.right(), cancelRect.left());
    // QRect::bottom() is the last row inside the button, hence the 1: a button at top 100 with
    // height 25 has bottom 124, so the form is 138 high.
    EXPECT_EQ(client.height(), okRect.bottom() + 1 + 13);
}

TEST(EditMask, SettingsMaskInQtForm)
{
    // The digits swap meaning: 0 is a required digit in the source mask but an optional one in Qt,
    // and 9 the reverse. A plain H has to be escaped because Qt reads it as a hex digit. Missing
    // fields default to keeping the literals and to an underscore as the blank.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"99999999-9-99;0;_", "00000000-0-00;_", false},
        {">LLaaaaaaaaaaaaa;0;_", ">AAnnnnnnnnnnnnn;_", false},
        {"00:00", "99:99;_", true},
        {"!CcAa<>L;1; ", "XxNn!A; ", true},
        {"\\HH-\\0", "\\H\\H-\\0;_", true},
        {"", "", true}};
    for (const auto &[delphi, qt, save] : cases) {
        const TEditMask m = ParseEditMask(delphi);
        EXPECT_EQ(m.qtMask, qt) << delphi;
        EXPECT_EQ(m.saveLiterals, save) << delphi;
    }
}
