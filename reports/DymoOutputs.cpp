// The label outputs of the barcode label window: the label tool's command file, the raw printer
// templates, the ticket and CSV files, the A4 sheet, and the reset of the counts.
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/ScriptRun.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "reports/CimkeNyom.h"
#include "reports/Dymo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>

namespace {
const QString NoLabels = QStringLiteral("Nincs nyomtatható címke");

// QSaveFile collects the data in a temporary file and replaces the target only at commit, so a
// failed open, short write or failed commit leaves an earlier file of that name as it was.
bool saveBytes(const QString &fileName, const QByteArray &data)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        ShowErrorBox("A fájl nem írható: " + fileName);
        return false;
    }
    return true;
}

// An empty result means the dialog was cancelled, and the callers then write nothing. A name
// without an extension gets one: "labels" becomes "labels.txt", while "labels.csv" stays.
QString askTextFile(QWidget *owner, const QString &preset)
{
    QString f = QFileDialog::getSaveFileName(owner, "Tikett file mentése", preset, "Szöveges állományok (*.txt)");
    if (!f.isEmpty() && QFileInfo(f).suffix().isEmpty())
        f += ".txt";
    return f;
}
} // namespace

// The checks run from count to printer to label file, each returning with its own message, so the
// outputs below can rely on a printer name and an existing file. The file's extension alone then
// picks the output.
void Tfrm_Dymo::NyomtatClick()
{
    if (LabelCount == 0) {
        ShowErrorBoxTr(NoLabels, this);
        return;
    }
    if (Printer().isEmpty()) {
        ShowErrorBoxTr("Válassz nyomtatót!", this);
        BeallitClick();
        return;
    }
    if (LabelFile().isEmpty() || !QFileInfo::exists(LabelFile())) {
        ShowErrorBoxTr("Válassz címke file-t!", this);
        pBeallit->show();
        eFile->setFocus();
        return;
    }
    const TLabelOutput kind = LabelOutputOf(LabelFile());
    if (kind == TLabelOutput::CommandFile)
        WriteCommandFile();
    else if (kind != TLabelOutput::None)
        PrintRawLabels(kind);
}

// Each row gives one script line whatever its count, because the count travels as the copies word:
// 3 labels are one line with "/copies" "3". The script starts only if it was saved. Unlike
// PrintRawLabels, this leaves the counts as they are.
void Tfrm_Dymo::WriteCommandFile()
{
    const QString article = currentArticle();
    const TLabelSwitches sw = Switches();
    const QString amount = Beall.ProgramSettings.formatft;
    QByteArray script;
    for (const TLabelRow &r : labelRows()) {
        script += DymoScriptLine(DymoCommandWords(Tool, Printer(), LabelFile(), r, sw, Beall.OwnerName, amount));
        script += '\n';
    }
    const QString path = DataDir + "/dymo." + PlatformScriptSuffix();
    returnTo(article);
    if (saveBytes(path, script))
        RunOutsideProgram(path, false, QStringList());
}

// Printing goes first and the counts are cleared after the last job, so a refusal by the printer
// leaves all of them for another try. Read-only users are turned away before the first job because
// success changes the database.
bool Tfrm_Dymo::PrintRawLabels(TLabelOutput kind)
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox("Nincs jogosultság a művelethez.", this);
        return false;
    }
    // The counts printed, to clear afterwards only where nobody changed them meanwhile.
    QList<QPair<QString, int>> printed;
    for (const TLabelRow &r : labelRows()) {
        const QStringList lines = LoadTextFile(LabelFile()).split(QStringLiteral("\r\n")).join(u'\n').split(u'\n');
        // The empty last element comes from the file's final line break. It is dropped because
        // RawLabelJobs ends the joined lines with its own CR LF.
        QStringList templ = lines;
        if (!templ.isEmpty() && templ.back().isEmpty())
            templ.removeLast();
        for (const QByteArray &job : RawLabelJobs(kind, templ, r, Beall.OwnerName))
            if (!PrintRaw(Printer(), job))
                return false; // the spooler's reason was shown; nothing is reset
        printed << qMakePair(r.value("cikkszam").toString(), ::LabelCount(r));
    }
    const QString article = currentArticle();
    // If 3 labels were printed and the count became 5 in the meantime, "vkod = 3" no longer
    // matches and the 5 stays.
    RunInTransaction([&] {
        for (const auto &p : printed)
            ExecSql("UPDATE cikkszam SET vkod = 0 WHERE cikkszam = " + VarToSqlStr(p.first) +
                    " AND vkod = " + QString::number(p.second) + ";");
    });
    Qry->Refresh();
    applyFilter();
    returnTo(article);
    CountLabels();
    return true;
}

void Tfrm_Dymo::TikettClick()
{
    if (LabelCount == 0) {
        ShowErrorBox(NoLabels, this);
        return;
    }
    const QString f = askTextFile(this, QString());
    if (!f.isEmpty())
        WriteTicket(f);
}

void Tfrm_Dymo::WriteTicket(const QString &fileName)
{
    QStringList lines;
    for (const TLabelRow &r : labelRows())
        lines += TicketLines(r, Beall.OwnerName);
    saveBytes(fileName, TextToCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), "windows-1250"));
}

void Tfrm_Dymo::CSVClick()
{
    if (LabelCount == 0) {
        ShowErrorBox(NoLabels, this);
        return;
    }
    const QString f = askTextFile(this, CsvFile);
    if (f.isEmpty())
        return;
    // Kept so that the next save dialog offers the same file; the ticket dialog starts without a
    // name.
    CsvFile = f;
    WriteCsv(f);
}

void Tfrm_Dymo::WriteCsv(const QString &fileName)
{
    const QString article = currentArticle();
    // The flag takes effect only through applyFilter, so it is set before this call and cleared
    // before the second one. The rows are read from the list itself, in its current order.
    m_csvFilter = true;
    applyFilter();
    const TLabelSwitches sw = Switches();
    const QString amount = Beall.ProgramSettings.formatft;
    QStringList lines{LabelCsvHeader(sw)};
    TLabelRow r;
    for (Qry->First(); !Qry->Eof(); Qry->Next()) {
        r.clear();
        // Together with the two numbers below, these are the columns LabelCsvLine reads. A field
        // added to csvFields has to be added here too, or its cell stays empty.
        for (const char *f : {"cikkszam", "cikkszam_nev", "kategoria", "szarmazas", "mert"})
            r.insert(QString::fromUtf8(f), Qry->FieldByName(QString::fromUtf8(f))->AsString());
        r.insert("kisker_ar", Qry->FieldByName("kisker_ar")->AsFloat());
        r.insert("vkod", Qry->FieldByName("vkod")->AsInteger());
        const QString line = LabelCsvLine(r, sw, Beall.OwnerName, amount);
        // The global function is meant; inside the class the plain name is the member holding the
        // total. A count of 3 writes the same line three times.
        for (int i = 0; i < ::LabelCount(r); ++i)
            lines << line;
    }
    // Afterwards the list shows every live article: the caller's own limit is not put back.
    m_csvFilter = false;
    m_only.reset();
    applyFilter();
    saveBytes(fileName, TextToCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), "windows-1250"));
    returnTo(article);
}

void Tfrm_Dymo::ResetClick()
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox("Nincs jogosultság a művelethez.", this);
        return;
    }
    const QString article = currentArticle();
    // No condition here: the counts of articles hidden by the filter are cleared as well.
    ExecSql("UPDATE cikkszam SET vkod = 0;");
    Qry->Refresh();
    applyFilter();
    returnTo(article);
    CountLabels();
}

void Tfrm_Dymo::CimkeClick()
{
    if (LabelCount == 0) {
        ShowErrorBox(NoLabels, this);
        return;
    }
    ShowSheetLabelDesigner(Printer(), 0, Switches());
}
