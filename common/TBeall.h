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

// The installation's settings row (table beallit).
struct TProgramSettings {
    bool vanbelep = false;
    int alapfiztip = 0;
    int alapafakod = 0;
    QString vat;
    QString letolteslink;
    QString letoltesjelszo;
    bool vanmlap = false;
    bool lehetnegativ = false;
    QString adoszammaszk, bankmaszk, cikkszammaszk, termekszammaszk, tarolomaszk;
    QString m1, m2, m3, m4, m5;
    QString mnevszin, mnevszinkod;
    bool vangari = false, vanmatrix = false, vancikkcsere = false, vangyujto = false, vanberlet = false;
    double DefaultVatRate = 0;
};

// The workstation's values of Tarnix.ini.
struct TWorkstationSettings {
    int FormFontSize = 9;
    bool FullScreen = true;
    int Left = 10, Top = 10, Width = 780, Height = 500;
    int ProgramLanguage = 0;
    int PrintLanguage = 0;
    bool KatSzur = false;
    QString LastUser;
};

// Which optional modules the installation has and where their tabs are (99 = absent).
struct TModuleConfiguration {
    bool Invoicing = true;
    int StockMode = 0;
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
