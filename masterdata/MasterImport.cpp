/*
 * Imports customers or articles from separated text into their table. ReadImportHeader turns the
 * first line into columns with positions, CheckImportTicks unticks those that cannot be written,
 * and RunMasterImport handles the remaining lines one by one. Each line finds its row by the key
 * column, then adds or updates it in a transaction of its own, so lines saved earlier stay when a
 * later one fails. The TImportResult collects counts, new rows and refused lines, which
 * ArticleImportReport turns into text.
 */
#include "masterdata/MasterImport.h"
#include "common/ImportTextReader.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include <QDate>
#include <QRegularExpression>
#include <exception>

namespace {

// Header cells beyond this count are ignored.
const int MaxHeaderFields = 50;

// Every accepted separator becomes ";" so that the line reader splits at all of them.
QString unifySeparators(QString text)
{
    text.replace(u'|', u';').replace(u'\t', u';');
    return text;
}

// Decides how a cell is converted before it is stored; cells of kind Other are not written.
enum class Kind { Text, Memo, Int, Float, Date, Other };

// Compares beginnings because the server adds lengths and attributes, as in "int(10) unsigned".
// The search for "text" anywhere also catches tinytext and longtext.
Kind kindOf(const QString &sqlType)
{
    const QString t = sqlType.toLower();
    if (t.startsWith(QLatin1String("varchar")) || t.startsWith(QLatin1String("char")))
        return Kind::Text;
    if (t.contains(QLatin1String("text")))
        return Kind::Memo;
    if (t.startsWith(QLatin1String("tinyint")) || t.startsWith(QLatin1String("smallint")) ||
        t.startsWith(QLatin1String("mediumint")) || t.startsWith(QLatin1String("int")) ||
        t.startsWith(QLatin1String("bigint")))
        return Kind::Int;
    if (t.startsWith(QLatin1String("float")) || t.startsWith(QLatin1String("double")) ||
        t.startsWith(QLatin1String("decimal")))
        return Kind::Float;
    // An exact match, so datetime does not count as a date: it falls to Other and its cells are
    // skipped.
    if (t == QLatin1String("date"))
        return Kind::Date;
    return Kind::Other;
}

// Columns an import never writes: the customer's row key that documents refer to, the article's
// stock counters.
QStringList neverImported(const QString &table)
{
    if (table == QLatin1String("ugyfel"))
        return {QStringLiteral("ugyfel")};
    return {QStringLiteral("db"), QStringLiteral("foglalva"), QStringLiteral("bizomanyban")};
}

// The defaults of the table's NOT NULL columns, read once per import: a new row gets them for the
// fields still empty (as ApplyColumnDefaults does row by row), so its INSERT names no NULL for them.
QList<QPair<QString, QString>> notNullDefaults(const QString &table)
{
    QList<QPair<QString, QString>> defs;
    TQuery q;
    q.SetSql(QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1 AND IS_NULLABLE = 'NO' "
                            "AND COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> 'NULL';")
                 .arg(VarToSqlStr(table)));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QString def = q.FieldByName("COLUMN_DEFAULT")->AsString();
        // A default may arrive as a quoted SQL literal. 'N' becomes N, a doubled quote inside
        // becomes a single one, and '' becomes an empty text. Unquoted defaults such as 0 pass
        // unchanged.
        if (def.size() >= 2 && def.startsWith(u'\'') && def.endsWith(u'\''))
            def = def.mid(1, def.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        defs.append({q.FieldByName("COLUMN_NAME")->AsString(), def});
    }
    return defs;
}

// Not derived from std::exception, so it passes by the handler for refused rows and ends the
// import whatever StopOnRefusedRow says.
struct LineStop {
    QString reason;
};

} // namespace

QList<TImportColumn> ReadImportHeader(const QString &text)
{
    QList<TImportColumn> cols;
    const TImportTextReader reader(unifySeparators(text.section(QRegularExpression("\r\n|\r|\n"), 0, 0)));
    if (reader.Count() == 0)
        return cols;
    const QStringList fields = reader.Lines().first().Fields;
    // Unnamed cells are left out, but the others keep their position in the line: "cikkszam;;web"
    // gives cikkszam at 0 and web at 2.
    for (int i = 0; i < fields.size() && i < MaxHeaderFields; ++i) {
        const QString name = fields[i].trimmed().toLower();
        if (!name.isEmpty())
            cols.append({name, i, true});
    }
    return cols;
}

QHash<QString, QString> ImportTableColumns(const QString &table)
{
    QHash<QString, QString> cols;
    TQuery q;
    // The table name is one of the two fixed names, never user text.
    q.SetSql(QStringLiteral("SHOW FIELDS FROM %1;").arg(table == QLatin1String("ugyfel") ? "ugyfel" : "cikkszam"));
    q.Open();
    // Names go in as lower case to match those from ReadImportHeader, which are lower case too.
    for (; !q.Eof(); q.Next())
        cols.insert(q.FieldByName("Field")->AsString().toLower(), q.FieldByName("Type")->AsString());
    return cols;
}

// Only removes ticks and never sets one, so a column the user has unticked stays that way.
void CheckImportTicks(QList<TImportColumn> &columns, const QHash<QString, QString> &tableColumns,
                      const QString &table)
{
    const QStringList never = neverImported(table);
    for (TImportColumn &c : columns)
        if (!tableColumns.contains(c.Name) || never.contains(c.Name))
            c.Ticked = false;
}

// Drops one closing dot, then tries the two-digit forms before the short ones. "2024.3.5." becomes
// "2024.3.5", fails the first two patterns and is read by the third. The result is invalid when
// none fits, and the caller has to test it.
QDate ImportDate(const QString &text)
{
    QString t = text.trimmed();
    if (t.endsWith(u'.'))
        t.chop(1);
    QDate d = QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy.M.d"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-M-d"));
    return d;
}

// Works on its own copy of columns and checks the ticks again, so a caller's tick on an unwritable
// column has no effect.
TImportResult RunMasterImport(const QString &text, QList<TImportColumn> columns, const TImportOptions &o,
                              const std::function<void(int, int)> &progress)
{
    TImportResult r;
    const bool customer = o.Table == QLatin1String("ugyfel");
    const QHash<QString, QString> types = ImportTableColumns(o.Table);
    CheckImportTicks(columns, types, o.Table);
    int keyPos = -1;
    // Looks at unticked columns too, because the key is needed to find rows even if it is not to
    // be written. If the name occurs twice, the last position wins.
    for (const TImportColumn &c : columns)
        if (c.Name == o.KeyColumn)
            keyPos = c.Position;
    if (keyPos < 0) {
        r.StopMessage = customer ? QStringLiteral("Nem található ügyfélkód az állományban. [%1]").arg(o.KeyColumn)
                                 : QStringLiteral("Nem található cikkszám az állományban. [%1]").arg(o.KeyColumn);
        return r;
    }
    QList<QPair<TImportColumn, Kind>> used;
    for (const TImportColumn &c : columns)
        if (c.Ticked)
            used.append({c, kindOf(types.value(c.Name))});

    const QList<QPair<QString, QString>> defaults = notNullDefaults(o.Table);
    const TImportTextReader reader(unifySeparators(text));
    const int total = reader.Count();
    TTable tbl;
    tbl.TableName = o.Table;
    tbl.KeyField = customer ? QStringLiteral("ugyfel") : QStringLiteral("cikkszam");
    for (int li = 1; li < total; ++li) {
        const TImportLine &line = reader.Lines()[li];
        if (progress)
            progress(li, total);
        if (line.Text.trimmed().isEmpty())
            continue;
        const QString keyCell = TImportTextReader::Field(line, keyPos);
        QString where;
        int code = 0;
        QString article;
        if (customer) {
            code = StrToIntLoose(keyCell, 0);
            where = QStringLiteral("ugyfelkod = %1").arg(code);
        } else {
            if (keyCell.isEmpty())
                continue;
            // The code is stored as the article card stores it.
            article = MakeSearchKey(keyCell);
            where = QStringLiteral("cikkszam = %1").arg(VarToSqlStr(article));
        }
        bool added = false, saved = false;
        try {
            RunInTransaction([&] {
                // Reset inside the body as well, so that a repeated run of it would not inherit
                // the flags of the previous one.
                added = saved = false;
                tbl.Close();
                tbl.Where = where;
                // The table holds just the rows matching this line's key, so having any record
                // means that the item exists.
                tbl.Open();
                const bool found = !tbl.Eof();
                // Leaving here keeps saved false, so the line counts neither as added nor as
                // updated.
                if (found && o.Method == TImportMethod::OnlyNew)
                    return;
                if (!found && o.Method == TImportMethod::OnlyExisting)
                    return;
                if (found) {
                    tbl.Edit();
                } else {
                    tbl.Append();
                    // The starting values go in before the cells, so that values from the text
                    // override them.
                    if (customer)
                        InitNewCustomer(tbl, -1, QString(), QString());
                    else
                        SetNewArticleDefaults(tbl);
                }
                for (const auto &[c, kind] : used) {
                    const QString cell = TImportTextReader::Field(line, c.Position);
                    // An empty cell leaves the field as it is: an import can fill or change a
                    // field but not blank it. Customers' memo columns are skipped as well.
                    if (cell.isEmpty() || kind == Kind::Other || (kind == Kind::Memo && customer))
                        continue;
                    TField *f = tbl.FindField(c.Name);
                    if (!f)
                        continue;
                    // The key is written in the form used for the lookup, not as it stands in the
                    // cell, so the next import finds the same row.
                    if (c.Name == o.KeyColumn) {
                        // A code without digits keeps the new customer's own code.
                        if (customer && code != 0)
                            f->SetValue(code);
                        else if (!customer)
                            f->SetValue(article);
                        continue;
                    }
                    switch (kind) {
                    case Kind::Text:
                    case Kind::Memo:
                        f->SetValue(cell);
                        break;
                    case Kind::Int:
                        f->SetValue(StrToIntLoose(cell, 0));
                        break;
                    case Kind::Float:
                        f->SetValue(StrToFloatLoose(cell, 0));
                        break;
                    case Kind::Date: {
                        const QDate d = ImportDate(cell);
                        if (!d.isValid())
                            throw LineStop{QStringLiteral("érvénytelen dátum: %1 [%2]").arg(cell, c.Name)};
                        f->SetValue(d);
                        break;
                    }
                    case Kind::Other:
                        break;
                    }
                }
                // Comes after the cells so that it fills only fields still null, and only those
                // whose Tag is 0. Existing rows are left alone.
                if (!found)
                    for (const auto &[name, def] : defaults)
                        if (TField *f = tbl.FindField(name); f && f->IsNull() && f->Tag == 0)
                            f->SetValue(def);
                tbl.Post();
                // Set only after Post has succeeded; an exception before this leaves both flags
                // false.
                added = !found;
                saved = true;
            });
        } catch (const LineStop &s) {
            // The failed line may have left the table in edit or insert state; that is cancelled
            // before the reason is recorded.
            if (tbl.State() != TDataSetState::Browse && tbl.State() != TDataSetState::Inactive)
                tbl.Cancel();
            r.StopMessage = QStringLiteral("%1. sor: %2").arg(line.Number).arg(s.reason);
            break;
        } catch (const std::exception &e) {
            if (tbl.State() != TDataSetState::Browse && tbl.State() != TDataSetState::Inactive)
                tbl.Cancel();
            const QString msg = QStringLiteral("%1. sor: %2").arg(line.Number).arg(QString::fromUtf8(e.what()));
            // Either the first refused row ends the import, or its message is kept in BadLines and
            // the next line follows.
            if (o.StopOnRefusedRow) {
                r.StopMessage = msg;
                break;
            }
            r.BadLines << msg;
            continue;
        }
        if (!saved)
            continue;
        if (added) {
            ++r.Added;
            // Read from the table, which still stands on the posted row, so the report shows the
            // code as stored and not as typed.
            if (!customer)
                r.NewRows << tbl.FieldByName("cikkszam")->AsString() + u';' + tbl.FieldByName("cikkszam_nev")->AsString();
        } else {
            ++r.Updated;
        }
    }
    // The loop reports positions from 1 upwards, so 0 tells the receiver that the run is over. It
    // is also sent after a stop, but not when the key column was missing.
    if (progress)
        progress(0, total);
    return r;
}

QStringList ArticleImportReport(const TImportResult &r)
{
    QStringList lines{QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")), QString(),
                      QStringLiteral("Frissített cikkek száma: %1").arg(r.Updated),
                      QStringLiteral("Új cikkek száma: %1").arg(r.Added), QString(), QStringLiteral("Új cikkek:"),
                      QString()};
    lines << r.NewRows;
    // The refused lines follow after a blank line, and only if there are any.
    if (!r.BadLines.isEmpty())
        lines << QString() << r.BadLines;
    return lines;
}
