#include "interfaces/GridHtmlExport.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>

namespace {
QString esc(const QString &s) { return s.toHtmlEscaped(); }
} // namespace

QString GridToHtml(QTableView *grid, const QString &title, const QString &subtitle, const QString &text1,
                   const QString &text2)
{
    QAbstractItemModel *m = grid->model();
    QHeaderView *h = grid->horizontalHeader();
    QList<int> columns;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (c >= 0 && !h->isSectionHidden(c) && !grid->isColumnHidden(c))
            columns << c;
    }
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + esc(title) +
           QStringLiteral("</title>\n</head>\n<body>\n<h1>") + esc(title) + QStringLiteral("</h1>\n");
    for (const QString &t : {subtitle, text1, text2})
        if (!t.isEmpty())
            out += QStringLiteral("<p>") + esc(t) + QStringLiteral("</p>\n");
    out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (int c : columns)
        out += QStringLiteral("<th>") + esc(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
               QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (int r = 0; r < m->rowCount(); ++r) {
        out += QStringLiteral("<tr>");
        for (int c : columns) {
            const QModelIndex ix = m->index(r, c);
            const QString t = m->data(ix, Qt::DisplayRole).toString();
            const bool right = (m->data(ix, Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0;
            out += (right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + esc(t) +
                   QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out;
}

void ExportGridToHtml(QTableView *grid, const QString &title, const QString &subtitle, const QString &text1,
                      const QString &text2, const QString &)
{
    if (!grid || !grid->model())
        return;
    QString folder = Beall.WorkstationSettings.HtmlPath;
    if (folder.isEmpty())
        folder = DataDir;
    QString name = MakeFileNameSafe(title);
    if (name.isEmpty())
        name = QStringLiteral("export");
    QFileDialog dlg(grid->window(), QStringLiteral("HTML export"), QString(), QStringLiteral("HTML (*.htm *.html)"));
    dlg.setObjectName("sdHtml");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("htm"));
    QDir().mkpath(folder);
    dlg.setDirectory(folder);
    dlg.selectFile(name + QStringLiteral(".htm"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString target = dlg.selectedFiles().constFirst();
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(GridToHtml(grid, title, subtitle, text1, text2).toUtf8()) < 0 || !f.commit())
        ShowErrorBox(QStringLiteral("A fájl nem írható: ") + target);
}
