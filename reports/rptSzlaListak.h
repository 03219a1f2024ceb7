#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <QString>
#include <vector>

class TQuery;

// One printed column of a list report: heading label, data element, field, place and kind
// ('t' text, 'a' amount, 'q' quantity, 'd' date, 'c' article code, 'z' number of five digits).
struct TListCol {
    const char *Label, *Caption, *Name, *Field;
    double Left, Width;
    char Kind = 't';
};
// A group of a list report: the field it breaks on, its header elements (captions before fields
// where Caption is set) and the caption of its footer (none: no footer).
struct TListGroup {
    const char *Name, *Field;
    std::vector<TListCol> Header;
    const char *FooterCaption = nullptr;
};
struct TListLayout {
    const char *Name, *Title, *Heading;
    bool Landscape = false;
    std::vector<TListCol> Columns;
    std::vector<TListGroup> Groups;
    // Totalled fields of every group footer and of the summary; printed under their column.
    std::vector<const char *> Sums;
    const char *SummaryCaption = nullptr; // none: no summary
};

// The invoice, order and reservation lists share this frame: owner header, heading, subtitle,
// column titles, groups with their sums, the summary and the "oldal" footer.
class TListReport : public TReportFrame {
public:
    explicit TListReport(const TListLayout &layout);
    ~TListReport();
    TQuery *Qry;
    TReportElement *Heading, *Subtitle;
    // Opens the data and the owner's row.
    void OpenData();
};

// The period subtitle of the members with a basis.
QString BasisSubtitle(bool byIssueDate, const QDate &from, const QDate &to);

class TqrSzlaVevoVesz : public TListReport {
public:
    TqrSzlaVevoVesz(int customer, bool byIssueDate, const QDate &from, const QDate &to);
};
class TqrSzlaNyilvAr : public TListReport {
public:
    TqrSzlaNyilvAr(bool byIssueDate, const QDate &from, const QDate &to);
};
class TqrRendelFuggo : public TListReport {
public:
    // expired: only the orders whose delivery date is before today.
    explicit TqrRendelFuggo(bool expired, const QDate &today = QDate::currentDate());
};
class TqrRendelLejart : public TqrRendelFuggo {
public:
    explicit TqrRendelLejart(const QDate &today = QDate::currentDate()) : TqrRendelFuggo(true, today) {}
};
class TqrRendelOssz : public TListReport {
public:
    TqrRendelOssz();
};
class TqrSzlaLista : public TListReport {
public:
    TqrSzlaLista(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to);
};
class TqrSzlaAfakod : public TListReport {
public:
    TqrSzlaAfakod(bool byIssueDate, const QDate &from, const QDate &to);
};
class TqrSzlaListaFiz : public TListReport {
public:
    TqrSzlaListaFiz(int paymentType, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to);
};
class TqrBizoban : public TListReport {
public:
    explicit TqrBizoban(int customer);
};
class TqrFoglaltTetel : public TListReport {
public:
    // article empty and customer -1: every reserved item.
    TqrFoglaltTetel(const QString &article = QString(), int customer = -1);
};

// The SQL lines of the members whose queries are fixed.
QStringList PendingOrdersSql(bool expired);
QStringList OrderTotalsSql();
QStringList ReservedItemsSql();
QStringList InvoiceListSql(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to);
QStringList InvoicesByVatCodeSql(bool byIssueDate, const QDate &from, const QDate &to);

// The entries: each builds its report, opens the data and asks the print mode.
void PrintCustomerInvoices(int customer, bool byIssueDate, const QDate &from, const QDate &to);
void PrintInvoiceProfit(bool byIssueDate, const QDate &from, const QDate &to);
void PrintPendingOrders();
void PrintExpiredOrders();
void PrintOrderTotals();
void PrintInvoiceList(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to);
void PrintInvoicesByVatCode(bool byIssueDate, const QDate &from, const QDate &to);
void PrintInvoiceListWithPayments(int paymentType, bool byIssueDate, const QString &kind, const QDate &from,
                                  const QDate &to);
void PrintConsignmentStock(int customer);
void PrintReservedItems();
void PrintReservedItemsOfArticle(const QString &article);
void PrintReservedItemsOfCustomer(int customer);
