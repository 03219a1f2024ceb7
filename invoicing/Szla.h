#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TCardBinding;
class TStoredProc;
class TTable;

// The pauses while the PDF printer writes its file (tests make them instant).
extern std::function<void(int ms)> InvoicePdfWait;

// "Számla kiállítás": completes and closes one invoice made on the server.
class Tfrm_Szla : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Szla(int invoice, QWidget *parent = nullptr);
    ~Tfrm_Szla() override;

    // Opens the row and the totals and applies the state rules.
    void OpenInvoice();
    // Writes the pickers and saves the row (the rate filled in first); nothing for a read-only user.
    // An incomplete tax number is refused with a message and nothing is saved: false.
    bool SaveRow();
    // The close sequence of both OK buttons; true when the window closed.
    bool CloseInvoice(bool print);
    // The chosen payment type on the row.
    void ApplyPaymentType(int fiztip, const QString &name);

    // Button handlers.
    void FiztipClick();
    void UgyfelClick();
    void AdoszamClick();
    void UzletkotoClick();
    void AlkalmazottClick();
    void SzlaMegjClick();
    void MegjSzovegClick();
    void TermdijClick();
    void TermdijTorolClick();
    void VisszajaroClick();
    void MegnezClick();
    void MervoClick();
    void ZaradekClick();
    void BezarClick();

    int InvoiceId() const { return m_invoice; }
    bool Finished() const { return m_finished; }

    TTable *Tbl;
    TStoredProc *QryOssz;
    QLabel *lblSzlastr, *lblTipus, *lblKiadva, *lblFiztip, *lblUzletkoto, *lblTermdij, *lblNetto, *lblBrutto,
        *lblFizetve, *lblDatFizetve, *lblVat, *lblArfolyam, *lblStorno, *imgNyitott, *imgKesz;
    QDateEdit *dtpSzallhat, *dtpFizhat;
    QLineEdit *eUgyfelNev, *eIrsz, *eAdoszam, *eEredeti, *eArfolyam, *eAlkalmazott;
    QPlainTextEdit *mMegjegyzes;
    QCheckBox *cbMaganszemely, *cbUzletkotonek;
    QPushButton *bOkLezar, *bOkNyomtat, *bBezar, *bMegnez, *bVisszajaro, *bMervo, *bZaradek;
    QToolButton *bFiztip, *bUgyfel, *bAdoszam, *bUzletkoto, *bAlkalmazott, *bSzlaMegj, *bMegjSzoveg, *bTermdij,
        *bTermdijTorol;

    // Esc and the window's close: saved like "Bezár".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildUi();
    void applyState();
    void loadPickers();
    void writePickers();
    void setOkEnabled(bool on);
    bool mayChange();
    double gross() const;
    QString pdfPath() const;
    bool waitForPdf(const QString &path);
    QWidget *addressBox();

    int m_invoice;
    bool m_finished = false;
    bool m_readOnlyUser = false;
    std::unique_ptr<TCardBinding> m_bind;
    QList<QWidget *> m_openOnly;   // editable only while the invoice is open
    QList<QWidget *> m_openButtons; // enabled only while the invoice is open
};

// Opens the invoice in the editor; afterwards the main window's invoice list stands on it.
void EditInvoice(int InvoiceId);
