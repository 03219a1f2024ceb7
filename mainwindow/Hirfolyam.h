#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// One news item of the maker; frees itself when closed.
class Tfrm_Hirfolyam : public QWidget {
    Q_OBJECT
public:
    Tfrm_Hirfolyam(int number, const QString &title, const QString &text, QWidget *parent = nullptr);
    ~Tfrm_Hirfolyam() override;
    int Number;
    QLabel *LblCim;
    QLabel *LblReszletek; // "Részletek:"
    QLabel *LblLink;
    QLabel *LblSzoveg;
    QCheckBox *CheckBox1;
    QPushButton *Button1;
    void Button1Click();
    void LblLinkClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Fetches the news; shows a news item newer than the dismissed one without waiting. Silent on
// every failure. Returns the window shown, or nullptr.
Tfrm_Hirfolyam *ShowNewsFeed();
