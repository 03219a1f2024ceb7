/*
 * Turns the visible columns of a table view into one HTML page, saves it in Windows-1250, and then
 * opens it or hands it to the mail client. Both buttons go through writeAndOpen, which calls
 * WritePage, which saves what PageText builds. An EAppError on that path ends in a message box and
 * leaves the dialog open. The page is built from the view when a button is pressed, so the grid
 * must still exist then. With a TDataSetModel the field gives name, type and number format; with
 * other models the header and data roles stand in.
 */
#include "interfaces/Grid2Html.h"
#include "common/FormHabits.h"
#include "common/NumberEdit.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "interfaces/Hatarolt.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <cmath>

namespace {
// HTML-escaped; a character Windows-1250 lacks goes as a character reference instead of "?".
QString esc(const QString &s)
{
    // Remembers for each character met whether the code page has it, so the conversion runs once
    // per character. The cache is shared by all calls and has no lock, so it belongs to one
    // thread.
    static QHash<QChar, bool> inCodePage;
    QString out;
    out.reserve(s.size() + 8);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '"': out += QLatin1String("&quot;"); continue;
        default: break;
        }
        // ASCII is part of the code page and needs no lookup.
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        auto it = inCodePage.find(c);
        // A character counts as present when it survives the way to the code page and back. "é"
        // does and is kept; "≥" does not and becomes "&#8805;".
        if (it == inCodePage.end())
            it = inCodePage.insert(c, TextFromCodePage(TextToCodePage(QString(c), "windows-1250"), "windows-1250") ==
                                          QString(c));
        if (it.value())
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return out;
}

struct Column {
    int index;
    const TField *field; // null when the model is no dataset model
    QString name;
    // Percent of the grid's width, not of the sum of the columns.
    int share;
    Qt::Alignment align;
};
} // namespace

// Splits a semicolon list of field names, trims them and drops blank ones: "db; egysar;;" gives
// "db" and "egysar". The limit of 50 counts the parts before blanks are dropped.
QStringList HtmlTotalsList(const QString &list)
{
    QStringList out;
    const QStringList parts = list.split(u';');
    for (int i = 0; i < parts.size() && i < 50; ++i)
        if (!parts[i].trimmed().isEmpty())
            out << parts[i].trimmed();
    return out;
}

Tfrm_Grid2Html::Tfrm_Grid2Html(QTableView *grid, const QString &title, const QString &subtitle,
                               const QStringList &totals, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_title(title), m_subtitle(subtitle), m_totals(totals)
{
    setObjectName("frm_Grid2Html");
    setWindowTitle(QStringLiteral("HTML export"));
    auto *g = new QGridLayout(this);
    auto *l = new QLabel(QStringLiteral("Mentés helye"), this);
    eFile = new QLineEdit(this);
    eFile->setObjectName("eFile");
    eFile->setMinimumWidth(420);
    l->setBuddy(eFile);
    bBrowse = new QPushButton(QStringLiteral("..."), this);
    bBrowse->setObjectName("bBrowse");
    // With autoDefault off, Enter does not press this button when it has the focus and stays with
    // OK.
    bBrowse->setAutoDefault(false);
    g->addWidget(l, 0, 0, 1, 4);
    g->addWidget(eFile, 1, 0, 1, 3);
    g->addWidget(bBrowse, 1, 3);
    cbOpen = new QCheckBox(QStringLiteral("Mentés után megnyitás"), this);
    cbOpen->setObjectName("cbMegnyit");
    cbOpen->setChecked(true);
    g->addWidget(cbOpen, 2, 0, 1, 4);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Mégsem"), this);
    bCancel->setObjectName("bMegsem");
    bCancel->setAutoDefault(false);
    bEmail = new QPushButton(QStringLiteral("E-Mail"), this);
    bEmail->setObjectName("bEmail");
    bEmail->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(bEmail);
    row->addStretch();
    row->addWidget(bOK);
    row->addWidget(bCancel);
    g->addLayout(row, 3, 0, 1, 4);
    Progress = new QProgressBar(this);
    Progress->setObjectName("ProgressBar1");
    Progress->setTextVisible(false);
    Progress->setValue(0);
    g->addWidget(Progress, 4, 0, 1, 4);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_Grid2Html::Ok);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bEmail, &QPushButton::clicked, this, &Tfrm_Grid2Html::Email);
    // Only fills in the file name; nothing is written before OK or E-Mail is pressed. The "htm"
    // suffix is added to names chosen here, not to those typed straight into the field.
    connect(bBrowse, &QPushButton::clicked, this, [this] {
        QFileDialog dlg(this, QStringLiteral("HTML export"), QString(),
                        QStringLiteral("HTML dokumentum (*.htm *.html)"));
        dlg.setObjectName("SaveDialog1");
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("htm"));
        const QFileInfo fi(eFile->text());
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            eFile->setText(dlg.selectedFiles().constFirst());
    });
    InstallDialogHabits(this, TFormPlacement::Position);
}

// Builds the whole page in one string. The columns are collected first, and the header, the data
// rows and the totals row then walk that same list, so their cells line up.
QString Tfrm_Grid2Html::PageText()
{
    QAbstractItemModel *m = m_grid->model();
    auto *dm = qobject_cast<TDataSetModel *>(m);
    QHeaderView *h = m_grid->horizontalHeader();
    // At least 1, because the width is a divisor below.
    const double gridWidth = qMax(1, m_grid->width());
    std::vector<Column> cols;
    // Walks the positions on the screen and maps them to model columns, so the page keeps the
    // order the user dragged the columns into.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        // Columns kept off the screen stay off the page.
        if (c < 0 || h->isSectionHidden(c))
            continue;
        const TField *f = dm ? dm->FieldAt(c) : nullptr;
        const QString name = f ? f->FieldName : m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column with neither a field name nor a header text is left out.
        if (name.isEmpty())
            continue;
        Qt::Alignment a = Qt::AlignLeft;
        // A dataset field is aligned by its type. Otherwise the alignment of the first row stands
        // for the whole column, and a model without rows keeps left.
        if (f)
            a = f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        else if (m->rowCount() > 0)
            a = Qt::Alignment(m->data(m->index(0, c), Qt::TextAlignmentRole).toInt());
        // A section 150 wide in a grid 600 wide gives 25. Halves go to the even number, so 75 of
        // 600, which is 12.5, gives 12. In a grid that scrolls sideways the shares can add up to
        // more than 100.
        cols.push_back({c, f, name, int(std::nearbyint(h->sectionSize(c) / gridWidth * 100.0)), a});
    }
    auto alignAttr = [](Qt::Alignment a) {
        return (a & Qt::AlignRight) ? QStringLiteral("align=\"right\"")
               : (a & Qt::AlignHCenter) ? QStringLiteral("align=\"center\"")
                                        : QString();
    };
    auto alignPrefix = [](Qt::Alignment a) {
        return (a & Qt::AlignRight) ? QStringLiteral("<p align=\"right\">")
               : (a & Qt::AlignHCenter) ? QStringLiteral("<p align=\"center\">")
                                        : QString();
    };
    // Both sides are lowered for the comparison, so "DB" in the list finds the field "db".
    QStringList totalsLower;
    for (const QString &t : m_totals)
        totalsLower << t.toLower();
    // Runs parallel to cols: the same index means the same column in sums, summed and cellHead.
    std::vector<double> sums(cols.size(), 0.0);
    std::vector<bool> summed(cols.size(), false);
    // A list naming fields the grid lacks still gives the (empty) totals row.
    const bool anyTotal = !m_totals.isEmpty();
    for (size_t i = 0; i < cols.size(); ++i)
        summed[i] = totalsLower.contains(cols[i].name.toLower());

    QString out;
    out += QStringLiteral("<!DOCTYPE html><html lang=\"hu-HU\"><head><meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=windows-1250\"><title>") +
           esc(m_title) +
           QStringLiteral("</title><meta name=\"GENERATOR\" content=\"Fendrel Bt. Grid2Html\"></head><body><h1>") +
           esc(m_title) + QStringLiteral("</h1><h3>") + esc(m_subtitle) +
           QStringLiteral("</h3><div align=\"center\"><center><table border=\"1\" cellpadding=\"3\" "
                          "cellspacing=\"0\" width=\"90%\">");
    const int rows = m->rowCount();
    // A QProgressBar with minimum and maximum both 0 shows a busy animation, so an empty grid gets
    // 1.
    Progress->setMaximum(qMax(1, rows));
    out += QLatin1String("  <tr>");
    for (const Column &c : cols)
        out += QStringLiteral("<th width=\"%1%\" bgcolor=\"#C0C0C0\" %2>").arg(c.share).arg(alignAttr(c.align)) +
               esc(m->headerData(c.index, Qt::Horizontal, Qt::DisplayRole).toString()) + QStringLiteral("</th>");
    out += QLatin1String("  </tr>");
    // The opening of a cell depends on the column alone, so it is made once here and reused in the
    // rows.
    std::vector<QString> cellHead;
    for (const Column &c : cols)
        cellHead.push_back(QStringLiteral("<td width=\"%1%\">").arg(c.share) + alignPrefix(c.align));
    for (int r = 0; r < rows; ++r) {
        // Every tenth row moves the bar and lets the window repaint: 25 rows give steps at 10 and
        // 20.
        if ((r + 1) % 10 == 0) {
            Progress->setValue(r + 1);
            QCoreApplication::processEvents();
        }
        out += QLatin1String("<tr>");
        for (size_t i = 0; i < cols.size(); ++i) {
            // Adds up the stored value, not the displayed text, so rounding in the display does
            // not get into the total.
            if (summed[i]) {
                const QVariant v = cols[i].field ? cols[i].field->DataSet()->CellValue(r, cols[i].field->Index())
                                                 : m->data(m->index(r, cols[i].index), Qt::EditRole);
                bool ok = false;
                // A value that is no number itself is tried as number text; if that fails too, it
                // adds 0.
                double d = v.toDouble(&ok);
                if (!ok && !ReadNumberText(v.toString(), d))
                    d = 0;
                sums[i] += d;
            }
            out += cellHead[i];
            out += esc(m->data(m->index(r, cols[i].index), Qt::DisplayRole).toString());
            out += QLatin1String("</td>");
        }
        out += QLatin1String("  </tr>");
    }
    if (anyTotal) {
        out += QLatin1String("  <tr>");
        // A column without a total still gets its empty cell, which keeps the others in place.
        for (size_t i = 0; i < cols.size(); ++i) {
            QString sum;
            if (summed[i]) {
                const TField *f = cols[i].field;
                // These types use the field's own number format, float sums as double and integer
                // sums as whole numbers. Other fields, and columns without a field, go through
                // FormatFloat with an empty format.
                const bool numeric = f && (f->IsFloatType() || f->DataType == TFieldType::Integer ||
                                           f->DataType == TFieldType::SmallInt || f->DataType == TFieldType::Word ||
                                           f->DataType == TFieldType::AutoInc || f->DataType == TFieldType::LargeInt);
                sum = numeric ? f->FormatValue(f->IsFloatType() ? QVariant(sums[i]) : QVariant(qint64(sums[i])))
                              : FormatFloat(QString(), sums[i]);
            }
            out += QStringLiteral("<td width=\"%1%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>")
                       .arg(cols[i].share) +
                   alignPrefix(cols[i].align) + esc(sum) + QStringLiteral("</strong></font></td>");
        }
        out += QLatin1String("  </tr>");
    }
    // Counts the data rows of the model, without the header and totals rows.
    out += QStringLiteral("</table></center></div><p><font face=\"Verdana\" size=\"1\">Összesen %1 sor.</font></p>")
               .arg(rows);
    out += QStringLiteral("<p><font face=\"Verdana\" size=\"1\">") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")) + QStringLiteral("</font></p>");
    out += QStringLiteral("<p><font face=\"Courier New\" size=\"1\">") + esc(ApplicationTitle()) +
           QStringLiteral("</font></p></body></html>");
    // The dialog can stay open after this, so the bar is emptied for the next run.
    Progress->setValue(0);
    return out;
}

void Tfrm_Grid2Html::WritePage()
{
    const QString file = eFile->text().trimmed();
    if (file.isEmpty())
        throw EAppError(QStringLiteral("Nincs megadva a fájl neve."));
    // Creates missing folders on the way; a folder that already exists is no error for mkpath.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The encoding has to match the charset named in the page head. Characters outside it were
    // already turned into references by esc.
    WriteFileWhole(file, TextToCodePage(PageText(), "windows-1250"));
}

// True means that the page was written. On false the dialog stays open, so the user can correct
// the file name and try again.
bool Tfrm_Grid2Html::writeAndOpen()
{
    try {
        WritePage();
    } catch (const EAppError &e) {
        ShowErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
        return false;
    }
    // The path is made absolute, so the other program does not depend on the current folder.
    if (cbOpen->isChecked())
        RunOutsideProgram(QFileInfo(eFile->text().trimmed()).absoluteFilePath(), false, QStringList());
    return true;
}

void Tfrm_Grid2Html::Ok()
{
    if (writeAndOpen())
        accept();
}

// The mail client is given a file, so the page is saved first. The dialog stays open afterwards,
// whether or not the hand-over worked.
void Tfrm_Grid2Html::Email()
{
    // writeAndOpen reads this box, so it is cleared first to keep the page from opening as well;
    // it stays cleared.
    cbOpen->setChecked(false);
    if (!writeAndOpen())
        return;
    const QString file = QFileInfo(eFile->text().trimmed()).absoluteFilePath();
    const QString subject = QStringLiteral("Html küldés");
    // The same text serves as subject and body, and the recipient is left empty. A result other
    // than 0 counts as failure; the saved file remains, and the box names its path.
    if (MailFileViaMapi(subject, subject, file, QString(), QString(), QString(), QString()) != 0)
        ShowErrorBox(QStringLiteral("A levelezőprogram nem vette át a lapot: ") + file, this);
}
