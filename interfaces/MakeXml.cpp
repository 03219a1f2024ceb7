/*
 * Builds an XML text as a list of lines and reads values back from such a text. AddNode and
 * FinishNode must be paired: they maintain the stack of open names and the depth from which each
 * line takes its indentation. The lines go out through Save or GetXml, and Load replaces them with
 * a file's content, which the query methods then search.
 */
#include "interfaces/MakeXml.h"
#include "interfaces/XMLFunc.h"

#include "common/SegedText.h"
#include "platform/AppError.h"
#include "platform/dataset/DisplayFormat.h"

#include <QFile>

namespace {
// Leading and trailing blanks and control characters off.
QString TrimControls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}
} // namespace

QString TXml::Indent() const { return m_indentUnit.repeated(m_depth); }

void TXml::AddLeaf(const QString &name, const QString &content)
{
    // Content goes in exactly as given; text that needs XML treatment has to pass through XmlValue
    // first, as AddStr does.
    m_lines << Indent() + '<' + name + '>' + content + "</" + name + '>';
}

void TXml::AddHeader(const QString &line) { m_lines << line; }

void TXml::AddNode(const QString &name, const QString &attributes)
{
    m_lines << Indent() + '<' + name + (attributes.isEmpty() ? QString() : ' ' + attributes) + '>';
    // The innermost open name stands first, where FinishNode takes it.
    m_open.prepend(name);
    ++m_depth;
}

void TXml::FinishNode()
{
    if (m_open.isEmpty())
        throw EAppError(QString::fromUtf8("XML: nincs lezárható elem."));
    // The depth drops before the line is built, so the closing tag gets the same indentation as
    // its opening tag.
    --m_depth;
    m_lines << Indent() + "</" + m_open.takeFirst() + '>';
}

void TXml::AddStr(const QString &name, const QString &value)
{
    // An empty text produces no element at all, as do a false flag and an invalid date; AddInt, by
    // contrast, writes a zero.
    if (!value.isEmpty())
        AddLeaf(name, XmlValue(value));
}

void TXml::AddBool(const QString &name, bool flag)
{
    if (flag)
        AddLeaf(name, QStringLiteral("true"));
}

void TXml::AddInt(const QString &name, qint64 value) { AddLeaf(name, QString::number(value)); }

void TXml::AddFloat(const QString &name, const QString &format, double value)
{
    AddLeaf(name, FormatFloat(format, value, '.', QChar()).replace(',', '.'));
}

void TXml::AddDate(const QString &name, const QDate &date)
{
    if (date.isValid())
        AddLeaf(name, date.toString("yyyy-MM-dd"));
}

void TXml::AddDateTime(const QString &name, const QDateTime &value)
{
    if (value.isValid())
        AddLeaf(name, value.toString("yyyy-MM-ddTHH:mm:ss.zzz") + 'Z');
}

void TXml::Save(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EAppError(QString::fromUtf8("Nem írható fájl: ") + fileName);
    QByteArray bytes;
    for (const QString &l : m_lines)
        bytes += l.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size())
        throw EAppError(QString::fromUtf8("Nem írható fájl: ") + fileName);
}

void TXml::Load(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EAppError(QString::fromUtf8("Nem olvasható fájl: ") + fileName);
    QString text = QString::fromUtf8(f.readAll());
    text.replace("\r\n", "\n");
    // The final line break ends the last line; left in, split would add an empty line after it.
    if (text.endsWith('\n'))
        text.chop(1);
    m_lines = text.isEmpty() ? QStringList() : text.split('\n');
}

QString TXml::GetXml(bool singleLine) const
{
    QString text;
    for (const QString &l : m_lines)
        text += l + "\r\n";
    text = TrimControls(text);
    if (singleLine) {
        text.remove('\t');
        text.remove('\n');
        text.remove('\r');
    }
    return text;
}

bool TXml::ExistsNode(const QString &name, const QString &text) const
{
    const QString searched = text.isEmpty() ? GetXml(false) : XmlRemovePrefixes(text, true);
    // The match includes the closing bracket, so only a start tag without attributes is found.
    return searched.contains('<' + name + '>');
}

QString TXml::GetNode(const QString &name, const QString &text) const
{
    return XmlTagTextNoNs(name, XmlRemovePrefixes(text.isEmpty() ? GetXml(false) : text, true));
}
