/*
 * Reads single values out of XML by searching the text for tags as plain strings. XmlTagText finds
 * the content, and the date, number, boolean and yes/no readers convert what it returns, so a
 * missing tag and an empty one look the same to them. The other functions change the text itself:
 * they strip prefixes or whitespace, or cut out an element.
 */
#include "interfaces/XMLFunc.h"

#include "common/SegedSql.h"

#include <QRegularExpression>

QString XmlRemovePrefixes(const QString &text, bool base)
{
    QString out = text;
    for (const char *p : {"ns2:", "ns3:", "ns4:", "ns5:"})
        out.remove(QLatin1String(p), Qt::CaseInsensitive);
    if (base)
        out.remove(QLatin1String("base:"), Qt::CaseInsensitive);
    return out;
}

QString XmlTagText(const QString &name, const QString &text, const QString &def)
{
    // The name must be followed directly by '>', so an opening tag with attributes is not found.
    const QString open = '<' + name + '>';
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return def;
    const qsizetype from = start + open.size();
    const qsizetype end = text.indexOf("</" + name + '>');
    // Without a closing tag end is -1, so this one comparison covers that case as well as a
    // closing tag that lies before the content.
    if (end < from)
        return def;
    const QString content = text.mid(from, end - from);
    return content.isEmpty() ? def : content;
}

QDate XmlTagDate(const QString &name, const QString &text)
{
    static const QRegularExpression sep("[./-]");
    // "2024-03-15" gives three parts. "2024.03.15." gives four, and the empty last one is ignored.
    const QStringList f = XmlTagText(name, text, QString()).split(sep);
    if (f.size() < 3)
        return QDate();
    const QDate d(StrToIntLoose(f[0], 0), StrToIntLoose(f[1], 0), StrToIntLoose(f[2], 0));
    return d.isValid() ? d : QDate();
}

double XmlTagFloat(const QString &name, const QString &text)
{
    const QString c = XmlTagText(name, text, QString());
    return c.isEmpty() ? 0.0 : StrToFloatLoose(c, 0.0);
}

int XmlTagInt(const QString &name, const QString &text)
{
    return StrToIntLoose(XmlTagText(name, text, QString()), 0);
}

bool XmlTagBool(const QString &name, const QString &text)
{
    return XmlTagText(name, text, QString()).toLower() == QLatin1String("true");
}

QString XmlTagYesNo(const QString &name, const QString &text)
{
    return XmlTagBool(name, text) ? QStringLiteral("I") : QStringLiteral("N");
}

void XmlDeleteTag(const QString &name, QString &text)
{
    const qsizetype start = text.indexOf('<' + name + '>');
    if (start < 0)
        return;
    // Only the first element of that name is removed; without a closing tag the text stays as it
    // is.
    const QString close = "</" + name + '>';
    const qsizetype end = text.indexOf(close, start);
    if (end < 0)
        return;
    text.remove(start, end + close.size() - start);
}

QString XmlNormalize(const QString &text)
{
    QString out = text;
    out.remove('\t');
    out.remove('\n');
    out.remove('\r');
    // Seven spaces show how the passes work together: the first leaves four, the second two, the
    // third one.
    out.replace(QLatin1String("    "), QLatin1String(" "));
    out.replace(QLatin1String("   "), QLatin1String(" "));
    out.replace(QLatin1String("  "), QLatin1String(" "));
    out.replace(QLatin1String("> <"), QLatin1String("><"));
    for (const char *p : {"ns2:", "ns3:", "ns4:"})
        out.remove(QLatin1String(p), Qt::CaseInsensitive);
    return out;
}
