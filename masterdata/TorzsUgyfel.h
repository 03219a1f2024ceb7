#pragma once
#include "masterdata/CardBinding.h"
#include <QDialog>
#include <QString>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMemTable;
class TQuery;

// Creates (key -1, insert) or edits a buyer or supplier on its card. True when the card was accepted
// and the row written; the caller's dataset is then refreshed (and positioned on a new row, when it
// lists it). savedKey, when given, receives the written row's key.
bool EditCustomer(int key, TQuery *dataset, bool insert, bool buyer, int *savedKey = nullptr);

class Tfrm_TorzsUgyfel : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUgyfel(QWidget *parent = nullptr);

    TMemTable *Tbl;
    QTabWidget *PageControl1, *PageControl2;
    std::vector<QPushButton *> OkButtons;
    QLabel *lUgyfel, *lFiztip, *lUzletkoto, *lKateg1, *lKateg2, *lTermdijatvallal, *Image1;
    QLabel *lFax, *lMobil, *lBekezdes;
    QButtonGroup *rgArkat, *rgNyelv;
    QPushButton *bAdoszam;
    bool Vevo = true;
    bool IsNew = false;
    int PictureIndex = 0;

    // Opens the row of the key, or a new record filled by the new-customer routines. False when the
    // new-customer pre-fill refused.
    bool OpenCustomer(int key, bool insert, bool buyer, int kind, const QString &taxNumber, const QString &country);
    QWidget *Control(const QString &field) const;
    void StoreControls();
    void LoadControls();
    // The checks and the write of OK; true when the card may close.
    bool Confirm();
    // The key of the written row.
    int SavedKey = -1;
    void PostacimClick();
    void KapcsolatClick();
    // Checks the tax number at the tax authority and takes its registered address.
    void AdoszamClick();
    void PostcodeLeft(bool billing);
    void ResetPasswordClick();
    const TCardBinding &Card() const { return m_card; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    TCardBinding m_card;
    QLineEdit *edit(const QString &field, int maxLength = 0, const QString &mask = QString());
    void setField(const QString &field, const QVariant &value);
    void applyVisibility();
    void fillNames();
    void buildUi();
};
