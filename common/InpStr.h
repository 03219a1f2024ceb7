#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One line of text; optionally a password with a switch that shows the characters.
class Tfrm_InpStr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_InpStr(QWidget *parent = nullptr);

    QLabel *lPrompt;
    QLineEdit *eSzoveg;
    QCheckBox *cbLatszik;
    QPushButton *bOK, *bMegsem;

    int MinLength = 0;
    // Off: whatever is typed or given arrives in upper case.
    void SetUpperCase(bool on);
    void SetPassword(bool on);
    // Checks the minimum length; closes with OK when it is met, else tells the user and stays open.
    bool Elfogad();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    bool m_upper = false;
};

bool InputString(const QString &caption, const QString &prompt, QString &text, int minLength, int maxLength,
                 bool mixedCase);
bool InputStringEx(const QString &caption, const QString &prompt, bool password, int minLength, int maxLength,
                   QString &text);
