/*
 * Turns a dataset into delimited text, an XLS sheet or an XML data packet, and holds the dialog
 * that chooses between them. The free functions build the complete output in memory, reading cells
 * by row and column position, and WriteFileWhole then puts the bytes on disk in one go. In the
 * dialog, StartExport picks the writer by the file's suffix, while the clipboard button shares the
 * delimited path with its own fixed options. The m_running flag links the stop button to the
 * record loop. A writer that succeeds ends in afterFile, which may close the dialog; the clipboard
 * path does not go there.
 */
#include "interfaces/Hatarolt.h"
#include "common/FormHabits.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "interfaces/DataToXLS.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSet.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Backslashes doubled, a carriage return as "\\n", line feeds dropped (most values hold none).
QString escaped(const QString &text)
{
    // The scan lets a value with nothing to convert come back as it is, without a call to the
    // converter for each cell.
    for (QChar c : text)
        if (c == u'\\' || c == u'\r' || c == u'\n')
            return EscapeSqlTextNl(text);
    return text;
}

// The field's text form; whole numbers, most of a list's numbers, without the general formatter.
QString plainText(const TField *f, const QVariant &v)
{
    // A null gives empty text, so in delimited output it looks the same as an empty string.
    if (v.isNull())
        return QString();
    const int type = v.typeId();
    // The variant's type alone does not decide: a field that is not numeric but carries an integer
    // falls through to the general formatter below.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
        type == QMetaType::ULongLong)
        if (f->IsNumeric())
            return QString::number(v.toLongLong());
    if (type == QMetaType::Double && (f->IsFloatType() || f->DataType == TFieldType::Currency ||
                                      f->DataType == TFieldType::BCD)) {
        const double d = v.toDouble();
        // Below 1e15 a double holds whole numbers exactly and they fit qint64, so 12.0 becomes
        // "12" without loss. 12.5 fails the trunc test, and an infinity or NaN fails one of the
        // two conditions; all of these go to PlainText.
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
    }
    if (type == QMetaType::QString && f->IsTextType())
        return v.toString();
    return f->PlainText(v);
}

// Memo is not counted here, because DelimitedLines treats memos by their own option and must test
// for them separately.
bool isBlob(const TField *f) { return f->DataType == TFieldType::Blob || f->DataType == TFieldType::Graphic; }

// qualifier + value + qualifier; a value that would break the line's columns is quoted instead.
void appendQualified(QString &line, const QString &value, QChar delimiter, const QString &qualifier)
{
    // The quotation mark steps in only for the quoted form. With ";" and no qualifier, a;b is
    // written as "a;b" and 5" x;y as "5"" x;y", while ab stays bare.
    const QString q = qualifier.isEmpty() ? QStringLiteral("\"") : qualifier;
    const bool needs = value.contains(delimiter) || (!qualifier.isEmpty() && value.contains(qualifier)) ||
                       value.contains(u'\r') || value.contains(u'\n');
    if (needs) {
        line += q;
        line += QString(value).replace(q, q + q);
        line += q;
    } else {
        // Unquoted does not mean bare: a chosen qualifier surrounds each value, so with the
        // apostrophe an empty value is written as ''.
        line += qualifier;
        line += value;
        line += qualifier;
    }
}

// Escapes text for a double-quoted attribute. Tabs and line breaks become character references
// because an XML reader turns the raw characters into spaces when it normalises attribute values.
QString xmlAttr(const QString &s)
{
    QString out;
    out.reserve(s.size() + 8);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default: out += c;
        }
    }
    return out;
}

// The field's type attributes in the data packet's metadata.
QString packetFieldType(const TField *f)
{
    // A string width is kept at 1 or more even when the field reports size 0. Wide strings count
    // two bytes per character, so a size of 20 gives WIDTH="40".
    const QString w = QStringLiteral(" WIDTH=\"%1\"");
    switch (f->DataType) {
    case TFieldType::String:
    case TFieldType::FixedChar: return QStringLiteral("fieldtype=\"string\"") + w.arg(qMax(f->Size, 1));
    case TFieldType::WideString: return QStringLiteral("fieldtype=\"string.uni\"") + w.arg(qMax(f->Size, 1) * 2);
    case TFieldType::Memo: return QStringLiteral("fieldtype=\"bin.hex\" SUBTYPE=\"Text\"");
    case TFieldType::Integer: return QStringLiteral("fieldtype=\"i4\"");
    case TFieldType::AutoInc: return QStringLiteral("fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"");
    case TFieldType::SmallInt: return QStringLiteral("fieldtype=\"i2\"");
    case TFieldType::Word: return QStringLiteral("fieldtype=\"ui2\"");
    case TFieldType::LargeInt: return QStringLiteral("fieldtype=\"i8\"");
    case TFieldType::Boolean: return QStringLiteral("fieldtype=\"boolean\"");
    case TFieldType::Float: return QStringLiteral("fieldtype=\"r8\"");
    case TFieldType::Currency: return QStringLiteral("fieldtype=\"r8\" SUBTYPE=\"Money\"");
    case TFieldType::BCD: return QStringLiteral("fieldtype=\"fixed\" DECIMALS=\"4\" WIDTH=\"32\"");
    case TFieldType::Date: return QStringLiteral("fieldtype=\"date\"");
    case TFieldType::Time: return QStringLiteral("fieldtype=\"time\"");
    case TFieldType::DateTime: return QStringLiteral("fieldtype=\"dateTime\"");
    case TFieldType::TimeStamp: return QStringLiteral("fieldtype=\"SQLdateTime\"");
    case TFieldType::Bytes: return QStringLiteral("fieldtype=\"bytes\"") + w.arg(qMax(f->Size, 1));
    case TFieldType::Graphic: return QStringLiteral("fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"");
    default: return QStringLiteral("fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"");
    }
}

// A value as the data packet writes it: numbers with a point, dates yyyymmdd, times hh:mm:sszzz.
QString packetValue(const TField *f, const QVariant &v)
{
    // The value must not be null: a null Boolean would come out as FALSE and a null number as 0.
    // DataPacketXml skips nulls before calling this. The cases have to agree with the types
    // declared by packetFieldType, since a reader interprets the text by that declaration.
    switch (f->DataType) {
    case TFieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TFieldType::Float:
    case TFieldType::Currency:
    // Seventeen significant digits are enough to read back the identical double, at the price of
    // longer text: 0.1 is written as 0.10000000000000001.
    case TFieldType::BCD: return QString::number(v.toDouble(), 'g', 17);
    case TFieldType::Integer:
    case TFieldType::AutoInc:
    case TFieldType::SmallInt:
    case TFieldType::Word:
    case TFieldType::LargeInt: return QString::number(v.toLongLong());
    case TFieldType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    // The milliseconds follow the seconds with no separator, so 7 ms after 08:05:09 is written as
    // 08:05:09007.
    case TFieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:sszzz"));
    case TFieldType::DateTime:
    case TFieldType::TimeStamp: return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
    case TFieldType::Bytes:
    case TFieldType::Blob:
    case TFieldType::Graphic: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

// Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
// whichever has the focus. Switching this off leaves Enter to the one button made default
// explicitly.
QPushButton *button(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

QStringList DelimitedLines(TDataSet &ds, const TDelimitedOptions &o, const std::function<bool()> &perRecord)
{
    std::vector<const TField *> fields;
    QStringList ticked;
    for (const QString &t : o.Ticked)
        ticked << t.toLower();
    // The columns follow the dataset's field order whatever the order of Ticked, and a name listed
    // twice still gives one column. A ticked name that matches no field is ignored.
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ticked.contains(ds.Fields(i)->FieldName.toLower()))
            fields.push_back(ds.Fields(i));
    const int rows = ds.RecordCount();
    QStringList lines;
    lines.reserve(rows + 1);
    QString header;
    if (!o.NoHeader)
        for (const TField *f : fields) {
            appendQualified(header, o.FieldNames ? f->FieldName : f->Label(), o.Delimiter, o.Qualifier);
            header += o.Delimiter;
        }
    // Added even when the header is switched off, so the first record is the second line in either
    // case.
    lines << header;
    const QString blob = QStringLiteral("BLOB");
    // Rows are read by position: scrolling the dataset would run its scroll handlers per record.
    for (int r = 0; r < rows; ++r) {
        // Stopping is not an error: the lines finished so far are returned, and the caller cannot
        // tell from the result that the walk was cut short.
        if (perRecord && !perRecord())
            break;
        QString line;
        for (const TField *f : fields) {
            const QVariant v = ds.CellValue(r, f->Index());
            // Delimiters inside a memo become commas before the line is assembled, so with ";" the
            // memo a;b is written as a,b and needs no quoting. When the comma itself is the
            // delimiter the replacement changes nothing and appendQualified quotes the value
            // instead.
            if (f->DataType == TFieldType::Memo && o.Memos)
                appendQualified(line, escaped(f->PlainText(v).replace(o.Delimiter, u',')), o.Delimiter, o.Qualifier);
            else if (f->DataType == TFieldType::Memo || isBlob(f))
                appendQualified(line, blob, o.Delimiter, o.Qualifier);
            else
                appendQualified(line, escaped(plainText(f, v)), o.Delimiter, o.Qualifier);
            line += o.Delimiter;
        }
        // Each field added exactly one delimiter character, so one is removed. With no ticked
        // fields the line is empty and chop leaves it so.
        line.chop(1);
        lines << line;
    }
    return lines;
}

QByteArray DelimitedBytes(const QStringList &lines)
{
    QString all;
    qsizetype n = 0;
    // The two extra characters are the CR LF of each line; knowing the total beforehand saves
    // regrowing the buffer on large exports.
    for (const QString &l : lines)
        n += l.size() + 2;
    all.reserve(n);
    for (const QString &l : lines) {
        all += l;
        all += QLatin1String("\r\n");
    }
    return TextToCodePage(all, "windows-1250");
}

QByteArray DataPacketXml(TDataSet &ds)
{
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    // Names are kept in their escaped form, so the attribute names in the rows match the attrname
    // values of the metadata letter for letter.
    QStringList names;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField *f = ds.Fields(i);
        names << xmlAttr(f->FieldName);
        out += QStringLiteral("<FIELD attrname=\"") + names.last() + QStringLiteral("\" ") + packetFieldType(f) +
               QStringLiteral("/>");
    }
    out += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    const int rows = ds.RecordCount();
    // Twenty-four characters a cell is only an estimate for the buffer and does not limit the
    // values. The cast makes the product 64-bit: 1,000,000 rows of 100 fields give 2,400,000,000,
    // too much for an int.
    out.reserve(out.size() + qsizetype(rows) * ds.FieldCount() * 24);
    for (int r = 0; r < rows; ++r) {
        out += QLatin1String("<ROW");
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const QVariant v = ds.CellValue(r, i);
            // A null is expressed by leaving the attribute out, which keeps it distinct from an
            // empty string, written as an attribute with an empty value.
            if (v.isNull())
                continue;
            out += u' ';
            out += names[i];
            out += QLatin1String("=\"");
            out += xmlAttr(packetValue(ds.Fields(i), v));
            out += u'"';
        }
        out += QLatin1String("/>");
    }
    out += QStringLiteral("</ROWDATA></DATAPACKET>");
    return out.toUtf8();
}

void WriteFileWhole(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    // The order matters: commit is what replaces the target, so it is reached only after a
    // successful open and a full-length write. On an earlier failure the QSaveFile is destroyed
    // uncommitted and the existing file stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EAppError(f.errorString());
}

QString ProposedExportFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return GetMyDocumentsFolder() + QStringLiteral("/File001.csv");
    // Either kind of slash counts as a folder given by the caller: lista.csv is placed in the data
    // folder, while ki/lista.csv is returned unchanged.
    if (QFileInfo(fileName).isRelative() && !fileName.contains(u'/') && !fileName.contains(u'\\'))
        return DataDir + u'/' + fileName;
    return fileName;
}

Tfrm_Hatarolt::Tfrm_Hatarolt(TDataSet &ds, QWidget *parent) : QDialog(parent), m_ds(ds)
{
    setObjectName("frm_Hatarolt");
    setWindowTitle(QStringLiteral("Határolt szöveg export"));
    m_xls = new TDataToXLS(this);
    // 10 points at 96 dots per inch.
    m_xls->Title.Font.Size = m_xls->Header.Font.Size = 10;
    auto *grid = new QGridLayout(this);

    auto *fileRow = new QHBoxLayout;
    auto *lFile = new QLabel(QStringLiteral("Filenév"), this);
    eFile = new QLineEdit(this);
    eFile->setObjectName("eFile");
    lFile->setBuddy(eFile);
    bBrowse = button(this, "bBrowse", QStringLiteral("..."));
    fileRow->addWidget(lFile);
    fileRow->addWidget(eFile, 1);
    fileRow->addWidget(bBrowse);
    grid->addLayout(fileRow, 0, 0, 1, 2);

    auto *left = new QVBoxLayout;
    auto *gDelim = new QGroupBox(QStringLiteral("Határoló karakter"), this);
    gDelim->setObjectName("rgHatarolo");
    auto *lDelim = new QVBoxLayout(gDelim);
    rgDelimiter = new QButtonGroup(this);
    const QStringList delims = {QStringLiteral("Pontosvessző (;)"), QStringLiteral("Tabulátor"),
                                QStringLiteral("Vessző (,)"), QStringLiteral("Cső (|)")};
    // The button ids are the positions in this list, and options() uses them as indexes into its
    // own delimiter table. Both must keep the same order; the qualifier buttons below follow the
    // same rule.
    for (int i = 0; i < delims.size(); ++i) {
        auto *r = new QRadioButton(delims[i], gDelim);
        rgDelimiter->addButton(r, i);
        lDelim->addWidget(r);
    }
    rgDelimiter->button(0)->setChecked(true);
    auto *gQual = new QGroupBox(QStringLiteral("Szövegjelölő"), this);
    gQual->setObjectName("rgSzovegjelolo");
    auto *lQual = new QVBoxLayout(gQual);
    rgQualifier = new QButtonGroup(this);
    const QStringList quals = {QStringLiteral("Idézőjel (\")"), QStringLiteral("Aposztróf (')"),
                               QStringLiteral("Semmi")};
    for (int i = 0; i < quals.size(); ++i) {
        auto *r = new QRadioButton(quals[i], gQual);
        rgQualifier->addButton(r, i);
        lQual->addWidget(r);
    }
    rgQualifier->button(2)->setChecked(true);
    cbMemo = new QCheckBox(QStringLiteral("Többsoros mezőket is kiírja"), this);
    cbMemo->setChecked(true);
    cbFieldNames = new QCheckBox(QStringLiteral("Eredeti mezőneveket használja"), this);
    cbNoHeader = new QCheckBox(QStringLiteral("Fejléc nem kell (az első sorban)"), this);
    cbOpen = new QCheckBox(QStringLiteral("Export után megnyitás"), this);
    cbMemo->setObjectName("cbMemo");
    cbFieldNames->setObjectName("cbMezonevek");
    cbNoHeader->setObjectName("cbFejlec");
    cbOpen->setObjectName("cbMegnyit");
    left->addWidget(gDelim);
    left->addWidget(gQual);
    for (QCheckBox *c : {cbMemo, cbFieldNames, cbNoHeader, cbOpen})
        left->addWidget(c);
    left->addStretch();
    grid->addLayout(left, 1, 0);

    auto *right = new QVBoxLayout;
    clbFields = new QListWidget(this);
    clbFields->setObjectName("clbMezok");
    right->addWidget(clbFields, 1);
    auto *tickRow = new QHBoxLayout;
    bAll = button(this, "bOsszes", QStringLiteral("Összes"));
    bNone = button(this, "bEgyiksem", QStringLiteral("Egyik sem"));
    tickRow->addWidget(bAll);
    tickRow->addWidget(bNone);
    right->addLayout(tickRow);
    auto *clipRow = new QHBoxLayout;
    bClipboard = button(this, "bVagolap", QStringLiteral("Vágólapra!"));
    clipRow->addWidget(bClipboard);
    clipRow->addWidget(new QLabel(QStringLiteral("Excel munkalapba beilleszthető"), this), 1);
    right->addLayout(clipRow);
    grid->addLayout(right, 1, 1);

    auto *buttons = new QHBoxLayout;
    bExport = button(this, "bExport", QStringLiteral("Export indítás"));
    bExport->setDefault(true);
    bStop = button(this, "bMegallit", QStringLiteral("Megállít"));
    bStop->setEnabled(false);
    bClose = button(this, "bBezar", QStringLiteral("Bezár"));
    buttons->addStretch();
    buttons->addWidget(bExport);
    buttons->addWidget(bStop);
    buttons->addWidget(bClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    Progress = new QProgressBar(this);
    Progress->setObjectName("ProgressBar1");
    Progress->setTextVisible(false);
    Progress->setValue(0);
    grid->addWidget(Progress, 3, 0, 1, 2);

    // One item for each field, in field order. writeXls finds a field by its position here and
    // options() by the item's text, so the list must not be sorted or have its captions changed.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        auto *item = new QListWidgetItem(ds.Fields(i)->FieldName, clbFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto tickAll = [this](Qt::CheckState s) {
        for (int i = 0; i < clbFields->count(); ++i)
            clbFields->item(i)->setCheckState(s);
    };
    connect(bAll, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(bNone, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    // This only lowers the flag. The export notices it at the next perRecord call, and the click
    // itself gets through because that callback processes events.
    connect(bStop, &QPushButton::clicked, this, [this] { m_running = false; });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(bExport, &QPushButton::clicked, this, &Tfrm_Hatarolt::StartExport);
    connect(bClipboard, &QPushButton::clicked, this, &Tfrm_Hatarolt::CopyToClipboard);
    connect(bBrowse, &QPushButton::clicked, this, [this] { browse(true); });
    InstallDialogHabits(this, TFormPlacement::Position);
    resize(620, 440);
}

Tfrm_Hatarolt::~Tfrm_Hatarolt() = default;

void Tfrm_Hatarolt::SetFileName(const QString &name) { eFile->setText(name); }
// Trimmed, so a field holding only blanks counts as empty and makes StartExport ask for a name.
QString Tfrm_Hatarolt::FileName() const { return eFile->text().trimmed(); }

TDelimitedOptions Tfrm_Hatarolt::options(bool clipboard) const
{
    TDelimitedOptions o;
    static const QChar delims[] = {u';', u'\t', u',', u'|'};
    static const char *quals[] = {"\"", "'", ""};
    // The clipboard ignores both radio groups and uses bare tab-separated values, but still
    // honours the check boxes and the ticked fields. checkedId is -1 when no button is checked,
    // which qBound turns into the first entry.
    o.Delimiter = clipboard ? QChar(u'\t') : delims[qBound(0, rgDelimiter->checkedId(), 3)];
    o.Qualifier = clipboard ? QString() : QString::fromLatin1(quals[qBound(0, rgQualifier->checkedId(), 2)]);
    o.Memos = cbMemo->isChecked();
    o.FieldNames = cbFieldNames->isChecked();
    o.NoHeader = cbNoHeader->isChecked();
    for (int i = 0; i < clbFields->count(); ++i)
        if (clbFields->item(i)->checkState() == Qt::Checked)
            o.Ticked << clbFields->item(i)->text();
    return o;
}

// Returns false with the file field untouched when the user cancels. fromCurrent opens the dialog
// at the name already entered; StartExport passes false because it calls only when there is none.
bool Tfrm_Hatarolt::browse(bool fromCurrent)
{
    QFileDialog dlg(this, QStringLiteral("Határolt szöveg export"), QString(),
                    QStringLiteral("Excel munkalap (*.xls);;CSV állományok (*.csv);;Text állományok (*.txt);;"
                                   "XML (*.xml);;Minden állomány (*)"));
    dlg.setObjectName("SaveDialog1");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    if (fromCurrent && !FileName().isEmpty()) {
        const QFileInfo fi(FileName());
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    eFile->setText(dlg.selectedFiles().constFirst());
    return true;
}

void Tfrm_Hatarolt::StartExport()
{
    if (FileName().isEmpty() && !browse(false))
        return;
    // Read again after browse, which may just have filled the field.
    const QString file = FileName();
    // Lowered so that Lista.XLS also counts as a worksheet. Any other suffix, or none, leads to
    // delimited text.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        writeXls(file);
    else if (suffix == QLatin1String("xml"))
        writeXml(file);
    else
        runDelimited(false);
}

void Tfrm_Hatarolt::CopyToClipboard() { runDelimited(true); }

void Tfrm_Hatarolt::runDelimited(bool clipboard)
{
    // File name and options are taken before the loop, because event processing during the export
    // lets the user change the form; later edits do not affect this run.
    const QString file = FileName();
    const TDelimitedOptions o = options(clipboard);
    bStop->setEnabled(true);
    m_running = true;
    m_ds.DisableControls();
    bool done = false;
    try {
        // At least 1, since a progress bar whose minimum and maximum are both 0 shows a busy
        // animation instead of a position.
        Progress->setMaximum(qMax(1, m_ds.RecordCount()));
        int n = 0;
        // n counts the records already let through, so with 40 records events are processed before
        // the 1st, 17th and 33rd. After a stop, the lines collected up to then are still written
        // or copied.
        const QStringList lines = DelimitedLines(m_ds, o, [&] {
            // Often enough for "Megállít" to answer at once, rarely enough not to cost the export.
            if (n % 16 == 0)
                QCoreApplication::processEvents();
            if (!m_running)
                return false;
            Progress->setValue(++n);
            return true;
        });
        // join puts line breaks only between lines, so one more is appended to end the last row.
        // The text stays Unicode here; the code page conversion belongs to the file path alone.
        if (clipboard)
            QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        else
            WriteFileWhole(file, DelimitedBytes(lines));
        Progress->setValue(0);
        ShowInfoBox(clipboard ? QStringLiteral("Adatok vágólapra másolása kész.") : file + QStringLiteral(" file kész."),
                    this);
        done = true;
    } catch (const std::exception &e) {
        Progress->setValue(0);
        // EAppError carries its own message as a QString; other exceptions offer only what(), read
        // as text in the local encoding.
        const auto *app = dynamic_cast<const EAppError *>(&e);
        ShowErrorBox(QStringLiteral("Hiba: ") + (app ? app->message() : QString::fromLocal8Bit(e.what())), this);
    }
    // Reached after success and after a caught exception alike, so DisableControls gets its
    // matching EnableControls. afterFile comes last because it may close the dialog, and by then
    // the dataset's controls are live again.
    m_running = false;
    m_ds.EnableControls();
    bStop->setEnabled(false);
    if (!clipboard && done)
        afterFile(file);
}

void Tfrm_Hatarolt::writeXls(const QString &file)
{
    m_xls->SetDataSet(&m_ds);
    Progress->setMaximum(qMax(1, m_ds.RecordCount()));
    Progress->setValue(0);
    // Columns are matched to the check list by position. A column beyond the end of the list has
    // no item and keeps its Save setting.
    m_xls->OnBeginExport = [this](TDataExport *x) {
        // The columns are the dataset's fields in field order, as the check list.
        TExportFields &cols = x->GetColumns();
        for (size_t i = 0; i < cols.size(); ++i) {
            QListWidgetItem *item = clbFields->item(int(i));
            if (item && item->checkState() != Qt::Checked)
                cols[i]->Save = false;
        }
    };
    m_xls->AfterWriteRecord = [this](TDataExport *) { Progress->setValue(Progress->value() + 1); };
    try {
        m_xls->SaveToFile(file);
    } catch (const EAppError &e) {
        Progress->setValue(0);
        ShowErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
        return;
    }
    Progress->setValue(0);
    afterFile(file);
}

void Tfrm_Hatarolt::writeXml(const QString &file)
{
    m_ds.DisableControls();
    try {
        // A closed dataset is opened for the export and stays open afterwards. The ticks are not
        // consulted on this path, as the packet takes every field.
        if (!m_ds.Active())
            m_ds.Open();
        WriteFileWhole(file, DataPacketXml(m_ds));
    } catch (const EAppError &e) {
        // The controls are released before the message box appears, so the caller's views work
        // again while it is shown.
        m_ds.EnableControls();
        Progress->setValue(0);
        ShowErrorBox(QStringLiteral("Hiba: ") + e.message(), this);
        return;
    }
    m_ds.EnableControls();
    Progress->setValue(0);
    afterFile(file);
}

void Tfrm_Hatarolt::afterFile(const QString &file)
{
    // Without the tick the dialog stays open for another export; with it, the file is opened and
    // the dialog closes as accepted.
    if (!cbOpen->isChecked())
        return;
    RunOutsideProgram(file, true, QStringList());
    accept();
}
