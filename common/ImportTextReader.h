#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One line of an import text with its number (from 1) and its fields.
struct TImportLine {
    int Number = 0;
    QString Text;
    QStringList Fields; // split at the separator, each trimmed
};

// Reads the text of an import (typed, pasted or loaded from a file) line by line. Each importer
// applies its own rule to the lines; what it cannot use it reports with the line's number, and the
// reasons are shown together in one window as "<n>. sor: <reason>".
class TImportTextReader {
public:
    // separator: the field separator of the importer (";", tab, ...); empty lines at the end of the
    // text are dropped, empty lines inside it kept (they still count for the numbers).
    explicit TImportTextReader(const QString &text, const QString &separator = QStringLiteral(";"));

    const QList<TImportLine> &Lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }

    // The field (from 0) of a line, trimmed; empty when the line has fewer fields.
    static QString Field(const TImportLine &line, int index);
    // A field read leniently as a number (decimal comma or point, blanks and other characters left
    // out); empty or unreadable gives def.
    static double Number(const TImportLine &line, int index, double def = 0);
    // The same for any text.
    static double NumberOf(const QString &text, double def = 0);

    void AddBadLine(int number, const QString &reason);
    bool HasBadLines() const { return !m_bad.isEmpty(); }
    // "<n>. sor: <reason>" for each reported line, in the order reported.
    QStringList BadLines() const { return m_bad; }
    // Shows every reported line in one error window; nothing when none was reported.
    void ShowBadLines(QWidget *owner = nullptr) const;

private:
    QList<TImportLine> m_lines;
    QStringList m_bad;
};

// The text of an import file: UTF-8 when it is valid UTF-8, else the Windows-1250 of the older
// programs. Raises EAppError with a Hungarian message when the file cannot be read.
QString ReadImportTextFile(const QString &path);
