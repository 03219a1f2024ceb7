#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Writes an XML document line by line: one element a line, a TAB of indent per open element,
// values escaped. The text stays Unicode; Save writes it as UTF-8.
class TXml {
public:
    TXml() = default;

    void AddHeader(const QString &line);
    void AddNode(const QString &name, const QString &attributes = QString());
    // Closes the innermost open element; with none open it raises and writes nothing.
    void FinishNode();
    void AddStr(const QString &name, const QString &value);
    void AddBool(const QString &name, bool flag);
    void AddInt(const QString &name, qint64 value);
    void AddFloat(const QString &name, const QString &format, double value);
    // An invalid date is the "no date" of the callers and writes nothing.
    void AddDate(const QString &name, const QDate &date);
    void AddDateTime(const QString &name, const QDateTime &value);

    // UTF-8 without byte-order mark, CR LF after every line; saving again gives the same file.
    void Save(const QString &fileName);
    void Load(const QString &fileName);
    QString GetXml(bool singleLine) const;
    bool ExistsNode(const QString &name, const QString &text) const;
    QString GetNode(const QString &name, const QString &text) const;

    const QStringList &Lines() const { return m_lines; }
    int Depth() const { return m_depth; }

private:
    QString Indent() const;
    void AddLeaf(const QString &name, const QString &content);

    QStringList m_lines;
    QStringList m_open; // newest first
    int m_depth = 0;
    QString m_indentUnit = QStringLiteral("\t");
};
