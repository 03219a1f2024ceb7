#pragma once
#include <QDialog>
#include "masterdata/rptArlista.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// "Árlista nyomtatás": the ranges, grouping, price level and layout of a price list.
class Tfrm_NyomArlista : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_NyomArlista(QWidget *parent = nullptr);

    QComboBox *cbKategoria1, *cbKategoria2, *cbMarka1, *cbMarka2;
    QButtonGroup *rgCsoportositas, *rgArkategoria, *rgOszlopok;
    QGroupBox *gbArkategoria;
    QCheckBox *cbKep;
    QPushButton *bOK, *bMegsem;

    // Fills the category and brand lists.
    void FillLists();
    // The choices as they stand; the price level stays 1 without the price-categories switch.
    TPriceListChoice Choice() const;
    // 0 one column, 1 two columns, 2 four columns.
    int Layout() const;
    // "OK": prints the chosen list; the dialog stays open for another.
    void PrintList();

private:
    void layoutChanged();
};

void ShowPriceListPrint();
