#pragma once
#include <QString>

class TDataSet;
class QWidget;

// The rows of a dataset as delimited text. With toClipboard on, every row goes to the clipboard at
// once as a tab-separated line and no window shows. Otherwise the save dialog "Határolt szöveg
// export" proposes fileName (empty: "File001.csv" in the user's documents folder) and the rows are
// written there as ";"-separated text under a header line of the field names. The current row of
// the dataset stays where it was.
void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard);

class TReport;
// A list report on the workstation's other printer: asks the print mode, then previews, prints or
// exports its rows (csvRows) as delimited text.
void OutputListReport(TReport &report, TDataSet &csvRows);

// The text the save writes: header line, then one line per row, ";" between the fields, values
// holding the separator, quotes or line breaks quoted.
QString DataSetToCsv(TDataSet &ds);
// Writes that text into the file (UTF-8 with its byte-order mark); false when it cannot be written.
bool WriteDataSetCsv(TDataSet &ds, const QString &fileName);
