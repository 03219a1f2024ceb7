#pragma once
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAction;
class QActionGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class TShape;
class TDataSet;
class TMySQLDatabase;
class TQuery;
class TQueryLoader;
class TServerProbe;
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
    // The running program reads its tab lists on a worker thread, so typing never waits for the
    // server; off (tests, non-interactive runs) they open in place. Read when a window is made.
    static bool AsyncLists;
    TQueryLoader *ListLoader;
    // The timers that read the server first ask it on a thread of their own whether it answers.
    TServerProbe *ServerProbe;
    QTimer *Timer1;       // keep-alive
    QTimer *Timer2;       // closes the window after a failed start
    QTimer *TimerWebFigy; // web orders and messages
    QTimer *NuvecTimer;   // online-invoice status polling
    QTimer *TimerVerzio;  // one-shot: the version history
    QTimer *TimerHirek;   // one-shot: the news
    QTimer *TimerSec;     // one-shot: the invoice list read again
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
    // The number given to the online-invoice watcher at show; its stop file at close. 0 until started.
    int WatcherStopNumber = 0;
    bool WatcherStarted = false;
    // The close questions; false when one of them was answered No.
    bool FormCloseQuery();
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

    // ---- timers and notifications ----
    void NuvecTimerTimer();
    void TimerWebFigyTimer();
    void TimerVerzioTimer();
    void TimerHirekTimer();
    void TimerSecTimer();
    // The web notifier: an unacknowledged web order first, else a web message not yet shown.
    void CheckWebNotifications();
    void Button2Click(); // "OK, rendben"
    void Button3Click(); // "OK, megnézem"
    // The first unread message of the owner in the message panel.
    void ShowUnreadMessage();
    void BtnUzenet1Click();
    void BtnUzenet2Click();
    void LblUzLinkClick();
    void pUzenetResize();
    QWidget *PanelWebJelez;
    TShape *Shape1;
    QLabel *LabelWebJelez; // the notification's kind in the "Hint" property, its key in "Tag"
    QPushButton *Button2, *Button3;
    QWidget *pUzenet;
    TShape *ShpUzenet;
    QLabel *LblUzenet, *LblUzLink;
    QPushButton *BtnUzenet1, *BtnUzenet2;
    int MessageKey = 0; // the uzenet shown in the message panel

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
    // A new document of the kind for a partner picked first (buyers or suppliers).
    // True when a partner was picked.
    bool NewDocumentFor(const QString &kind, bool buyers);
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
    // Waits (running the event loop) until every tab list being read has arrived.
    void WaitForLists();
    // Enter in the articles field in Enter mode: exact code, then size barcode.
    void ArticleBarcodeSearch();
    // "Új sor" and "Szerkeszt" on the current tab (the tabs whose cards exist).
    void NewRecord();
    void EditRecord();
    // "Frissítés": reads the current tab's list again and stays on the same row (production: nothing).
    void RefreshCurrentTab();
    // "Nyom.kép" (print off) and "Nyomtat": the selected stock document of the document tabs.
    void PrintSelectedDocument(bool print);
    // "Nyom.kép" and "Nyomtat" are enabled on the tabs whose printout is built.
    static bool TabPrintBuilt(TTab kind);
    void UpdatePrintActions(TTab kind);
    // The outgoing invoice selected on the invoices tab; 0 on another tab or with none.
    int SelectedOutgoingInvoice() const;
    // "Kifizetés" on the selected outgoing invoice; the list is read again after a payment.
    void PaySelectedInvoice();
    // "Bevételi pénztárbizonylat nyomtatás": the preview of the selected paid invoice's voucher.
    void PrintSelectedCashVoucher();
    // "NAV online feltöltés": the selected finished invoice sent (again) to the tax authority.
    void SendSelectedInvoiceOnline();
    // "Számlával egy tekintet alá eső okirat": a modifying document of the selected invoice, or the
    // selected modifying document opened again (InvoiceModificationActions.cpp).
    void ModifySelectedInvoice();
    // The modification editor on a new (document -1) or existing document; afterwards the invoice
    // list is read again and stands on the document.
    void OpenModifyingDocument(int invoice, int document);
    // Letters, proforma and worksheet of the selected document (DocumentMailActions.cpp).
    void MailSelectedDocument(bool csv);
    // "...": the detailed search over the buyers or suppliers of the current tab.
    void DetailedSearch();
    // ---- record actions on the selected row of the current tab ----
    // "Töröl": articles (no whole stock), partners (soft delete), production lines.
    void DeleteRecord();
    void BookCurrentMovement();
    void StornoSelectedDocument();
    // "Számla": the invoice of the selected delivery note; "Több szállító összevonása egy számlára".
    void InvoiceSelectedMovement();
    void CombineDeliveryNotes();
    // ---- invoicing runs and payments (InvoicingActions.cpp) ----
    // The run over every open delivery note of a period; shown only while it runs.
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label4 = nullptr;
    // "Összes könyvelt szállító számlázása": an invoice of each booked, uninvoiced delivery note of
    // a period; a failing note stops the run and raises, the invoices made before it stay.
    void InvoiceAllDeliveryNotes();
    // "Kifizetés" on the movements tab: the selected document's paid mark flipped.
    void ToggleMovementPaid();
    // "Részben, vagy összevont kifizetés": one amount spread over a partner's open invoices.
    void PayPartnerInvoices();
    // "Töröl" on the invoices tab: the refusals, the pending online status, then the reversal; the
    // action is disabled while it runs.
    void StornoSelectedInvoice(int invoice);
    // "Teljesül" and "Részben teljesült" of the selected quotation; the stock check of its lines.
    void FulfilQuote(bool partial);
    void FulfilOrder(bool partial);
    void FulfilReservation();
    int SelectedFulfilmentSource();
    void OpenFulfilled(const QString &kind, int made, TTab tab);
    bool CheckQuoteFulfilment(int MovementId, bool partial);
    // Quotations and orders (QuoteOrderActions.cpp). The key of the selected row of TblMozgas, 0
    // when none.
    int SelectedDocument() const;
    // The server counts the quantities on order again; after every change to orders made here.
    void RecountOrderedFlags();
    // The document's prices set again on the server, then the list read again.
    void RepriceAndRefresh(int MovementId);
    // A live quotation cancelled at once; a cancelled one restored after a question.
    void ToggleQuoteStorno(int MovementId);
    // An order cancelled; a cancelled one refused.
    void StornoOrder(int MovementId);
    // "Töröl" on the quotes and orders tabs.
    void CancelQuoteOrOrder();
    // "Ez proforma": the selected quotation's proforma mark flipped.
    void ToggleProforma();
    // "Előleg": an advance delivery note for the selected document.
    void TakeAdvance();
    // "Rendelés generálás minimum készlet alapján": a new order to a picked supplier.
    void OrderBelowMinimumStock();
    // The quotes or orders tab's stored condition replaced and the list read with it; on another
    // tab nothing happens.
    void SetDocumentTabCondition(TTab kind, const QString &condition);
    // The warning mark of the current tab's selected row: cleared when set, else asked and set.
    void ToggleWarning();
    // The last-contact date of the selected customer, or of the suppliers list's row on other tabs.
    void SetLastContact();
    // A new article copied on the server from the selected one, then edited.
    void CopyArticle();
    // The selected production order's lines: add, edit and delete with renumbering, on the server.
    void AddProductionLine();
    void EditProductionLine();
    void DeleteProductionLine();
    // "Excelbe" and "HTML export" of the current tab's list.
    void ExportCurrentTab();
    // The data of every table of the current database into an SQL file chosen by the user.
    void DataBackup();
    bool DataBackupTo(const QString &fileName);
    void HtmlExportCurrentTab();
    // "Pillanatnyi készletek mentése".
    void SaveStockSnapshot();
    // The jumps between related records.
    void JumpToOriginal();
    void JumpToInvoice();
    void JumpToPartner();
    void JumpToMovement();
    // "Ügyfél adatlap": the card of the selected document's partner, as a buyer.
    void ShowPartnerCard();
    // The main window's font size becomes the workstation value FormFontSize.
    void ApplyMainFontSize();
    // Raises or lowers FormFontSize by one, never outside 8..10.
    void ChangeFontSize(int delta);
    // "Következő": the next tab, after the last the first.
    void NextTab();
    // The selected article's or customer's picture file inside the picture folder; empty when there
    // is none or the code cannot name a file there.
    QString RecordPictureFile() const;
    void NewPicture();
    // Stores the chosen file as the selected record's picture; false when nothing was stored.
    bool StoreRecordPicture(const QString &source);
    void DeletePicture();
    void ViewPicture();
    // The preview pane: the summary read again, and its visible list exported or copied.
    void RecollectSummary();
    TDataSet *PaneList() const;
    void ExportPaneList(bool toClipboard);
    // After the main connection was opened again: a list left closed by the lost connection is
    // shown again, once no dialog is open over the window.
    void ReopenAfterReconnect();

    // ---- report actions ----
    // The partner selected on the customers (buyers) or suppliers tab when that tab is shown, else -1.
    int SelectedPartner(bool buyers) const;
    // "Vevő adatlap" and "Beszállító adatlap": the selected partner's sheet, else a picked one's.
    void PrintPartnerSheet(bool buyers);
    // ---- VAT summaries, invoice, order and reservation lists (VatReportActions.cpp) ----
    // Click on the reserved stock of the article pane: the reserved items of the selected article.
    void ReservedStockClick();
    // The article selected on the articles tab when that tab is shown, else empty.
    QString SelectedArticleCode() const;

    // ---- the action catalogue ----
    // The action of that name; every action of the window comes from the catalogue.
    QAction *CatalogueAction(const QString &name) const;
    // The rights test of an action ("ReadOnly", "CanIssue B", ...): a refusal shows the box and
    // returns false.
    bool ActionRightGranted(const QString &right) const;
    // The tab guard: true when the current tab is of that kind.
    bool OnTab(TTab kind) const;
    // The tab jump before a new document: no relocation on this change, the tab made current and
    // shown; false when the tab is absent.
    bool JumpToTab(TTab kind);
    // After a change made by SQL: the tab's list read again, on the same row.
    void RefreshAfterSql(TTab kind);
    // The same for a reading the user did not wait for (timers): on the worker thread when the lists
    // are read there.
    void RefreshInBackground(TTab kind);
    // How long making the actions, menus, tool bars and pop-ups took.
    qint64 ActionBuildNs = 0;

    // The LIKE columns of a tab's filter mode.
    static QString LikeColumns(TTab kind);

    // ---- stock documents from the main window (StockDocumentActions.cpp) ----
    // "Könyvel": the selected document of the movements tab, or the production of the production tab.
    void BookFromList();
    // "Töröl" on the movements tab: an invoiced note refused, else asked and reversed.
    void StornoSelectedMovement();
    // "Töröl" on the reservations tab: asked, then the booking taken back and the reservation cancelled.
    void CancelSelectedReservation();
    // "Bevét számla keresés": the first document carrying the partner's number; false when none does.
    bool FindByPartnerNumber(const QString &number);
    // "Szűrés" of the movements list: the last seven days or every day, not kept as the tab's condition.
    void ToggleMovementFilter();
    // ---- the stock card under the article list (StockCardPane.cpp) ----
    QWidget *pKarton = nullptr;
    class QTabWidget *PageControl2 = nullptr;
    TThemeDBGrid *DBGrid4 = nullptr, *ThemeDBGrid2 = nullptr;
    TQuery *QryKarton = nullptr;
    TStoredProc *QryKisFifo = nullptr;
    QSplitter *SplitterKarton = nullptr;
    // "Forgalom betekintő": shows the pane filled for the selected article, or hides it.
    void ToggleStockCard();
    // Hides the pane and closes its datasets.
    void CloseStockCard();
    // Both pages filled again for the selected article while the pane is shown.
    void RefreshStockCard();
    // "Bizonylat nyomtatás" of the selected history or purchase line.
    void PrintStockCardDocument();
    // ---- recurring items under the customer list (RecurringActions.cpp) ----
    QWidget *Panel16 = nullptr;
    QSplitter *Splitter1 = nullptr;
    TThemeDBGrid *DBGrid12 = nullptr;
    TQuery *QryRend = nullptr;
    // The selected customer's items; read again only while the panel shows.
    void FollowRecurringCustomer();
    void ReopenRecurringItems();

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
    void buildReportActions();
    void buildShippingActions();
    void buildPanes();
    void buildBackupActions();
    void buildDocumentFlowActions();
    void buildDocumentPrintActions();
    void buildWarrantyActions();
    void buildStatusWorkSheetActions();
    void buildProductionActions();
    void buildPaymentActions();
    void buildIncomingNavActions();
    void buildDocumentMailActions();
    void buildBookingActions();
    void buildStockDocumentActions();
    void buildStockCardPane();
    void buildDeliveryInvoiceActions();
    void buildInvoicingActions();
    void buildInvoiceModificationActions();
    void buildBookAllActions();
    void buildMovementImportActions();
    void buildQuoteFulfilmentActions();
    void buildArticleDocumentActions();
    void buildQuoteOrderActions();
    void buildMasterDataActions();
    void buildLifecycleActions();
    void buildSettingsActions();
    void buildSystemActions();
    void buildVatReportActions();
    void buildRecurringActions();
    void buildLabelActions();
    void buildCustomerHistoryActions();
    void buildDefaultsImportActions();
    void buildCustomerRankingActions();
    void buildRatePriceActions();
    void buildStocktakingActions();
    QWidget *newPane(const char *name, QWidget *tabPanel);
    QGroupBox *warningGroup(QWidget *pane, TDataSet *ds);
    void bindPaneButton(QToolButton *b, const char *action);
    void buildCatalogue();
    void buildTimers();
    void placeBottomPanels();
    bool m_versionFetched = false, m_newsFetched = false;
    void buildPlacement();
    // The catalogue's action, its handler built here.
    QAction *newAction(const char *name);
    // Connects the handler of a catalogue action; its rights test runs first.
    QAction *handle(const char *name, std::function<void()> fn);
    QHash<QString, QAction *> m_actions;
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
    void openWithCondition(TQuery *ds, const QString &condition, const std::function<void()> &then);
    // Opens a tab list again with its SQL as it stands: on the worker when lists are read there
    // (the old rows stay until the new arrive), else in place; then runs once the rows are in.
    void reloadList(TQuery *ds, std::function<void()> then = {}, int firstRows = 0,
                    std::function<void(const class EDatabaseError &)> failed = {});
    bool listOpenOrLoading(const TQuery *ds) const;
    // What follows a move of a tab list's cursor: remembered key, status, picture and panes.
    void followListRow(TDataSet *ds);
    // The change handler; in filter mode it reloads the list and runs then once the rows are in,
    // and returns true.
    bool searchChanged(TTab t, const std::function<void()> &then);
    void articlesFailed(const QString &message);
    void relocate(TQuery *ds, const QString &keyField, const QVariant &key);
    // Makes the tab of that kind current and shows it; false when the tab is absent.
    bool switchToTab(TTab kind);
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
    bool m_async = false;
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
