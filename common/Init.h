#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// First-run connection dialog.
class Tfrm_Init : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Init(QWidget *parent = nullptr);
    QLineEdit *eAdatbazis, *eHost, *ePort, *eFelhasznalo, *eJelszo, *eNev;
    QPushButton *bTeszt, *bRendben, *bMegsem;

    QString PlainEntry() const;
    // Tests the typed connection; enables "Rendben" on success.
    bool TestConnection();
    // Stores the entry under the first free key; false (with a message) when none is free.
    bool StoreEntry();
    QString StoredEntry;
    int StoredNumber = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};

// Shows the dialog; true with the new plain entry and its key number, false when cancelled.
bool ShowConnectionSetup(QString *entry, int *number);
