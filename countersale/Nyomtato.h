#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TMemTable;
class TQuery;
struct TReportDocument;

namespace Sorbel {

// One receipt printer of the workstation's list.
struct TNyomtato {
    int nyomtato = 0;
    QString nyomtato_nev;
    int nyomtipus = 0; // 0 graphic, 1 raw text, 2 port; -1 until chosen
    int kodlapkonv = 0; // 0 Windows1250, 1 PC850, 2 PC852, 3 PC437
    QString betutipus;
    int betumeret = 0;
    int szeles = 40;
    int extrasor = 0;
    int marka = 0; // 0 Star, 1 Samsung, 2 Elzab, 3 other
    bool cutter = false;
    QString nyomtipus_nev, kodlapkonv_nev, marka_nev;
};

extern const QStringList PrintTypeNames; // "Windows nyomtatás (grafikus)" ...
extern const QStringList CodePageNames;  // "Windows1250,PC850,PC852,PC437"
extern const QStringList MakeNames;      // "Star,Samsung,Elzab,Egyéb nyomtató"

QString ReceiptPrinterFile(); // <DataDir>/Nyomtato.csv
// The fields of the printer list, in file order.
void DefineReceiptPrinterFields(TMemTable &t);
// Reads the list file into t (opened, sorted on the number). False, with the reason, when the file
// cannot be read; the table is then empty.
bool LoadReceiptPrinterList(TMemTable &t, QString *error = nullptr);
bool SaveReceiptPrinterList(const TMemTable &t, QString *error = nullptr);
// Orders the rows by number, as the file and the window show them.
void SortReceiptPrinterList(TMemTable &t);
// Fills the name columns of the current row from its codes.
void FillReceiptPrinterNames(TMemTable &t);
// False when the file is missing or has no row n; p is then left as it was.
bool LoadReceiptPrinter(int n, TNyomtato &p);

// ---- receipt text ----
struct TReceiptRow {
    int sor = 0;
    QString cikkszam_nev;
    double db = 0, brutear = 0, brutto = 0;
};
struct TReceiptData {
    QString owner, ownerTown, ownerAddress;
    QString number; // kind letter and 7 digits
    QDate datum;
    QList<TReceiptRow> rows;
    double total = 0;
    bool cashRounding = false; // the payment type's kellkerek is 'I'
    QString makerAddress;
};
QStringList BuildReceiptLines(const TReceiptData &d);
// The receipt's rows of the sale through the receipt query (QryBlokk), and the owner's lines.
extern const QString ReceiptQuerySql;
TReceiptData LoadReceiptData(TQuery &qry, int MovementId);

QString CenterText(const QString &text, int width);
QByteArray ConvertToCp850(const QString &text);
QString GetDefaultPrinterName();
// Control characters of data become blanks: nothing read from the database reaches the printer as
// a command.
QString BlankControls(const QString &text);

// The feed lines: extrasor blank lines, then ".".
QStringList WithFeedLines(const TNyomtato &p, const QStringList &lines);
QByteArray ReceiptStartString(const TNyomtato &p);
QByteArray ReceiptCutString(const TNyomtato &p);
// The lines (feed lines included) in the printer's code page, each ended by CR LF.
QByteArray ReceiptTextBytes(const TNyomtato &p, const QStringList &lines);
// The whole byte stream of the raw and the port output.
QByteArray ReceiptRawBytes(const TNyomtato &p, const QStringList &lines);
QByteArray ReceiptPortBytes(const TNyomtato &p, const QStringList &lines);
// The graphic receipt laid out: line i of a page at y = 30 + i * line height, 75 lines a page.
TReportDocument ReceiptGraphicDocument(const TNyomtato &p, const QStringList &lines);

// The device a port name stands for: LPT1-3 and COM1-6 from the workstation settings (section
// "Portok" of Tarnix.ini; defaults /dev/lp0.. and /dev/ttyS0..), FILE the file "FILE" of the data
// folder; empty for any other name.
QString ReceiptPortDevice(const QString &port);

// How long a port printer may take the receipt before the till gives up on it.
extern int ReceiptPortTimeoutMs;

// The three outputs; false after "Hiba nyomtatás közben:" was shown.
bool PrintReceiptGraphic(const TNyomtato &p, const QStringList &lines);
bool PrintReceiptRaw(const TNyomtato &p, const QStringList &lines);
bool PrintReceiptToPort(const TNyomtato &p, const QStringList &lines);
// Direct: prints on printer n at once (false). Otherwise the preview; true when the cashier printed.
bool PrintReceipt(int n, const QStringList &lines, bool direct, QWidget *owner = nullptr);

} // namespace Sorbel
