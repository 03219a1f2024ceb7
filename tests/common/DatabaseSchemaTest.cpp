#include "TestDatabase.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

// Shops run the database as a Galera cluster: it replicates InnoDB tables only, and rows only of
// tables with a primary key.
TEST(DatabaseSchema, EveryTableIsInnoDbWithAPrimaryKey)
{
    TestDatabase db(true);
    db.openMain();
    QSqlQuery q(MainConnection()->Db());
    // One pass over this schema's constraints: a subquery per table reads every table's definition
    // again and takes tens of seconds on a busy server.
    ASSERT_TRUE(q.exec("SELECT t.TABLE_NAME, t.ENGINE, COUNT(c.CONSTRAINT_NAME) AS pk "
                       "FROM information_schema.TABLES t "
                       "LEFT JOIN information_schema.TABLE_CONSTRAINTS c ON c.TABLE_SCHEMA = DATABASE() "
                       " AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' "
                       "GROUP BY t.TABLE_NAME, t.ENGINE ORDER BY 1"));
    int tables = 0;
    while (q.next()) {
        ++tables;
        const std::string name = q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(1).toString().toStdString(), "InnoDB") << name;
        EXPECT_EQ(q.value(2).toInt(), 1) << name << " has no primary key";
    }
    EXPECT_GT(tables, 30);
}

// The server's default engine could be another one: every table says so itself.
TEST(DatabaseSchema, EveryCreateTableStatesTheEngine)
{
    const QDir dir(TestDatabase::dbDir() + "/schema");
    const QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    // A statement ends with ";" at the end of a line; comments may hold ";" too.
    static const QRegularExpression comment(R"(--[^\n]*)");
    static const QRegularExpression create(R"(CREATE\s+TABLE\b.*?;[ \t]*$)",
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::MultilineOption);
    // A copy of another table's layout ("LIKE") takes that table's engine.
    static const QRegularExpression engine(R"((\)\s*ENGINE\s*=\s*InnoDB\b[^;]*|\bLIKE\s+\w+\s*);[ \t]*$)");
    int statements = 0;
    for (const QString &f : files) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        const QString text = QString::fromUtf8(file.readAll()).remove(comment);
        for (auto it = create.globalMatch(text); it.hasNext();) {
            const QString statement = it.next().captured(0);
            ++statements;
            EXPECT_TRUE(engine.match(statement).hasMatch()) << f.toStdString() << ": " << statement.left(60).toStdString();
        }
    }
    EXPECT_GT(statements, 30);
}
