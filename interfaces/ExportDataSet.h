#pragma once
#include <QString>

class TDataSet;
class QWidget;

// The export dialog "Határolt szöveg export" on a dataset of the caller. With toClipboard on, the
// rows go to the clipboard at once as tab-separated lines and the dialog does not show. Otherwise
// the dialog proposes fileName (empty: "File001.csv" in the user's documents folder; a bare name
// lies in the data folder).
void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard);

class TReport;
// A list report on the workstation's other printer: asks the print mode, then previews, prints or
// exports its rows (csvRows) as delimited text.
void OutputListReport(TReport &report, TDataSet &csvRows);

// The text the dialog writes with its defaults: header line of the display labels (keeping its last
// ";"), then one line per row, ";" between the fields, no qualifier (values holding ";" quoted).
QString DataSetToCsv(TDataSet &ds);
// Writes that text into the file (Windows-1250, CR LF); false when it cannot be written.
bool WriteDataSetCsv(TDataSet &ds, const QString &fileName);
