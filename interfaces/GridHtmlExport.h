#pragma once
#include <QString>

class QTableView;

// The "HTML export" dialog on a list grid: proposes "<HtmlPath, else the data folder>/<slug of the
// title>.htm", writes the page of the grid's columns with a totals row of the ";"-separated columns
// in sumColumns (none when empty), and remembers the folder in HtmlPath after "OK". text1 and text2,
// when given, follow the subtitle.
void ExportGridToHtml(QTableView *grid, const QString &title, const QString &subtitle = QString(),
                      const QString &text1 = QString(), const QString &text2 = QString(),
                      const QString &sumColumns = QString());
