#pragma once
#include "masterdata/TorzsAlap.h"

class QGroupBox;
class QLineEdit;

// "Eredeti előlegszámla kiválasztás": the advance-invoice lines of one customer, to name the advance
// invoice that a settling line settles.
class Tfrm_ElolegKeres : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_ElolegKeres(QWidget *parent = nullptr);

    TQuery *QryEloleg; // the settling line being matched
    QGroupBox *GroupBox1;
    QLineEdit *eSor, *eMegnevezes, *eMennyiseg, *eEgysar;
    QAction *aExcel, *aHtml;

    // Opens the settling line of the invoice and the customer's advance lines.
    void OpenFor(int invoice);
    void ElfogadClick() override;

protected:
    QVariant EditRecord(const QVariant &) override { return QVariant(); }
};
