#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCardBinding;
class TTable;

// The installation's settings row and this workstation's printers, folders and languages. A
// write-protected user gets the refusal and no dialog.
void ShowSettings();

// What the program lends the dialog: the field names of the articles list for the free-field lists,
// and the help routine that takes the form's name. Both may stay empty.
struct TSettingsHooks {
    std::function<QStringList()> ArticleFieldNames;
    std::function<void(const QString &)> ShowHelp;
};
TSettingsHooks &SettingsHooks();

class Tfrm_Beallit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Beallit(QWidget *parent = nullptr);
    ~Tfrm_Beallit() override;

    TTable *Tbl;
    QTabWidget *PageControl1;
    QPushButton *bOK, *bMegsem, *bSugo;
    // Workstation values.
    QButtonGroup *rgDesign, *rgLang1, *rgLang2;
    QCheckBox *cbFullScreen, *cbNuvecFigyelo, *cbCurlDownload;
    QLineEdit *eKepek, *ePdfPath, *eMarginLeft;
    QComboBox *cbSzallLev, *cbSzla, *cbSzlaCsekk, *cbProforma, *cbEgyeb, *cbPdf;
    // Names of the keys that the pickers set.
    QLineEdit *eFiztipNev, *eAfakodNev, *eGyorsUgyfelNev;
    QButtonGroup *rgProxyType;

    // Opens the row and shows the workstation values (before the dialog is shown).
    void LoadValues();
    // Saves the row, then takes the workstation values; false (dialog stays) when the server refuses.
    bool Save();
    // The picked values; a key of -1 or an empty code is a cancelled picker and changes nothing.
    void SetPaymentType(int key);
    void SetVatCode(int key);
    void SetQuickSaleCustomer(int key);
    void SetCurrency(const QString &code);
    void SetArticle(const QString &field, const QString &code);
    QWidget *Control(const QString &field) const;

private:
    void build();
    void showNames();
    void setField(const QString &field, const QVariant &value);
    std::unique_ptr<TCardBinding> m_bind;
    QStringList m_secretsShown;
};
