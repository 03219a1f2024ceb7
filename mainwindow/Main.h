#pragma once
#include <QMainWindow>
#include <QStringList>
#include <QVariantList>

class QAction;
class QActionGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;
class TDataSet;
class TMySQLDatabase;
class TQuery;
class TStoredProc;
class TTable;
class TThemeDBGrid;
class TListModel;

// Tarnix's main window: start-up sequence, tab lists, timers.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    // The tabs in their fixed order; a module tab's strip index comes from the module configuration.
    enum TTab {
        tArticles, tCustomers, tSuppliers, tMovements, tQuotes, tOrders, tInvoices, tIncoming, tReservations,
        tConsignment, tProduction, TabKinds
    };

    TMySQLDatabase *mySQLDatabase1;
    QTimer *Timer1;       // keep-alive
    QTimer *Timer2;       // closes the window after a failed start
    QTimer *TimerWebFigy; // web orders and messages
    QTabBar *TabControl1;
    QTabBar *TabBar; // the same strip
    QStackedWidget *Pages;
    QWidget *pCikkszam, *pVevo, *pSzallito, *pMozgas, *pSzla, *pSzlaB, *pFoglal, *pArajanlat, *pRendel,
        *pBizomany, *pGyartas;
    TThemeDBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGridMozgas, *DBGridAjanlat, *DBGridRendeles, *DBGridSzla,
        *DBGrid5, *DBGrid7, *DBGrid8, *DBGrid9, *DBGrid10, *DBGrid11, *DBGridSor, *ThemeDBGrid1, *DBGridKatSzur;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    TQuery *TblCikkszam, *TblVevo, *TblSzallito, *TblMozgas, *TblSzla, *TblSzlaB, *TblGyartas, *TblGyartas_Sorok,
        *QryBizomany;
    TTable *TblKatSzur;
    TStoredProc *SpSor, *SpSorSzla, *SpMozg;
    QWidget *Panel22, *Panel8, *Panel1, *Panel13;
    QLabel *Image1, *Image2, *Image3, *Image4;
    QSplitter *Splitter3;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QLabel *StatusPanel1, *StatusPanel2, *StatusPanel3;

    bool StartFailed = false;
    bool RunInstallerOnClose = false;
    QStringList TabCondition;   // WHERE condition per TTab
    QStringList TabSortColumn;  // sort column per tab index 0..10
    QVariantList RememberedKeys; // remembered row key per tab index 0..10
    bool RelocateOnShow = false;
    QString RememberedGridField; // the field of the last clicked grid column
    QString CategoryFilter;      // client-side filter text of the articles list

    void FormCreate();
    void Timer2Timer();
    void HideAllTabPanels();
    // Hints of every window into status panel 2; the program-wide hint colour.
    void InstallHintHandler();
    void InsertTodayHufRate();
    void ClearStockRoundingResidue();
    // Quotes holding a subscription article are proformas.
    void MarkSubscriptionQuotesAsProforma();
    // Number formats, edit masks and field labels of the window's lists by the settings, and the
    // actions the settings switch; the lists keep them at every reopen.
    void ApplyFieldFormats();

    // ---- tab lists ----
    // The kind of the strip's tab index; TabKinds when no tab has that index.
    TTab TabKind(int tabIndex) const;
    int TabIndexOf(TTab kind) const;
    void ShowTab(int tabIndex);
    void TabControl1Change();
    void RememberTabKey(int tabIndex);
    void LayoutGridColumns();
    void SortTab(int tabIndex, const QString &field);
    void ApplyCategoryFilter();
    void RefreshPreviewPane();
    void ShowRecordPicture();
    void RememberClickedColumn(TThemeDBGrid *grid, int column);
    // The lines of the selected production order.
    void ShowProductionLines();
    TThemeDBGrid *GridOf(TTab kind) const;
    QLineEdit *SearchFieldOf(TTab kind) const;
    TQuery *DataSetOf(TTab kind) const;
    // The quick-search field's change handler of a tab.
    void SearchChanged(TTab kind);
    // Runs the filter of a field whose typing is still waiting for a pause.
    void FlushQuickSearch();
    // Enter in the articles field in Enter mode: exact code, then size barcode.
    void ArticleBarcodeSearch();
    // "Új sor" and "Szerkeszt" on the current tab (the tabs whose cards exist).
    void NewRecord();
    void EditRecord();
    // "Frissítés": reads the current tab's list again and stays on the same row (production: nothing).
    void RefreshCurrentTab();
    // After the main connection was opened again: a list left closed by the lost connection is
    // shown again, once no dialog is open over the window.
    void ReopenAfterReconnect();

    // The LIKE columns of a tab's filter mode.
    static QString LikeColumns(TTab kind);

    // ---- detail panes ----
    QWidget *Panel24 = nullptr, *Panel29 = nullptr, *Panel21 = nullptr, *Panel5 = nullptr;
    QLabel *Image5 = nullptr, *Afa1 = nullptr, *Afa2 = nullptr, *Afa11 = nullptr, *Afa21 = nullptr;
    // The warning icon of the quotes tab, by the selected quotation's warning flag.
    void ShowQuoteWarning();
    // "Havi" and "Idén" of the VAT balance, in both invoice panes.
    void ShowVatBalance();
    // Click on the customer's e-mail address: the mail program with that recipient.
    void CustomerEmailClick();

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildLists();
    void buildActions();
    void buildRecordActions();
    void buildPanes();
    QWidget *newPane(const char *name, QWidget *tabPanel);
    QGroupBox *warningGroup(QWidget *pane, TDataSet *ds);
    void bindPaneButton(QToolButton *b, const char *action);
    QAction *newAction(const char *name, const QString &caption, bool checkable = false);
    bool openMainConnection();
    bool checkSchemaVersion();
    void readOwnerRecord();
    bool openArticlesList(QString *error);
    void checkDefaultPaymentType();
    void setDefaultSortColumns();
    void setDefaultConditions();
    void setArticleSettingColumns();
    void highlightInitialSortColumns();
    void openList(TDataSet *ds);
    QList<TDataSet *> formattedLists() const;
    void applyFieldFormats(TDataSet *ds);
    void openWithCondition(TQuery *ds, const QString &condition);
    void relocate(TQuery *ds, const QString &keyField, const QVariant &key);
    void setArticleCondition(const QString &condition, QAction *tick);
    void setMovementCondition(const QString &condition, QAction *tick);
    void setInvoiceCondition(TTab kind, const QString &condition, QAction *tick);
    void setSearchMode(QAction *mode);
    void paintCell(TThemeDBGrid *grid, int kind, class QPainter *p, const class QStyleOptionViewItem &o,
                   const class QModelIndex &index);
    void copyToClipboard();
    void showConsignmentStock();
    void togglePreviewPane();
    QObject *m_hintHandler = nullptr;
    bool m_placed = false;
    bool m_syncing = false;
    bool m_showing = false;
    bool m_tabShown = false;
    QString m_articleFilter = "aCikkszur1", m_movementFilter = "aMozgSzur0";
    bool m_immediateSearch = false;
    QTimer *m_searchTimer = nullptr;
    TTab m_pendingSearch = TabKinds;
    QLineEdit *m_caretEntry = nullptr; // the field a grid key is entering, caret after the letter
    void setSearchText(QLineEdit *e, const QString &text);
};

extern Tfrm_Main *frm_Main;

// Copies the installer password to the clipboard and opens the installer's download address.
void RunInstaller();
