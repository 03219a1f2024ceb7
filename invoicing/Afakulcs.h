#pragma once
#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TQuery;
class TThemeDBGrid;

// A VAT-rate change as typed: both rates read the Hungarian way (a point stands for the comma),
// or the reason it cannot run. An empty or unreadable rate is refused, never read as 0.
struct TVatRateChange {
    double Current = 0, New = 0;
    QString Error; // empty: the change may run
};
TVatRateChange ReadVatRateChange(const QString &currentText, const QString &newText);

// "Áfa kulcsok kezelése": how many articles use each rate, and moving every article of one rate to
// another keeping the net prices (the gross prices change) or the gross prices.
class Tfrm_Afakulcs : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Afakulcs(QWidget *parent = nullptr);

    // Fills the rate list and opens the grid.
    void OpenData();
    // "Áfa kulcs beállítása"; false when refused (a message was shown) and nothing changed.
    bool SetRate();

    QComboBox *cbJelenlegi;
    QLabel *lblNyil;
    QLineEdit *eUj;
    QGroupBox *rgModszer;
    QRadioButton *rbNetto, *rbBrutto;
    TThemeDBGrid *DBGrid1;
    QPushButton *bBeallit, *bBezar, *bSugo;
    TQuery *Qry;
};

// The window, modal; ReadOnly users and non-administrators are refused.
void ShowVatRates();

// Set by the program: re-reads the article list after a change, and opens a page of the maker's help.
extern std::function<void()> VatRatesArticlesChanged;
extern std::function<void(const QString &page)> VatRatesHelp;
