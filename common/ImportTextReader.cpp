/*
 * Cuts an import text into numbered lines of trimmed fields and collects complaints about lines
 * for one common message. The constructor does all the splitting; the static helpers then read
 * single fields leniently, and AddBadLine gathers what ShowBadLines displays.
 */
#include "common/ImportTextReader.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "platform/AppError.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

TImportTextReader::TImportTextReader(const QString &text, const QString &separator)
{
    // The pair stands first in the pattern, so CR LF counts as one break and line numbers stay
    // right.
    QStringList rows = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!rows.isEmpty() && rows.last().trimmed().isEmpty())
        rows.removeLast();
    m_lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        TImportLine line;
        line.Number = i + 1;
        line.Text = rows[i];
        // Splitting at an empty separator would cut between characters, so the whole line becomes
        // the single field.
        line.Fields = separator.isEmpty() ? QStringList{rows[i]} : rows[i].split(separator);
        for (QString &f : line.Fields)
            f = f.trimmed();
        m_lines.append(line);
    }
}

QString TImportTextReader::Field(const TImportLine &line, int index)
{
    return index >= 0 && index < line.Fields.size() ? line.Fields[index] : QString();
}

double TImportTextReader::Number(const TImportLine &line, int index, double def)
{
    return NumberOf(Field(line, index), def);
}

double TImportTextReader::NumberOf(const QString &text, double def)
{
    // Thousands blanks (also the no-break kind) are no part of the number.
    QString t = text;
    t.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    return StrToFloatLoose(t, def);
}

void TImportTextReader::AddBadLine(int number, const QString &reason)
{
    // The reason is inserted last, so a "%1" inside it stays as it is.
    m_bad << QStringLiteral("%1. sor: %2").arg(number).arg(reason);
}

void TImportTextReader::ShowBadLines(QWidget *owner) const
{
    if (!m_bad.isEmpty())
        ShowErrorBox(m_bad.join(u'\n'), owner);
}

QString ReadImportTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EAppError(QStringLiteral("A(z) %1 állomány nem nyitható meg: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EAppError(QStringLiteral("A(z) %1 állomány nem olvasható: %2").arg(path, f.errorString()));
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1250").decode(bytes);
    // A byte order mark left in place would become part of the first field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
