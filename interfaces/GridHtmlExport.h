#pragma once
#include <QString>

class QTableView;

// The HTML export of a list grid: the save dialog "HTML export" proposes
// "<HTML folder of the workstation, else the data folder>/<title made file-safe>.htm"; the file
// holds the title, the subtitle and the two texts when given, and a table of the grid's visible
// columns in their on-screen order with every row. The columns to total (";"-separated) are taken
// for the full export dialog; this one writes no totals.
void ExportGridToHtml(QTableView *grid, const QString &title, const QString &subtitle = QString(),
                      const QString &text1 = QString(), const QString &text2 = QString(),
                      const QString &sumColumns = QString());

// The page the export writes; every value is HTML-escaped.
QString GridToHtml(QTableView *grid, const QString &title, const QString &subtitle = QString(),
                   const QString &text1 = QString(), const QString &text2 = QString());
