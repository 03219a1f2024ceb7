#pragma once
#include "masterdata/CardBinding.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TTable;

// The installation's own company (the one tulajdonos row): company data, online-invoice and EKAER
// credentials, the web shop's slogan.
class Tfrm_Reg : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Reg(QWidget *parent = nullptr);

    TTable *Tbl;
    QTabWidget *PageControl1;
    QPushButton *bNuvecMutat, *bEkaerMutat;

    QWidget *Control(const QString &field) const { return m_card.Control(field); }
    // Opens the row in edit state and shows it in the fields.
    void OpenRow();
    // Posts the row; false (message 62 shown, the form stays) when the database refused it.
    bool Save();
    // Shows or hides a page's secret fields.
    void ToggleSecrets(const QStringList &fields, const QString &passwordField);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *line(const QString &field, int maxLength);
    TCardBinding m_card;
};

// Edits the owner row; OK asks for a restart, anything else leaves the row as it was.
void ShowOwnerData();
