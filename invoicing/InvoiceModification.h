#pragma once
#include <QDate>
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TQuery;

// ---- what each corrected datum asks (rules without window or database) ----

enum class TDatumKind { Text, Address, Date, PaymentAndDate };
struct TDatumRule {
    int Code;
    TDatumKind Kind;
    const char *Caption; // the value dialog's caption
    const char *Prompt;  // the text dialog's prompt
    const char *Field;   // the document's column the dialog starts on
    int MaxLength;       // the longest text the column holds
};
// The rule of a code the dialog knows; nullptr for any other code, which asks nothing.
const TDatumRule *DatumRuleOf(int code);
// A date as a datum shows it: "yyyy.mm.dd".
QString DatumDateText(const QDate &date);
// The shown value of the payment-type datum: "<name> (<yyyy.mm.dd>)".
QString PaymentDatumText(const QString &name, const QDate &due);
// The closing actions run only on an open document that records a datum.
bool ModificationMayClose(const QString &kesz, int szlamodadat);

extern const QString ModificationFinishedText;

// "Számlával egy tekintet alá eső okirat": the datum a modifying document corrects, its correct
// value, and the closing of the document like an invoice.
class Tfrm_SzlaModosit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SzlaModosit(int document, QWidget *parent = nullptr);

    // Reads the document and applies the state rules; false when there is no such document.
    bool OpenDocument();
    // The datum button: the code picker, then the value of the chosen code.
    void AdatClick();
    // Asks the value of the code (named name) and records it; false when cancelled or refused.
    bool ChangeDatum(int code, const QString &name);
    // "OK, lezár" (print off) and "OK, nyomtat": true when the window closed.
    bool CloseDocument(bool print);
    void MegnezClick();

    int DocumentId() const { return m_document; }

    TQuery *Qry;
    QLineEdit *eSzlastr, *eEredetistr, *eTtulajdonos, *eTcimstr, *eTadoszam, *eUgyfelNev, *eCimstr, *eAdoszam,
        *eSzlamodadatNev, *eHelyesertek;
    QPushButton *bAdat, *bOkLezar, *bOkNyomtat, *bMegnez, *bBezar;

private:
    void buildUi();
    void applyState();
    void setOkEnabled(bool on);
    // Records code, name and shown value with the code's own value in one transaction on the server.
    bool record(int code, const QString &name, const QString &shown, const QString &text, const QDate &date,
                int fiztip, const QString &fiztipName);
    bool recordAddress(int code, const QString &name);
    // False (after the message, the document shown again) when the document was finished meanwhile.
    bool stillOpen();

    int m_document;
};

// Opens the modifying document (document > 0), or makes one of the finished invoice first
// (document -1); returns the document's key (-1 when nothing was made).
int EditInvoiceModification(int InvoiceId, int DocumentId);
