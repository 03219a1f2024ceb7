#pragma once
#include <QString>
#include <QStringList>

class TDataSet;

// Writes a dataset's rows out. With toClipboard the rows go to the clipboard at once as lines of
// tab-separated values with a header line, and no window shows. Otherwise a save dialog proposes
// fileName (empty: "File001.csv" in the documents folder) and the rows are written there as
// ";"-separated text with a header line, in Windows-1250.
void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard);

// The delimited lines of every row: the header (display labels, the separator kept after the last
// one) and one line per row. Line breaks in values become "\n", backslashes are doubled; a
// ";"-separated file turns the separator inside a value into ",".
QStringList DelimitedLines(TDataSet &ds, QChar separator);
