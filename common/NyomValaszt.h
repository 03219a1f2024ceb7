#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

// Print modes of the report entries.
enum TPrintMode { pmCancel = -1, pmPreview = 0, pmPrint = 1, pmCsv = 2, pmHtml = 3 };

// "Nyomtatás típusa": how a report is output, and on which printer.
class Tfrm_NyomValaszt : public QDialog {
    Q_OBJECT
public:
    // printers: the workstation's installed printers; fixedList: pick by index, no typing.
    Tfrm_NyomValaszt(const QStringList &printers, bool html, bool fixedList, QWidget *parent = nullptr);

    // The printer shown at start: the given name, else the first printer.
    void SetPrinterName(const QString &name);
    // The printer selected at start by index (-1: the first printer).
    void SetPrinterIndex(int index);
    QString PrinterName() const;
    int PrinterIndex() const;
    int Mode() const;
    void SetMode(int mode);
    bool PrinterEnabled() const;

    QRadioButton *ModeButton(int mode) const;
    QComboBox *PrinterBox() const { return cbNyomtato; }

private:
    void modeChanged();
    QButtonGroup *m_modes;
    QLabel *lblNyomtato;
    QComboBox *cbNyomtato;
    QLabel *imgMod;
    bool m_html;
};

// Returns the chosen mode (-1 on cancel); on OK printerName takes the printer shown in the dialog.
int ChoosePrintMode(QString &printerName, bool html);
// The same with the printer as an index into the system's printer list (-1 in: the first printer).
int ChoosePrintModeIdx(int &printerIndex, bool html);
// A report's printer after the dialog: the chosen name when it is installed, else empty (default).
QString PrinterForReport(const QString &chosenName);
