#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// Finds a buyer (kind 1) or supplier (kind 2) by a fragment of its name, contact, e-mail or address
// and moves the caller's dataset (one with the column ugyfel) to the one chosen; a cancelled search,
// or a customer the caller's list does not hold, leaves the dataset where it was. With atOnce the
// search for the start text has already run when the dialog shows.
void ShowDetailedSearch(TDataSet *ds, int kind, const QString &text, bool atOnce);

class Tfrm_Keres : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Keres(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *bKeres, *bBezar1, *bMegvan, *bBezar2;
    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;

    int Kind = 1;
    bool SearchOnShow = false;
    // The window the dialog sits in the bottom right corner of when shown.
    QWidget *MainWindow = nullptr;

    // The WHERE line of a search for the text.
    QString WhereLine(const QString &text) const;
    // Runs the search for the box's text; true when it found rows (then the results page shows).
    bool Search();
    // Orders the results by the field and opens them again.
    void SortBy(const QString &fieldName);
    // The key of the result row the grid stands on; -1 without one.
    int ChosenKey() const;
    // Right and bottom edges on those of the window.
    void PlaceAtBottomRight(const QWidget *window);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pageChanged(int page);
    void choose();
    bool m_shown = false;
};
