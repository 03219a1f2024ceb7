#pragma once
#include <QString>

// Documents started from the article selected in the main window's article list: each asks what it
// needs (quantity, size, partner, price), then makes the document with that one line and opens it in
// the editor. Every prompt comes first, so a cancel writes nothing.
void BuyFromArticle();
// quick: to the quick-sale customer, booked at once instead of opened.
void SellFromArticle(bool quick);
void QuoteFromArticle();
void OrderFromArticle();
// Head and line in one transaction; the document list follows the new key. The head takes the
// partner's terms, in the currency (empty: the partner's own) at the rate the price was converted
// with; the remark (may be empty) goes on the line. Returns the new document's key.
int CreateMovementWithLine(const QString &kind, const QString &article, const QString &size, int customer,
                           double quantity, double price, const QString &remark = QString(),
                           const QString &currency = QString(), double rate = 1);
// Supplier orders of what a quotation lacks (-1: every open quotation not ordered yet): one order per
// supplier, all of them and the quotation's mark in one transaction.
void GenerateOrdersFromQuote(int MovementId);
