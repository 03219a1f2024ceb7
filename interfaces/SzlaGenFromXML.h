#pragma once
#include <QDate>
#include <QString>
#include <QVector>

// One invoice of the online-invoice service's invoice data document made into an invoice of the
// database. The records stay with this unit: they are the document's values as read.
struct TSzla {
    int szla = 0;
    bool egyszerusitett = false;
    QString szlaszam, adoszam, nev, vat, tipus;
    QDate kelt, teljesites, fizhat;
    int ugyfel = 0;
    QString fizmod;
    double arfolyam = 0;
    bool forditott = false, kisadozo = false;
    double netto = 0, afa = 0, brutto = 0;
    QString irsz, varos, utca, ures, kozterulet, hazszam, epulet, lepcsohaz, szint, ajto, hrsz;
    // Not a head value: the first eight digits the partner is found by.
    QString taxpayerId;
};

struct TSzlaSor {
    int sor = 0;
    QString nev;
    double db = 0;
    QString mert;
    double kedvezmeny = 0, ar = 0, afakulcs = 0;
    QString kod, kodtipus, eloleg = "N", kozvetitett = "N", neta = "N";
    int kulonbozeti = 0;
};

// Element names without their namespace prefix, whatever the writer called it ("base:", "ns3:",
// "data:"): tax numbers and addresses lie in the schema's base namespace.
QString XmlStripAllPrefixes(const QString &text);
// Element text as the characters it stands for: the five named entities and character references,
// in one pass so that "&amp;lt;" stays "&lt;".
QString XmlTextUnescape(const QString &text);

// The document read without the database; lines in document order. Texts are unescaped and trimmed
// to what the head and lines keep.
void ReadInvoiceData(const QString &xmlText, bool incoming, TSzla &head, QVector<TSzlaSor> &lines);

// Imports the document as an invoice (incoming: one the supplier issued to us). interactive: asks
// for a payment method the document lacks and for a missing payment deadline. The check that the
// invoice is not there yet, the head, the log, the lines and the totals are one transaction; the
// key of the new invoice, or 0 when it was there already.
int SzlaGenFromXML(const QString &xmlText, bool incoming, bool interactive);

// The key of the invoice with that number whose partner's tax number starts with the same eight
// digits, 0 when none.
int FindImportedInvoice(const QString &number, const QString &taxNumber, bool incoming);
