/*
 * Writes columns of QVariant values into a TRowStore and checks that they come back with the same
 * type, null state and value. The table from cases() gives each column type its ordinary and odd
 * values, columnValues mixes them into one column, and expectColumn reads the store row by row and
 * hands each pair to expectIdentical. The same column is checked after appending, setting, erasing
 * and copying. Two further tests fill a store through its typed append calls and hold its memory
 * use under a limit.
 */
#include "platform/dataset/RowStore.h"
#include <QDateTime>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Same type, same null-ness, same value (doubles bit for bit, texts null or not).
void expectIdentical(const QVariant &got, const QVariant &want, const std::string &where)
{
    SCOPED_TRACE(where);
    // The type and null checks stop this helper when they fail, because the switch below reads
    // both values as the type of the wanted one. An ASSERT leaves only this function, so the
    // caller goes on with the next row.
    ASSERT_EQ(got.metaType().id(), want.metaType().id());
    ASSERT_EQ(got.isNull(), want.isNull());
    switch (want.metaType().id()) {
    case QMetaType::Double: {
        const double a = got.toDouble(), b = want.toDouble();
        // Comparing bits tells -0.0 from 0.0, which == calls equal, and lets a NaN match itself,
        // which == never does.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " != " << b;
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime a = got.toDateTime(), b = want.toDateTime();
        // QDateTime's == compares moments, so equal moments in different zones would pass.
        // Comparing spec, date, time and offset one by one catches a value that came back in
        // another zone.
        EXPECT_EQ(a.timeSpec(), b.timeSpec());
        EXPECT_EQ(a.date(), b.date());
        EXPECT_EQ(a.time(), b.time());
        EXPECT_EQ(a.offsetFromUtc(), b.offsetFromUtc());
        break;
    }
    case QMetaType::QString:
        // A null QString equals an empty one under ==, so null-ness needs a check of its own; the
        // same goes for QByteArray below.
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
        EXPECT_EQ(got.toString(), want.toString());
        break;
    case QMetaType::QByteArray:
        EXPECT_EQ(got.toByteArray().isNull(), want.toByteArray().isNull());
        EXPECT_EQ(got.toByteArray(), want.toByteArray());
        break;
    default:
        EXPECT_TRUE(got == want) << got.toString().toStdString() << " != " << want.toString().toStdString();
    }
}

struct TCase {
    const char *name;
    // The ordinary values of the column, one for each row number.
    std::function<QVariant(int)> filler;
    // Odd values put among them.
    QVariantList odd;
};

// The date column counts up from here: filler numbers 0 to 299 give 2024-03-30 to 2025-01-23.
const QDate Base(2024, 3, 30);

std::vector<TCase> cases()
{
    // Half of a surrogate pair followed by a letter is no valid Unicode text. A plain conversion
    // to UTF-8 and back would replace it, so this value shows whether the store keeps such a text
    // as it was.
    const QString lone = QString(QChar(0xD800)) + QChar(u'x');
    // The odd values are of three sorts: limits of the column's type, NULLs with and without a
    // type, and values of a different type, such as the text "1.5" among doubles. The last sort
    // must come back with its own type and not be converted to the column's.
    return {
        {"int", [](int i) { return QVariant(i * 7 - 1000); },
         {QVariant(std::numeric_limits<int>::min()), QVariant(qlonglong(5)), QVariant(QMetaType::fromType<int>()),
          QVariant()}},
        {"uint", [](int i) { return QVariant(uint(4294967295u - uint(i))); }, {QVariant(0u), QVariant(-1)}},
        {"longlong", [](int i) { return QVariant(qlonglong(i) << 40); },
         {QVariant(std::numeric_limits<qlonglong>::min()), QVariant(qulonglong(1))}},
        {"ulonglong", [](int i) { return QVariant(qulonglong(18446744073709551615ULL - qulonglong(i))); }, {}},
        {"double", [](int i) { return QVariant(i / 8.0 - 3); },
         {QVariant(-0.0), QVariant(0.0), QVariant(1e300), QVariant(std::numeric_limits<double>::quiet_NaN()),
          QVariant("1.5"), QVariant(QMetaType::fromType<double>())}},
        {"bool", [](int i) { return QVariant(i % 3 == 0); }, {QVariant(1)}},
        {"date", [](int i) { return QVariant(Base.addDays(i)); },
         {QVariant(QDate()), QVariant(QDate(1, 1, 1)), QVariant(QDate::fromJulianDay(qint64(1) << 35)),
          QVariant(QDateTime(Base, QTime(1, 2)))}},
        {"datetime", [](int i) { return QVariant(QDateTime(Base, QTime(0, 0).addSecs(i * 61).addMSecs(i % 7))); },
         {QVariant(QDateTime()), QVariant(QDateTime(Base, QTime(2, 30))), QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0))),
          QVariant(QDateTime(Base, QTime(12, 0), Qt::UTC)), QVariant(QDate(2024, 1, 1))}},
        {"string", [](int i) { return QVariant(QString("Árvíztűrő %1 tükörfúrógép").arg(i)); },
         {QVariant(QString()), QVariant(QString("")), QVariant(lone), QVariant(QString("😀 ő")),
          QVariant(QString(QChar(0))), QVariant(42), QVariant(QMetaType::fromType<QString>())}},
        {"bytes", [](int i) { return QVariant(QByteArray(i % 40, char(i))); },
         {QVariant(QByteArray()), QVariant(QByteArray("")), QVariant(QByteArray("\x00\xFF", 2))}},
        {"time", [](int i) { return QVariant(QTime(0, 0).addSecs(i)); }, {QVariant(QTime()), QVariant("x")}},
    };
}

// A column of filler values with the odd ones at a few places.
std::vector<QVariant> columnValues(const TCase &c, int rows)
{
    std::vector<QVariant> v;
    // The filler starts again after 300 rows, so a column of 1000 rows holds repeated values too.
    for (int i = 0; i < rows; ++i)
        v.push_back(c.filler(i % 300));
    // The odd values are spread by a fixed step, and the remainder keeps the index inside the
    // column. With 10 rows the step is 4, so five odd values land in rows 1, 5, 9, 3 and 7.
    int at = 1;
    for (const QVariant &o : c.odd) {
        v[size_t(at % rows)] = o;
        at += rows / 3 + 1;
    }
    return v;
}

void expectColumn(const TRowStore &s, int col, const std::vector<QVariant> &want, const std::string &what)
{
    // The row counts must agree before the loop, which takes its range from the wanted values and
    // would otherwise ask the store for rows it lacks.
    ASSERT_EQ(s.RowCount(), int(want.size()));
    for (size_t r = 0; r < want.size(); ++r)
        expectIdentical(s.Value(int(r), col), want[r], what + " row " + std::to_string(r));
}
} // namespace

TEST(RowStore, EveryValueReadsBackIdenticalAppendedSetOrErased)
{
    // 10 rows stay in the small value table; 1000 rows leave it for one entry a row.
    for (int rows : {10, 1000}) {
        for (const TCase &c : cases()) {
            const std::string what = std::string(c.name) + " in " + std::to_string(rows) + " rows";
            std::vector<QVariant> want = columnValues(c, rows);
            TRowStore s;
            for (const QVariant &v : want)
                s.AppendRow({v});
            expectColumn(s, 0, want, what + ", appended");

            // Each row set again to another row's value, NULLs and odd values moving about.
            std::vector<QVariant> moved(want.rbegin(), want.rend());
            // Row r gets the value that stood in row rows - 1 - r, so in the 10-row case row 0
            // takes the value of row 9.
            for (size_t r = 0; r < moved.size(); ++r)
                s.SetRow(int(r), {moved[r]});
            expectColumn(s, 0, moved, what + ", set");

            // Each index applies to the rows left by the erasures before it. With 10 rows, erasing
            // 9, 5, 0 and then 1 removes the original rows 9, 5, 0 and 2, which covers the end,
            // the middle and the start.
            for (int r : {rows - 1, rows / 2, 0, 1}) {
                s.EraseRow(r);
                moved.erase(moved.begin() + r);
            }
            expectColumn(s, 0, moved, what + ", erased");

            // A copy reads the same and stays apart from the original.
            TRowStore copy = s;
            copy.SetRow(0, {QVariant()});
            expectColumn(s, 0, moved, what + ", after a copy changed");
        }
    }
}

TEST(RowStore, TypedNullsColumnsAddedLaterAndReaders)
{
    TRowStore s;
    s.Reset({{TRowStore::TKind::String, QMetaType::fromType<QString>()},
             {TRowStore::TKind::Double, QMetaType::fromType<double>()},
             {TRowStore::TKind::DateTime, QMetaType::fromType<QDateTime>()}});
    // The length is in UTF-8 bytes, not characters: this one letter takes two.
    s.AppendText(0, "ő", 2);
    // This is the IEEE 754 bit pattern of 1.5, read back as a double below.
    s.AppendBits(1, 0x3FF8000000000000ULL);
    // The time part is in milliseconds since midnight: 3723004 is 1 h 2 min 3 s 4 ms.
    s.AppendBits(2, TRowStore::DateTimeBits(Base.toJulianDay(), 3723004));
    s.EndRow();
    s.AppendNull(0);
    s.AppendNull(1);
    // An untyped NULL must stay untyped although the column was declared as date-time, while
    // AppendNull gives a NULL of the column's type.
    s.AppendValue(2, QVariant());
    s.EndRow();
    expectIdentical(s.Value(0, 0), QString("ő"), "text");
    expectIdentical(s.Value(0, 1), 1.5, "double");
    expectIdentical(s.Value(0, 2), QDateTime(Base, QTime(1, 2, 3, 4)), "date-time");
    expectIdentical(s.Value(1, 0), QVariant(QMetaType::fromType<QString>()), "typed NULL");
    expectIdentical(s.Value(1, 2), QVariant(), "untyped NULL in a typed column");
    // A fourth column appears for the rows already held as NULL.
    s.SetRow(1, {QVariant(QString("a")), QVariant(2.0), QVariant(), QVariant(7)});
    EXPECT_EQ(s.ColumnCount(), 4);
    expectIdentical(s.Value(0, 3), QVariant(), "added column, old row");
    expectIdentical(s.Value(1, 3), 7, "added column, new value");
    expectIdentical(s.Value(1, 9), QVariant(), "past the columns");
    // Asking for five columns gives five values although the store has four.
    EXPECT_EQ(s.Row(1, 5).size(), 5u);
}

TEST(RowStore, FlagsTakeAByteARowAndTextItsOwnBytes)
{
    const int rows = 20000;
    TRowStore s;
    qint64 textBytes = 0;
    for (int i = 0; i < rows; ++i) {
        const QString name = QString("Cikk %1").arg(i);
        textBytes += name.toUtf8().size();
        s.AppendRow({QVariant(QString(i % 10 ? "N" : "I")), QVariant(name), QVariant(double(i) / 4), QVariant(0.0)});
    }
    // Two flag-like columns a byte each, the text its bytes and an offset, the varied number 8 bytes,
    // the null bits; a little room for the vectors' growth.
    const double need = rows * (1 + 1 + 4 + 8 + 4 * 0.125) + textBytes;
    // The names take 188890 bytes and the rest 20000 * 14.5 = 290000, so need is 478890 and the
    // limit about 766000 bytes, or 38 a row.
    EXPECT_LT(double(s.ByteSize()), need * 1.6) << s.ByteSize() << " bytes for " << need;
}
