/*
 * Lays out a band report into pages of positioned texts, lines, pictures and barcodes.
 * TReport::Prepare runs TReportLayout twice over the same data, the first time to learn the page
 * count. A run walks the master source row by row, compares group keys, adds to the totals and
 * sends bands to printBand, which breaks pages and columns and passes the elements on to
 * emitElement. Their text comes from TReport::ElementText, which reads the page number, row count
 * and totals that the layout keeps in the report and its elements. A run moves the current record
 * of the data sources it prints.
 */
#include "platform/report/Report.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/report/ReportBarcode.h"
#include "platform/report/ReportFonts.h"
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>
#include <limits>

// ---- bands ----

TReportElement *TReportBand::Element(const QString &name) const
{
    for (const auto &e : m_elements)
        if (e->Name.compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

TReportElement *TReportBand::AddElement(TElementKind kind, const QString &name, double left, double top,
                                        double width, double height)
{
    auto e = std::make_unique<TReportElement>();
    e->Name = name;
    e->Kind = kind;
    e->Left = left;
    e->Top = top;
    e->Width = width;
    e->Height = height;
    e->m_band = this;
    // Elements are held by pointer, so the address handed out stays good when the vector grows.
    m_elements.push_back(std::move(e));
    return m_elements.back().get();
}

TReportElement *TReportBand::AddLabel(const QString &name, const QString &caption, double left, double top,
                                      double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Label, name, left, top, width, height);
    e->Caption = caption;
    // A label without a width is made as wide as its text when it is laid out.
    e->AutoSize = width <= 0;
    return e;
}

TReportElement *TReportBand::AddField(const QString &name, const QString &dataField, double left, double top,
                                      double width, double height)
{
    TReportElement *e = AddElement(TElementKind::DBText, name, left, top, width, height);
    e->DataField = dataField;
    return e;
}

TReportElement *TReportBand::AddExpr(const QString &name, const QString &expression, double left, double top,
                                     double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Expr, name, left, top, width, height);
    e->Expression = expression;
    return e;
}

TReportElement *TReportBand::AddSysData(const QString &name, TSysDataKind kind, const QString &prefix, double left,
                                        double top, double width, double height)
{
    TReportElement *e = AddElement(TElementKind::SysData, name, left, top, width, height);
    e->SysData = kind;
    // The prefix is kept in Caption; ElementText puts it before the system value and Suffix after
    // it.
    e->Caption = prefix;
    e->AutoSize = width <= 0;
    return e;
}

TReportElement *TReportBand::AddMemo(const QString &name, const QString &text, double left, double top,
                                     double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Memo, name, left, top, width, height);
    e->Caption = text;
    e->WordWrap = true;
    return e;
}

TReportElement *TReportBand::AddPicture(const QString &name, const QString &file, double left, double top,
                                        double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Picture, name, left, top, width, height);
    e->PictureFile = file;
    return e;
}

TReportElement *TReportBand::AddLine(const QString &name, double left, double top, double length, bool vertical)
{
    // A line is a box one unit thick, and emitElement draws through its middle: a horizontal line
    // with top 10 lands at 10.5.
    TReportElement *e = vertical ? AddElement(TElementKind::Shape, name, left, top, 1, length)
                                 : AddElement(TElementKind::Shape, name, left, top, length, 1);
    e->Shape = vertical ? TShapeKind::VertLine : TShapeKind::HorzLine;
    return e;
}

TReportElement *TReportBand::AddFrame(const QString &name, double left, double top, double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Shape, name, left, top, width, height);
    e->Shape = TShapeKind::Rectangle;
    return e;
}

TReportElement *TReportBand::AddBarcode(const QString &name, TBarcodeType type, const QString &dataField,
                                        double left, double top, double width, double height)
{
    TReportElement *e = AddElement(TElementKind::Barcode, name, left, top, width, height);
    e->Barcode = type;
    e->DataField = dataField;
    return e;
}

// ---- document ----

QStringList TReportDocument::Texts(int page) const
{
    QStringList out;
    // Pages are numbered from 1 here; a number outside the document gives an empty list.
    if (page < 1 || page > Pages.size())
        return out;
    for (const TRenderItem &it : Pages[page - 1].Items)
        if (it.ItemKind == TRenderItem::TextItem)
            out.append(it.Text);
    return out;
}

// The pointers lead into Pages, so they hold only while the document lives and is not changed. An
// empty name selects the text and barcode items of all elements.
QList<const TRenderItem *> TReportDocument::TextItems(const QString &elementName) const
{
    QList<const TRenderItem *> out;
    for (const TReportPage &p : Pages)
        for (const TRenderItem &it : p.Items)
            if ((it.ItemKind == TRenderItem::TextItem || it.ItemKind == TRenderItem::BarcodeItem) &&
                (elementName.isEmpty() || it.Name.compare(elementName, Qt::CaseInsensitive) == 0))
                out.append(&it);
    return out;
}

const TRenderItem *TReportDocument::Find(const QString &elementName, int page) const
{
    for (int i = 0; i < Pages.size(); ++i) {
        // A page of 0 or less searches the whole document.
        if (page > 0 && i != page - 1)
            continue;
        for (const TRenderItem &it : Pages[i].Items)
            if (it.Name.compare(elementName, Qt::CaseInsensitive) == 0)
                return &it;
    }
    return nullptr;
}

// Compares the whole text, case included, and gives the first page from 1 up that has it, or 0
// when none does.
int TReportDocument::PageOf(const QString &text) const
{
    for (int i = 0; i < Pages.size(); ++i)
        for (const TRenderItem &it : Pages[i].Items)
            if (it.ItemKind == TRenderItem::TextItem && it.Text == text)
                return i + 1;
    return 0;
}

// ---- expressions ----

namespace {

// The outcome of parsing one expression. The other fields count only when Ok is true, since a
// failed parse may leave some of them filled.
struct TParsedExpr {
    enum Agg { None, Sum, Count, Min, Max, Avg };
    bool Ok = false;
    bool HasFormat = false;
    QString Format;
    Agg Aggregate = None;
    QString Field; // empty: COUNT of rows, or a literal
    bool IsLiteral = false;
    QVariant Literal;
};

// FORMATNUMERIC('fmt', inner) | SUM|COUNT|MIN|MAX|AVERAGE(field) | COUNT | field | 'text' | number
class TExprParser {
public:
    explicit TExprParser(const QString &s) : m_s(s) {}
    // Ok is set only when the whole text was consumed: Price*2 reads the field Price, stops at the
    // star and is refused, so arithmetic is not accepted.
    TParsedExpr parse()
    {
        TParsedExpr r;
        skip();
        if (peekWord().compare("FORMATNUMERIC", Qt::CaseInsensitive) == 0) {
            readWord();
            if (!eat('(') || !readQuoted(r.Format) || !eat(','))
                return r;
            r.HasFormat = true;
            // The inner part goes to parseInner, which does not know FORMATNUMERIC, so a nested
            // one fails at its opening bracket.
            if (!parseInner(r) || !eat(')'))
                return r;
        } else if (!parseInner(r)) {
            return r;
        }
        skip();
        r.Ok = m_pos >= m_s.size();
        return r;
    }

private:
    bool parseInner(TParsedExpr &r)
    {
        skip();
        if (m_pos < m_s.size() && (m_s[m_pos] == '\'' || m_s[m_pos] == '"')) {
            QString t;
            if (!readQuoted(t))
                return false;
            r.IsLiteral = true;
            r.Literal = t;
            return true;
        }
        if (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == '-')) {
            const int start = m_pos++;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == '.'))
                ++m_pos;
            bool ok = false;
            const double v = m_s.mid(start, m_pos - start).toDouble(&ok);
            r.IsLiteral = true;
            r.Literal = v;
            return ok;
        }
        const QString w = readWord();
        if (w.isEmpty())
            return false;
        const QString u = w.toUpper();
        TParsedExpr::Agg agg = TParsedExpr::None;
        if (u == "SUM")
            agg = TParsedExpr::Sum;
        else if (u == "COUNT")
            agg = TParsedExpr::Count;
        else if (u == "MIN")
            agg = TParsedExpr::Min;
        else if (u == "MAX")
            agg = TParsedExpr::Max;
        else if (u == "AVERAGE" || u == "AVG")
            agg = TParsedExpr::Avg;
        skip();
        // A function name counts as one only when a bracket follows, so a field called Sum or Max
        // can still be read by its bare name. COUNT is the exception: alone it counts rows.
        if (agg != TParsedExpr::None && (m_pos < m_s.size() && m_s[m_pos] == '(')) {
            ++m_pos;
            skip();
            if (m_pos < m_s.size() && m_s[m_pos] == '*')
                ++m_pos;
            else
                r.Field = readWord();
            if (!eat(')'))
                return false;
            // COUNT(*) and COUNT() leave the field empty and count rows; SUM(*) has nothing to add
            // up and is refused.
            if (r.Field.isEmpty() && agg != TParsedExpr::Count)
                return false;
            r.Aggregate = agg;
            return true;
        }
        if (agg == TParsedExpr::Count) {
            r.Aggregate = agg;
            return true;
        }
        r.Field = w;
        return true;
    }
    void skip()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    bool eat(QChar c)
    {
        skip();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Puts the position back, including the blanks that readWord skipped.
    QString peekWord()
    {
        const int save = m_pos;
        QString w = readWord();
        m_pos = save;
        return w;
    }
    QString readWord()
    {
        skip();
        const int start = m_pos;
        // The dot belongs to the word, so Items.Price arrives as one reference and sourceOf splits
        // it later.
        while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == '_' || m_s[m_pos] == '.'))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }
    bool readQuoted(QString &out)
    {
        skip();
        if (m_pos >= m_s.size())
            return false;
        const QChar q = m_s[m_pos];
        if (q != '\'' && q != '"')
            return false;
        ++m_pos;
        while (m_pos < m_s.size()) {
            if (m_s[m_pos] == q) {
                // A doubled quote stands for one: 'it''s' gives it's. A text that is never closed
                // makes the parse fail.
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == q) {
                    out += q;
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return true;
            }
            out += m_s[m_pos++];
        }
        return false;
    }
    QString m_s;
    int m_pos = 0;
};

TParsedExpr parseExpression(const QString &text)
{
    return TExprParser(text).parse();
}

bool isNumericVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString plainNumber(double v)
{
    // Values within 1e-9 of a whole number print without decimals, so 2.9999999999 becomes 3. The
    // 1e15 bound also keeps llround well inside the range of qint64.
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15)
        return QString::number(qint64(std::llround(v)));
    return QString::number(v, 'g', 15);
}

} // namespace

// ---- report ----

TReport::TReport(const QString &name) : Name(name)
{
    // These defaults may be replaced or emptied from outside; the code that formats tests each one
    // before calling it.
    Formatters.FormatFloat = [](const QString &format, double value) { return FormatFloat(format, value); };
    Formatters.FormatDateTime = [](const QString &format, const QDateTime &value) {
        return FormatDateTimeDelphi(format, value);
    };
    Formatters.FormatMask = [](const QString &mask, const QString &text) { return ApplyEditMask(mask, text); };
}
TReport::~TReport() = default;

// Finds the one band of this type or creates it on first request. Merely asking therefore adds a
// band, which is why the layout calls HasBand first.
TReportBand *TReport::singleton(TBandType type, const QString &name)
{
    for (const auto &b : m_bands)
        if (b->Type() == type)
            return b.get();
    m_bands.push_back(std::make_unique<TReportBand>(this, type, name));
    return m_bands.back().get();
}

TReportBand *TReport::Title() { return singleton(TBandType::Title, "Title"); }
TReportBand *TReport::PageHeader() { return singleton(TBandType::PageHeader, "PageHeader"); }
TReportBand *TReport::ColumnHeader() { return singleton(TBandType::ColumnHeader, "ColumnHeader"); }
TReportBand *TReport::Detail() { return singleton(TBandType::Detail, "Detail"); }
TReportBand *TReport::Summary() { return singleton(TBandType::Summary, "Summary"); }
TReportBand *TReport::PageFooter() { return singleton(TBandType::PageFooter, "PageFooter"); }

bool TReport::HasBand(TBandType type) const
{
    for (const auto &b : m_bands)
        if (b->Type() == type)
            return true;
    return false;
}

TReportBand *TReport::AddChild(const QString &name, const QString &sourceName, TReportDataSource *source,
                               std::function<void()> refresh)
{
    m_bands.push_back(std::make_unique<TReportBand>(this, TBandType::Child, name));
    TReportBand *b = m_bands.back().get();
    b->Source = source;
    b->SourceName = sourceName;
    b->Refresh = std::move(refresh);
    // Only a named source can be reached as name.field from other bands; one without a name serves
    // just the elements of this band.
    if (!sourceName.isEmpty() && source)
        AddDataSource(sourceName, source);
    return b;
}

// Groups nest in the order they are added, the first being the outermost. The header band is made
// here, while a footer exists only after AddGroupFooter.
TReportGroup *TReport::AddGroup(const QString &name, const QString &expression)
{
    auto g = std::make_unique<TReportGroup>();
    g->Name = name;
    g->Expression = expression;
    m_bands.push_back(std::make_unique<TReportBand>(this, TBandType::GroupHeader, name));
    g->Header = m_bands.back().get();
    m_groups.push_back(std::move(g));
    return m_groups.back().get();
}

TReportBand *TReport::AddGroupFooter(TReportGroup *group, const QString &name)
{
    m_bands.push_back(std::make_unique<TReportBand>(this, TBandType::GroupFooter, name));
    group->Footer = m_bands.back().get();
    return group->Footer;
}

// Makes this source the master, whose rows drive the report. The report keeps a bare pointer and
// does not delete it, so the source must outlive each Prepare.
void TReport::SetDataSource(const QString &name, TReportDataSource *source)
{
    m_masterName = name;
    m_sources.insert(name.toLower(), source);
}

void TReport::AddDataSource(const QString &name, TReportDataSource *source)
{
    m_sources.insert(name.toLower(), source);
}

TReportDataSource *TReport::DataSource(const QString &name) const
{
    // An empty name means the master source; a name that is not registered gives null.
    return m_sources.value((name.isEmpty() ? m_masterName : name).toLower(), nullptr);
}

TReportElement *TReport::FindElement(const QString &name) const
{
    for (const auto &b : m_bands)
        if (TReportElement *e = b->Element(name))
            return e;
    return nullptr;
}

TReportBand *TReport::FindBand(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

QList<TReportBand *> TReport::Bands() const
{
    QList<TReportBand *> out;
    for (const auto &b : m_bands)
        out.append(b.get());
    return out;
}

void TReport::Translate(const std::function<QString(const QString &)> &translate)
{
    if (!translate)
        return;
    // Besides the title, only labels are translated, and a label with Tag 999 keeps its caption.
    // Memo texts and the prefixes of system data stay as they are.
    ReportTitle = translate(ReportTitle);
    for (const auto &b : m_bands)
        for (const auto &e : b->Elements())
            if (e->Kind == TElementKind::Label && e->Tag != 999)
                e->Caption = translate(e->Caption);
}

void TReport::ApplyLanguageFile(const QString &path, const QString &section, bool includePageFooter)
{
    if (!QFileInfo::exists(path))
        return;
    const TIniFile ini(path);
    for (const auto &b : m_bands) {
        if (!includePageFooter && b->Type() == TBandType::PageFooter)
            continue;
        // The element's name is the key within the section. Tag 999, which Translate respects,
        // exempts nothing here.
        for (const auto &e : b->Elements())
            if (e->Kind == TElementKind::Label)
                e->Caption = ini.ReadString(section, e->Name, e->Caption);
    }
}

QVariant TReport::fieldValue(const TReportElement &e, const QString &ref) const
{
    QString field;
    TReportDataSource *src = sourceOf(e, ref, field);
    return src ? src->FieldValue(field) : QVariant();
}

TReportDataSource *TReport::sourceOf(const TReportElement &e, const QString &ref, QString &field) const
{
    QString source;
    field = ref;
    const int dot = ref.indexOf('.');
    if (dot > 0 && m_sources.contains(ref.left(dot).toLower())) {
        source = ref.left(dot);
        field = ref.mid(dot + 1);
    } else if (dot > 0) {
        field = ref.mid(dot + 1);
    }
    TReportDataSource *src = nullptr;
    if (!source.isEmpty())
        src = DataSource(source);
    else if (e.Band() && e.Band()->Type() == TBandType::Child && e.Band()->Source)
        src = e.Band()->Source;
    else
        src = DataSource();
    return src;
}

// Turns a value into text in a fixed order: nulls become empty, then dates and times, then
// numbers, and last text with its edit mask. A value formatted as a number never reaches the mask.
QString TReport::FormatValue(const TReportElement &e, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    const int t = v.typeId();
    if (t == QMetaType::QDate || t == QMetaType::QDateTime) {
        // A plain date is given the start of its day, so that one formatter serves both types.
        const QDateTime dt = t == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (!e.DisplayFormat.isEmpty() && Formatters.FormatDateTime)
            return Formatters.FormatDateTime(e.DisplayFormat, dt);
        return t == QMetaType::QDate ? v.toDate().toString("yyyy.MM.dd") : dt.toString("yyyy.MM.dd hh:mm:ss");
    }
    if (t == QMetaType::QTime)
        return v.toTime().toString("hh:mm:ss");
    bool numeric = isNumericVariant(v);
    double d = 0;
    if (numeric) {
        d = v.toDouble();
    } else if (!e.DisplayFormat.isEmpty()) {
        // decimals come from the driver as text; a display format means the value is a number
        bool ok = false;
        // The text 12.50 becomes the number 12.5 and is formatted; abc does not convert and goes
        // on as text.
        d = v.toString().toDouble(&ok);
        numeric = ok;
    }
    if (numeric) {
        // Floating values go to the formatter even with an empty format, whereas integers without
        // a format print as they are.
        if (Formatters.FormatFloat && (!e.DisplayFormat.isEmpty() || t == QMetaType::Double || t == QMetaType::Float))
            return Formatters.FormatFloat(e.DisplayFormat, d);
        return t == QMetaType::Double || t == QMetaType::Float || !isNumericVariant(v) ? plainNumber(d) : v.toString();
    }
    const QString s = v.toString();
    if (!e.EditMask.isEmpty() && Formatters.FormatMask)
        return Formatters.FormatMask(e.EditMask, s);
    return s;
}

// Evaluates an expression element. Aggregates are not computed here but read from the totals that
// accumulate has gathered in the element, so the result depends on when the band is printed.
QString TReport::exprText(const TReportElement &e) const
{
    const TParsedExpr p = parseExpression(e.Expression);
    if (!p.Ok)
        throw EAppError(QStringLiteral("Hibás kifejezés a(z) %1 elemben: %2").arg(e.Name, e.Expression));
    double value = 0;
    if (p.Aggregate == TParsedExpr::None) {
        const QVariant v = p.IsLiteral ? p.Literal : fieldValue(e, p.Field);
        if (!p.HasFormat)
            return FormatValue(e, v);
        // Under FORMATNUMERIC a null or a text that is no number counts as 0 and is formatted as
        // such.
        value = v.toDouble();
    } else {
        switch (p.Aggregate) {
        case TParsedExpr::Sum: value = e.m_sum; break;
        case TParsedExpr::Count: value = e.m_count; break;
        // Before the first value there is no minimum or maximum, and 0 is shown; the average
        // likewise avoids a division by zero.
        case TParsedExpr::Min: value = e.m_any ? e.m_min : 0; break;
        case TParsedExpr::Max: value = e.m_any ? e.m_max : 0; break;
        case TParsedExpr::Avg: value = e.m_count ? e.m_sum / e.m_count : 0; break;
        case TParsedExpr::None: break;
        }
    }
    // A format written in the expression wins over the element's DisplayFormat.
    const QString fmt = p.HasFormat ? p.Format : e.DisplayFormat;
    if (!fmt.isEmpty() && Formatters.FormatFloat)
        return Formatters.FormatFloat(fmt, value);
    if (p.Aggregate == TParsedExpr::Count)
        return QString::number(qint64(value));
    return Formatters.FormatFloat ? Formatters.FormatFloat(QString(), value) : plainNumber(value);
}

QString TReport::ElementText(const TReportElement &e) const
{
    switch (e.Kind) {
    case TElementKind::Label:
        return e.Caption;
    case TElementKind::Memo:
        return e.DataField.isEmpty() ? e.Caption : FormatValue(e, fieldValue(e, e.DataField));
    case TElementKind::DBText: {
        QString field, text;
        TReportDataSource *src = sourceOf(e, e.DataField, field);
        if (!src)
            return QString();
        // a field without a format of its own prints as its dataset shows it
        if (e.DisplayFormat.isEmpty() && e.EditMask.isEmpty() && src->FieldDisplayText(field, text))
            return text;
        return FormatValue(e, src->FieldValue(field));
    }
    case TElementKind::Expr:
        return exprText(e);
    case TElementKind::Barcode:
        // The value skips FormatValue, so display formats and masks do not alter what the bars
        // encode.
        return e.DataField.isEmpty() ? e.Caption : fieldValue(e, e.DataField).toString();
    case TElementKind::SysData: {
        QString v;
        switch (e.SysData) {
        case TSysDataKind::PageNumber: v = QString::number(m_currentPage); break;
        // Still 0 during the first pass of Prepare; the second pass shows the count that the first
        // one found.
        case TSysDataKind::PageCount: v = QString::number(m_pageCount); break;
        case TSysDataKind::Date: v = m_printTime.toString("yyyy.MM.dd"); break;
        case TSysDataKind::Time: v = m_printTime.toString("hh:mm:ss"); break;
        case TSysDataKind::DateTime: v = m_printTime.toString("yyyy.MM.dd hh:mm:ss"); break;
        case TSysDataKind::ReportTitle: v = ReportTitle; break;
        // A running number: the rows handled so far, the current one included.
        case TSysDataKind::DetailCount: v = QString::number(m_detailCount); break;
        }
        return e.Caption + v + e.Suffix;
    }
    case TElementKind::Picture:
    case TElementKind::Shape:
        return QString();
    }
    return QString();
}

// ---- layout ----

class TReportLayout {
public:
    TReportLayout(TReport &r) : r(r) {}
    TReportDocument run();

private:
    void openPage();
    void closePage();
    void flushColumns();
    void printBand(TReportBand *b);
    double bandHeight(TReportBand *b);
    void emitBand(TReportBand *b, double x, double y, double width, double height);
    void emitElement(TReportElement &e, double bx, double by, double bandWidth);
    void accumulate();
    void resetTotals(TReportBand *b);
    QVariant groupKey(const TReportGroup &g);

    TReport &r;
    TReportDocument doc;
    // Page size and margins in report units, converted from millimetres at the start of run.
    double pageW = 0, pageH = 0, leftM = 0, topM = 0, rightM = 0, bottomM = 0;
    bool roll = false;
    // y is where the next band starts. contentStart is the y just below the page's headers; a page
    // whose y is still there holds no content yet.
    double y = 0, contentStart = 0;
    bool pageOpen = false;
    // The page column in use. Above 0 it means that columns are open and flushColumns must settle
    // y before a band of full width.
    int colIndex = 0;
    // Used only when columns fill across: the shared top of the current row of details and its
    // tallest cell so far.
    double rowTop = 0, rowHeight = 0;
    double colBottom = 0; // page columns: the lowest end of the columns left behind on this page
};

namespace {
// Sizes are for portrait; run turns them for landscape. The roll's height of 0 is only a
// placeholder, as run works with its own page height for rolls. Without a usable printer or page
// size, PrinterPaper falls back to A4.
QSizeF paperSizeMm(const TReport &r)
{
    switch (r.Page.Paper) {
    case TPaperKind::A4: return {210, 297};
    case TPaperKind::A5: return {148, 210};
    case TPaperKind::Roll73: return {73, 0};
    case TPaperKind::PrinterPaper: {
        const QString name = ResolvePrinterName(r.PrinterName, InstalledPrinterNames(), DefaultPrinterName());
        if (!name.isEmpty()) {
            const QPageSize ps = QPrinterInfo::printerInfo(name).defaultPageSize();
            if (ps.isValid())
                return ps.size(QPageSize::Millimeter);
        }
        return {210, 297};
    }
    }
    return {210, 297};
}
} // namespace

TReportDocument TReportLayout::run()
{
    QSizeF mm = paperSizeMm(r);
    roll = r.Page.Paper == TPaperKind::Roll73;
    if (r.Page.Landscape && !roll)
        mm.transpose();
    doc.Title = r.ReportTitle;
    doc.Paper = r.Page.Paper;
    doc.Landscape = r.Page.Landscape && !roll;
    pageW = mm.width() * ReportUnitsPerMm;
    // A roll is one endless page. A quarter of the largest double is beyond the reach of the
    // bands, and y + h still cannot overflow when compared with it.
    pageH = roll ? std::numeric_limits<double>::max() / 4 : mm.height() * ReportUnitsPerMm;
    leftM = r.Page.LeftMargin * ReportUnitsPerMm;
    topM = r.Page.TopMargin * ReportUnitsPerMm;
    rightM = r.Page.RightMargin * ReportUnitsPerMm;
    bottomM = r.Page.BottomMargin * ReportUnitsPerMm;

    // Totals live in the elements and outlast a run, so without this the second pass would add to
    // those of the first.
    for (TReportBand *b : r.Bands())
        resetTotals(b);
    r.m_detailCount = 0;
    r.m_currentPage = 0;

    TReportDataSource *master = r.DataSource();
    // Without a master or without rows the loop is skipped, but title, headers, summary and footer
    // are still printed.
    const int n = master ? master->RecordCount() : 0;
    QList<TReportGroup *> groups;
    for (const auto &g : r.Groups())
        if (g->Enabled)
            groups.append(g.get());
    QList<TReportBand *> children;
    for (TReportBand *b : r.Bands())
        if (b->Type() == TBandType::Child)
            children.append(b);
    // Detail() would create the band, so it is called only when there is one.
    TReportBand *detail = r.HasBand(TBandType::Detail) ? r.Detail() : nullptr;

    openPage();
    QVariantList prevKeys;
    for (int i = 0; i < n; ++i) {
        master->SetRecNo(i);
        QVariantList keys;
        for (TReportGroup *g : groups)
            keys.append(groupKey(*g));
        // changed is the index of the outermost group that starts anew with this row, or -1 for
        // none. The first row opens all groups.
        int changed = i == 0 && !groups.isEmpty() ? 0 : -1;
        // The first differing key decides, and the groups inside it restart too: going from (A, 1)
        // to (B, 1) gives 0, so the inner group is closed and opened again although its own key is
        // the same. Comparing null-ness as well keeps a NULL key apart from an empty text.
        if (i > 0)
            for (int g = 0; g < groups.size(); ++g)
                if (keys[g].toString() != prevKeys[g].toString() || keys[g].isNull() != prevKeys[g].isNull()) {
                    changed = g;
                    break;
                }
        if (i > 0 && changed >= 0) {
            // footers show the last row of their group
            master->SetRecNo(i - 1);
            // Footers close from the innermost group outwards. Each is reset right after it
            // prints, so that the next group starts from zero.
            for (int g = int(groups.size()) - 1; g >= changed; --g)
                if (groups[g]->Footer) {
                    printBand(groups[g]->Footer);
                    resetTotals(groups[g]->Footer);
                }
            for (int g = int(groups.size()) - 1; g >= changed; --g)
                resetTotals(groups[g]->Header);
            // Back to the row that opens the new groups, whose headers read their fields from it.
            master->SetRecNo(i);
        }
        if (changed >= 0)
            for (int g = changed; g < groups.size(); ++g)
                printBand(groups[g]->Header);
        ++r.m_detailCount;
        // Must come before the detail is printed, so that a running total in the detail includes
        // its own row.
        accumulate();
        if (detail)
            printBand(detail);
        for (TReportBand *c : children) {
            if (!c->Enabled)
                continue;
            // Runs for each master row and before the rows are counted, so the callback can load
            // the child rows that belong to this master row.
            if (c->Refresh)
                c->Refresh();
            if (!c->Source)
                continue;
            for (int k = 0; k < c->Source->RecordCount(); ++k) {
                c->Source->SetRecNo(k);
                printBand(c);
            }
        }
        prevKeys = keys;
    }
    // No later row closes the last groups, so their footers are printed here, again innermost
    // first and standing on the last row.
    if (n > 0) {
        master->SetRecNo(n - 1);
        for (int g = int(groups.size()) - 1; g >= 0; --g)
            if (groups[g]->Footer) {
                printBand(groups[g]->Footer);
                resetTotals(groups[g]->Footer);
            }
    }
    if (r.HasBand(TBandType::Summary))
        printBand(r.Summary());
    closePage();
    // A roll is as long as its content. closePage has to run first, because it adds the height of
    // the footer to y.
    if (roll && !doc.Pages.isEmpty())
        doc.PaperMm = QSizeF(mm.width(), (y + bottomM) / ReportUnitsPerMm);
    else
        doc.PaperMm = mm;
    return doc;
}

// KeyFunc has precedence over the expression. An aggregate cannot be a key, since its value
// changes with the rows that the key is meant to divide.
QVariant TReportLayout::groupKey(const TReportGroup &g)
{
    if (g.KeyFunc)
        return g.KeyFunc();
    TReportElement probe;
    probe.Kind = TElementKind::Expr;
    probe.Expression = g.Expression;
    const TParsedExpr p = parseExpression(g.Expression);
    if (!p.Ok || p.Aggregate != TParsedExpr::None)
        throw EAppError(QStringLiteral("Hibás csoportkifejezés: %1").arg(g.Expression));
    return p.IsLiteral ? p.Literal : r.fieldValue(probe, p.Field);
}

// Adds the current master row to the aggregates of all bands, whether or not a band is printed for
// it. Every element has its own totals, so the same SUM(Price) restarts in a group footer and runs
// to the end in the summary.
void TReportLayout::accumulate()
{
    for (TReportBand *b : r.Bands())
        for (const auto &e : b->Elements()) {
            if (e->Kind != TElementKind::Expr)
                continue;
            const TParsedExpr p = parseExpression(e->Expression);
            if (!p.Ok || p.Aggregate == TParsedExpr::None)
                continue;
            // Without a field each row counts; COUNT(field) passes on to the test below and leaves
            // out rows where the field is null.
            if (p.Field.isEmpty()) {
                ++e->m_count;
                continue;
            }
            TReportElement probe; // fields of a total are read from the master rows
            const QVariant v = r.fieldValue(probe, p.Field);
            if (v.isNull() || !v.isValid())
                continue;
            const double d = v.toDouble();
            e->m_sum += d;
            ++e->m_count;
            // The first value is taken whatever it is. Comparing with the reset value of 0 instead
            // would give a minimum of 0 for the rows 5 and 3.
            if (!e->m_any || d < e->m_min)
                e->m_min = d;
            if (!e->m_any || d > e->m_max)
                e->m_max = d;
            e->m_any = true;
        }
}

void TReportLayout::resetTotals(TReportBand *b)
{
    if (!b)
        return;
    for (const auto &e : b->Elements()) {
        e->m_sum = e->m_min = e->m_max = 0;
        e->m_count = 0;
        e->m_any = false;
    }
}

// Starts a page with its header, the title on the first page only, and the column header, in that
// order. It is called from within printBand on a page break and calls printBand itself for these
// bands.
void TReportLayout::openPage()
{
    doc.Pages.append(TReportPage());
    pageOpen = true;
    r.m_currentPage = int(doc.Pages.size());
    y = topM;
    colIndex = 0;
    colBottom = 0;
    if (r.HasBand(TBandType::PageHeader))
        printBand(r.PageHeader());
    if (doc.Pages.size() == 1 && r.HasBand(TBandType::Title))
        printBand(r.Title());
    if (r.HasBand(TBandType::ColumnHeader))
        printBand(r.ColumnHeader());
    // Set after the headers, so that page columns start below them and an empty page can be
    // recognised.
    contentStart = y;
}

void TReportLayout::closePage()
{
    // Brings y below all open columns first; on a roll the footer is placed at y.
    flushColumns();
    if (!pageOpen)
        return;
    pageOpen = false;
    if (!r.HasBand(TBandType::PageFooter))
        return;
    TReportBand *f = r.PageFooter();
    bool print = f->Enabled;
    r.m_currentBand = f;
    // The handler can suppress the footer through print or by disabling the band, hence the second
    // look at Enabled.
    if (print && f->BeforePrint)
        f->BeforePrint(*f, print);
    if (!print || !f->Enabled)
        return;
    const double h = bandHeight(f);
    // On a sheet the footer sits on the bottom margin however full the page is: with a page height
    // of 1000, a margin of 50 and a footer of 30 it starts at 920. On a roll it follows the
    // content directly.
    const double fy = roll ? y : pageH - bottomM - h;
    // Emitted directly, because printBand would check for room and could close the page again.
    emitBand(f, leftM, fy, pageW - leftM - rightM, h);
    if (roll)
        y += h;
    // Totals in the page footer start over once it has been printed.
    resetTotals(f);
}

void TReportLayout::flushColumns()
{
    if (colIndex > 0) {
        // Page columns: what follows them starts below the longest one.
        y = r.Page.ColumnsDown ? std::max(y, colBottom) : rowTop + rowHeight;
        colIndex = 0;
    }
    colBottom = 0;
}

// The height a band needs now: its own, or more when a stretching element grows past it. It
// evaluates the elements' texts, so fields and totals must already be those of the row to print.
double TReportLayout::bandHeight(TReportBand *b)
{
    double h = b->Height;
    for (const auto &e : b->Elements()) {
        if (!e->Enabled || !e->Stretch)
            continue;
        const QString text = r.ElementText(*e);
        const QFont f = ReportFont(e->FontFamily.isEmpty() ? r.FontFamily : e->FontFamily,
                                   e->FontSize > 0 ? e->FontSize : r.FontSize, e->Bold, e->Italic, e->Underline);
        const double need = ReportTextHeight(f, text, e->Width, e->WordWrap);
        // Stretching never shrinks a band: with a height of 20, an element at top 5 whose text
        // needs 40 gives 45, and one that needs 10 leaves it at 20.
        h = std::max(h, e->Top + std::max(e->Height, need));
    }
    return h;
}

// Prints one band at the current place: asks its handler, measures it, makes room by a new column
// or page if needed, emits its elements and moves y on. Three layouts follow each other below:
// columns filled downwards, details filled across, and full width.
void TReportLayout::printBand(TReportBand *b)
{
    if (!b || !b->Enabled)
        return;
    r.m_currentBand = b;
    bool print = true;
    // Called before measuring, so changes that the handler makes to texts or heights count in the
    // layout. It runs once per printing, even when the band then moves to a new page.
    if (b->BeforePrint)
        b->BeforePrint(*b, print);
    if (!print || !b->Enabled)
        return;
    const double h = bandHeight(b);
    // The lowest y a band may reach; an enabled page footer reserves its set Height.
    const double limit = roll ? pageH
                              : pageH - bottomM -
                                    (r.HasBand(TBandType::PageFooter) && r.PageFooter()->Enabled ? r.PageFooter()->Height : 0);
    const double contentW = pageW - leftM - rightM;
    const int cols = std::max(1, r.Page.Columns);
    const bool inColumn = b->Type() == TBandType::Detail || b->Type() == TBandType::Child ||
                          b->Type() == TBandType::GroupHeader || b->Type() == TBandType::GroupFooter;
    if (r.Page.ColumnsDown && cols > 1 && inColumn) {
        // The gaps are taken off before dividing: 620 units with 3 columns and a gap of 10 give
        // columns 200 wide, starting at 0, 210 and 420 from the left margin.
        const double colW = (contentW - r.Page.ColumnGap * (cols - 1)) / cols;
        // A band that is too tall for an empty column is printed there anyway, since a new page
        // would offer no more room. The 0.01 absorbs rounding.
        if (y + h > limit && y > contentStart + 0.01) {
            if (colIndex + 1 < cols) {
                // Remembers how far this column reached, so that a later band of full width starts
                // below the longest one.
                colBottom = std::max(colBottom, y);
                ++colIndex;
                y = contentStart;
            } else {
                closePage();
                openPage();
                // openPage has printed other bands in between and left the last of them as the
                // current one.
                r.m_currentBand = b;
            }
        }
        emitBand(b, leftM + colIndex * (colW + r.Page.ColumnGap), y, colW, h);
        y += h;
        return;
    }
    // Across, only details share a row; child and group bands take the full width further down.
    if (b->Type() == TBandType::Detail && cols > 1 && !r.Page.ColumnsDown) {
        const double colW = (contentW - r.Page.ColumnGap * (cols - 1)) / cols;
        // Room is checked only for the first cell, as the others must stay beside it on the same
        // page.
        if (colIndex == 0) {
            if (y + h > limit && y > contentStart + 0.01) {
                closePage();
                openPage();
                r.m_currentBand = b;
            }
            rowTop = y;
            rowHeight = h;
        } else {
            rowHeight = std::max(rowHeight, h);
        }
        emitBand(b, leftM + colIndex * (colW + r.Page.ColumnGap), rowTop, colW, h);
        // The last cell completes the row, and flushColumns moves y below its tallest cell.
        if (++colIndex >= cols)
            flushColumns();
        return;
    }
    // A row of details that is only partly filled is closed before a band of full width follows.
    flushColumns();
    // The three opening bands never break the page: openPage prints them before contentStart is
    // set for the new page, and a break there would call openPage again from inside itself.
    if (y + h > limit && y > contentStart + 0.01 && b->Type() != TBandType::PageHeader &&
        b->Type() != TBandType::Title && b->Type() != TBandType::ColumnHeader) {
        closePage();
        openPage();
        r.m_currentBand = b;
    }
    emitBand(b, leftM, y, contentW, h);
    y += h;
}

void TReportLayout::emitBand(TReportBand *b, double x, double by, double width, double height)
{
    Q_UNUSED(height);
    for (const auto &e : b->Elements())
        if (e->Enabled)
            emitElement(*e, x, by, width);
}

void TReportLayout::emitElement(TReportElement &e, double bx, double by, double bandWidth)
{
    // The reference stays good because no page is added while an element is emitted.
    TReportPage &page = doc.Pages.last();
    TRenderItem it;
    it.Name = e.Name;
    it.BandName = e.Band() ? e.Band()->Name : QString();
    it.FontFamily = e.FontFamily.isEmpty() ? r.FontFamily : e.FontFamily;
    it.FontSize = e.FontSize > 0 ? e.FontSize : r.FontSize;
    it.Bold = e.Bold;
    it.Italic = e.Italic;
    it.Underline = e.Underline;
    it.PenWidth = e.PenWidth;
    // Without a width the element reaches to the right edge of its band; texts are cut down to
    // their own width further on.
    QRectF rect(bx + e.Left, by + e.Top, e.Width > 0 ? e.Width : bandWidth - e.Left, e.Height);

    // Each side of a frame is a line item of its own that carries the element's name. They are
    // added after the content and are therefore later in the page's items.
    auto frame = [&](const QRectF &rc) {
        const TFrame &f = e.Frame;
        auto line = [&](QPointF a, QPointF b) {
            TRenderItem l;
            l.ItemKind = TRenderItem::LineItem;
            l.Name = e.Name;
            l.BandName = it.BandName;
            l.Rect = QRectF(a, b);
            l.PenWidth = f.Width;
            page.Items.append(l);
        };
        if (f.Top)
            line(rc.topLeft(), rc.topRight());
        if (f.Bottom)
            line(rc.bottomLeft(), rc.bottomRight());
        if (f.Left)
            line(rc.topLeft(), rc.bottomLeft());
        if (f.Right)
            line(rc.topRight(), rc.bottomRight());
    };

    switch (e.Kind) {
    case TElementKind::Shape: {
        it.ItemKind = e.Shape == TShapeKind::Rectangle ? TRenderItem::RectItem : TRenderItem::LineItem;
        if (e.Shape == TShapeKind::HorzLine) {
            const double cy = rect.top() + rect.height() / 2;
            it.Rect = QRectF(QPointF(rect.left(), cy), QPointF(rect.right(), cy));
        } else if (e.Shape == TShapeKind::VertLine) {
            const double cx = rect.left() + rect.width() / 2;
            it.Rect = QRectF(QPointF(cx, rect.top()), QPointF(cx, rect.bottom()));
        } else {
            it.Rect = rect;
        }
        page.Items.append(it);
        return;
    }
    case TElementKind::Picture: {
        QImage img = e.Picture;
        // A picture in memory wins over the file. The loaded file is not kept in the element, so
        // it is read again each time the element is printed.
        if (img.isNull() && !e.PictureFile.isEmpty() && QFileInfo::exists(e.PictureFile))
            img.load(e.PictureFile);
        if (img.isNull())
            return; // a missing picture is left out
        it.ItemKind = TRenderItem::ImageItem;
        it.Rect = rect;
        it.Picture = img;
        page.Items.append(it);
        frame(rect);
        return;
    }
    case TElementKind::Barcode: {
        const QString data = r.ElementText(e);
        it.ItemKind = TRenderItem::BarcodeItem;
        it.Rect = rect;
        it.Text = data;
        // A positive ZintSymbology overrides the Barcode type. When the data is empty or cannot be
        // encoded, no bars are added, but the frame is still drawn.
        const bool encoded = e.ZintSymbology > 0
                                 ? EncodeZintBarcode(e.ZintSymbology, e.ZintOption2, data, e.ShowBarcodeText, rect, it)
                                 : EncodeReportBarcode(e.Barcode, data, e.ShowBarcodeText, rect, it);
        if (!data.isEmpty() && encoded)
            page.Items.append(it);
        frame(rect);
        return;
    }
    default:
        break;
    }

    const QString text = r.ElementText(e);
    const QFont f = ReportFont(it.FontFamily, it.FontSize, it.Bold, it.Italic, it.Underline);
    // Fits the box to the text and keeps the edge that the alignment refers to. For a box from 100
    // to 200 and a text 30 wide, right alignment gives 170 to 200, centred 135 to 165, left 100 to
    // 130.
    if (e.AutoSize || e.Width <= 0) {
        const double tw = ReportTextWidth(f, text);
        if (e.Width > 0 && (e.Alignment & Qt::AlignRight))
            rect = QRectF(rect.right() - tw, rect.top(), tw, rect.height());
        else if (e.Width > 0 && (e.Alignment & Qt::AlignHCenter))
            rect = QRectF(rect.center().x() - tw / 2, rect.top(), tw, rect.height());
        else
            rect.setWidth(tw);
    }
    // Comes after the width is settled, since the height of wrapped text depends on it.
    if (e.Stretch)
        rect.setHeight(std::max(e.Height, ReportTextHeight(f, text, rect.width(), e.WordWrap)));
    it.Rect = rect;
    it.Text = text;
    Qt::Alignment a = e.Alignment;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignTop;
    it.Flags = int(a) | (e.WordWrap ? int(Qt::TextWordWrap) : 0);
    // An empty text leaves no item, but its frame is drawn, so the cells of a ruled table stay
    // complete.
    if (!text.isEmpty())
        page.Items.append(it);
    frame(rect);
}

// Lays the report out twice, because elements that show the page count need it before the last
// page exists. BeforePrint handlers and Refresh callbacks run in both passes, so whatever they
// count outside the report must allow for that.
int TReport::Prepare()
{
    // Taken once, so that both passes and all pages show the same time.
    m_printTime = QDateTime::currentDateTime();
    m_pageCount = 0;
    {
        TReportLayout first(*this);
        m_document = first.run();
    }
    m_pageCount = m_document.PageCount();
    TReportLayout second(*this);
    m_document = second.run();
    m_pageCount = m_document.PageCount();
    // The current band has a meaning only while a layout is running.
    m_currentBand = nullptr;
    return m_pageCount;
}
