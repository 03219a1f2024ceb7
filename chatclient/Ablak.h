#pragma once
#include <QColor>
#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TQuery;

// The rectangle of one message box: its fill with a white border 3 pixels wide.
class TChatShape : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QColor Fill;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// One conversation with one partner: the recent messages as boxes, and the field to send a new one.
class Tfrm_Ablak : public QWidget {
    Q_OBJECT
public:
    Tfrm_Ablak(const QString &me, const QString &partner, QWidget *parent = nullptr);

    const QString me, partner;
    QScrollArea *ScrollBox1;
    QWidget *Content; // the scrolling area's inside, where the boxes are placed
    QWidget *Panel1, *Panel2;
    QPlainTextEdit *Memo1;
    QPushButton *bElkuld;
    QMenu *PopupMenu1;
    QAction *aElkuld;
    TQuery *Qry;
    // How often a refresh found a new message of the partner (each played the sound once).
    int SoundsPlayed = 0;

    // Rebuilds the boxes from the database and marks the partner's messages shown as read.
    void RefreshConversation();
    // Stores the typed text as a message to the partner, empties the field and refreshes.
    void SendChatMessage();

    static constexpr int WrapWidth = 40;
    // Height of the box of a message text.
    static int BoxHeight(const QString &text);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void scrollToEnd();
};
