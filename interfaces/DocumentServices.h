#pragma once
#include <QString>

class QWidget;

// What the document and invoice work needs of the outside interfaces.


// The key of the invoice with the number text; 0 (after the error box) when there is none.
int FindOriginalInvoice(const QString &numberText);
// Hands one message to the desktop's mail client (xdg-email with the attachment; without it a
// mailto link, which carries no attachment). 0 only when the hand-over worked; 1 when an
// attachment cannot be handed over; -1 when no mail client could be started.
int MailFileViaMapi(const QString &subject, const QString &body, const QString &attachment,
                    const QString &toAddress, const QString &toName, const QString &fromAddress,
                    const QString &fromName);
// The letter texts (table levelszoveg); the chosen key with its name, subject and text, or -1 with
// the outputs unchanged.
int PickLetterTextEx(int current, bool choose, QString &name, QString &subject, QString &text);
// Finishes an invoice before it goes out and reports it online; true when it may go on (reported,
// or needs no report).
bool NavUploadIfNeeded(int invoice, QWidget *owner = nullptr);
// Road-transport (EKAER) report of a movement; not available in this version.
bool EkaerSendMovement(int movement, QString &number, bool finalize, QWidget *owner = nullptr);
extern const QString EkaerNotBuiltText;
