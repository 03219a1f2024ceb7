#pragma once
#include <QList>
#include <functional>
#include <QString>

// Bill-of-materials lines of products: table termek.

// Appends one line to a product, numbered by the server after the product's last line under a lock
// on the product's article row. Returns the new line's key, or -1 when the product is no article
// or the table refused the line.
int AddSpecLine(const QString &product, const QString &component, double quantity,
                const QString &process = QString(), const QString &remark = QString());
// Deletes one line and numbers the rest 1..n again, in one transaction.
void DeleteSpecLine(const QString &product, int line);
// Swaps a line with its upper or lower neighbour in one transaction; false when there is none.
bool MoveSpecLine(const QString &product, int line, bool up);
// Appends the lines of source (component and quantity) to target, all or none; the number copied.
int CopySpecLines(const QString &target, const QString &source);

// The outcome of loading bill-of-materials text.
struct TSpecLoadResult {
    int loaded = 0;
    // Text lines (counted from 1) skipped because they name no article as component or product.
    QList<int> skipped;
    // The text line whose quantity is no number (the load stopped there); 0 when none.
    int badLine = 0;
    QString badQuantity;
};
// Loads "component;quantity[;remark]" lines, or with fourColumns "product;component;quantity;remark"
// lines (each goes to the product it names), separated by ";" or TAB. Blank lines are skipped.
TSpecLoadResult LoadSpecLines(const QString &product, const QString &text, bool fourColumns);
// The message telling the user what a load skipped or where it stopped; empty when all went in.
QString SpecLoadMessage(const TSpecLoadResult &result);

// The windows.
void EditProductionSpec(const QString &product);
int EditProductionSpecLine(const QString &product, int key);
void LoadProductionSpecFromText(const QString &product);
// Set by the main window: re-reads its article list after a book price changed here.
extern std::function<void()> ArticleListChanged;
