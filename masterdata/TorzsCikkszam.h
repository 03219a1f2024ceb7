#pragma once
#include "masterdata/CardBinding.h"
#include <QDialog>
#include <QString>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMemTable;
class TQuery;
class TNumberEdit;

// Edits the article (code given) or creates one (empty code, the proposed code offered). The saved
// code, or empty on cancel.
QString EditArticle(const QString &code, const QString &proposedCode);

// Net and gross prices at a VAT rate in percent; nothing is rounded.
double GrossPrice(double net, double rate);
double NetPrice(double gross, double rate);
// "<folder>/<code>.jpg", or empty when the code cannot name a file inside the folder (path
// separators, drive letters, "..", control characters and the like).
QString ArticlePictureFile(const QString &folder, const QString &code);

class Tfrm_TorzsCikkszam : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TorzsCikkszam(QWidget *parent = nullptr);

    TMemTable *TblC;
    TQuery *QryC;
    QTabWidget *PageControl1, *PageControl2;
    std::vector<QPushButton *> OkButtons, CancelButtons;
    QLabel *lSzallito, *lCsomtipus, *Image1;
    QButtonGroup *rgKulonb;
    // Gross fields of the gross page: nyilv_ar, ubeszar, kisker_ar, kisker_ar2 .. kisker_ar9.
    std::vector<TNumberEdit *> GrossEdits;
    TNumberEdit *eBrutArres;
    bool IsNew = false;

    // Opens the card's row: the article, or a new one with the proposed code.
    void OpenArticle(const QString &code, const QString &proposed);
    QWidget *Control(const QString &field) const;
    // Widgets into the row (changed ones only) and back.
    void StoreControls();
    void LoadControls();
    void FillGross();
    // Nets from the gross texts; false (nothing changed) while a gross text is no number.
    bool FromGross();
    void NetMarginClick();
    void GrossMarginClick();
    // The checks and the write of OK; true when the card may close.
    bool Confirm();
    QString Code() const;
    void PictureChoose(const QString &file);
    void PictureDelete();
    void ShowPicture();
    void SetVatCode(int key, const QString &name, double rate, bool second);
    const TCardBinding &Card() const { return m_card; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    TCardBinding m_card;
    std::vector<double> m_grossExact;
    std::vector<QString> m_grossShown;
    double m_grossRate = 0;
    bool m_checking = false;
    QLineEdit *edit(const QString &field, int maxLength);
    QLineEdit *number(const QString &field);
    // An editable box takes at most maxLength characters; 0 makes a fixed list.
    QComboBox *combo(const QString &field, int maxLength);
    void leftField(QWidget *w);
    void checkCodeInUse();
    void pickAfter(const QString &field, const QString &value, const QString &nextField);
    void applyVisibility();
    void buildUi();
};
