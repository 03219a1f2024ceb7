/*
 * Writes, moves, copies and imports rows of termek, where cikkszam is the product, cikk the
 * component, db the quantity and sor the line's number within the product. Adding and copying run
 * in a transaction around one shared insert helper. Deleting and swapping are handed to stored
 * procedures. The text import parses line by line and calls AddSpecLine for each, so the whole
 * text is not one transaction, and its result feeds the message for the user.
 */
#include "stockdocs/Konlap.h"
#include "common/KozosDB.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Transaction.h"
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
bool articleExists(const QString &code)
{
    QSqlQuery q = MainConnection()->ExecBound("SELECT COUNT(*) FROM cikkszam WHERE cikkszam = ?;", {code});
    return q.next() && q.value(0).toInt() > 0;
}

// Inside the caller's transaction: locks the product's article row, then takes the next number.
int addLineBody(const QString &product, const QString &component, double quantity, const QString &process,
                const QString &remark)
{
    TMySQLDatabase *db = MainConnection();
    // The update is made for its row lock: a second session adding to the same product waits here
    // until the first transaction ends, so the two cannot read the same MAX(sor). Zero affected
    // rows tells that there is no such article.
    QSqlQuery lock = db->ExecBound("UPDATE cikkszam SET termekvaltozat = termekvaltozat + 1 WHERE cikkszam = ?;",
                                   {product});
    if (lock.numRowsAffected() < 1)
        return -1;
    QSqlQuery ins = db->ExecBound(
        "INSERT IGNORE INTO termek (cikkszam, sor, cikk, db, gyartas_folyamat, megjegyzes) "
        "SELECT ?, COALESCE(MAX(sor), 0) + 1, ?, ?, ?, ? FROM termek WHERE cikkszam = ?;",
        {product, component, quantity, process.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(process),
         remark.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(remark), product});
    if (ins.numRowsAffected() < 1)
        return -1;
    return ins.lastInsertId().toInt();
}
}

int AddSpecLine(const QString &product, const QString &component, double quantity, const QString &process,
                const QString &remark)
{
    int key = -1;
    RunInTransaction([&] { key = addLineBody(product, component, quantity, process, remark); });
    return key;
}

void DeleteSpecLine(const QString &product, int line)
{
    ExecSql("CALL sp_termeksortorol(" + VarToSqlStr(product) + "," + QString::number(line) + ");");
}

bool MoveSpecLine(const QString &product, int line, bool up)
{
    const int other = up ? line - 1 : line + 1;
    if (other < 1)
        return false;
    QSqlQuery q = MainConnection()->ExecBound("SELECT COUNT(*) FROM termek WHERE cikkszam = ? AND sor = ?;",
                                              {product, other});
    if (!q.next() || q.value(0).toInt() == 0)
        return false;
    ExecSql("CALL sp_termeksorcsere(" + VarToSqlStr(product) + "," + QString::number(line) + "," +
            QString::number(other) + ");");
    return true;
}

int CopySpecLines(const QString &target, const QString &source)
{
    int copied = 0;
    RunInTransaction([&] {
        copied = 0;
        QSqlQuery q = MainConnection()->ExecBound("SELECT cikk, db FROM termek WHERE cikkszam = ? ORDER BY sor;",
                                                  {source});
        // The source is read to its end before the first insert, so copying a product onto itself
        // turns three lines into six instead of reading back its own additions.
        QList<QPair<QString, double>> lines;
        while (q.next())
            lines.append({q.value(0).toString(), q.value(1).toDouble()});
        for (const auto &l : lines)
            if (addLineBody(target, l.first, l.second, QString(), QString()) > 0)
                ++copied;
    });
    return copied;
}

TSpecLoadResult LoadSpecLines(const QString &product, const QString &text, bool fourColumns)
{
    TSpecLoadResult result;
    // The Windows line end stands first in the pattern so that it counts as one break; split in
    // two it would add empty lines and shift the reported line numbers.
    const QStringList lines = text.split(QRegularExpression("\r\n|\n|\r"));
    const QRegularExpression separator("[;\t]");
    // each code is looked up once per load
    QHash<QString, bool> known;
    // Codes that were not found are remembered as well, so a wrong product repeated in a long list
    // costs one query.
    auto exists = [&known](const QString &code) {
        auto it = known.find(code);
        if (it == known.end())
            it = known.insert(code, articleExists(code));
        return it.value();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        QStringList f = line.split(separator);
        for (QString &s : f)
            s = s.trimmed();
        // Position of the component. With four columns "P1;A2;3,5;x" has its component at 1,
        // quantity at 2 and remark at 3; with three columns each stands one place earlier.
        const int base = fourColumns ? 1 : 0;
        // Left-out trailing fields become empty text, so the reads up to base + 2 stay within the
        // list.
        while (f.size() < base + 3)
            f.append(QString());
        const QString lineProduct = fourColumns ? f.at(0) : product;
        const QString component = f.at(base);
        const QString quantityText = f.at(base + 1);
        double quantity = 0;
        // The quantity may be written with a decimal comma or point; anything else stops the load.
        QString numberText = quantityText;
        // "2.5" becomes "2,5". In "1.234,5" the comma is already there, so the points are left for
        // ReadNumberText to judge.
        if (!numberText.contains(u','))
            numberText.replace(u'.', u',');
        if (!ReadNumberText(numberText, quantity)) {
            // Lines before this one have already been added and are counted in loaded; nothing
            // after it is looked at.
            result.badLine = i + 1;
            result.badQuantity = quantityText;
            break;
        }
        // The codes are checked after the quantity, so a line with both wrong stops the load
        // instead of being skipped.
        if (component.isEmpty() || !exists(component) || !exists(lineProduct)) {
            result.skipped.append(i + 1);
            continue;
        }
        // The insert can still be refused although both codes exist; such a line is listed among
        // the skipped ones.
        if (AddSpecLine(lineProduct, component, quantity, QString(), f.at(base + 2)) > 0)
            ++result.loaded;
        else
            result.skipped.append(i + 1);
    }
    return result;
}

QString SpecLoadMessage(const TSpecLoadResult &result)
{
    // Both parts can occur together: the lines skipped before the stop come first, then the stop
    // itself on a new line.
    QStringList parts;
    if (!result.skipped.isEmpty()) {
        QStringList numbers;
        for (int n : result.skipped)
            numbers << QString::number(n);
        parts << QStringLiteral("Kimaradt sorok (nem létező cikkszám): ") + numbers.join(", ");
    }
    if (result.badLine > 0)
        parts << QStringLiteral("A betöltés a(z) %1. sornál megállt, a mennyiség nem szám: \"%2\"")
                     .arg(result.badLine)
                     .arg(result.badQuantity);
    return parts.join("\n");
}
