/*
 * Holds a table in memory and lets fields read and change its current row. DoOpen fills m_rows,
 * m_view lists the storage rows that pass the filter, and m_cur is a position in m_view, not in
 * m_rows. Edit and Insert work on m_buffer, which the fields then read and write; Post passes it
 * to DoPost and only then stores it. Navigation, Locate and filter changes post a pending edit
 * first. Inside a unit of work, keepForUndo saves the state before a change and restoreFrom puts
 * it back on rollback.
 */
#include "platform/dataset/DataSet.h"
#include "platform/AppError.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Transaction.h"
#include <QPointer>
#include <algorithm>

namespace {
// Past this many cells a load or a close hands the freed heap back to the system.
constexpr qint64 BigStoreCells = 200000;

// Text may use a decimal comma: "1234,5" is read as 1234.5. Thousands separators are not removed,
// so "1.234,5" turns into "1.234.5" and sets ok to false.
double toDouble(const QVariant &v, bool *ok)
{
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(u',', u'.');
        return s.toDouble(ok);
    }
    return v.toDouble(ok);
}
} // namespace

// ---------------- TField ----------------

TField::TField(TDataSet *owner, const QString &name, TFieldType type, int size)
    : FieldName(name), DataType(type), Size(size), m_owner(owner)
{
}

QVariant TField::Value() const { return m_owner->currentValue(m_index); }
bool TField::IsNull() const { return m_owner->currentValue(m_index).isNull(); }

bool TField::IsNumeric() const
{
    switch (DataType) {
    case TFieldType::Integer: case TFieldType::AutoInc: case TFieldType::SmallInt: case TFieldType::Word:
    case TFieldType::LargeInt: case TFieldType::Float: case TFieldType::Currency: case TFieldType::BCD:
        return true;
    default:
        return false;
    }
}

bool TField::IsTextType() const
{
    return DataType == TFieldType::String || DataType == TFieldType::FixedChar ||
           DataType == TFieldType::WideString || DataType == TFieldType::Memo;
}

// A display format that suits the field type wins over the edit mask; a text field ignores
// DisplayFormat and goes on to the mask. With neither, the plain text is shown.
QString TField::FormatValue(const QVariant &v) const
{
    if (v.isNull())
        return QString();
    if (!DisplayFormat.isEmpty()) {
        if (IsNumeric())
            return FormatFloat(DisplayFormat, v.toDouble());
        if (DataType == TFieldType::Date)
            return FormatDateTimeDelphi(DisplayFormat, QDateTime(v.toDate(), QTime(0, 0)));
        if (DataType == TFieldType::DateTime || DataType == TFieldType::TimeStamp)
            return FormatDateTimeDelphi(DisplayFormat, v.toDateTime());
        // The formatter takes a date and time, so a bare time is put on day zero of Delphi's
        // calendar.
        if (DataType == TFieldType::Time)
            return FormatDateTimeDelphi(DisplayFormat, QDateTime(QDate(1899, 12, 30), v.toTime()));
    }
    if (!EditMask.isEmpty() && IsTextType())
        return ApplyEditMask(EditMask, PlainText(v));
    return PlainText(v);
}

QString TField::PlainText(const QVariant &v) const
{
    if (v.isNull())
        return QString();
    switch (DataType) {
    case TFieldType::Float: case TFieldType::Currency: case TFieldType::BCD:
        return FormatFloat(QString(), v.toDouble());
    case TFieldType::Date:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case TFieldType::DateTime: case TFieldType::TimeStamp: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is left out, so such a value looks like a plain date.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("yyyy.MM.dd"));
        return dt.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    }
    case TFieldType::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TFieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QString TField::AsString() const { return PlainText(Value()); }

QString TField::DisplayText() const { return FormatValue(Value()); }

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    // Text that is no whole number is read as a decimal and cut towards zero: "12,7" gives 12.
    const double d = toDouble(v, &ok);
    if (!ok)
        throw EAppError(QStringLiteral("\"%1\" nem érvényes egész szám (%2).").arg(v.toString(), FieldName));
    return int(d);
}

// There is no detour through double as in AsInteger, since a double cannot hold every 64-bit value
// exactly. Text such as "12,7" therefore throws.
qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("\"%1\" nem érvényes egész szám (%2).").arg(v.toString(), FieldName));
    return i;
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = toDouble(v, &ok);
    if (!ok)
        throw EAppError(QStringLiteral("\"%1\" nem érvényes szám (%2).").arg(v.toString(), FieldName));
    return d;
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        // Text is true only as I, 1, TRUE or Y, in either case and with outer spaces ignored. The
        // text "2" is thus false, while the number 2 is true.
        const QString s = v.toString().trimmed().toUpper();
        return s == u"I" || s == u"1" || s == u"TRUE" || s == u"Y";
    }
    return v.toBool();
}

QDate TField::AsDate() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QByteArray TField::AsBytes() const { return Value().toByteArray(); }

// Brings a value to the type the column stores, so that later comparisons meet like types. Blank
// text becomes NULL in number fields, and text that is no number throws there. The date and time
// branches do not throw on text they cannot read.
QVariant TField::Coerce(const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    bool ok = true;
    switch (DataType) {
    case TFieldType::Integer: case TFieldType::AutoInc: case TFieldType::SmallInt: case TFieldType::Word: {
        if (v.typeId() == QMetaType::Int)
            return v;
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        const int i = v.toInt(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("\"%1\" nem érvényes egész szám (%2).").arg(v.toString(), FieldName));
        return i;
    }
    case TFieldType::LargeInt: {
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        const qint64 i = v.toLongLong(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("\"%1\" nem érvényes egész szám (%2).").arg(v.toString(), FieldName));
        return i;
    }
    case TFieldType::Float: case TFieldType::Currency: case TFieldType::BCD: {
        if (v.typeId() == QMetaType::Double)
            return v;
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        const double d = toDouble(v, &ok);
        if (!ok)
            throw EAppError(QStringLiteral("\"%1\" nem érvényes szám (%2).").arg(v.toString(), FieldName));
        return d;
    }
    case TFieldType::Boolean:
        return v.toBool();
    case TFieldType::Date:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid())
                d = QDate::fromString(s, QStringLiteral("yyyy.MM.dd"));
            return d.isValid() ? QVariant(d) : QVariant();
        }
        return v.toDate();
    case TFieldType::DateTime: case TFieldType::TimeStamp:
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (v.typeId() == QMetaType::QString)
            return QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
        return v.toDateTime();
    case TFieldType::Time:
        if (v.typeId() == QMetaType::QString)
            return QTime::fromString(v.toString().trimmed(), Qt::ISODate);
        return v.toTime();
    case TFieldType::Bytes: case TFieldType::Blob: case TFieldType::Graphic:
        return v.toByteArray();
    default:
        return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    }
}

void TField::SetValue(const QVariant &v)
{
    if (m_owner->State() != TDataSetState::Edit && m_owner->State() != TDataSetState::Insert)
        throw EAppError(QStringLiteral("Az adathalmaz nincs szerkesztő állapotban (%1).").arg(FieldName));
    // Coerce runs first, so a value that cannot be converted throws before the buffer is touched.
    m_owner->setCurrentValue(m_index, Coerce(v));
}

// ---------------- TDataSet ----------------

// A dataset as it was before a unit of work changed it.
struct TDataSetSnapshot {
    // The value of m_generation when the snapshot was taken; restoreFrom compares it to notice an
    // Open, Close or AdoptFrom in between.
    int generation = 0;
    TDataSetState state = TDataSetState::Inactive;
    TRow buffer, oldRow;
    int cur = 0;
    bool eof = true, bof = true, append = false;
    // rows and view hold something only when this is set. Copying the whole store is put off until
    // a Post or Delete needs it.
    bool withRows = false;
    TRowStore rows;
    std::vector<int> view;
};

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}
TDataSet::~TDataSet() = default;

void TDataSet::keepForUndo(bool withRows)
{
    const unsigned long long unit = RunningUnitId();
    if (unit == 0 || !Active())
        return;
    // A rollback of this unit does not undo writes on another connection, so such a dataset keeps
    // its state. A dataset without a write connection is still saved.
    if (TMySQLDatabase *own = WriteConnection(); own && own != RunningUnitConnection())
        return;
    // The rollback handler owns the snapshot and the dataset only watches it, so the copy is freed
    // together with the handler.
    std::shared_ptr<TDataSetSnapshot> snap = m_unitId == unit ? m_unitSnapshot.lock() : nullptr;
    if (!snap) {
        snap = std::make_shared<TDataSetSnapshot>();
        snap->generation = m_generation;
        snap->state = m_state;
        snap->buffer = m_buffer;
        snap->oldRow = m_oldRow;
        snap->cur = m_cur;
        snap->eof = m_eof;
        snap->bof = m_bof;
        snap->append = m_append;
        m_unitId = unit;
        m_unitSnapshot = snap;
        // The dataset may be destroyed before the unit ends; the handler then finds a null pointer
        // and does nothing.
        QPointer<TDataSet> self(this);
        OnUnitRollback([self, snap] {
            if (self)
                self->restoreFrom(*snap);
        });
    }
    // The rows can join a snapshot made earlier in the unit: Edit saves the state without them,
    // and Post adds them here before it changes the store.
    if (withRows && !snap->withRows) {
        snap->withRows = true;
        snap->rows = m_rows;
        snap->view = m_view;
    }
}

void TDataSet::restoreFrom(TDataSetSnapshot &snap)
{
    // Forgotten before the early return below, so a later change takes a new snapshot.
    m_unitId = 0;
    m_unitSnapshot.reset();
    // Opened or closed inside the unit: what it holds now was read anew.
    if (snap.generation != m_generation)
        return;
    if (snap.withRows) {
        m_rows = std::move(snap.rows);
        m_view = std::move(snap.view);
    }
    m_state = snap.state;
    m_buffer = std::move(snap.buffer);
    m_oldRow = std::move(snap.oldRow);
    // The view may be shorter than when the position was saved: position 7 in a view of 3 rows
    // becomes 2, and an empty view gives 0.
    m_cur = std::clamp(snap.cur, 0, std::max(0, int(m_view.size()) - 1));
    m_eof = snap.eof;
    m_bof = snap.bof;
    m_append = snap.append;
    NotifyReset();
    if (m_disabled == 0)
        Q_EMIT AfterScroll();
}

// Ignores case and returns the first match, so of two columns with the same name only the earlier
// one is found by name.
TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f)
        throw EAppError(QStringLiteral("Nincs ilyen mező: %1 (%2)").arg(name, objectName()));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList l;
    for (const auto &f : m_fields)
        l << f->FieldName;
    return l;
}

TField *TDataSet::AddFieldDef(const QString &name, TFieldType type, int size)
{
    auto f = std::make_unique<TField>(this, name, type, size);
    // The index is the column's position in every stored row, so fields must be added in the order
    // of the row values.
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

// Destroys the TField objects, so pointers obtained from FieldByName or Fields are invalid
// afterwards. Close does this too unless KeepFieldsOnClose is set.
void TDataSet::ClearFields() { m_fields.clear(); }

void TDataSet::ClearRows()
{
    // Measured before the store is cleared. For example, 10000 rows of 20 columns reach the limit
    // of 200000 cells.
    const bool big = qint64(m_rows.RowCount()) * m_rows.ColumnCount() >= BigStoreCells;
    m_rows.Clear();
    if (big)
        ReleaseFreedMemory();
    m_view.clear();
    m_cur = 0;
    m_eof = m_bof = true;
}

void TDataSet::Open()
{
    if (Active())
        return;
    ++m_generation;
    ClearRows();
    // The state is still Inactive here, so an exception from DoOpen leaves the dataset closed and
    // no signal is sent.
    DoOpen();
    // The client library's copy of a big result has just been freed.
    if (qint64(m_rows.RowCount()) * m_rows.ColumnCount() >= BigStoreCells)
        ReleaseFreedMemory();
    m_state = TDataSetState::Browse;
    ResetView();
    NotifyReset();
    Q_EMIT AfterOpen();
    Q_EMIT AfterScroll();
}

void TDataSet::AdoptFrom(TDataSet &source)
{
    if (&source == this)
        return;
    ++m_generation;
    if (Active()) {
        m_state = TDataSetState::Inactive;
        DoClose();
    }
    ClearRows();
    m_buffer.clear();
    ClearFields();
    // Only name, type and size are taken over; labels, formats, masks and the other field settings
    // start at their defaults.
    for (const auto &f : source.m_fields)
        AddFieldDef(f->FieldName, f->DataType, f->Size);
    m_rows = std::move(source.m_rows);
    // Gives source a fresh empty store after the move, so that its Close works on a defined state.
    source.m_rows = {};
    source.Close();
    m_state = TDataSetState::Browse;
    ResetView();
    NotifyReset();
    Q_EMIT AfterOpen();
    Q_EMIT AfterScroll();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    ++m_generation;
    // A pending edit is dropped, not posted. With the state already Inactive, fields read as NULL
    // while DoClose runs.
    m_state = TDataSetState::Inactive;
    DoClose();
    ClearRows();
    m_buffer.clear();
    if (!KeepFieldsOnClose)
        ClearFields();
    NotifyReset();
    Q_EMIT AfterClose();
}

// Lists the matching storage rows in storage order: if rows 1 and 3 of four pass the filter,
// m_view is {1, 3}.
void TDataSet::ResetView()
{
    m_view.clear();
    m_view.reserve(size_t(m_rows.RowCount()));
    for (int i = 0; i < m_rows.RowCount(); ++i)
        if (!m_filtered || !m_filter || matches(i))
            m_view.push_back(i);
    m_cur = 0;
    m_bof = true;
    m_eof = m_view.empty();
}

// While m_probe is set, field reads go to that storage row, so a filter can use the ordinary field
// methods without moving the current row. It must go back to -1 even when the filter throws, or
// later reads would stay on the probed row.
bool TDataSet::matches(int storageRow)
{
    m_probe = storageRow;
    bool ok = false;
    try {
        ok = m_filter(*this);
    } catch (...) {
        m_probe = -1;
        throw;
    }
    m_probe = -1;
    return ok;
}

void TDataSet::NotifyReset()
{
    if (m_disabled > 0)
        m_pendingReset = true;
    else
        Q_EMIT DataReset();
}

// Calls to DisableControls nest, and only the last matching call here sends anything. However many
// resets came in between, one DataReset follows.
void TDataSet::EnableControls()
{
    if (m_disabled > 0 && --m_disabled == 0 && m_pendingReset) {
        m_pendingReset = false;
        Q_EMIT DataReset();
        Q_EMIT AfterScroll();
    }
}

// The order of the checks matters: a row being filtered comes before the edit buffer, and the
// buffer before the stored row.
QVariant TDataSet::currentValue(int field) const
{
    if (field < 0 || field >= FieldCount())
        return QVariant();
    if (m_probe >= 0)
        return m_rows.Value(m_probe, field);
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return m_buffer[size_t(field)];
    if (m_view.empty() || m_state == TDataSetState::Inactive)
        return QVariant();
    return m_rows.Value(m_view[size_t(m_cur)], field);
}

void TDataSet::setCurrentValue(int field, const QVariant &v)
{
    keepForUndo(false);
    m_buffer[size_t(field)] = v;
}

QVariant TDataSet::CellValue(int row, int field) const
{
    if (row < 0 || row >= int(m_view.size()) || field < 0 || field >= FieldCount())
        return QVariant();
    // A row being inserted has no place in the view yet, so only Edit shows the buffer here.
    if ((m_state == TDataSetState::Edit) && row == m_cur)
        return m_buffer[size_t(field)];
    return m_rows.Value(m_view[size_t(row)], field);
}

int TDataSet::CurrentStorageRow() const { return m_view.empty() ? -1 : m_view[size_t(m_cur)]; }

// Positions outside the view are pulled to its nearest end, so Last may pass -1 for an empty view.
// Both end flags are cleared when there are rows, which is why First and Last set theirs after
// this call.
void TDataSet::ScrollTo(int viewIndex)
{
    m_cur = std::clamp(viewIndex, 0, std::max(0, int(m_view.size()) - 1));
    m_bof = m_eof = false;
    if (m_view.empty())
        m_bof = m_eof = true;
    if (m_disabled == 0)
        Q_EMIT AfterScroll();
}

void TDataSet::First()
{
    CheckBrowseMode();
    ScrollTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    ScrollTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (m_cur + 1 < int(m_view.size())) {
        ScrollTo(m_cur + 1);
    } else {
        // On the last row the position stays and only Eof is set. With three rows, the third Next
        // after First ends a loop that runs until Eof.
        m_eof = true;
        m_bof = m_view.empty();
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (m_cur > 0) {
        ScrollTo(m_cur - 1);
    } else {
        m_bof = true;
        m_eof = m_view.empty();
    }
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // A number outside 1 to RecordCount is ignored and the current row stays.
    if (recNo >= 1 && recNo <= int(m_view.size()))
        ScrollTo(recNo - 1);
}

// Searches the visible rows from the first one and makes the first match current. Without a match
// the current row stays, though a pending edit has been posted by then.
bool TDataSet::Locate(const QString &fields, const QVariant &values, int options)
{
    CheckBrowseMode();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    std::vector<TField *> fs;
    for (const QString &n : names)
        fs.push_back(FieldByName(n.trimmed()));
    QVariantList vals;
    if (fs.size() == 1 && values.typeId() != QMetaType::QVariantList)
        vals << values;
    else
        vals = values.toList();
    if (vals.size() != int(fs.size()))
        throw EAppError(QStringLiteral("A keresett mezők és értékek száma eltér."));
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Each wanted value is read once, not once a row: a search runs over every row of a long list.
    struct TWant {
        int index = 0;
        QVariant value;
        bool numeric = false; // a number field and a number wanted: compared as numbers
        double number = 0;
        bool date = false;
        bool noInteger = false; // a text that no whole number shows
        QString text;
    };
    std::vector<TWant> wants;
    for (size_t i = 0; i < fs.size(); ++i) {
        const TField *f = fs[i];
        TWant w;
        w.index = f->Index();
        w.value = vals[int(i)];
        if (!w.value.isNull()) {
            // For a number field the wanted value is read as a number, so "12,50" finds 12.5. If
            // that fails, numeric stays false and the comparison is made as text.
            if (f->IsNumeric())
                w.number = toDouble(w.value, &w.numeric);
            w.date = f->DataType == TFieldType::Date || f->DataType == TFieldType::DateTime ||
                     f->DataType == TFieldType::TimeStamp;
            // Brought to the field's own type, because date cells are compared as values and not
            // as text.
            if (w.date)
                w.value = f->Coerce(w.value);
            w.text = vals[int(i)].toString();
            w.noInteger = std::any_of(w.text.cbegin(), w.text.cend(), [](QChar c) { return !c.isDigit() && c != u'-'; });
        }
        wants.push_back(std::move(w));
    }
    auto equal = [&](const QVariant &cell, const TWant &w) {
        // NULL matches only NULL, never an empty text or 0.
        if (w.value.isNull() || cell.isNull())
            return w.value.isNull() && cell.isNull();
        if (w.numeric) {
            bool ok = false;
            const double a = toDouble(cell, &ok);
            if (ok)
                return a == w.number;
        }
        if (w.date)
            return w.value == cell;
        switch (cell.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            // Spares turning the cell into text when the wanted text holds a character that no
            // whole number has.
            if (w.noInteger)
                return false;
            break;
        default:
            break;
        }
        const QString a = cell.toString();
        // Reached only by values compared as text; numbers and dates have been matched whole
        // above, even with loPartialKey.
        if (options & loPartialKey)
            return a.startsWith(w.text, cs);
        return a.compare(w.text, cs) == 0;
    };
    for (size_t r = 0; r < m_view.size(); ++r) {
        bool all = true;
        for (size_t i = 0; i < wants.size() && all; ++i)
            all = equal(m_rows.Value(m_view[r], wants[i].index), wants[i]);
        if (all) {
            ScrollTo(int(r));
            return true;
        }
    }
    return false;
}

void TDataSet::SetFilter(TFilterFunc f)
{
    m_filter = std::move(f);
    // A filter set while filtering is off is just stored; SetFiltered applies it later.
    if (Active() && m_filtered) {
        CheckBrowseMode();
        ResetView();
        NotifyReset();
        Q_EMIT AfterScroll();
    }
}

void TDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (Active()) {
        CheckBrowseMode();
        ResetView();
        NotifyReset();
        Q_EMIT AfterScroll();
    }
}

void TDataSet::Edit()
{
    if (!Active())
        throw EAppError(QStringLiteral("Az adathalmaz nincs megnyitva."));
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    // With no row to edit, Edit starts a new row instead.
    if (m_view.empty()) {
        Insert();
        return;
    }
    keepForUndo(false);
    m_buffer = m_rows.Row(m_view[size_t(m_cur)], FieldCount());
    // The untouched copy goes to DoPost, which can compare it with the changed row.
    m_oldRow = m_buffer;
    m_state = TDataSetState::Edit;
}

void TDataSet::Insert()
{
    if (!Active())
        throw EAppError(QStringLiteral("Az adathalmaz nincs megnyitva."));
    CheckBrowseMode();
    keepForUndo(false);
    m_buffer.assign(size_t(FieldCount()), QVariant());
    m_oldRow.clear();
    m_state = TDataSetState::Insert;
    m_append = false;
}

void TDataSet::Append()
{
    // Insert has to come first, because it sets m_append to false.
    Insert();
    m_append = true;
}

void TDataSet::Post()
{
    // Taken before DoPost, so the snapshot holds the rows as they were before this change.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        keepForUndo(true);
    if (m_state == TDataSetState::Edit) {
        // If DoPost throws, the buffer and the Edit state remain, so the values can be corrected
        // and posted again. The buffer is stored afterwards, with any changes DoPost made to it.
        DoPost(m_buffer, m_oldRow, false);
        const int storage = m_view[size_t(m_cur)];
        m_rows.SetRow(storage, m_buffer);
        m_buffer.clear();
        m_state = TDataSetState::Browse;
        if (m_disabled == 0)
            Q_EMIT RowChanged(m_cur);
        Q_EMIT AfterPost();
    } else if (m_state == TDataSetState::Insert) {
        DoPost(m_buffer, m_oldRow, true);
        m_rows.AppendRow(m_buffer);
        m_buffer.clear();
        const int storage = m_rows.RowCount() - 1;
        // The new row is stored last, and only its place in the view differs. With five visible
        // rows and m_cur 2, Insert puts it at 2 and moves the old row to 3, while Append puts it
        // at 5. The filter is not asked here, so the row stays visible until the next ResetView.
        const int pos = (m_append || m_view.empty()) ? int(m_view.size()) : m_cur;
        m_view.insert(m_view.begin() + pos, storage);
        m_state = TDataSetState::Browse;
        NotifyReset();
        ScrollTo(pos);
        Q_EMIT AfterPost();
    }
}

// Insert did not move m_cur, so after cancelling a new row the earlier current row is current
// again.
void TDataSet::Cancel()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) {
        keepForUndo(false);
        m_buffer.clear();
        m_state = TDataSetState::Browse;
        if (m_disabled == 0)
            Q_EMIT RowChanged(m_cur);
    }
}

void TDataSet::CheckBrowseMode()
{
    // An exception from Post passes on to the caller, so navigation stops before the row changes.
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        Post();
}

void TDataSet::Delete()
{
    // A row being inserted is not stored yet, so dropping the buffer is enough; DoDelete is not
    // called and AfterDelete is not sent.
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == TDataSetState::Edit)
        Cancel();
    if (m_view.empty())
        throw EAppError(QStringLiteral("Nincs törölhető sor."));
    keepForUndo(true);
    const int storage = m_view[size_t(m_cur)];
    // Called before the row leaves the store, so a failed delete keeps it in place.
    DoDelete(m_rows.Row(storage, FieldCount()));
    m_rows.EraseRow(storage);
    m_view.erase(m_view.begin() + m_cur);
    // Erasing a storage row moves the later ones down by one: with row 4 erased, a view of {2, 4,
    // 7} becomes {2, 6}.
    for (int &v : m_view)
        if (v > storage)
            --v;
    NotifyReset();
    // The next row takes the deleted one's place; after deleting the last row, the new last one
    // becomes current.
    ScrollTo(std::min(m_cur, int(m_view.size()) - 1));
    Q_EMIT AfterDelete();
}

// By default nothing is written, so a subclass without its own versions keeps its changes in
// memory only.
void TDataSet::DoPost(TRow &, const TRow &, bool) {}
void TDataSet::DoDelete(const TRow &) {}
