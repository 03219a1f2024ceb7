#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// How long a missing file is waited for before it is reported (tests shorten it).
extern int DocStoreGraceMs;

// "Mervo feltöltés": one file to the document store's FTP server, registered in dokumentum and, on
// request, mailed to the customer by the store's script.
class Tfrm_DokuFeltolt : public QDialog {
    Q_OBJECT
public:
    Tfrm_DokuFeltolt(int customer, int invoice, int movement, const QString &isInvoice, const QString &isMovement,
                     const QString &description, const QString &path, bool email, QWidget *parent = nullptr);
    // The OK steps; true when the file is uploaded and registered (the dialog then closes).
    bool Upload();
    // The key of the row registered by the last upload, -1 when none.
    int DocumentKey() const { return m_key; }

    QLabel *lblFile;
    QCheckBox *cbEmail;
    QProgressBar *ProgressBar1;
    QPushButton *bOK, *bMegsem;

private:
    void step(int n);
    int m_customer, m_invoice, m_movement;
    QString m_isInvoice, m_isMovement, m_description, m_path;
    int m_key = -1;
};

void UploadFileToDocStore(int customer, int invoice, int movement, const QString &isInvoice,
                          const QString &isMovement, const QString &description, const QString &path, bool email);
