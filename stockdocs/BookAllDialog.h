#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TQuery;

// The main window's tab whose book-all run books the stock documents; every other tab finishes the
// unfinished invoices.
inline constexpr int BookAllMovementsTab = 3;

// The pause after every document of a run, in milliseconds: it paces the printer and the
// online-invoice service. A setting so that tests and benchmarks may run without it.
extern int BookAllPauseMs;

// The work list of a run. Documents: the unbooked ones that booking takes at all (no quotation,
// order or reversed document); invoices: the unfinished ones. In key order.
QStringList BookAllWorkSql(bool documents);

// "Könyvelés, nyomtatás": books (and prints) every unbooked stock document, or finishes, reports
// and stores every unfinished invoice, one after the other.
class Tfrm_OsszesKonyvel : public QDialog {
    Q_OBJECT
public:
    Tfrm_OsszesKonyvel(bool documents, QWidget *parent = nullptr);

    // Counts the work list into the caption.
    void CountWork();
    // "Könyvel, nyomtat": the run; closes the dialog with OK when it went through.
    void KonyvelClick();
    bool Documents() const { return m_documents; }
    // The documents the run left unbooked, each with its reason.
    const QStringList &Skipped() const { return m_skipped; }

    TQuery *Qry;
    QLabel *Image1;
    QCheckBox *cbNyomtat;
    QPushButton *btnKonyvel, *btnBezar;
    QProgressBar *ProgressBar1;

private:
    // One document: false with the reason when it is left unbooked.
    bool bookDocument(int id, const QString &kind, bool hasLines, QString &reason);
    void refreshMainList();
    bool m_documents;
    QStringList m_skipped;
};

// The dialog in the mode of the main window's tab index, modal.
void ShowBookAll(int tabIndex);
