#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TCardBinding;
class TTable;

// "Cím adat módosítás": the ten address fields of one invoice row.
class Tfrm_SzlaCimadat : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SzlaCimadat(int invoice, QWidget *parent = nullptr);
    ~Tfrm_SzlaCimadat() override;

    // Opens the row; false when there is none.
    bool OpenRow();
    // Writes the edited fields into the row (in the caller's transaction, when it runs one). OK has
    // refused, with a message naming the field, a character that the column cannot hold.
    void SaveRow();
    // The address as the server writes it from the stored row.
    QString AddressText() const;

    TTable *Tbl;
    QLabel *lblUgyfelNev;
    QPushButton *bOK, *bMegsem;

private:
    int m_invoice;
    std::unique_ptr<TCardBinding> m_bind;
};

// The address dialog on any invoice row: OK saves the row and returns its address text; "Mégsem"
// changes nothing and returns an empty text.
QString EditInvoiceAddress(int InvoiceId, QString &address);
