#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TDataSet;
class TDataToXLS;

// How the rows of a dataset become delimited lines.
struct TDelimitedOptions {
    QChar Delimiter = u';';
    QString Qualifier;        // empty: none
    bool Memos = true;        // memo texts, else "BLOB"
    bool FieldNames = false;  // header from field names, else from display labels
    bool NoHeader = false;    // the first line stays empty
    QStringList Ticked;       // the fields that take part, letter case ignored
};

// The header line (empty when switched off) and one line per record, the current row left where it
// is; the header keeps its last delimiter, data lines do not. A value holding the delimiter or the
// qualifier is written in the standard quoted form (the qualifier, or with none the quotation mark,
// around it and doubled inside), so no value shifts the later columns. perRecord runs before each
// record and stops the walk by returning false.
QStringList DelimitedLines(TDataSet &ds, const TDelimitedOptions &o, const std::function<bool()> &perRecord = {});
// The lines each followed by CR LF in Windows-1250.
QByteArray DelimitedBytes(const QStringList &lines);
// The whole dataset, every field and row, as a client-dataset XML data packet (version 2.0), UTF-8.
QByteArray DataPacketXml(TDataSet &ds);
// Writes bytes to a file through a temporary beside it that replaces the old file only when
// complete; throws EAppError with the reason when it cannot.
void WriteFileWhole(const QString &fileName, const QByteArray &bytes);

// "Határolt szöveg export": the rows of a caller's dataset as delimited text, an XLS worksheet, an
// XML data packet (by the file's extension) or tab-separated text on the clipboard.
class Tfrm_Hatarolt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Hatarolt(TDataSet &ds, QWidget *parent = nullptr);
    ~Tfrm_Hatarolt() override;

    void SetFileName(const QString &name);
    QString FileName() const;
    // "Export indítás" and "Vágólapra!".
    void StartExport();
    void CopyToClipboard();

    QLineEdit *eFile;
    QButtonGroup *rgDelimiter, *rgQualifier;
    QCheckBox *cbMemo, *cbFieldNames, *cbNoHeader, *cbOpen;
    QListWidget *clbFields;
    QPushButton *bExport, *bClose, *bStop, *bAll, *bNone, *bClipboard, *bBrowse;
    QProgressBar *Progress;

private:
    TDelimitedOptions options(bool clipboard) const;
    bool browse(bool fromCurrent);
    void runDelimited(bool clipboard);
    void writeXls(const QString &file);
    void writeXml(const QString &file);
    void afterFile(const QString &file);
    TDataSet &m_ds;
    TDataToXLS *m_xls;
    bool m_running = false;
};

// The proposed file for a caller's name: empty gives File001.csv in the documents folder, a bare
// name lies in the data folder.
QString ProposedExportFile(const QString &fileName);
