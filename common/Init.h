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
    // False, with a message naming the field, when a field holds the entry separator ";".
    bool CheckSeparators();
    // Tests the typed connection; enables "Rendben" on success.
    bool TestConnection();
    // Stores the entry under the first free key; false (with a message) when none is free.
    bool StoreEntry();
    // Stores the entry and closes the dialog as accepted ("Rendben", and Ctrl+Enter in the host field).
    void AcceptEntry();
    QString StoredEntry;
    int StoredNumber = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};

// Writes a plain entry in stored form under the first key "ConStr<n>" (1..100) that does not exist
// in the INI file; returns n, or -1 with a message text when every key is taken, a field holds ";",
// or the file is read-only.
int StoreNewConnectionEntry(const QString &iniPath, const QString &plain, QString *error);

// Shows the dialog; true with the new plain entry and its key number, false when cancelled.
bool ShowConnectionSetup(QString *entry, int *number);
