/*
 * Keeps a table in memory on top of TDataSet, with fields defined by hand, copied from another
 * dataset or taken from a CSV header. Saving writes a header line and then one line per record
 * through csvValue; loading splits the text with parseCsv and converts cells with csvParse, so
 * csvValue and csvParse must agree on the text form of each type. Operations that replace the
 * structure close the table first, and those that replace rows reset the view before they notify.
 */
#include "platform/dataset/MemTable.h"
#include "platform/AppError.h"
#include <QBuffer>
#include <QIODevice>

// The field list is the table's definition and has to outlast Close: CreateTable reopens on it,
// and LoadFromCsv looks at it after closing.
TMemTable::TMemTable(QObject *parent) : TDataSet(parent) { KeepFieldsOnClose = true; }

TField *TMemTable::AddField(const QString &name, TFieldType type, int size, int tag, TFieldKind kind)
{
    if (FindField(name))
        throw EAppError(QStringLiteral("A mező már létezik: %1").arg(name));
    TField *f = AddFieldDef(name, type, size);
    f->Tag = tag;
    f->FieldKind = kind;
    // Rows already held read the new field as NULL.
    return f;
}

void TMemTable::CopyStructure(const TDataSet &from)
{
    // Only definitions are copied, no rows, and the table is left closed. The source must be
    // another dataset, as this one's fields are gone before the loop reads any.
    Close();
    ClearFields();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const TField *s = from.Fields(i);
        TField *f = AddFieldDef(s->FieldName, s->DataType, s->Size);
        f->FieldKind = s->FieldKind;
        f->Tag = s->Tag;
        f->DisplayLabel = s->DisplayLabel;
        f->DisplayFormat = s->DisplayFormat;
        f->Visible = s->Visible;
        f->DisplayWidth = s->DisplayWidth;
    }
}

void TMemTable::DeleteFields()
{
    Close();
    ClearFields();
}

void TMemTable::CreateTable()
{
    Close();
    Open();
}

void TMemTable::EmptyTable()
{
    if (!Active()) {
        Open();
        return;
    }
    // A pending edit is dropped before its row disappears, and the notice goes out after rows and
    // view have been reset.
    Cancel();
    ClearRows();
    ResetView();
    NotifyReset();
    Q_EMIT AfterScroll();
}

void TMemTable::AppendRecord(const QVariantList &values)
{
    Append();
    // Values go by field position; surplus values are ignored, and fields without one keep what
    // Append gave them.
    for (int i = 0; i < FieldCount() && i < values.size(); ++i)
        Fields(i)->SetValue(values[i]);
    Post();
}

namespace {
QString quoteCsv(const QString &s)
{
    QString q = s;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

QString csvValue(const TField *f, const QVariant &v)
{
    // NULL is written as nothing at all and an empty string as "", a difference parseCsv keeps in
    // Cell::quoted.
    if (v.isNull())
        return QString();
    switch (f->DataType) {
    case TFieldType::Float: case TFieldType::Currency: case TFieldType::BCD:
        // 17 significant digits are enough to read the same double back.
        return quoteCsv(QString::number(v.toDouble(), 'g', 17));
    case TFieldType::Date:
        return quoteCsv(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case TFieldType::DateTime: case TFieldType::TimeStamp:
        return quoteCsv(v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    case TFieldType::Time:
        return quoteCsv(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case TFieldType::Boolean:
        // As the old in-memory table wrote them, for the programs that still read these files.
        return quoteCsv(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case TFieldType::Bytes: case TFieldType::Blob: case TFieldType::Graphic:
        return quoteCsv(QString::fromLatin1(v.toByteArray().toBase64()));
    default:
        return quoteCsv(v.toString());
    }
}

QVariant csvParse(const TField *f, const QString &s)
{
    switch (f->DataType) {
    case TFieldType::Float: case TFieldType::Currency: case TFieldType::BCD:
        // Text that is not a number reads as 0, including a quoted empty cell.
        return s.toDouble();
    case TFieldType::Date:
        return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    case TFieldType::DateTime: case TFieldType::TimeStamp:
        return QDateTime::fromString(s, Qt::ISODateWithMs);
    case TFieldType::Time:
        return QTime::fromString(s, Qt::ISODateWithMs);
    case TFieldType::Boolean:
        // Files of this program's earlier versions hold 1 and 0.
        return s == u"1" || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    case TFieldType::Bytes: case TFieldType::Blob: case TFieldType::Graphic:
        return QByteArray::fromBase64(s.toLatin1());
    default:
        return f->Coerce(s);
    }
}

// One parsed cell: its text and whether it was quoted (an unquoted empty cell is NULL).
struct Cell {
    QString text;
    bool quoted = false;
};

// Walks the text once, with inQuotes deciding whether commas and line breaks separate cells or
// belong to them. any records that the line has held something, so blank lines are skipped while a
// line of commas alone still counts.
std::vector<std::vector<Cell>> parseCsv(const QString &t)
{
    std::vector<std::vector<Cell>> lines;
    std::vector<Cell> line;
    Cell cell;
    bool inQuotes = false, any = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (inQuotes) {
            if (c == u'"') {
                // A doubled mark inside quotes stands for one: "a""b" reads as a"b.
                if (i + 1 < t.size() && t[i + 1] == u'"') {
                    cell.text += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell.text += c;
            }
            continue;
        }
        if (c == u'"') {
            inQuotes = true;
            cell.quoted = true;
            any = true;
        } else if (c == u',') {
            line.push_back(cell);
            cell = Cell();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
            if (any || !cell.text.isEmpty()) {
                line.push_back(cell);
                lines.push_back(std::move(line));
            }
            // A moved-from vector has no guaranteed content, so it is cleared before reuse.
            line.clear();
            cell = Cell();
            any = false;
        } else {
            cell.text += c;
            any = true;
        }
    }
    // The last line may end without a line break.
    if (any || !cell.text.isEmpty()) {
        line.push_back(cell);
        lines.push_back(std::move(line));
    }
    return lines;
}
} // namespace

void TMemTable::SaveToCsv(QIODevice &out) const
{
    QStringList header;
    for (int i = 0; i < FieldCount(); ++i)
        header << quoteCsv(Fields(i)->FieldName);
    out.write(header.join(u',').toUtf8() + "\r\n");
    for (int r = 0; r < RecordCount(); ++r) {
        QStringList cells;
        for (int i = 0; i < FieldCount(); ++i)
            cells << csvValue(Fields(i), CellValue(r, i));
        out.write(cells.join(u',').toUtf8() + "\r\n");
    }
}

QByteArray TMemTable::SaveToCsv() const
{
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    SaveToCsv(b);
    return data;
}

void TMemTable::LoadFromCsv(QIODevice &in)
{
    const auto lines = parseCsv(QString::fromUtf8(in.readAll()));
    if (lines.empty()) {
        // Input without any line empties the table but leaves it open.
        if (!Active())
            Open();
        EmptyTable();
        return;
    }
    Close();
    // Fields already defined keep their types, and the header only selects among them; with none
    // defined, each header cell becomes a string field.
    if (FieldCount() == 0)
        for (const Cell &h : lines[0])
            AddFieldDef(h.text, TFieldType::String);
    std::vector<int> map;
    for (const Cell &h : lines[0]) {
        // Columns are matched by name, so their order in the file is free. With fields A and B, a
        // header B,X gives map 1, -1: X is ignored and A gets no value.
        const TField *f = FindField(h.text);
        map.push_back(f ? f->Index() : -1);
    }
    Open();
    ReserveRows(lines.size() - 1);
    for (size_t l = 1; l < lines.size(); ++l) {
        TRow row(static_cast<size_t>(FieldCount()));
        for (size_t c = 0; c < lines[l].size() && c < map.size(); ++c) {
            if (map[c] < 0)
                continue;
            const Cell &cell = lines[l][c];
            if (!cell.quoted && cell.text.isEmpty())
                continue;
            row[size_t(map[c])] = csvParse(Fields(map[c]), cell.text);
        }
        // Rows go in directly, without an Append and Post for each, so the view is reset and the
        // notice sent once after the loop.
        AddRow(std::move(row));
    }
    ResetView();
    NotifyReset();
    Q_EMIT AfterScroll();
}

void TMemTable::LoadFromCsv(const QByteArray &data)
{
    // QBuffer takes a pointer to a non-const array; the copy shares its data with the original.
    QByteArray copy = data;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    LoadFromCsv(b);
}
