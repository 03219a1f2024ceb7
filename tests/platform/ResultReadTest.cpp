/*
 * Builds one MySQL/MariaDB table of edge-case values, then reads the same queries through
 * ReadResultSet and through ReadResultSetByValue and requires equal cells. readAll runs a
 * statement and collects its result sets by one route, compareBothWays calls it once per route,
 * and expectSame judges each pair of cells. The tests then check chosen cells of the direct read
 * against fixed values, since agreement alone would hide a mistake common to both routes. They
 * share the table and procedure created once for the suite and only read them, so their order does
 * not matter.
 */
#include "platform/dataset/Query.h"
#include "TestDatabase.h"
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <gtest/gtest.h>

// The direct row reader must give exactly what QSqlQuery::value() gives, value by value.
class ResultRead : public testing::Test {
protected:
    // Runs once before the first test of the suite. The helpers reach the server through
    // MainConnection() rather than through db, so the database has to be open and filled before
    // they are called.
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        // The empty sql_mode comes first because strict zero-date modes would reject values such
        // as '0000-00-00'. Row 1 is NULL in every column but id, row 2 holds mostly lower or upper
        // limits, and row 3 holds opposite limits, zeros and empty texts. The tests order by id,
        // so id 2 is rows[1]. DELIMITER is a client command and not server SQL, so exec must
        // handle it for the procedure body to stay in one piece.
        db->exec(
            "SET SESSION sql_mode = '';\n"
            "CREATE TABLE r_minden (id INT AUTO_INCREMENT PRIMARY KEY, ti TINYINT, tiu TINYINT UNSIGNED, "
            "si SMALLINT, siu SMALLINT UNSIGNED, mi MEDIUMINT, i INT, iu INT UNSIGNED, bi BIGINT, "
            "biu BIGINT UNSIGNED, yr YEAR, dec1 DECIMAL(15,2), dec2 DECIMAL(30,10), fl FLOAT, dbl DOUBLE, "
            "d DATE, t TIME, t3 TIME(3), dt DATETIME, dt6 DATETIME(6), ts TIMESTAMP NULL DEFAULT NULL, "
            "b1 BIT(1), b12 BIT(12), b64 BIT(64), ch CHAR(10), vc VARCHAR(100), "
            "vcu VARCHAR(100) CHARACTER SET utf8mb4, vcbin VARCHAR(50) COLLATE latin2_bin, tx TEXT, "
            "mtx MEDIUMTEXT, txbin TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin, bn BINARY(4), "
            "vb VARBINARY(20), bl BLOB, lbl LONGBLOB, en ENUM('a','b','ő'), st SET('x','y')) "
            "DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;\n"
            "INSERT INTO r_minden (id) VALUES (1);\n"
            "INSERT INTO r_minden VALUES (2, -128, 255, -32768, 65535, -8388608, -2147483648, 4294967295, "
            "-9223372036854775808, 18446744073709551615, 2024, -12.34, -0.0000000001, 3.14, -1.5e-7, "
            "'0000-00-00', '-838:59:59', '12:34:56.789', '0000-00-00 00:00:00', '2024-02-29 23:59:59.123456', "
            "'2038-01-19 03:14:07', b'1', b'101010101010', b'1111111111111111111111111111111111111111111111111111111111111111', "
            "'Ő', 'Árvíztűrő tükörfúrógép', 'őű ÁÉ 😀', 'Bináris Ő', 'két\\r\\nsor', '', 'Kód: ÍÓÚ', "
            "x'00FF0A00', x'', x'00010203FEFF', x'DEADBEEF00', 'ő', 'x,y');\n"
            "INSERT INTO r_minden VALUES (3, 127, 0, 32767, 0, 8388607, 2147483647, 0, 9223372036854775807, 0, "
            "0, 9999999999999.99, 12345678901234567890.0123456789, -0, 1e300, "
            "'2024-01-05', '00:00:00', '23:59:59.5', '1999-12-31 23:59:59', '2000-01-01 00:00:00.5', "
            "'2024-06-30 12:00:00', b'0', b'0', b'0', '', ' szóköz ', '', '', 'a', 'b', 'c', "
            "'abcd', 'szöveg', 'ő', '', 'a', '');\n"
            "DELIMITER //\n"
            "CREATE PROCEDURE r_ket_halmaz()\nBEGIN\n"
            "  SELECT id, dec1, d, dt, vc, bl FROM r_minden ORDER BY id;\n"
            "  SELECT COUNT(*) AS db, SUM(dec1) AS osszeg, 'második' AS cimke FROM r_minden;\n"
            "END//\n"
            "DELIMITER ;\n");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static TestDatabase *db;
};
TestDatabase *ResultRead::db = nullptr;

namespace {
// Compares type, null flag and value, so a NULL of the wrong type fails too. The ASSERT on the
// type leaves only this function, skipping the value comparison for that cell while the caller
// goes on to the next one.
void expectSame(const QVariant &direct, const QVariant &byValue, const QString &where)
{
    SCOPED_TRACE(where.toStdString());
    ASSERT_EQ(direct.metaType().id(), byValue.metaType().id());
    EXPECT_EQ(direct.isNull(), byValue.isNull());
    switch (byValue.metaType().id()) {
    case QMetaType::QDateTime: {
        // Compared part by part because QDateTime equality is about the instant: two values with
        // different time specs could be equal there and still differ in what callers see.
        const QDateTime a = direct.toDateTime(), b = byValue.toDateTime();
        EXPECT_EQ(a.isValid(), b.isValid());
        EXPECT_EQ(a.timeSpec(), b.timeSpec());
        EXPECT_EQ(a.date(), b.date());
        EXPECT_EQ(a.time(), b.time());
        break;
    }
    case QMetaType::Double: {
        const double a = direct.toDouble(), b = byValue.toDouble();
        // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal. It also lets
        // two NaNs with the same bits match, which == never does.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " != " << b;
        break;
    }
    default:
        EXPECT_TRUE(direct == byValue) << direct.toString().toStdString() << " != " << byValue.toString().toStdString();
    }
}

// One result set: fields holds name and type by column, and each row has its cells in that same
// column order.
struct TSet {
    std::vector<std::pair<QString, TFieldType>> fields;
    std::vector<TRow> rows;
};

// Every result set of sql, read through ReadResultSet or one value at a time.
std::vector<TSet> readAll(const QString &sql, bool direct)
{
    // Both routes need identical query settings. The precision policy decides how the driver
    // returns DECIMAL, here as double, so a difference in it would show up as a type mismatch.
    QSqlQuery q(MainConnection()->Db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    std::vector<TSet> sets;
    do {
        // A CALL ends with a status result that has no columns. Here continue jumps to the loop
        // condition, so nextResult() still runs and the procedure yields two sets, not three.
        if (!q.isSelect())
            continue;
        TSet &s = sets.emplace_back();
        if (direct) {
            ReadResultSet(q, s.fields, s.rows);
            // The direct reader leaves the query before its first row; the fallback walks it.
            EXPECT_EQ(q.at(), int(QSql::BeforeFirstRow));
        } else {
            // ReadResultSetByValue fills only rows, so the names are taken from the record. The
            // String type is a placeholder: compareBothWays uses just the names, for its failure
            // messages.
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                s.fields.emplace_back(rec.fieldName(i), TFieldType::String);
            ReadResultSetByValue(q, rec.count(), s.rows);
        }
    } while (q.nextResult());
    return sets;
}

// Size mismatches are reported, and the loops then stop at the shorter side, so the cells both
// have are still compared without indexing past an end. The direct read is returned, which makes
// the fixed-value checks in the tests apply to that route.
std::vector<TSet> compareBothWays(const QString &sql)
{
    const std::vector<TSet> a = readAll(sql, true), b = readAll(sql, false);
    EXPECT_EQ(a.size(), b.size());
    for (size_t s = 0; s < a.size() && s < b.size(); ++s) {
        EXPECT_EQ(a[s].rows.size(), b[s].rows.size());
        for (size_t r = 0; r < a[s].rows.size() && r < b[s].rows.size(); ++r) {
            const TRow &x = a[s].rows[r], &y = b[s].rows[r];
            EXPECT_EQ(x.size(), a[s].fields.size());
            EXPECT_EQ(x.size(), y.size());
            for (size_t c = 0; c < x.size() && c < y.size(); ++c)
                expectSame(x[c], y[c], QString("set %1, row %2, %3").arg(s).arg(r).arg(b[s].fields[c].first));
        }
    }
    return a;
}
} // namespace

TEST_F(ResultRead, EveryColumnTypeMatchesTheDriver)
{
    // The literals and expressions have no table column behind them, so their types come from the
    // result metadata. The repeated dt and ts columns check that reading a second copy gives the
    // same value.
    const QString sql = "SELECT *, 1.5 AS declit, -7 AS intlit, 12345678901 AS biglit, NULL AS nul, "
                        "CONCAT(vc, '!') AS cc, CAST(dec1 AS DOUBLE) AS castdbl, dt6 + INTERVAL 1 DAY AS expr, "
                        "CURDATE() - INTERVAL 3 DAY AS napok, dt AS dt_ujra, ts AS ts_ujra FROM r_minden ORDER BY id";
    const std::vector<TSet> sets = compareBothWays(sql);
    ASSERT_EQ(sets.size(), 1u);
    const std::vector<TRow> &rows = sets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    // An unknown name records a failure and falls back to column 0, which keeps the index valid.
    auto col = [&](const char *name) {
        for (size_t i = 0; i < sets[0].fields.size(); ++i)
            if (sets[0].fields[i].first == name)
                return i;
        ADD_FAILURE() << name;
        return size_t(0);
    };
    auto cell = [&](size_t r, const char *name) { return rows[r][col(name)]; };
    // A few values pinned down outright, so a fault shared by both paths shows too.
    EXPECT_TRUE(cell(0, "dec1").isNull());
    EXPECT_EQ(cell(0, "dec1").metaType().id(), QMetaType::Double);
    EXPECT_EQ(cell(1, "dec1").toDouble(), -12.34);
    EXPECT_EQ(cell(1, "biu").toULongLong(), 18446744073709551615ULL);
    EXPECT_EQ(cell(1, "bi").toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(cell(1, "i").toInt(), std::numeric_limits<int>::min());
    // The zero date is stored as a real value, not as NULL, but has no calendar day, so it must
    // come out as an invalid date.
    EXPECT_FALSE(cell(1, "d").toDate().isValid());
    EXPECT_FALSE(cell(1, "dt").toDateTime().isValid());
    EXPECT_EQ(cell(1, "t").toString(), "-838:59:59");
    EXPECT_EQ(cell(1, "vc").toString(), "Árvíztűrő tükörfúrógép");
    EXPECT_EQ(cell(1, "vcu").toString(), "őű ÁÉ 😀");
    // The explicit length 6 is needed because the data starts with a zero byte, where a C string
    // would end.
    EXPECT_EQ(cell(1, "bl").toByteArray(), QByteArray("\x00\x01\x02\x03\xFE\xFF", 6));
    // BIT arrives as raw bytes, so b'1' is the character with code 1 and not the digit "1".
    EXPECT_EQ(cell(1, "b1").toString(), QString(QChar(1)));
    EXPECT_EQ(cell(2, "d").toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(cell(2, "dt").toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
}

TEST_F(ResultRead, StoredProcedureResultSetsMatchTheDriver)
{
    const std::vector<TSet> sets = compareBothWays("CALL r_ket_halmaz()");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].rows.size(), 3u);
    EXPECT_EQ(sets[1].rows.size(), 1u);

    TStoredProc sp;
    sp.StoredProcName = "r_ket_halmaz";
    sp.ExecProc();
    // The same procedure through TStoredProc: the first set is current after ExecProc, hence 3
    // records. SelectResultSet counts from zero, so 1 picks the summary row, the only set with
    // cimke.
    EXPECT_EQ(sp.ResultSetCount(), 2);
    EXPECT_EQ(sp.RecordCount(), 3);
    sp.SelectResultSet(1);
    EXPECT_EQ(sp.FieldByName("cimke")->AsString(), "második");
}

TEST_F(ResultRead, PreparedStatementFallsBackToTheDriver)
{
    // A prepared statement's handle is not a buffered result: the rows come through value().
    for (int from : {1, 99}) {
        QSqlQuery q(MainConnection()->Db());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ASSERT_TRUE(q.prepare("SELECT id, dec1, vc FROM r_minden WHERE id >= ? ORDER BY id"));
        q.addBindValue(from);
        ASSERT_TRUE(q.exec());
        std::vector<std::pair<QString, TFieldType>> fields;
        std::vector<TRow> rows;
        ReadResultSet(q, fields, rows);
        ASSERT_EQ(rows.size(), from == 1 ? 3u : 0u);
        ASSERT_EQ(fields.size(), 3u);
        if (from == 1) {
            EXPECT_EQ(rows[1][0].toInt(), 2);
            EXPECT_EQ(rows[1][1].toDouble(), -12.34);
            EXPECT_EQ(rows[1][2].toString(), "Árvíztűrő tükörfúrógép");
        }
    }
}

TEST_F(ResultRead, RepeatedAndUniqueShortTextsMatchTheDriver)
{
    // Texts that repeat down a column (flags, names), near-misses of each other (a trailing space,
    // an accent, the empty text, NULL), texts just over the shared length and a column that never
    // repeats, over enough rows for the reader to give up sharing on the last one.
    const QString sql =
        "SELECT seq, ELT(1 + seq % 4, 'I', 'N', '', NULL) AS jel, "
        "ELT(1 + seq % 5, 'Bevét', 'Bevet', 'Bevét ', 'Ő', 'ő') AS tipus, "
        "IF(seq % 3 = 0, REPEAT('x', 24), REPEAT('x', 25)) AS hatar, "
        "CONCAT('K-', LPAD(seq, 6, '0')) AS egyedi FROM seq_1_to_2000";
    const std::vector<TSet> sets = compareBothWays(sql);
    ASSERT_EQ(sets.size(), 1u);
    const std::vector<TRow> &rows = sets[0].rows;
    ASSERT_EQ(rows.size(), 2000u);
    // Row index is seq - 1. For seq 1, 1 + 1 % 4 = 2 picks 'N'; seq 2 picks the empty text and seq
    // 3 picks NULL, which must stay distinct.
    EXPECT_EQ(rows[0][1].toString(), "N");
    EXPECT_FALSE(rows[1][1].isNull());
    EXPECT_TRUE(rows[1][1].toString().isEmpty());
    EXPECT_TRUE(rows[2][1].isNull());
    // Seq 2 gives 1 + 2 % 5 = 3, the variant whose trailing space must survive. Seq 4 gives 5, the
    // lower-case letter, which must not be merged with its capital.
    EXPECT_EQ(rows[1][2].toString(), "Bevét ");
    EXPECT_EQ(rows[3][2].toString(), "ő");
    EXPECT_EQ(rows[1998][4].toString(), "K-001999");
}
