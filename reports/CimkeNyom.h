#pragma once
#include "reports/DymoRules.h"
#include <QDialog>
#include <QFont>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TMemTable;
class TReport;

// "Cimke nyomtatás": the A4 label sheet designer. Opened only from the barcode label window, whose
// switches decide which elements a label carries.
class Tfrm_CimkeNyom : public QDialog {
    Q_OBJECT
public:
    Tfrm_CimkeNyom(const QString &printer, int mode, const TLabelSwitches &switches, QWidget *parent = nullptr);
    ~Tfrm_CimkeNyom() override;

    QLineEdit *eCimke;     // name of the chosen layout (read only)
    QPushButton *bCimke;
    QLineEdit *eBal, *eFelso, *eOszlop, *eMagas, *eHanyadik, *eOsszesen;
    QPushButton *bSzamol, *bFont;
    QButtonGroup *rgVonalkod;
    QCheckBox *cbChecksum, *cbTermekszam;
    QFrame *pCimke;        // one label, to place the elements on
    QLabel *i1;            // the barcode
    QList<QLabel *> Texts; // l1 .. l10
    QPushButton *bMegnez, *bNyomtat, *bBezar;
    QFont TextFont;

    // Fields, font, symbology and positions from the settings (positions held inside the preview).
    void LoadSettings();
    void Recalculate();
    // The five fields, the symbology and the check digit into the settings; printed: Code39 becomes
    // Code128A. After close: everything, the symbology as chosen, the fonts and positions too.
    void StoreForPrint();
    void StoreAtClose();
    // The elements' places and the text font into the settings.
    void StorePlaces();
    void ChooseSheet();
    void FontClick();
    // Fills the sheet rows: blank places, then each label row vkod times.
    void BuildSheetRows();
    // Print (true) or preview; the report built for the rows (tests read it before output when set).
    void PrintClick(bool print);
    TMemTable *Sheet;
    std::function<void(TReport &)> ReportHook;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_printer;
    int m_mode;
    TLabelSwitches m_switches;
    QPoint m_dragStart;
    QWidget *m_drag = nullptr;
};

// The designer, modal; the mode goes to sp_dymo.
void ShowSheetLabelDesigner(const QString &printer, int mode, const TLabelSwitches &switches);
// The sheet rows as the label report: printed (printer name, the default when not installed) or
// previewed. report receives the built report before its output (tests).
void PrintSheetLabels(TMemTable &rows, bool print, const QString &printer, const TLabelSwitches &switches,
                      const std::function<void(TReport &)> &report = {});
