/*
 * Holds the shared database helpers: running statements and scripts, reading single values and
 * lists, copying rows into memory tables, building UPDATE and INSERT text, dumping tables to a
 * file, and some text, digest and decryption routines. Most statements pass through run, which
 * uses the main connection and records the SQL in LastSql; the dump routines work on the
 * connection they are given. The typed Select functions rest on SelectValue and return the
 * caller's default when there is no row or the value is NULL. The statement builders return text
 * and leave running it to the caller.
 */
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SqlDump.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/StorableText.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <openssl/evp.h>
#include <cmath>

namespace {
void traceToLastSql(const QString &sql) { LastSql = sql; }
// Every dataset of the program reports its SQL here, as the statements below do.
const bool traceInstalled = (SetSqlTraceHook(&traceToLastSql), true);

QSqlQuery run(const QString &sql)
{
    (void)traceInstalled;
    TMySQLDatabase *db = MainConnection();
    if (!db)
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    // Recorded before the statement runs, so LastSql also names a statement that fails.
    LastSql = sql;
    return db->Exec(sql);
}

// Runs a query and hands every row's first column (NULL as empty text) to f.
template <typename F> void eachFirstColumn(const QString &sql, F f)
{
    QSqlQuery q = run(sql);
    while (q.next()) {
        const QVariant v = q.value(0);
        f(v.isNull() ? QString() : v.toString());
    }
}
} // namespace

void SetServerUser()
{
    // A user variable of MySQL belongs to the session, so a new connection starts without it and
    // needs this call again.
    ExecSql(QStringLiteral("SET @tarnix_felhasznalo = ") + VarToSqlStr(Beall.CurrentUser) + u';');
}

void ExecSql(const QString &sql)
{
    // Blank text is skipped before run, so it needs no connection and leaves LastSql as it was.
    if (sql.trimmed().isEmpty())
        return;
    QSqlQuery q = run(sql);
    // A CALL may leave result sets behind; read them off so the connection stays in step.
    while (q.nextResult()) {
    }
}

// Cuts the script at semicolons that stand outside quotes and comments and runs the pieces in
// order. In "SELECT 1;;" the first semicolon sends "SELECT 1;", and the second finds no content
// and sends nothing. A statement runs when its semicolon is reached, so the last one needs one
// too. An exception from one statement ends the loop, and those before it have already run.
void ExecScript(const QString &script)
{
    const qsizetype n = script.size();
    qsizetype start = 0;
    // The statement so far holds more than blanks and comments.
    bool content = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        bool executable = false;
        if (c == u'\'' || c == u'"' || c == u'`') {
            content = true;
            // Jumps over the quoted part, so a semicolon in 'a;b' does not split the statement.
            i = SqlQuotedEnd(script, i);
        } else if (const qsizetype end = SqlCommentEnd(script, i, &executable); end > i) {
            // The server runs what a "/*!" comment holds; other comments go along as they are.
            content = content || executable;
            // end lies just past the comment and the loop adds one, hence the step back. Without
            // it the character after the comment, possibly the semicolon, would be missed.
            i = end - 1;
        } else if (c == u';') {
            // The semicolon goes along: for "SELECT 1;" start is 0 and i is 8, so nine characters
            // are sent.
            if (content)
                ExecSql(script.mid(start, i + 1 - start));
            start = i + 1;
            content = false;
        } else if (!c.isSpace()) {
            content = true;
        }
    }
}

QVariant SelectValue(const QString &sql)
{
    QSqlQuery q = run(sql);
    // Without a row the result is an invalid QVariant, which also reports isNull. The callers
    // below can thus treat "no row" and NULL alike.
    return q.next() ? q.value(0) : QVariant();
}

QString SelectStr(const QString &sql, const QString &def)
{
    const QVariant v = SelectValue(sql);
    return v.isNull() ? def : v.toString();
}

int SelectInt(const QString &sql, int def)
{
    const QVariant v = SelectValue(sql);
    if (v.isNull())
        return def;
    bool ok = false;
    // Text such as "5.00" from a decimal column is refused by toInt. It is then read as a double
    // and accepted because nothing follows the point; the text "5.50" gives the default.
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok && d == std::trunc(d) ? int(d) : def;
}

double SelectFloat(const QString &sql, double def)
{
    const QVariant v = SelectValue(sql);
    if (v.isNull())
        return def;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : def;
}

// Brings the forms a date may arrive in to one type: a plain date becomes midnight of that day,
// text is read as ISO, and other types are converted by QVariant. A value that gives no valid date
// returns the default.
QDateTime SelectDateTime(const QString &sql, const QDateTime &def)
{
    const QVariant v = SelectValue(sql);
    if (v.isNull())
        return def;
    QDateTime dt;
    if (v.typeId() == QMetaType::QDate)
        dt = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.typeId() == QMetaType::QString)
        dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
    else
        dt = v.toDateTime();
    return dt.isValid() ? dt : def;
}

// The day by the server's clock, not the workstation's, with the time at midnight. If the server
// returns no usable value the result is an invalid QDateTime.
QDateTime ServerDate() { return SelectDateTime(QStringLiteral("SELECT CURDATE();"), QDateTime()); }

QSqlRecord SelectRecord(const QString &sql)
{
    QSqlQuery q = run(sql);
    // No row gives an empty record, which a caller can recognise by its count of 0.
    return q.next() ? q.record() : QSqlRecord();
}

// Relies on a naming rule: the key column is called like the table, and the name column adds
// "_nev". For table "x" and key 7 this reads x_nev from x where x=7.
QString SelectNameById(int key, const QString &table, const QString &def)
{
    return SelectStr(QStringLiteral("SELECT %1_nev FROM %1 WHERE %1=%2;").arg(table).arg(key), def);
}

// Same naming rule as SelectNameById, with a text key. Table and key are filled in by one arg
// call, which replaces both in a single pass, so a "%1" inside the key stays as typed.
QString SelectNameByCode(const QString &key, const QString &table, const QString &def)
{
    // A typed code may hold a character the database cannot: it names nothing.
    return SelectStr(QStringLiteral("SELECT %1_nev FROM %1 WHERE %1=%2;").arg(table, SearchTextLiteral(key)), def);
}

// Inserts a row and returns the key the server generated for it. An empty table name means the
// table is called like its key column, and a blank insertSql means a row made up of column
// defaults.
qint64 NextId(const QString &keyColumn, const QString &table, const QString &insertSql)
{
    const QString t = table.isEmpty() ? keyColumn : table;
    const QString sql = insertSql.trimmed().isEmpty()
                            ? QStringLiteral("INSERT INTO %1 () VALUES ();").arg(SqlIdent(t))
                            : insertSql;
    QSqlQuery q = run(sql);
    bool ok = false;
    // The id is read from the query that did the insert. A table without an AUTO_INCREMENT column
    // yields none; the exception then comes after the row has gone in.
    const qint64 id = q.lastInsertId().toLongLong(&ok);
    if (!ok || id <= 0)
        throw EAppError(QStringLiteral("Nem keletkezett új kulcs (%1.%2).").arg(t, keyColumn));
    return id;
}

// ---- Lists ----

void FillComboBox(QComboBox *box, const QString &sql, const QString &firstItem)
{
    QStringList items;
    if (!firstItem.isEmpty())
        items << firstItem;
    // The query runs before the box is cleared, so the old items survive if it throws.
    eachFirstColumn(sql, [&](const QString &s) { items << s; });
    box->clear();
    box->addItems(items);
    // An editable box shows the first item as its text, while a fixed list selects its first
    // entry.
    if (!firstItem.isEmpty() && box->isEditable())
        box->setEditText(firstItem);
    else if (!box->isEditable() && box->count() > 0)
        box->setCurrentIndex(0);
}

// Fills the items like FillComboBox but has no step that picks one or sets the text.
void FillDBComboBox(QComboBox *box, const QString &sql, const QString &firstItem)
{
    QStringList items;
    if (!firstItem.isEmpty())
        items << firstItem;
    eachFirstColumn(sql, [&](const QString &s) { items << s; });
    box->clear();
    box->addItems(items);
}

void FillStringList(QStringList &list, const QString &sql)
{
    // Appends to what the list already holds, so a caller who wants the query's rows alone passes
    // an empty list.
    eachFirstColumn(sql, [&](const QString &s) { list << s; });
}

QString SelectLines(const QString &sql)
{
    QStringList l;
    FillStringList(l, sql);
    // NULL rows keep their place as empty lines: "a", NULL, "b" gives "a", an empty line and "b".
    return l.join(QStringLiteral("\r\n"));
}

QString SelectJoined(const QString &sql, const QString &separator)
{
    QStringList l;
    FillStringList(l, sql);
    return l.join(separator);
}

// ---- Memory tables ----

namespace {
void copyCurrent(TDataSet &from, TMemTable &to)
{
    // Goes by the target's fields and matches by name, so column order does not matter. A target
    // field without a partner in the source is left as the new row has it, and extra source fields
    // are ignored.
    for (int i = 0; i < to.FieldCount(); ++i) {
        TField *t = to.Fields(i);
        if (const TField *s = from.FindField(t->FieldName))
            t->SetValue(s->Value());
    }
}

void ensureOpen(TMemTable &mem)
{
    // A table that is already open is used as it stands, so new rows join those it holds.
    if (!mem.Active())
        mem.CreateTable();
}
} // namespace

// Copies one row. An open query gives its current row and is not moved; a closed one is opened for
// its first row and closed again.
void CopyRecordToMemTable(TQuery &query, TMemTable &mem)
{
    const bool wasOpen = query.Active();
    if (!wasOpen)
        query.Open();
    ensureOpen(mem);
    mem.Append();
    copyCurrent(query, mem);
    mem.Post();
    if (!wasOpen)
        query.Close();
}

void CopyRowsToMemTable(TDataSet &ds, TMemTable &mem)
{
    // A dataset that was already open is read from its current row, not from the beginning, and is
    // left at its end. To copy it whole, the caller moves it to the first row beforehand.
    const bool wasOpen = ds.Active();
    if (!wasOpen)
        ds.Open();
    ensureOpen(mem);
    mem.DisableControls();
    try {
        while (!ds.Eof() && !ds.IsEmpty()) {
            mem.Append();
            copyCurrent(ds, mem);
            mem.Post();
            ds.Next();
        }
    } catch (...) {
        // Disabling and enabling must stay paired, so the controls are switched on again before
        // the exception goes further.
        mem.EnableControls();
        throw;
    }
    mem.EnableControls();
    if (!wasOpen)
        ds.Close();
}

void CopyRowsToMemTableProgress(TQuery &query, TMemTable &mem, QProgressBar *bar)
{
    const bool wasOpen = query.Active();
    if (!wasOpen)
        query.Open();
    ensureOpen(mem);
    if (bar)
        bar->setMaximum(query.RecordCount());
    int n = 0;
    while (!query.Eof() && !query.IsEmpty()) {
        // The first row goes in at the current position, each further one after the one before,
        // so the rows keep their order.
        if (n == 0 || mem.RecNo() == mem.RecordCount()) {
            // In an empty table the inserted row is number 1 of 1, so the following rows take the
            // Append branch.
            if (n == 0)
                mem.Insert();
            else
                mem.Append();
        } else {
            // Insert puts a row before the current one, so the cursor first moves one on. With A
            // and B in the table, the cursor on B and the rows x and y to copy, x gives A, x, B;
            // Next returns to B, and y lands before it: A, x, y, B.
            mem.Next();
            mem.Insert();
        }
        copyCurrent(query, mem);
        mem.Post();
        ++n;
        if (bar)
            bar->setValue(n);
        // Lets the window repaint during a long copy. User events are handled here too, so the
        // query, the table and the bar must stay alive until the loop ends.
        if (n % 25 == 0)
            QCoreApplication::processEvents();
        query.Next();
    }
    if (!wasOpen)
        query.Close();
}

// ---- Statements from memory-table rows ----

namespace {
QString quoteNoEscape(const QString &s)
{
    // Doubles each quote: a'b becomes 'a''b'. builderValue uses it for time values; ordinary text
    // goes through VarToSqlStr.
    QString q = s;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

QString numberText(const TField *f, const QVariant &v)
{
    QString s = f->PlainText(v);
    // SQL wants a decimal point, so "3,5" becomes 3.5.
    s.replace(u',', u'.');
    return s;
}

// The value rules of the generated UPDATE and INSERT statements.
QString builderValue(const TField *f, const QVariant &v)
{
    // NULL is settled before the types, because converting a null variant would give an empty text
    // or 0 and store that instead.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (f->DataType) {
    case TFieldType::String: case TFieldType::FixedChar: case TFieldType::Memo: case TFieldType::WideString:
        return VarToSqlStr(v.toString());
    case TFieldType::Integer: case TFieldType::AutoInc:
        return QString::number(v.toLongLong());
    case TFieldType::Float:
        return FloatToStrSep(u'.', v.toDouble());
    case TFieldType::Date:
        return DateToSql(f->Coerce(v).toDate());
    case TFieldType::Time:
        return quoteNoEscape(f->PlainText(v));
    case TFieldType::DateTime: case TFieldType::TimeStamp:
        // Written to the second; any fraction is dropped.
        return u'\'' + f->Coerce(v).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case TFieldType::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TFieldType::Bytes: case TFieldType::Blob: case TFieldType::Graphic:
        return SqlLiteral(v.toByteArray());
    default:
        return numberText(f, v);
    }
}

// Builds the UPDATE for the current row; the key field goes into WHERE and not into SET. With
// anyNonZeroTagSkips each tag other than 0 leaves a field out, whatever its kind. Otherwise tags
// of 1 and above and fields that are not Data are left out, so a Data field tagged -1 is written
// by BuildUpdateSql but not by BuildUpdateSqlAll. At least one field has to remain, or SET has
// nothing to hold.
QString updateFor(TDataSet &mem, const QString &table, const QString &keyField, bool anyNonZeroTagSkips)
{
    const TField *key = mem.FieldByName(keyField);
    QStringList sets;
    for (int i = 0; i < mem.FieldCount(); ++i) {
        const TField *f = mem.Fields(i);
        if (f == key)
            continue;
        if (anyNonZeroTagSkips) {
            if (f->Tag != 0)
                continue;
        } else if (f->Tag >= 1 || f->FieldKind != TFieldKind::Data) {
            continue;
        }
        CheckStorableText(nullptr, table, f->FieldName, f->Value(), f->Label());
        sets << f->FieldName + u'=' + builderValue(f, f->Value());
    }
    // All four parts go in with one arg call. With chained calls, a "%3" inside a field's text
    // would be taken for a place to fill.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4;")
        .arg(table, sets.join(u','), keyField, VarToSqlStr(key->AsString()));
}
} // namespace

QString BuildUpdateSql(TDataSet &mem, const QString &table, const QString &keyField)
{
    return updateFor(mem, table, keyField, false);
}

// Returns one UPDATE for each row, a statement to a line, and an empty text for an empty table. It
// walks the table from the first row, so the caller's position is lost. The bar is optional; its
// visibility is put back afterwards and its value set to 0.
QString BuildUpdateSqlAll(TDataSet &mem, const QString &table, const QString &keyField, QProgressBar *bar)
{
    const bool wasVisible = bar && bar->isVisible();
    if (bar) {
        bar->setVisible(true);
        bar->setMaximum(mem.RecordCount());
    }
    auto restoreBar = [&] {
        if (bar) {
            bar->setVisible(wasVisible);
            bar->setValue(0);
        }
    };
    QStringList lines;
    mem.DisableControls();
    try {
        int n = 0;
        for (mem.First(); !mem.Eof(); mem.Next()) {
            lines << updateFor(mem, table, keyField, true);
            ++n;
            if (bar)
                bar->setValue(n);
            // Keeps the window alive during the walk. Handlers that run here must not move or
            // change the table, as the loop depends on its cursor.
            if (n % 10 == 0)
                QCoreApplication::processEvents();
        }
    } catch (...) {
        mem.EnableControls();
        restoreBar();
        throw;
    }
    mem.EnableControls();
    restoreBar();
    return lines.join(QStringLiteral("\r\n"));
}

QString BuildInsertSql(TDataSet &mem, const QString &table)
{
    // LIMIT 0 fetches no rows but still describes the columns, which is enough to see which fields
    // the table has. This query also becomes LastSql.
    const QSqlRecord cols = run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(SqlIdent(table))).record();
    QStringList names, values;
    for (int i = 0; i < mem.FieldCount(); ++i) {
        // Helper fields are left out in two ways: by a tag of 1 or more, or by having no column of
        // that name in the table, upper and lower case being equal.
        const TField *f = mem.Fields(i);
        if (f->Tag >= 1)
            continue;
        bool inTable = false;
        for (int c = 0; c < cols.count() && !inTable; ++c)
            inTable = cols.fieldName(c).compare(f->FieldName, Qt::CaseInsensitive) == 0;
        if (!inTable)
            continue;
        // The values come from the first row, wherever the cursor stands. An empty memory table
        // gives NULL for each column.
        const QVariant v = mem.IsEmpty() ? QVariant() : mem.CellValue(0, i);
        CheckStorableText(nullptr, table, f->FieldName, v, f->Label());
        // Names and values grow together, so the nth value belongs to the nth name.
        names << f->FieldName;
        values << builderValue(f, v);
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
           QStringLiteral(") VALUES (") + values.join(u',') + QStringLiteral(");");
}

// ---- Restore script ----

namespace {
// A hundred rows to a statement, one row to a line; long rows end a statement sooner, so that one
// stays below the server's usual packet size.
TInsertStyle restoreStyle()
{
    TInsertStyle st;
    st.ignore = true;
    st.rowBreak = "\r\n";
    st.statementEnd = ";";
    st.statementGap = "\r\n";
    st.rowsPerStatement = 100;
    st.statementBytes = 1000000;
    return st;
}
} // namespace

// Collects the INSERT statements of one table in memory and returns them as text, so it suits
// small tables; DumpTablesToFile writes to disk as it goes.
QString TableInsertScript(TMySQLDatabase *db, const QString &table)
{
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), table);
    QByteArray out;
    StreamTableInserts(db, table, restoreStyle(), out);
    return QString::fromUtf8(out);
}

// Writes a restore script for the base tables: session lines first, then for each table a TRUNCATE
// followed by its rows, so running it replaces the contents. The table list is read before the
// file is opened, so a failure there leaves an existing file untouched. An error later on leaves a
// partly written file behind.
void DumpTablesToFile(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName)
{
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), QString());
    // Views cannot be truncated or filled; only base tables go into the script.
    const QString sql = QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'");
    LastSql = sql;
    QSqlQuery q(db->Db());
    if (!q.exec(sql))
        RaiseQueryError(q, sql);
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    // Releases the table list before the same connection is used to read the tables.
    q.finish();
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EAppError(QStringLiteral("A fájl nem hozható létre: %1 (%2)").arg(fileName, f.errorString()));
    // Each table gets an equal slot of DumpSlotSteps, whatever its size; after the second table
    // the bar stands at two slots.
    if (bar)
        bar->setMaximum(int(tables.size()) * DumpSlotSteps);
    const TInsertStyle style = restoreStyle();
    // A named object, so it lasts until the function ends and covers the reading of all tables.
    const TDumpTimeZone utc(db);
    QByteArray buf = DumpSessionLines("\r\n");
    int n = 0;
    for (const QString &t : tables) {
        buf += (QStringLiteral("TRUNCATE ") + t + QStringLiteral(";\r\n")).toUtf8();
        if (DumpTableToFile(db, t, style, f, buf, bar, n) > 0)
            buf += "\r\n";
        WriteDumpChunk(f, buf);
        if (bar)
            bar->setValue(++n * DumpSlotSteps);
        QCoreApplication::processEvents();
    }
    // Writes may wait in the buffer, so a full disk can show up as late as this. Closing through
    // the destructor would report nothing.
    if (!f.flush())
        throw EAppError(QStringLiteral("A fájl nem írható: %1 (%2)").arg(fileName, f.errorString()));
}

// ---- Other dataset routines ----

QString FillTemplate(const TDataSet &ds, const QString &templateText)
{
    return FillTemplate(ds, templateText, {});
}

// Replaces field names in four kinds of brackets, ignoring case, with the field's display text. If
// field "ar" shows 1 200, both <ar> and {AR} become 1 200. Names that match no field stay in the
// text. The optional clean function sees each value before it goes in.
QString FillTemplate(const TDataSet &ds, const QString &templateText, const std::function<QString(const QString &)> &clean)
{
    QString s = templateText;
    static const char *const pairs[][2] = {{"<", ">"}, {"[", "]"}, {"{", "}"}, {"%", "%"}};
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField *f = ds.Fields(i);
        const QString text = clean ? clean(f->DisplayText()) : f->DisplayText();
        for (const auto &p : pairs)
            s.replace(QLatin1String(p[0]) + f->FieldName + QLatin1String(p[1]), text, Qt::CaseInsensitive);
    }
    return s;
}

// The number of rows, then the current one: on the third of 25 rows this gives "25: 3".
QString RecordCountText(const TDataSet &ds) { return QStringLiteral("%1: %2").arg(ds.RecordCount()).arg(ds.RecNo()); }

void DataSetToLines(TDataSet &ds, QStringList &list, bool header, bool rowNumbers, bool utf8, QChar separator,
                    const QString &excluded)
{
    // Without UTF-8 a line holds only what a Windows-1250 file can: any other character becomes "?".
    const auto add = [&](const QString &line) {
        list << (utf8 ? line : TextFromCodePage(TextToCodePage(line, "windows-1250"), "windows-1250"));
    };
    // Semicolons round the list and round each name make whole names match: with "nev;ar"
    // excluded, a field "ne" looks for ";ne;" and stays in. The comparison is case-sensitive, and
    // an empty list excludes nothing.
    const QString ex = u';' + excluded + u';';
    std::vector<int> included;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (!ex.contains(u';' + ds.Fields(i)->FieldName + u';'))
            included.push_back(i);
    if (header) {
        QString line;
        for (int i : included)
            line += ds.Fields(i)->FieldName + separator;
        add(line);
    }
    // Cells are read by row number, so the dataset's cursor does not move. Lines are added to what
    // the list holds, and each ends with a separator after its last value.
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QString line;
        if (rowNumbers)
            line += QString::number(r + 1) + separator;
        for (int i : included) {
            QString t = ds.Fields(i)->PlainText(ds.CellValue(r, i));
            // A semicolon inside a value becomes a comma whichever separator is used: "a;b" is
            // written as "a,b".
            t.replace(u';', u',');
            line += t + separator;
        }
        add(line);
    }
}

void UpperFirstKey(QWidget *control, QChar &key)
{
    QString text;
    if (auto *e = qobject_cast<QLineEdit *>(control))
        text = e->text();
    else if (auto *c = qobject_cast<QComboBox *>(control))
        text = c->currentText();
    else
        return;
    // Acts on the first letter alone, while the field is empty. Letters outside a to z, accented
    // ones included, keep their case, and other kinds of widget return above.
    if (text.isEmpty() && key >= u'a' && key <= u'z')
        key = key.toUpper();
}

void SetFloatDisplayFormats(TDataSet &ds, bool compact)
{
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField *f = ds.Fields(i);
        if (f->DataType != TFieldType::Float)
            continue;
        QString fmt;
        // The sign of the tag does not matter here, though it does to the statement builders: 1
        // and -1 display alike, but BuildInsertSql skips the first and can write the second. Tags
        // beyond 2 keep the format they have.
        switch (std::abs(f->Tag)) {
        case 0:
            fmt = Beall.ProgramSettings.formatft;
            break;
        case 1:
            fmt = Beall.ProgramSettings.formatdb;
            break;
        case 2:
            fmt = compact ? QStringLiteral("########0.000") : QStringLiteral("### ### ##0.000");
            f->DisplayFormat = fmt;
            continue;
        default:
            continue;
        }
        // Compact means without thousands gaps, so the spaces are taken out of the configured
        // format. Tag 2 brings its own compact form and has left the switch already.
        f->DisplayFormat = compact ? RemoveChars(QStringLiteral(" "), fmt) : fmt;
    }
}

// ---- Digests, Base64, decryption ----

namespace {
QByteArray digest(const EVP_MD *md, const QByteArray &data)
{
    // Sized for the longest digest OpenSSL produces; len tells how many bytes this one filled, 16
    // for MD5 and 64 for the 512-bit ones.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(data.constData(), size_t(data.size()), out, &len, md, nullptr))
        throw EAppError(QStringLiteral("A kivonat nem számítható ki."));
    return QByteArray(reinterpret_cast<const char *>(out), int(len));
}

QByteArray toCp1250(const QString &s)
{
    QStringEncoder enc("windows-1250");
    // Falls back to Latin-1 where Qt has no Windows-1250 converter.
    return enc.isValid() ? QByteArray(enc(s)) : s.toLatin1();
}

// Bytes that are valid UTF-8 read as UTF-8, anything else as Windows-1250.
QString bytesToText(const QByteArray &b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts when its result is turned into a QString, so hasError means something
    // only after this line. A lone byte E1 is not valid UTF-8 and is then read as Windows-1250
    // "á".
    const QString s = utf8(b);
    if (!utf8.hasError())
        return s;
    QStringDecoder cp("windows-1250");
    return cp.isValid() ? QString(cp(b)) : QString::fromLatin1(b);
}
} // namespace

// Gives 32 lower-case hex digits, while the two functions below give 128 in upper case.
// Comparisons with stored values have to mind the difference.
QString Md5Hex(const QString &text) { return QString::fromLatin1(digest(EVP_md5(), text.toUtf8()).toHex()); }

QString Sha2Hex512(const QString &text)
{
    return QString::fromLatin1(digest(EVP_sha512(), text.toUtf8()).toHex()).toUpper();
}

QString Sha3Hex512(const QString &text)
{
    return QString::fromLatin1(digest(EVP_sha3_512(), text.toUtf8()).toHex()).toUpper();
}

QString ToBase64Sql(const QString &text, bool utf8, bool urlSafe)
{
    // The encoding changes the result for accented letters: "á" is two bytes in UTF-8 and gives
    // "w6E=", but one byte in Windows-1250 and gives "4Q==".
    const QByteArray bytes = utf8 ? text.toUtf8() : toCp1250(text);
    QString s = QString::fromLatin1(bytes.toBase64());
    // Swaps the two characters with a meaning in addresses and drops the padding, so "w6E="
    // becomes "w6E". FromBase64Sql reads the standard alphabet, not this one.
    if (urlSafe) {
        s.replace(u'+', u'-');
        s.replace(u'/', u'_');
        s.remove(u'=');
    }
    return s;
}

QString FromBase64Sql(const QString &base64)
{
    QString s = bytesToText(QByteArray::fromBase64(base64.toLatin1()));
    // Line breaks are removed from the decoded text, not from the Base64: a decoded "a", line
    // break, "b" comes back as "ab".
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

QString AesDecryptBase64(const QString &base64Data, const QString &key)
{
    const QByteArray data = QByteArray::fromBase64(base64Data.toLatin1());
    // Padded AES output is made up of whole 16-byte blocks and has at least one, so other lengths
    // are turned away before a context is created.
    if (data.isEmpty() || data.size() % 16 != 0)
        return QString();
    // The server folds a key of any length into 16 bytes by XOR.
    unsigned char rkey[16] = {0};
    const QByteArray k = key.toUtf8();
    // In a key of 18 bytes, the last two are combined with bytes 0 and 1 of rkey. Shorter keys
    // leave the remaining bytes 0.
    for (int i = 0; i < k.size(); ++i)
        rkey[i % 16] ^= static_cast<unsigned char>(k[i]);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return QString();
    // One spare block, because OpenSSL may need more room than the input while decrypting.
    QByteArray out(data.size() + 16, '\0');
    int len1 = 0, len2 = 0;
    // Update holds back the last block until Final has checked its padding. For 32 bytes of data
    // len1 is 16, and Final adds 0 to 15 bytes behind it. A wrong key usually fails at that check.
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, rkey, nullptr) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len1,
                                reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + len1, &len2) == 1;
    // Freed before the result is tested, so success and failure both release it.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return QString();
    // Cuts off the padding and the spare block, leaving the bytes that were really decrypted.
    out.truncate(len1 + len2);
    return bytesToText(out);
}
