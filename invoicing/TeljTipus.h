#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// "Teljesülés": what a fulfilled quotation becomes.
class Tfrm_TeljTipus : public QDialog {
    Q_OBJECT
public:
    // reservation: "Áru foglalás" is offered; "Beton eladás" only with the concrete setting.
    explicit Tfrm_TeljTipus(bool reservation = true, QWidget *parent = nullptr);
    // "S", "F", "T", or empty when cancelled.
    QString Chosen() const { return m_kind; }

    QLabel *Label1;
    QPushButton *bSzallito, *bFoglal, *bBeton, *bMegsem;

private:
    void choose(const QString &kind);
    QString m_kind;
};

// The kind a fulfilled quotation becomes: "S" delivery note, "F" reservation, "T" concrete sale;
// an empty text on cancel.
QString ChooseFulfilmentType(bool reservation = true);
