#pragma once
#include "masterdata/CikkValaszt.h"
#include "stockdocs/MozgasRules.h"
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TCardBinding;
class TDataSet;
class TDataSetModel;
class TMemTable;
class TNumberEdit;
class TQuery;
class TStoredProc;
class TTable;
class TThemeDBGrid;

// The stock-document editor: head, lines and their prices for every document kind.
class Tfrm_Mozgas : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Mozgas(QWidget *parent = nullptr);
    ~Tfrm_Mozgas() override;

    // ---- state of the open document ----
    QString DocKind;
    int MovementId = -1;
    bool IsNew = false;
    bool PricesNet = true;
    double AssemblyQuantity = 0;
    QString AssemblyProduct;
    bool IsConcrete = false;
    bool VatDocument = true;
    bool IsBooked = false;
    double DocRate = 1;
    int DocCustomer = -1;
    QString DocCurrency = QStringLiteral("HUF");
    int DocPriceCategory = 1;
    double DocDiscount = 0;
    bool InvoiceOnClose = false;
    int SearchMode = 1;
    QString DocContact;

    // ---- datasets ----
    TTable *Tbl;
    TQuery *Qry;
    TStoredProc *QryOssz;
    TMemTable *TblUj;

    // ---- top panel ----
    QLabel *lMozgaz, *lPrntip, *lUgyfelCaption, *lSzallitas, *lKonyvelve, *lNetto, *lBrutto;
    QLineEdit *eUgyfel, *eSzallitas;
    QToolButton *bUgyfel, *bSzallitas, *bReszletek;
    QCheckBox *cbKonyvelve, *cbStorno, *cbSzamlazva, *cbTeljesult;
    // ---- details ----
    QTabWidget *pcReszletek;
    QWidget *tsMozgas, *tsEgyeb, *tsMunkalap, *tsBeton, *tsMegjegyzes, *tsArajanlat;
    QDateEdit *dtpDatum, *dtpSzallhat;
    QLabel *lElszamol, *lArfolyam, *lKedvezmeny, *lDb, *lSzallmod, *lRendszam, *lAuto, *lFiztip, *lFiztip2;
    QToolButton *bAlkalmazott, *bMunkaszam, *bFiztip, *bAuto, *bSzallmod, *bEkaer;
    QToolButton *bAlkalmazott2, *bMunkaszam2, *bFiztip2, *bAuto2, *bFuvarOka, *bEkaer2;
    QLineEdit *eRendszam2, *eAlkalmazott2, *eMunkaszam2, *eEkaer2, *eDatum2;
    QButtonGroup *rgArkat;
    QWidget *pArkat;
    // ---- lines ----
    TThemeDBGrid *DBGrid1;
    TDataSetModel *GridModel;
    QStatusBar *StatusBar1;
    QLabel *sbPozicio, *sbMegjegyzes;
    QWidget *pUj;
    QLineEdit *eKereso;
    QToolButton *bKeresKod, *bKeresVonalkod, *bKeresSzures, *bCikkValaszt, *bSorbaRendez;
    QLabel *lUjCikkszam, *lUjNev, *lUjKeszlet;
    TNumberEdit *eUjDb, *eUjAr;
    // ---- actions ----
    QMenu *NyomtatMenu;
    QAction *aUjSor, *aSzerkeszt, *aTorol, *aMegjegyzes, *aFel, *aLe, *aRendezNev, *aRendezCikkszam, *aAremel,
        *aUjKerAr, *aReszletek, *aBezar, *aKonyvel, *aKonyvelBezar, *aNyomtat, *aNyomtatKep, *aSzamla, *aGarancia,
        *aCetli, *aAtvetel, *aMunkalap, *aElonyomott, *aSorokImport, *aMasikbol, *aAfa1, *aAfa2, *aDevizanem,
        *aProforma, *aProformaLevel, *aArajanlatLevel, *aEzHolnapi;

    // ---- opening and closing ----
    // Opening steps up to showing the window; kind, key (-1: new), customer, assembly data.
    void OpenDocument(const QString &kind, int movement, int customer, double quantity, const QString &product);
    // What showing the window does (search mode, grid columns, texts, visibility).
    void PrepareShow();
    void ApplyKindLayout();
    void ApplyBookedState(bool booked);
    bool SaveHead();
    // The closing sequence; runs once.
    void CloseDocument();

    // ---- head pickers ----
    void PickHeadCustomer();
    void PickHeadEmployee();
    void PickHeadJobNumber();
    void PickHeadAddress();
    void PickHeadPaymentType();
    void PickHeadVehicle(bool concretePage);
    void PickHeadShippingMethod();
    void PickHeadFuvarOka();
    void PriceCategoryChosen(int category);
    void DiscountLeft();
    void ShowHeadTexts();

    // ---- lines ----
    TLinePricing Pricing() const;
    bool AddLineByDialog();
    void NewLines();
    void EditLine();
    void DeleteLine();
    void LineRemark();
    void MoveLine(bool up);
    void RenumberLinesBy(const QString &column);
    void RaiseLinePrice();
    void NewListPrice();
    void RefreshLines(bool toLast = false);
    void RefreshTotals();
    int CurrentLine() const;

    // ---- entry panel ----
    void SetSearchMode(int mode);
    void SearchTyped();
    void SearchEnter();
    void EntryPickArticle();
    // Enter in "Egységár": true when a line was added.
    bool EntryAdd();
    double EntryPanelPrice(const TCikk &c) const;
    // The article the panel shows (empty code: none).
    TCikk EntryArticle;

    static QString LineQueryText();

    // ---- document actions ----
    // Saves, checks the stock and books; true when the document was booked.
    bool BookDocument();
    void Book();
    void BookAndClose();
    // Print (true) or preview of the document in the layout of its kind.
    void PrintDocument(bool print);
    void PrintWorkSheetOfDocument();
    void PrintSlip2();
    void PrintSlip();
    void PrintReceipt();
    void PrintProformaOfDocument();
    void MailDocument(bool proforma);
    void BarcodeLabels();
    void Invoice();
    void WarrantyCard();
    void DateTomorrow();
    void SwitchVatRate(int which);
    void ChangeCurrency();
    void LinesFromOther();
    // "Sorok import": the dialog's text added as lines.
    void ImportLines();
    void ImportLinesText(const QString &text, int layout, bool quantities, bool prices);
    enum class TImportResult { Added, Skipped, Unknown };
    // One imported line, priced by the kind when it carries no price.
    TImportResult AddImportedLine(const QString &code, double price, double quantity);
    void SendEkaer();
    // Reads the head again after a server call changed it; edits not yet saved are kept, but for the
    // columns the call wrote.
    void ReloadHead(const QStringList &serverColumns);

protected:
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildUi();
    QWidget *buildTopPanel();
    QWidget *buildDetails();
    void buildStockPage();
    void buildOtherPage();
    void buildWorksheetPage();
    void buildConcretePage();
    void buildRemarkPages();
    QWidget *buildLines();
    QWidget *buildEntryPanel();
    void buildActions();
    void prepareLineQuery();
    // The article picker of the document kind; the chosen code, empty on cancel or for a kind without one.
    QString pickLineArticle(const QString &current, TCikk &c);
    void showEntryArticle(const TCikk &c, bool found);
    bool readRow(const QString &sql, TCikk &c);
    void layoutColumns();
    void applyLineColumns();
    void lineMoved();
    void setHeadValue(const QString &field, const QVariant &v);
    void setLineActionsVisible(bool on);
    void buildDocumentActions(QToolBar *bar);
    void showBookedPicture();
    bool m_closed = false;
    // The articles one import has found, by the code of its text: a code met again is not looked up again.
    QHash<QString, TCikk> m_importFound;
    // A booking was tried: "Könyvel" stays off while the window is open.
    bool m_bookTried = false;
    std::unique_ptr<TCardBinding> m_bind;
    QList<QWidget *> m_bookedReadOnly;
    QList<QWidget *> m_bookedDisabled;
};

// The routines the editor's document actions hand the document to. Tests and the integration of
// later layouts replace them; an empty one tells the user that it is not available yet.
struct TMozgasRoutines {
    std::function<void(int MovementId, bool print, bool toPdf)> PrintMovementDocument;
    std::function<void(int MovementId, bool print)> PrintAssemblyDocument;
    std::function<void(int MovementId, bool print, bool reversed, bool booked)> PrintWorkSheet;
    std::function<void(int MovementId, bool print)> PrintDocumentSlip2;
    std::function<void(int MovementId, bool print)> PrintDocumentSlip;
    std::function<void(int MovementId, const QString &prefix, bool print, bool reversed)> PrintReceiptAcknowledgement;
    std::function<void(int MovementId, bool print, bool toPdf)> PrintProforma;
    std::function<void(TDataSet *head, int MovementId, bool proforma)> EmailMovement;
    std::function<void(int movement)> ShowBarcodeLabelsForMovement;
};
extern TMozgasRoutines MozgasRoutines;
// "Számla" makes the invoice through this once the window has closed (InvoiceFromDeliveryNote);
// "Garanciajegy" opens the serial numbers through the other (EditSerialNumbers). Empty: not
// available yet.
extern std::function<void(int MovementId)> MozgasInvoiceHook;
extern std::function<void(int MovementId)> MozgasSerialNumbersHook;

// Opens the editor modally (the entry routine behind EditMovement).
void ShowMovementEditor(const QString &kind, int movement, int customer, double quantity, const QString &product);
// Makes EditMovement open this editor.
void InstallMovementEditor();
