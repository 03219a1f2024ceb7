#pragma once
#include <QString>
#include <functional>

class TDataSet;

// The taxpayer query's answer: name and registered address of a Hungarian taxpayer.
struct TAdoszam {
    QString nev;
    QString orszag;
    QString irsz;
    QString varos;
    QString cim;        // name of the public place
    QString kozterulet; // its category (utca, tér ...)
    QString hazszam;
    QString epulet;
    QString lepcsohaz;
    QString szint;
    QString ajto;
};

// The taxpayer query at the tax authority: true with the data filled, false with the reason in
// message. Installed by the online-invoice interface; while none is installed the query counts as
// an unanswered server.
using TNavQueryTaxpayer = std::function<bool(const QString &taxNumber, TAdoszam &data, QString &message)>;
extern TNavQueryTaxpayer NavQueryTaxpayerHook;
bool NavQueryTaxpayer(const QString &taxNumber, TAdoszam &data, QString &message);
// The text of an unanswered query, which InitNewCustomer takes as a warning only.
inline const char *const NavNoAnswerText = "NAV Online szerver nem válaszol";

// The next value of a server-side counter (table kodszamlalo, procedure sp_ujkod): 'ugyfelkod',
// 'autocikkszam' or 'cikkszam<length>'. Two workstations never get the same value.
qint64 NextServerCode(const QString &counter);

// Fills the customer card's memory table (insert state) for a new customer of the kind
// (-1 not asked, 0 domestic taxpayer, 1 foreign buyer, 2 private person). False when the card must
// not open (the tax authority rejected the number).
bool InitNewCustomer(TDataSet &tbl, int kind, const QString &taxNumber, const QString &country);
// The same for a supplier (kind -1, vevo 'N').
void InitNewSupplier(TDataSet &tbl);
// Defaults of a new article on the dataset's row being inserted.
void SetNewArticleDefaults(TDataSet &ds);

// Empty fields of the dataset's current row whose table column takes no NULL get the column's
// default, so that a generated INSERT names no NULL for them.
void ApplyColumnDefaults(TDataSet &ds, const QString &table);

QString GetArticleName(const QString &code);
QString GetCustomerName(int key);
QString GetPaymentTypeName(int key);
QString GetPackageTypeName(int key);
