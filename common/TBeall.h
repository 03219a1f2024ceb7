#pragma once
#include <QString>
#include <QStringList>

inline const QString ProgramVersion = QStringLiteral("24.0.0.999");

// Rights of the logged-in user.
struct TUserRights {
    bool IsAdmin = false;
    bool CanWrite = false;
    bool CanChangePurchasePrice = false;
    bool CanChangeSalePrice = false;
    QString CanIssue; // document-kind letters the user may issue
    bool CanEditArticles = false;
    bool CanSeeIncomingInvoices = false;
    bool ReadOnly = true;
    bool canIssue(QChar kind) const { return CanIssue.contains(kind); }
};

// Every column of the installation's settings row (table beallit), in the loader's order, by kind:
// SW switch ('I' = true), TX text, IN integer, NU number. One list keeps the record and its loader in step.
#define TARNIX_BEALLIT_COLUMNS(SW, TX, IN, NU) \
    /* online invoicing and road transport */ \
    TX(letolteslink) TX(letoltesjelszo) SW(pdfszla) SW(nuvecserver) TX(nuvecserver_lnk) TX(nuvecserver_id) \
    SW(nuvecteszt) NU(nuvecminafa) TX(nuvecutvonal) TX(nuvecexe) SW(ekaerserver) TX(ekaerserver_lnk) \
    TX(ekaerserver_id) SW(ekaerteszt) TX(ekaerutvonal) \
    /* documents and printing */ \
    TX(def_maganszemely) SW(nyomtatokerdezszall) SW(nyomtatokerdezszla) TX(adoszammaszk) TX(bankmaszk) \
    SW(arfolyamnemszoroz) SW(vanmeret) TX(ph) SW(lehetholnapi) SW(szalltermreszlet) SW(vanvetelijegy) \
    IN(alapafakod) SW(vanketafakulcs) TX(elolegcikk) SW(vanszallevvtsz) SW(vanmervo) SW(ujmervo) \
    SW(vankilepkerdez) SW(vankilepkerdezszla) SW(szallevkent80) SW(eurovisszajaro) SW(betonkevero) SW(am) \
    SW(kata) SW(konyvelszallhat) TX(kep1) TX(kep2) SW(szallszamlabetu) \
    /* pictures and web shop */ \
    SW(kepkonv) IN(kepkonvszeles) IN(kepkonvmagas) SW(kepkonv2) IN(kepkonvszeles2) IN(kepkonvmagas2) SW(kepftp) \
    TX(kephost) TX(kepuser) TX(keppwd) TX(kepfolder) IN(kepport) \
    /* articles, customers and modules */ \
    SW(vanautocikkszam) TX(autocikkszammaszk) SW(vansfugyfel) SW(genplu) SW(datkarbaut) SW(vandatkarb) \
    SW(pontszall) SW(vanfa) TX(faszoveg) SW(vanszallmod) SW(vanberlet) SW(ar5nemmenny) SW(kellujsor) \
    SW(teljegyenlokiad) SW(vanmlap) SW(szlavanszall) IN(szlaindul) TX(mnevszin) TX(mnevszinkod) TX(szallmegj) \
    SW(vansokcim) SW(vanintface) TX(intfacedir) TX(m1) TX(m2) TX(m3) TX(m4) TX(m5) SW(mc1000) TX(mc1000file) \
    SW(ujsormegerosit) TX(alapvaros) SW(cegespapir) IN(alapszallhat) TX(szlamegjegyzes) \
    /* taxes, formats and defaults */ \
    NU(alapafa) IN(alapafa0) IN(alapafa1) IN(alapafa2) IN(alapfiztip) TX(formatdb) TX(formatft) TX(formatvat) \
    SW(formatszla) TX(szlabetu) TX(garimegjegyzes) SW(vangari) SW(vanformini) SW(vanqrini) SW(lehetnegativ) \
    IN(szlapld) IN(cikkcikkszam) SW(nettoalap) SW(vanpont) SW(egyeni) SW(szinez) SW(szallnincsar) SW(aregyezo) \
    TX(vat) SW(utolsoar) TX(szabadcikk) SW(vanszlamegj) SW(vanbelep) IN(szallpld) SW(szallvantelep) \
    SW(szallvannet) SW(szallvankat) SW(szallvanszarm) SW(szallvanbrutear) TX(mdijcikkszam) NU(mdijszorzo) \
    SW(szallvantermszam) SW(vansuly) SW(vantermdij) SW(vanepr) TX(cikkszammaszk) TX(termekszammaszk) \
    TX(alaporszag) SW(vanorszag) SW(vantarolo) TX(tarolomaszk) SW(vankltellenor) SW(szallevdatmodosit) \
    SW(vanmatrix) SW(rendelarmutat) IN(gyorsugyfel) SW(elonyomszallev) SW(vancikkcsere) SW(vangyujto) \
    SW(usemapi) SW(hipmeg) SW(vanafa0) SW(vanafa1) SW(vanafa2) \
    /* proxies and the chat program */ \
    TX(ftpproxyhost) TX(ftpproxypassword) TX(ftpproxyusername) IN(ftpproxyport) IN(ftpproxytype) \
    TX(httpproxyusername) TX(httpproxyserver) TX(httpproxypassword) IN(httpproxyport) SW(httpbasicauth) \
    SW(autochat) \
    /* clauses, cash register and curl of the settings dialog */ \
    SW(penzforgelsz) SW(lehetnegativszla) SW(nem_jov_eng_keresk_szla) SW(jov_eng_keresk_szla) TX(termdijszoveg1) \
    TX(termdijszoveg2) TX(eprszoveg1) TX(eprszoveg2) SW(vanpgep) SW(micramodem) TX(curlindit) SW(ekaersimple)

// The installation's settings row (table beallit); NULL reads as false, empty text or 0.
struct TProgramSettings {
#define TARNIX_SW(n) bool n = false;
#define TARNIX_TX(n) QString n;
#define TARNIX_IN(n) int n = 0;
#define TARNIX_NU(n) double n = 0;
    TARNIX_BEALLIT_COLUMNS(TARNIX_SW, TARNIX_TX, TARNIX_IN, TARNIX_NU)
#undef TARNIX_SW
#undef TARNIX_TX
#undef TARNIX_IN
#undef TARNIX_NU
    // Rate of the default VAT code alapafakod.
    double DefaultVatRate = 0;
};

// The workstation's values of Tarnix.ini that the main window reads at start and writes at close.
struct TWorkstationSettings {
    bool KellNuvecFigyelo = false; // start the online-invoice watcher
    bool CurlDownload = false;     // plain downloads through curl
    QString Oszlopok = QStringLiteral("1110000"); // shown price columns of the article price grid
    int MaxDb = 10000000;
    int MaxAr = 10000000;
    int InvoiceDesign = 0; // 0 default, 1 second A4, 2 80 mm receipt, 3 GLN
    QString LastUser;
    bool KatSzur = false; // category filter of the articles list
    QString Label1 = QStringLiteral("Gépjármű típus"), Label2 = QStringLiteral("Rendszám"),
            Label3 = QStringLiteral("Km.óra"); // vehicle field captions of work sheets
    int MarginLeft = 2;                       // 80 mm receipt layouts
    int ProgramLanguage = 0;                  // 0 no translation
    int PrintLanguage = 0;
    QString PictureFolder; // "<DataDir>/Kepek" unless set
    QString DeliveryNotePrinter, PdfPrinterName, PdfFolder, InvoicePrinter, InvoiceSlipPrinter, ProformaPrinter,
        OtherPrinter;
    bool FullScreen = true;
    bool SzlaBlokkNyom = false;
    int Left = 10, Top = 10, Height = 500, Width = 780;
    int CVLeft = 10, CVTop = 10, CVWidth = 647, CVHeight = 400;
    int FormFontSize = 9;
    // Barcode label sheet (millimetres where real).
    double VK_Left = 10.0, VK_Top = 10.0;
    int VK_Column = 4;
    double VK_Height = 22.0;
    int VK_Hanyadik = 1;
    QString VK_Font = QStringLiteral("Arial");
    int VK_Size = 10;
    bool VK_Bold = false, VK_Italic = false, VK_Underline = false;
    int VK_BarTyp = 5;
    bool VK_CheckSum = true;
    // Label designer positions: the barcode picture and the label texts 1..8.
    int i1Left = 28, i1Top = 17;
    int l1Left = 28, l1Top = 17, l2Left = 28, l2Top = 45, l3Left = 28, l3Top = 73, l4Left = 28, l4Top = 97,
        l5Left = 28, l5Top = 125, l6Left = 28, l6Top = 125, l7Left = 28, l7Top = 125, l8Left = 28, l8Top = 125;
    // Line import into stock documents.
    bool SHImpQty = true, SHImpPrice = false;
    int SHImpRend = 0;
    QString SHUjUtvonal;
    bool SHAtnevez = false;
    // Article master import.
    QString CF_locfile, CF_http, CF_local;
    int CF_separator = 0;
    QString KEmil;
    QString HtmlPath; // "<DataDir>/Html" unless set
};

// Which optional modules the installation has and where their tabs are (99 = absent). With no stored
// configuration every module is present, every feature on and the stock mode 0.
struct TModuleConfiguration {
    bool Quotes = true;
    bool Orders = true;
    bool Invoicing = true; // outgoing and incoming invoices, online invoicing
    bool Reservations = true;
    bool Ekaer = true;
    bool Consignment = true;
    bool Production = true;
    bool ProductionRecipes = true;
    bool SalesAgents = true;
    bool Newsletter = true;
    bool Currencies = true;
    bool VehiclesAndLabour = true;
    bool Payments = true;
    bool CustomerDiscounts = true;
    bool PriceCategories = true;
    bool QuantityDiscounts = true;
    int StockMode = 0; // 1: no negative stock, prices recomputed on goods receipts
    int QuoteTabIndex = 99, OrderTabIndex = 99, InvoiceTabIndex = 99, IncomingInvoiceTabIndex = 99,
        ReservationTabIndex = 99, ConsignmentTabIndex = 99, ProductionTabIndex = 99;
};

struct TNavCredentials {
    QString login, password, signKey, exchangeKey, taxNumberBase;
};

// Program-wide state, written only by the routine that owns each value.
struct TBeall {
    TProgramSettings ProgramSettings;
    TWorkstationSettings WorkstationSettings;
    QString CurrentUser;
    int UserId = -1;
    TUserRights UserRights;
    int ConnectionNo = 0;
    QString CurrentConnStr;
    TModuleConfiguration Modules;
    TNavCredentials NavCredentials;
    QString OwnerName, OwnerHomePage, OwnerEmail;
    QStringList PublicPlaceCategories;
};

extern TBeall Beall;
// The last action ("<form>.<action>") and the last SQL text, for the error log.
extern QString LastAction;
extern QString LastSql;
