#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;
class TCardBinding;
class TTable;

// "Záradék szerkesztő": the clause fields of one invoice; F2 or a right click opens the clause text
// of the field in hand.
class Tfrm_Zaradek : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Zaradek(int invoice, QWidget *parent = nullptr);
    ~Tfrm_Zaradek() override;

    // The clause name of the field last clicked or entered (empty: none yet).
    QString CurrentClause() const { return m_clause; }
    // Makes the field's clause the current one.
    void FieldTouched(const QString &field);
    // "Záradék szöveg": the clause list at the current clause.
    void ZaradekSzovegClick();
    // "Kész, megjegyzés beszúr": saves the clause fields and closes.
    void KeszClick();
    bool Editable() const { return m_editable; }

    TTable *Tbl;
    QPushButton *bKesz, *bMegsem, *bSzoveg, *bSugo;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    // A typed date that is no date is refused with a message; valid ones go to the row as dates.
    bool CheckDates();
    int m_invoice;
    bool m_editable = false;
    QString m_clause;
    std::unique_ptr<TCardBinding> m_bind;
};

// The clause dialog on the invoice. The invoice's remark stays as it is: the text returned is empty.
QString EditInvoiceClauses(int InvoiceId);
