#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QAction;

// "E-mail küldés": recipient, subject, attachment and body of one letter, sent through the desktop's
// mail client. For a stock document (key above 0) the sending is recorded on the server.
class Tfrm_Level : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Level(int movementId, QWidget *parent = nullptr);
    void Fill(const QString &to, const QString &subject, const QString &body, const QString &attachment);

    // "Küldés": hands the letter over, records it when that worked and closes; a failed hand-over is
    // told and the dialog stays open. True when sent.
    bool Send();
    // "Küldést hozzáad": records a sending without a letter.
    void RecordSending();
    // The attachment that goes with the letter: the path when its file exists, else none.
    QString AttachmentToSend() const;

    QLineEdit *eCimzett, *eTargy, *eCsatolt;
    QPlainTextEdit *mSzoveg;
    QAction *aKuldes, *aKuldHozzaad;

private:
    void pickAttachment();
    int m_movement;
};

void ShowEmailForm(const QString &to, const QString &subject, const QString &body, const QString &attachment);
void ShowEmailFormForMovement(int MovementId, const QString &to, const QString &subject, const QString &body,
                              const QString &attachment);
