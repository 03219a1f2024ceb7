/*
 * Holds table rows column by column in a compact form that gives back the same QVariants.
 * TColumn::encode() turns a value into 64 bits or bytes, or has it kept as a QVariant where that
 * would lose something, and value() reverses this. A column starts with one-byte codes into a
 * table of its distinct values and changes for good to one entry a row when the table is full. The
 * row methods of TRowStore add columns as needed and pass each cell on, while the single-cell
 * Append calls go straight to one column.
 */
#include "platform/dataset/RowStore.h"
#include <QDateTime>
#include <QHash>
#include <QStringView>
#include <cstring>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
using TKind = TRowStore::TKind;

// Stands for an invalid QDate that is not NULL. encode() keeps a real day with this number out of
// the packed form, so the two can't be confused.
constexpr quint32 DateNull = quint32(std::numeric_limits<qint32>::min());
// Stands for a date-time that has neither a valid date nor a valid time.
constexpr quint64 DateTimeNull = quint64(std::numeric_limits<qint64>::min());
constexpr qint64 MSecsPerDay = 86400000;
// A column keeps its values as one-byte codes while it has no more distinct values than this.
constexpr size_t DictLimit = 256;
// A power of two, since the code masks with SlotCount - 1 instead of dividing. At 256 values the
// table is a quarter full, so a search always comes to an empty slot.
constexpr size_t SlotCount = 1024;

bool isText(TKind k) { return k == TKind::String || k == TKind::Bytes; }
// These kinds fit in 32 bits and go to narrow; the other number kinds and date-times need wide.
bool isNarrow(TKind k) { return k == TKind::Int || k == TKind::UInt || k == TKind::Bool || k == TKind::Date; }

TKind kindOf(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: return TKind::Int;
    case QMetaType::UInt: return TKind::UInt;
    case QMetaType::LongLong: return TKind::LongLong;
    case QMetaType::ULongLong: return TKind::ULongLong;
    case QMetaType::Double: return TKind::Double;
    case QMetaType::Bool: return TKind::Bool;
    case QMetaType::QDate: return TKind::Date;
    case QMetaType::QDateTime: return TKind::DateTime;
    case QMetaType::QString: return TKind::String;
    case QMetaType::QByteArray: return TKind::Bytes;
    default: return TKind::Other;
    }
}

// Folds the high bits into the low ones, because the callers keep only the lowest 10 or 8 bits and
// similar values would otherwise crowd together.
inline size_t mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return size_t(x);
}

// Does not check the type: the caller must have compared the metatype first.
template <class T> const T &as(const QVariant &v) { return *static_cast<const T *>(v.constData()); }

// How a value goes into its column.
enum class TEnc { Null, Bits, Text, Other, Aside };
} // namespace

// One column. nulls has an entry for each row in every form, and just one of codes, narrow, wide,
// others or the pair offsets and text holds the rows beside it. These must grow and shrink
// together, as a row number indexes them all.
class TRowStore::TColumn {
public:
    // Unset until the first value that is not NULL decides it.
    TKind kind = TKind::Unset;
    // The type a plain NULL reads back with; a null of another type goes to aside so that its type
    // is not lost.
    QMetaType nullMeta;
    // True while codes is in use. Only toPlain() clears it, and nothing sets it again.
    bool dict = true;
    // Set for NULL and for the values kept aside.
    std::vector<bool> nulls;
    // While few distinct values: a code a row into them.
    std::vector<quint8> codes;
    // Finished values, so reading a row is a copy without decoding, and rows with the same text
    // share one buffer. Its size is also the number of codes given out.
    std::vector<QVariant> dictValues;
    std::vector<quint64> dictBits;
    std::vector<std::string> dictText;
    // Open-addressed hash table of codes, with -1 for an empty slot. Entries are never removed one
    // by one, so a search may stop at the first empty slot.
    std::vector<qint16> hashSlots;
    // The code found last, tried first because equal values often follow each other; -1 for none.
    int lastCode = -1;
    // Otherwise one entry a row (text: UTF-8 bytes, rows + 1 offsets into them).
    std::vector<quint32> narrow;
    std::vector<quint64> wide;
    // Row i is the bytes from offsets[i] up to offsets[i + 1]: "ab", "" and "c" give 0, 2, 2, 3.
    std::vector<quint32> offsets;
    std::string text;
    std::vector<QVariant> others;
    // Values that the packed form can't give back unchanged, by row number. Their rows are also
    // marked in nulls.
    std::unordered_map<quint32, QVariant> aside;
    // Building a local date-time asks the C library for the zone each time: recent ones are kept.
    mutable std::shared_ptr<std::vector<std::pair<quint64, QDateTime>>> recentDateTimes;

    size_t rows() const { return nulls.size(); }

    QVariant fromBits(quint64 bits) const
    {
        switch (kind) {
        case TKind::Int: return QVariant(int(qint32(quint32(bits))));
        case TKind::UInt: return QVariant(uint(quint32(bits)));
        case TKind::Bool: return QVariant(bits != 0);
        case TKind::Date: {
            const quint32 b = quint32(bits);
            return b == DateNull ? QVariant(QDate()) : QVariant(QDate::fromJulianDay(qint32(b)));
        }
        case TKind::LongLong: return QVariant(qlonglong(bits));
        case TKind::ULongLong: return QVariant(qulonglong(bits));
        case TKind::Double: {
            double d;
            // Copies the bit pattern, so -0.0 and NaN come back exactly as they went in.
            std::memcpy(&d, &bits, sizeof d);
            return QVariant(d);
        }
        case TKind::DateTime: return bits == DateTimeNull ? QVariant(QDateTime()) : QVariant(dateTime(bits));
        default: return QVariant();
        }
    }

    QDateTime dateTime(quint64 bits) const
    {
        if (!recentDateTimes)
            recentDateTimes = std::make_shared<std::vector<std::pair<quint64, QDateTime>>>(256, std::pair{DateTimeNull, QDateTime()});
        // Each value has one possible slot out of 256, and a different value there is simply
        // overwritten. The slots start out with DateTimeNull, which fromBits() handles before it
        // calls here, so an unused slot never matches.
        auto &slot = (*recentDateTimes)[mix(bits) & 255];
        if (slot.first != bits) {
            const qint64 v = qint64(bits);
            qint64 jd = v / MSecsPerDay;
            qint64 ms = v % MSecsPerDay;
            // Division rounds towards zero, so times before day 0 need a correction: -1 gives day
            // 0 and -1 ms, which becomes day -1 and 86399999 ms.
            if (ms < 0) {
                ms += MSecsPerDay;
                --jd;
            }
            slot = {bits, QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)))};
        }
        return slot.second;
    }

    QVariant fromText(const char *p, size_t n) const
    {
        if (kind == TKind::Bytes)
            return QVariant(QByteArray(p, qsizetype(n)));
        return QVariant(QString::fromUtf8(p, qsizetype(n)));
    }

    // The storage form of v: bits or bytes when it is of the column's kind and reads back the same.
    TEnc encode(const QVariant &v, quint64 &bits, QByteArray &bytes)
    {
        if (v.isNull())
            return v.metaType() == nullMeta ? TEnc::Null : TEnc::Aside;
        const int t = v.metaType().id();
        if (kind == TKind::Unset) {
            kind = kindOf(t);
            if (kind == TKind::Other)
                toPlain();
        }
        switch (kind) {
        case TKind::Int:
            if (t != QMetaType::Int)
                return TEnc::Aside;
            // -1 is kept as 4294967295 and turned back through qint32 in fromBits().
            bits = quint32(as<int>(v));
            return TEnc::Bits;
        case TKind::UInt:
            if (t != QMetaType::UInt)
                return TEnc::Aside;
            bits = as<uint>(v);
            return TEnc::Bits;
        case TKind::Bool:
            if (t != QMetaType::Bool)
                return TEnc::Aside;
            bits = as<bool>(v) ? 1 : 0;
            return TEnc::Bits;
        case TKind::LongLong:
            if (t != QMetaType::LongLong)
                return TEnc::Aside;
            bits = quint64(as<qlonglong>(v));
            return TEnc::Bits;
        case TKind::ULongLong:
            if (t != QMetaType::ULongLong)
                return TEnc::Aside;
            bits = as<qulonglong>(v);
            return TEnc::Bits;
        case TKind::Double:
            if (t != QMetaType::Double)
                return TEnc::Aside;
            std::memcpy(&bits, v.constData(), sizeof bits);
            return TEnc::Bits;
        case TKind::Date: {
            if (t != QMetaType::QDate)
                return TEnc::Aside;
            const QDate &d = as<QDate>(v);
            // An invalid date is still a value of type QDate, so it gets a marker of its own
            // instead of the NULL flag.
            if (!d.isValid()) {
                bits = DateNull;
                return TEnc::Bits;
            }
            const qint64 jd = d.toJulianDay();
            // The lower bound is excluded as well, because that number is DateNull.
            if (jd <= std::numeric_limits<qint32>::min() || jd > std::numeric_limits<qint32>::max())
                return TEnc::Aside;
            bits = quint32(qint32(jd));
            return TEnc::Bits;
        }
        case TKind::DateTime: {
            if (t != QMetaType::QDateTime)
                return TEnc::Aside;
            const QDateTime &dt = as<QDateTime>(v);
            // The bits hold only the local date and clock time; a UTC or offset date-time would
            // come back as a local one.
            if (dt.timeSpec() != Qt::LocalTime)
                return TEnc::Aside;
            if (!dt.isValid()) {
                // Invalid as a whole but with a valid part, such as a date without a time: the
                // single marker would lose that part.
                if (dt.date().isValid() || dt.time().isValid())
                    return TEnc::Aside;
                bits = DateTimeNull;
                return TEnc::Bits;
            }
            const qint64 jd = dt.date().toJulianDay();
            if (jd < -(qint64(1) << 40) || jd > (qint64(1) << 40))
                return TEnc::Aside;
            bits = DateTimeBits(jd, dt.time().msecsSinceStartOfDay());
            return TEnc::Bits;
        }
        case TKind::String: {
            if (t != QMetaType::QString)
                return TEnc::Aside;
            const QString &s = as<QString>(v);
            // A null text or broken UTF-16 would not come back the same from UTF-8.
            if (s.isNull() || !QStringView(s).isValidUtf16())
                return TEnc::Aside;
            bytes = s.toUtf8();
            return TEnc::Text;
        }
        case TKind::Bytes:
            // A null array would come back as an empty one, so it is kept aside.
            if (t != QMetaType::QByteArray || as<QByteArray>(v).isNull())
                return TEnc::Aside;
            bytes = as<QByteArray>(v);
            return TEnc::Text;
        default:
            return TEnc::Other;
        }
    }

    // Returns the code of bits, adding it when new, or -1 when the table is full and the caller
    // must go to one entry a row.
    int findBits(quint64 bits)
    {
        if (lastCode >= 0 && dictBits[size_t(lastCode)] == bits)
            return lastCode;
        if (hashSlots.empty())
            hashSlots.assign(SlotCount, -1);
        size_t h = mix(bits) & (SlotCount - 1);
        // Steps to the next slot on a collision and wraps at the end. If nothing matches, h is
        // left on the empty slot that the new code takes below.
        for (; hashSlots[h] >= 0; h = (h + 1) & (SlotCount - 1))
            if (dictBits[size_t(hashSlots[h])] == bits)
                return lastCode = hashSlots[h];
        // Checked after the search, so known values are still found in a full table. Codes 0 to
        // 255 fill a byte, and the 257th distinct value gives -1.
        if (dictValues.size() >= DictLimit)
            return -1;
        const int code = int(dictValues.size());
        dictBits.push_back(bits);
        dictValues.push_back(fromBits(bits));
        hashSlots[h] = qint16(code);
        return lastCode = code;
    }

    int findText(const char *p, size_t n)
    {
        auto same = [&](int code) {
            const std::string &s = dictText[size_t(code)];
            // The length is compared first, and memcmp is skipped for empty text, where p may be
            // null.
            return s.size() == n && (n == 0 || std::memcmp(s.data(), p, n) == 0);
        };
        if (lastCode >= 0 && same(lastCode))
            return lastCode;
        if (hashSlots.empty())
            hashSlots.assign(SlotCount, -1);
        // Only picks the starting slot; a match is decided by comparing the bytes, so equal hashes
        // do no harm.
        size_t h = mix(qHashBits(p, n)) & (SlotCount - 1);
        for (; hashSlots[h] >= 0; h = (h + 1) & (SlotCount - 1))
            if (same(hashSlots[h]))
                return lastCode = hashSlots[h];
        if (dictValues.size() >= DictLimit)
            return -1;
        const int code = int(dictValues.size());
        dictText.emplace_back(p, n);
        const std::string &kept = dictText.back();
        dictValues.push_back(fromText(kept.data(), kept.size()));
        hashSlots[h] = qint16(code);
        return lastCode = code;
    }

    // Leaves the codes for one entry a row: too many distinct values.
    void toPlain()
    {
        if (!dict)
            return;
        // Counted from codes, not nulls: when an append calls this, nulls already has the new row
        // and codes does not. The caller adds that row's entry afterwards.
        const size_t n = codes.size();
        // Takes over the room set aside by Reserve, so the rows still to come need not move the
        // new vector again.
        const size_t room = std::max(codes.capacity(), n + 1);
        if (isText(kind)) {
            offsets.reserve(room + 1);
            offsets.assign(1, 0);
            for (size_t i = 0; i < n; ++i) {
                // A NULL row has code 0 as a filler, which would otherwise read as the first
                // distinct value, or past the end of an empty table.
                if (!nulls[i])
                    text += dictText[codes[i]];
                offsets.push_back(quint32(text.size()));
            }
        } else if (isNarrow(kind)) {
            narrow.reserve(room);
            for (size_t i = 0; i < n; ++i)
                narrow.push_back(nulls[i] ? 0 : quint32(dictBits[codes[i]]));
        } else if (kind == TKind::Other || kind == TKind::Unset) {
            others.reserve(room);
            // The rows so far are all NULL here, since a column of this kind leaves the codes
            // before its first value is stored.
            others.resize(n);
        } else {
            wide.reserve(room);
            for (size_t i = 0; i < n; ++i)
                wide.push_back(nulls[i] ? 0 : dictBits[codes[i]]);
        }
        dict = false;
        lastCode = -1;
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<quint8>().swap(codes);
        std::vector<QVariant>().swap(dictValues);
        std::vector<quint64>().swap(dictBits);
        std::vector<std::string>().swap(dictText);
        std::vector<qint16>().swap(hashSlots);
    }

    // Gives a NULL row an entry too, so that later rows keep their index. For text the last offset
    // is repeated, which makes a piece of length 0.
    void pushPlaceholder()
    {
        if (dict)
            codes.push_back(0);
        else if (isText(kind))
            offsets.push_back(offsets.back());
        else if (isNarrow(kind))
            narrow.push_back(0);
        else if (kind == TKind::Other || kind == TKind::Unset)
            others.emplace_back();
        else
            wide.push_back(0);
    }

    void appendNull()
    {
        nulls.push_back(true);
        pushPlaceholder();
    }

    // bits must already be in the form that encode() makes for this column's kind; nothing here
    // checks it.
    void appendBits(quint64 bits)
    {
        nulls.push_back(false);
        if (dict) {
            const int code = findBits(bits);
            if (code >= 0) {
                codes.push_back(quint8(code));
                return;
            }
            // The table is full. The older rows are unpacked first, then this value is added below
            // like any later one.
            toPlain();
        }
        if (isNarrow(kind))
            narrow.push_back(quint32(bits));
        else
            wide.push_back(bits);
    }

    void appendText(const char *p, size_t n)
    {
        nulls.push_back(false);
        if (dict) {
            const int code = findText(p, n);
            if (code >= 0) {
                codes.push_back(quint8(code));
                return;
            }
            toPlain();
        }
        text.append(p, n);
        offsets.push_back(quint32(text.size()));
    }

    void appendValue(const QVariant &v)
    {
        quint64 bits = 0;
        QByteArray bytes;
        switch (encode(v, bits, bytes)) {
        case TEnc::Null: appendNull(); break;
        case TEnc::Aside:
            // rows() is the number of the row being added only until appendNull() lengthens nulls,
            // so the order matters.
            aside[quint32(rows())] = v;
            appendNull();
            break;
        case TEnc::Bits: appendBits(bits); break;
        case TEnc::Text: appendText(bytes.constData(), size_t(bytes.size())); break;
        case TEnc::Other:
            nulls.push_back(false);
            // encode() has already left the codes for this kind, so others is the vector in use.
            others.push_back(v);
            break;
        }
    }

    // Replaces one row's bytes inside the joined text and moves the offsets after it. With 0, 2,
    // 2, 3, changing row 0 from "ab" to "xyz" gives 0, 3, 3, 4. The work grows with the rows and
    // text that follow.
    void spliceText(size_t row, const char *p, size_t n)
    {
        const size_t from = offsets[row], old = offsets[row + 1] - from;
        text.replace(from, old, p, n);
        const qint64 delta = qint64(n) - qint64(old);
        if (delta != 0)
            for (size_t i = row + 1; i < offsets.size(); ++i)
                offsets[i] = quint32(qint64(offsets[i]) + delta);
    }

    void setPlaceholder(size_t row)
    {
        if (dict)
            codes[row] = 0;
        else if (isText(kind))
            spliceText(row, "", 0);
        else if (isNarrow(kind))
            narrow[row] = 0;
        else if (kind == TKind::Other || kind == TKind::Unset)
            others[row] = QVariant();
        else
            wide[row] = 0;
    }

    void setValue(size_t row, const QVariant &v)
    {
        quint64 bits = 0;
        QByteArray bytes;
        const TEnc e = encode(v, bits, bytes);
        // The row's old value may have been kept aside. It goes before the new one is stored, or a
        // later NULL would read back as the old value.
        if (!aside.empty())
            aside.erase(quint32(row));
        switch (e) {
        case TEnc::Aside:
            aside[quint32(row)] = v;
            [[fallthrough]];
        case TEnc::Null:
            nulls[row] = true;
            setPlaceholder(row);
            return;
        case TEnc::Other:
            nulls[row] = false;
            others[row] = v;
            return;
        case TEnc::Bits:
        case TEnc::Text:
            break;
        }
        nulls[row] = false;
        if (dict) {
            // The replaced value keeps its code even if no row uses it any more, so many edits can
            // fill the table although fewer than 256 values are left in the rows.
            const int code = e == TEnc::Bits ? findBits(bits) : findText(bytes.constData(), size_t(bytes.size()));
            if (code >= 0) {
                codes[row] = quint8(code);
                return;
            }
            // Unpacks this row with its old code, or the filler, which is overwritten just below.
            toPlain();
        }
        if (e == TEnc::Text)
            spliceText(row, bytes.constData(), size_t(bytes.size()));
        else if (isNarrow(kind))
            narrow[row] = quint32(bits);
        else
            wide[row] = bits;
    }

    QVariant value(size_t row) const
    {
        if (nulls[row]) {
            // The flag alone does not mean NULL: a value kept aside has it as well and is looked
            // up first.
            if (!aside.empty()) {
                const auto it = aside.find(quint32(row));
                if (it != aside.end())
                    return it->second;
            }
            return QVariant(nullMeta);
        }
        if (dict)
            return dictValues[codes[row]];
        if (isText(kind))
            return fromText(text.data() + offsets[row], offsets[row + 1] - offsets[row]);
        if (isNarrow(kind))
            return fromBits(narrow[row]);
        if (kind == TKind::Other || kind == TKind::Unset)
            return others[row];
        return fromBits(wide[row]);
    }

    void erase(size_t row)
    {
        nulls.erase(nulls.begin() + qsizetype(row));
        if (!aside.empty()) {
            std::unordered_map<quint32, QVariant> moved;
            // Rows after the erased one move up by one, and their keys with them: erasing row 2
            // turns the keys 1, 2, 5 into 1, 4.
            for (auto &[r, v] : aside)
                if (r != row)
                    moved.emplace(r > row ? r - 1 : r, std::move(v));
            aside.swap(moved);
        }
        if (dict) {
            codes.erase(codes.begin() + qsizetype(row));
        } else if (isText(kind)) {
            const quint32 from = offsets[row], n = offsets[row + 1] - from;
            text.erase(from, n);
            // Drops the end of the erased row; its start now serves the next row. Erasing row 0
            // from 0, 2, 2, 3 leaves 0, 2, 3, and taking off its 2 bytes gives 0, 0, 1.
            offsets.erase(offsets.begin() + qsizetype(row) + 1);
            for (size_t i = row + 1; i < offsets.size(); ++i)
                offsets[i] -= n;
        } else if (isNarrow(kind)) {
            narrow.erase(narrow.begin() + qsizetype(row));
        } else if (kind == TKind::Other || kind == TKind::Unset) {
            others.erase(others.begin() + qsizetype(row));
        } else {
            wide.erase(wide.begin() + qsizetype(row));
        }
    }

    // An estimate based on capacity, so reserved but unused room counts. Memory that the QVariants
    // point to and the kept date-times are not included.
    size_t byteSize() const
    {
        size_t n = nulls.capacity() / 8 + codes.capacity() + narrow.capacity() * 4 + wide.capacity() * 8 +
                   offsets.capacity() * 4 + text.capacity() + others.capacity() * sizeof(QVariant) +
                   dictValues.capacity() * sizeof(QVariant) + dictBits.capacity() * 8 + hashSlots.capacity() * 2 +
                   aside.size() * (sizeof(QVariant) + 16);
        for (const std::string &s : dictText)
            n += sizeof(std::string) + s.capacity();
        return n;
    }
};

TRowStore::TRowStore() = default;
TRowStore::~TRowStore() = default;
TRowStore::TRowStore(TRowStore &&) noexcept = default;
TRowStore &TRowStore::operator=(TRowStore &&) noexcept = default;

// The columns are held by pointer, so each is copied in full and later changes to one store don't
// show in the other.
TRowStore::TRowStore(const TRowStore &other) : m_rows(other.m_rows)
{
    m_cols.reserve(other.m_cols.size());
    for (const auto &c : other.m_cols)
        m_cols.push_back(std::make_unique<TColumn>(*c));
}

TRowStore &TRowStore::operator=(const TRowStore &other)
{
    // Makes the copy first and then moves it in, so the old contents stay if copying throws.
    if (this != &other)
        *this = TRowStore(other);
    return *this;
}

void TRowStore::Clear()
{
    m_cols.clear();
    m_rows = 0;
}

void TRowStore::Reset(const std::vector<std::pair<TKind, QMetaType>> &columns)
{
    Clear();
    for (const auto &[kind, meta] : columns) {
        auto c = std::make_unique<TColumn>();
        c->kind = kind;
        c->nullMeta = meta;
        // This kind has no codes, and encode() only switches a column whose kind is still Unset,
        // so it has to be done here.
        if (kind == TKind::Other)
            c->toPlain();
        m_cols.push_back(std::move(c));
    }
}

// Only the small vectors get room now. If a column leaves its codes later, toPlain() passes the
// same room on to the wider vector.
void TRowStore::Reserve(size_t rows)
{
    for (auto &c : m_cols) {
        c->nulls.reserve(rows);
        if (c->dict)
            c->codes.reserve(rows);
    }
}

// Fills a new column with NULL for the rows already there, so it is as long as the others. It
// relies on m_rows not yet counting a row that is being added.
void TRowStore::ensureColumns(int n)
{
    while (int(m_cols.size()) < n) {
        auto c = std::make_unique<TColumn>();
        c->nulls.assign(size_t(m_rows), true);
        c->codes.assign(size_t(m_rows), 0);
        m_cols.push_back(std::move(c));
    }
}

QVariant TRowStore::Value(int row, int col) const
{
    // Out of range gives an invalid QVariant, the same as a cell that was never filled.
    if (row < 0 || row >= m_rows || col < 0 || col >= int(m_cols.size()))
        return QVariant();
    return m_cols[size_t(col)]->value(size_t(row));
}

// The result has exactly the asked number of cells: columns the store lacks stay empty, and a
// negative number gives an empty row.
TRow TRowStore::Row(int row, int columns) const
{
    TRow r(size_t(std::max(columns, 0)));
    for (int c = 0; c < columns && c < int(m_cols.size()); ++c)
        r[size_t(c)] = Value(row, c);
    return r;
}

void TRowStore::AppendRow(const TRow &row)
{
    ensureColumns(int(row.size()));
    // Goes through all columns, not just the cells given, so a short row still adds one entry to
    // each. The empty QVariant is a plain NULL where the column has no null type, and is kept
    // aside where it has one.
    for (size_t c = 0; c < m_cols.size(); ++c)
        m_cols[c]->appendValue(c < row.size() ? row[c] : QVariant());
    ++m_rows;
}

// Replaces the whole row: cells missing from values are emptied, not left as they were. A row out
// of range is ignored.
void TRowStore::SetRow(int row, const TRow &values)
{
    if (row < 0 || row >= m_rows)
        return;
    ensureColumns(int(values.size()));
    for (size_t c = 0; c < m_cols.size(); ++c)
        m_cols[c]->setValue(size_t(row), c < values.size() ? values[c] : QVariant());
}

void TRowStore::EraseRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    for (auto &c : m_cols)
        c->erase(size_t(row));
    --m_rows;
}

// These four add one cell without checking col and without changing m_rows. Each column must get
// one cell for a row, or the columns no longer line up.
void TRowStore::AppendNull(int col) { m_cols[size_t(col)]->appendNull(); }
void TRowStore::AppendBits(int col, quint64 bits) { m_cols[size_t(col)]->appendBits(bits); }
void TRowStore::AppendText(int col, const char *data, size_t size) { m_cols[size_t(col)]->appendText(data, size); }
void TRowStore::AppendValue(int col, const QVariant &v) { m_cols[size_t(col)]->appendValue(v); }

// Milliseconds counted from Julian day 0, in one number: day 1 at one second past midnight is
// 86400000 + 1000 = 86401000. dateTime() splits it again.
quint64 TRowStore::DateTimeBits(qint64 julianDay, int msecsOfDay) { return quint64(julianDay * MSecsPerDay + msecsOfDay); }

size_t TRowStore::ByteSize() const
{
    size_t n = 0;
    for (const auto &c : m_cols)
        n += sizeof(TColumn) + c->byteSize();
    return n;
}

void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    // glibc may keep freed memory for later use; this asks it to return what it can to the system.
    // With other C libraries the function does nothing.
    malloc_trim(0);
#endif
}
