/*
 * Checks the TXml writer and the functions that read values back out of XML text. The writer keeps
 * a list of lines and a depth: AddNode opens an element, FinishNode closes the latest one, and the
 * other Add calls write an element on a single line. Save, Load and GetXml then turn those lines
 * into a file, back into lines, or into one string. Most cases stand in tables, each with a short
 * text that names it when it fails.
 */
#include "interfaces/MakeXml.h"
#include "interfaces/XMLFunc.h"

#include "platform/AppError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each case gets a new TXml, so depth and lines start empty. Joining with "\n" makes the line
// breaks part of the comparison.
QString Body(const std::function<void(TXml &)> &fill)
{
    TXml x;
    fill(x);
    return x.Lines().join('\n');
}
} // namespace

TEST(MakeXml, WriterEdgeCases)
{
    struct Case {
        const char *what;
        std::function<void(TXml &)> fill;
        QString expected;
    };
    // Which values are left out differs by type: false, empty text and a null date write nothing,
    // but zero is written. Emptiness is tested before the text is cleaned, so "." loses its stop
    // and still gives "<s></s>". Cleaning also trims the ends, and numbers use a decimal point.
    const Case cases[] = {
        {"indent per open element", [](TXml &x) { x.AddHeader("<?xml version=\"1.0\"?>"); x.AddNode("a", "x=\"1\"");
             x.AddNode("b"); x.AddInt("c", 0); x.FinishNode(); x.FinishNode(); },
         "<?xml version=\"1.0\"?>\n<a x=\"1\">\n\t<b>\n\t\t<c>0</c>\n\t</b>\n</a>"},
        {"false writes nothing", [](TXml &x) { x.AddBool("f", false); x.AddBool("t", true); }, "<t>true</t>"},
        {"empty text writes nothing", [](TXml &x) { x.AddStr("s", ""); }, ""},
        {"escaped, trailing stop dropped", [](TXml &x) { x.AddStr("s", " A & B <Kft.> \"x\" 'y'. "); },
         "<s>A &amp; B &lt;Kft.&gt; &quot;x&quot; &apos;y&apos;</s>"},
        {"cleaned to nothing", [](TXml &x) { x.AddStr("s", "."); }, "<s></s>"},
        {"negative int", [](TXml &x) { x.AddInt("i", -12); }, "<i>-12</i>"},
        {"format with zero", [](TXml &x) { x.AddFloat("f", "##########0.00", 0); }, "<f>0.00</f>"},
        {"three decimals", [](TXml &x) { x.AddFloat("a", "#########0.000", 1234.5); x.AddFloat("b", "#########0.000", -2.5); },
         "<a>1234.500</a>\n<b>-2.500</b>"},
        {"general form", [](TXml &x) { x.AddFloat("f", "", 2.5); }, "<f>2.5</f>"},
        {"no date", [](TXml &x) { x.AddDate("d", QDate()); }, ""},
        {"old date", [](TXml &x) { x.AddDate("d", QDate(1899, 1, 2)); }, "<d>1899-01-02</d>"},
        {"date time", [](TXml &x) { x.AddDateTime("t", QDateTime(QDate(2024, 2, 29), QTime(8, 5, 3, 7))); },
         "<t>2024-02-29T08:05:03.007Z</t>"},
        {"unicode kept", [](TXml &x) { x.AddStr("n", QString::fromUtf8("Őrző Ügyfél €")); },
         QString::fromUtf8("<n>Őrző Ügyfél €</n>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Body(c.fill), c.expected) << c.what;
}

TEST(MakeXml, FinishWithNothingOpenRaisesAndWritesNothing)
{
    TXml x;
    x.AddNode("a");
    x.FinishNode();
    // The single element is already closed. The extra call has to fail before it changes anything,
    // as the lines and depth below confirm.
    EXPECT_THROW(x.FinishNode(), EAppError);
    EXPECT_EQ(x.Lines(), QStringList{"<a>"} << "</a>");
    EXPECT_EQ(x.Depth(), 0);
}

TEST(MakeXml, SaveIsUtf8WithCrLfAndStable)
{
    QTemporaryDir dir;
    TXml x;
    x.AddHeader("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    x.AddNode("r");
    x.AddStr("n", QString::fromUtf8("Árvíztűrő tükörfúrógép"));
    x.FinishNode();
    const QString a = dir.filePath("a.xml"), b = dir.filePath("b.xml");
    x.Save(a);
    // Saved twice to show that saving does not alter the content: both files must be identical.
    x.Save(b);
    QFile fa(a), fb(b);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray bytes = fa.readAll();
    EXPECT_EQ(bytes, fb.readAll());
    // These three bytes are the UTF-8 byte order mark, which must not be written.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Every line ends in CR LF, the last one too, and the indent is a tab.
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n\t<n>") +
                         QString::fromUtf8("Árvíztűrő tükörfúrógép").toUtf8() + "</n>\r\n</r>\r\n");
    TXml y;
    y.Load(a);
    // Loading takes the line ends off again, so the lines match those that were written.
    EXPECT_EQ(y.Lines(), x.Lines());
    // With true the result is a single line, without breaks or indents.
    EXPECT_EQ(x.GetXml(true), QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><n>Árvíztűrő tükörfúrógép</n></r>"));
}

TEST(MakeXml, ReadingFunctions)
{
    TXml x;
    x.AddStr("v", "a\tb");
    // The tab is dropped even though it stands inside a value, not between elements.
    EXPECT_EQ(x.GetXml(true), "<v>ab</v>");
    EXPECT_TRUE(x.ExistsNode("v", ""));
    // An empty second argument searches the object's own lines, as above; otherwise the given text
    // is searched. A prefix such as "ns2:" or "BASE:" does not hinder the match.
    EXPECT_TRUE(x.ExistsNode("w", "<ns2:w>1</ns2:w>"));
    EXPECT_EQ(x.GetNode("w", "<BASE:w>1</BASE:w>"), "1");

    struct Case {
        const char *what;
        QString got, expected;
    };
    // XmlTagText wants the exact opening tag, with its closing tag after it, and returns the
    // default for an attribute, a wrong order or empty content. A negative integer gives 0, and 30
    // February gives an invalid date, which prints as empty. XmlNormalize removes white space
    // between elements but keeps it inside "<c> x </c>", and it strips the prefix ns2 but not ns5.
    const Case cases[] = {
        {"plain", XmlTagText("a", "<a>x</a>", "d"), "x"},
        {"empty element", XmlTagText("a", "<a></a>", "d"), "d"},
        {"with attribute", XmlTagText("a", "<a k=\"1\">x</a>", "d"), "d"},
        {"closing before opening", XmlTagText("a", "</a><a>x", "d"), "d"},
        {"yes", XmlTagYesNo("b", "<b>TRUE</b>"), "I"},
        {"no", XmlTagYesNo("b", "<b>yes</b>"), "N"},
        {"int negative", QString::number(XmlTagInt("i", "<i>-5</i>")), "0"},
        {"int", QString::number(XmlTagInt("i", "<i>42</i>")), "42"},
        {"float comma", QString::number(XmlTagFloat("f", "<f>2,5</f>")), "2.5"},
        {"bad date", XmlTagDate("d", "<d>2024.02.30</d>").toString(Qt::ISODate), ""},
        {"leap date", XmlTagDate("d", "<d>2024-02-29</d>").toString(Qt::ISODate), "2024-02-29"},
        {"normalize", XmlNormalize("<ns2:a>\r\n\t<b>1</b>    <c> x </c>\n</ns2:a>"), "<a><b>1</b><c> x </c></a>"},
        {"normalize keeps ns5", XmlNormalize("<ns5:a/>"), "<ns5:a/>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    QString t = "<a>1</a><a>2</a>";
    // Changes the string in place and removes only the first match. A tag that is not there leaves
    // the string as it was.
    XmlDeleteTag("a", t);
    EXPECT_EQ(t, "<a>2</a>");
    XmlDeleteTag("z", t);
    EXPECT_EQ(t, "<a>2</a>");
}
