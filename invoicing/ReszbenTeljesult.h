#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// "Részben teljesült": how much of each line of a quotation or an order is delivered now
// (mozgas_sorok1.teljdb). Only the "Teljesült" column is edited; rows are never added or removed.
class Tfrm_ReszbenTeljesult : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ReszbenTeljesult(int MovementId, QWidget *parent = nullptr);

    // Clears the earlier marks and opens the lines.
    void OpenLines();
    // Writes the typed quantity of the row (1-based); a text that is no number is refused with a
    // message and changes nothing.
    bool SetDelivered(int row, const QString &text);
    void MindClick();
    void EgyikSemClick();
    void AmiTeljesulhetClick();

    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *Panel0;
    QAction *aMind, *aEgyikSem, *aAmiTeljesulhet, *aOK, *aMegsem;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void runAndRefresh(const QString &sql);
    void arrangeColumns();
    // The current row's "Teljesült" cell is the current cell, in view.
    void showDelivered();
    void showPosition();
    int m_movement;
};

// True on OK.
bool EditPartialFulfilment(int MovementId);
