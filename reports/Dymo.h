#pragma once
#include "reports/DymoRules.h"
#include <QDialog>
#include <QSet>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// "Vonalkód nyomtatás": the articles with their label counts and the five label outputs.
class Tfrm_Dymo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Dymo(QWidget *parent = nullptr);
    ~Tfrm_Dymo() override;

    TQuery *Qry;          // the list: every article, filtered here
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QLineEdit *Edit1;     // search
    QToolBar *ToolBar1;
    QWidget *pBeallit;    // the settings panel
    QComboBox *cbNyomtato;
    QLineEdit *eFile;
    QToolButton *bFile;
    QHash<QString, QCheckBox *> Switch; // by INI key
    QLabel *Panel[5];
    QAction *aNyomtat, *aTikett, *aCSV, *aCimke, *aSzerkeszt, *aReset, *aBeallit, *aBezar;

    // The label tool's command (section "Dymo", key "Program").
    QString Tool;
    int LabelCount = 0;
    QString CsvFile;
    QString SortColumn = QStringLiteral("cikkszam");

    // Opening: settings, count, list (only: the articles kept, none kept when empty), position.
    void ReadSettings();
    void WriteSettings();
    void OpenList(const std::optional<QSet<QString>> &only, const QString &article);
    void CountLabels();
    TLabelSwitches Switches() const;
    QString Printer() const;
    QString LabelFile() const;

    // Sets the count of the list's row (0-based); false when refused (message shown).
    bool SetCount(int row, const QString &text);
    void Search(const QString &text);
    void SortBy(const QString &column);
    // The seven columns share the grid's width less 40 pixels.
    void ResizeColumns();

    // The actions.
    void NyomtatClick();
    void TikettClick();
    void CSVClick();
    void CimkeClick();
    void SzerkesztClick();
    void ResetClick();
    void BeallitClick();
    // The outputs, with the file chosen.
    void WriteCommandFile();
    bool PrintRawLabels(TLabelOutput kind);
    void WriteTicket(const QString &fileName);
    void WriteCsv(const QString &fileName);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildUi();
    void buildActions();
    void applyFilter();
    void returnTo(const QString &article);
    QString currentArticle() const;
    // The label query's rows.
    QList<TLabelRow> labelRows() const;
    void showCount();
    void updateRowPanels();
    std::optional<QSet<QString>> m_only;
    bool m_csvFilter = false;
};

// The window on the given article; with only set, the list keeps those articles (none when empty).
void ShowBarcodeLabels(const QString &article, const std::optional<QSet<QString>> &only = std::nullopt);
// The articles of a stock document, as the server lists them.
QSet<QString> MovementLabelArticles(int movement);
