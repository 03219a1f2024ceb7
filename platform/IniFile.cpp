/*
 * Loads a profile file into a list of lines and edits that list, so remarks, blank lines and their
 * order survive a rewrite. A lookup finds the section line first and then searches for the key up
 * to the next section; nothing is indexed, so each access scans the lines again. The typed readers
 * and writers all pass through ReadString and WriteString. Changes only set m_dirty and reach the
 * disk when UpdateFile is called, not on destruction. A file that cannot be opened loads as empty,
 * and reads then return their defaults.
 */
#include "IniFile.h"
#include "AppError.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
// Outer and inner blanks are ignored, so " [ Main ] " names "Main". Text after the closing bracket
// makes the line an ordinary one.
bool isSectionLine(const QString &t, QString *name = nullptr)
{
    const QString s = t.trimmed();
    if (s.size() < 2 || !s.startsWith('[') || !s.endsWith(']'))
        return false;
    if (name)
        *name = s.mid(1, s.size() - 2).trimmed();
    return true;
}

// Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". Remarks starting with
// ';' and lines without a key are refused, leaving both outputs untouched. key must not be null,
// value may be.
bool splitKey(const QString &line, QString *key, QString *value)
{
    const int eq = line.indexOf('=');
    if (eq <= 0)
        return false;
    const QString k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(';'))
        return false;
    *key = k;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}
} // namespace

TIniFile::TIniFile(const QString &path) : m_path(path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray raw = f.readAll();
    // Files written by older installations are in the Windows code page, ours in UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError()) {
        // The code page may be missing from the Qt build; Latin-1 then accepts any byte, though
        // some accented letters differ.
        QStringDecoder cp("windows-1250");
        text = cp.isValid() ? cp.decode(raw) : QString::fromLatin1(raw);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    m_lines = text.split('\n');
    // A final line break yields an empty last item. It is dropped because UpdateFile adds that
    // break itself; otherwise the file would grow by a line with each save.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

// With duplicate sections the first one is used, and the keys of the later ones are not found.
int TIniFile::findSection(const QString &section) const
{
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the index just past the section's last line, which is the list's size for the last
// section.
int TIniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

int TIniFile::findKey(int sectionLine, const QString &key) const
{
    const int end = sectionEnd(sectionLine);
    QString k;
    for (int i = sectionLine + 1; i < end; ++i)
        if (splitKey(m_lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const int s = findSection(section);
    if (s < 0)
        return def;
    const int k = findKey(s, key);
    if (k < 0)
        return def;
    QString name, value;
    splitKey(m_lines[k], &name, &value);
    // A key that is present with nothing after '=' returns an empty string, not def.
    return value;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A missing key, an empty value and text such as "12abc" all fail the conversion and so give
    // def.
    const int v = ReadString(section, key, QString()).toInt(&ok);
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Only numbers count: a stored "true" does not convert and gives def, while any nonzero number
    // is true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    QString s = ReadString(section, key, QString());
    // Accepts a decimal comma: "2,5" reads as 2.5. A value with a thousands dot, "1.234,5",
    // becomes "1.234.5", fails and gives def.
    s.replace(',', '.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : def;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

bool TIniFile::SectionExists(const QString &section) const { return findSection(section) >= 0; }

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + '=' + value;
    int s = findSection(section);
    if (s < 0) {
        // Sets a new section apart with one blank line, unless the file is empty or already ends
        // with one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append('[' + section + ']');
        m_lines.append(line);
    } else {
        const int k = findKey(s, key);
        if (k >= 0) {
            QString existing;
            splitKey(m_lines[k], &existing, nullptr);
            const QString kept = existing + '=' + value; // the key keeps its written case
            // An identical line leaves m_dirty alone. The comparison covers the whole line, so
            // "Key = a" is still rewritten as "Key=a".
            if (m_lines[k] == kept)
                return;
            m_lines[k] = kept;
        } else {
            // After the section's last non-empty line, so blank separators stay between sections.
            int at = sectionEnd(s);
            // With the header at 0, a key at 1, a blank at 2 and the next header at 3, at moves
            // from 3 to 2. The bound s keeps the new line below the header of an empty section.
            while (at - 1 > s && m_lines[at - 1].trimmed().isEmpty())
                --at;
            m_lines.insert(at, line);
        }
    }
    m_dirty = true;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // QString::number writes a decimal point whatever the locale; 15 significant digits keep 0.1
    // as "0.1".
    WriteString(section, key, QString::number(value, 'g', 15));
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const int s = findSection(section);
    if (s < 0)
        return;
    const int k = findKey(s, key);
    if (k < 0)
        return;
    // Removes the first match only; the section's header stays even when no key is left.
    m_lines.removeAt(k);
    m_dirty = true;
}

void TIniFile::UpdateFile()
{
    if (!m_dirty)
        return;
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed save
    // leaves the old file in place and m_dirty set for another try.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        throw EAppError(QString("A(z) %1 fájl nem írható: %2").arg(m_path, f.errorString()));
    // The file may hold the connection password: its owner alone reads it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The output is UTF-8 with CRLF line ends, also when the file was loaded from the Windows code
    // page.
    f.write((m_lines.join("\r\n") + "\r\n").toUtf8());
    if (!f.commit())
        throw EAppError(QString("A(z) %1 fájl nem írható: %2").arg(m_path, f.errorString()));
    m_dirty = false;
}
