#pragma once
#include <QString>
#include <QStringList>

// A Windows profile (INI) file: sections and keys matched without regard to case, other lines kept
// as they were. Load reads the file once; UpdateFile writes it back when something changed, readable
// by its owner only (the program INI holds the connection password).
class TIniFile {
public:
    explicit TIniFile(const QString &path);
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    double ReadFloat(const QString &section, const QString &key, double def) const;
    bool ValueExists(const QString &section, const QString &key) const;
    bool SectionExists(const QString &section) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);
    void DeleteKey(const QString &section, const QString &key);
    // Writes the file when changed; throws EAppError when it cannot be written.
    void UpdateFile();
    QString FileName() const { return m_path; }

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    int sectionEnd(int sectionLine) const;
    QString m_path;
    QStringList m_lines;
    bool m_dirty = false;
};
