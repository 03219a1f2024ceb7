#pragma once
#include <QDialog>
#include <QHash>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QStatusBar;
class QTableView;
class QTimer;
class QWidget;
class TFieldGridModel;
class TMemTable;
class TQuery;
class TThemeDBGrid;

// "Árak beállítása" (price grid): the list, purchase and first five sale prices of every active
// article in one grid held in memory; "Mentés" writes the prices of the changed rows only.
class Tfrm_CikkAr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_CikkAr(QWidget *parent = nullptr);
    ~Tfrm_CikkAr() override;

    TMemTable *MemCikk;   // the grid's rows
    TMemTable *MemNevek;  // the captions (nev1 field name, nev2 caption)
    TFieldGridModel *Model;
    TThemeDBGrid *DBGrid1, *DBGrid2;
    QListWidget *clbMezok; // "Megjelenő mezők"
    QWidget *pOszlopok;
    QLineEdit *eKereso;
    QProgressBar *ProgressBar1;
    QStatusBar *StatusBar1;
    QTimer *Timer1;
    QAction *aOszlopok, *aMent, *aKategoria, *aNyomtat, *aBezar;
    bool NetBasis = true; // nettoalap

    // The seven price fields in grid order.
    static const QStringList PriceFields;
    // The caption file: "<DataDir>/CikkAr.csv".
    static QString CaptionFile();

    // Reads the captions and the column choice (a '1' at place i shows price column i).
    void Prepare(const QString &columns);
    // Reads the active articles into memory (the timer does it once the window shows).
    void LoadRows();
    // "Mentés": the changed rows' prices written, one statement each; a refused row stops the save.
    void Save();
    // "Kategória": a picked category filter, or the filter removed.
    void ToggleCategory();
    void SetCategoryFilter(const QString &category);
    void Search(const QString &text);
    void SortBy(const QString &field);
    // The column choice as the setting keeps it.
    QString ColumnChoice() const;
    void SetColumnShown(int priceColumn, bool shown);
    void Print();
    // The current "Kategória" filter, empty when none.
    QString CategoryFilter() const { return m_category; }
    // Keeps the captions in the caption file.
    void SaveCaptions();

protected:
    void done(int r) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void applyColumns();
    void setUpFields();
    QHash<QString, QString> m_captions;
    void updateStatus();
    bool m_marking = false;
    bool m_loaded = false;
    QString m_category;
    QString m_searchField = QStringLiteral("cikkszam");
    QList<bool> m_shown;
};

// Opens the price grid (not for a read-only user).
void ShowArticlePrices();
