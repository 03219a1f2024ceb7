/*
 * Runs the HTML export dialog modally for one grid: it joins the texts, proposes a file name,
 * leaves the writing to the dialog and stores the folder only once the dialog has been accepted.
 */
#include "interfaces/GridHtmlExport.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/Grid2Html.h"
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

void ExportGridToHtml(QTableView *grid, const QString &title, const QString &subtitle, const QString &text1,
                      const QString &text2, const QString &sumColumns)
{
    if (!grid || !grid->model())
        return;
    // The two further texts go under the subtitle.
    QString sub = subtitle;
    for (const QString &t : {text1, text2})
        if (!t.isEmpty())
            sub += (sub.isEmpty() ? QString() : QStringLiteral(" ")) + t;
    Tfrm_Grid2Html dlg(grid, title, sub, HtmlTotalsList(sumColumns), grid->window());
    QString folder = Beall.WorkstationSettings.HtmlPath;
    if (folder.isEmpty())
        folder = DataDir;
    dlg.eFile->setText(QDir(folder).filePath(MakeSlug(title) + QStringLiteral(".htm")));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The folder comes from the name as edited in the dialog; a relative entry is stored as an
    // absolute path, closed by a slash.
    const QString used = QFileInfo(dlg.eFile->text().trimmed()).absolutePath() + u'/';
    Beall.WorkstationSettings.HtmlPath = used;
    IniWriteString(QStringLiteral("Defaults"), QStringLiteral("HtmlPath"), used);
}
