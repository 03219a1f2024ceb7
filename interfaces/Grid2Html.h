#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// The columns to total: the non-empty entries among the first 50 of a ";"-separated list, trimmed.
QStringList HtmlTotalsList(const QString &list);

// "HTML export": the grid the user sees as a page (title, subtitle, table of the grid's columns in
// their on-screen shares and alignment, a totals row when asked, footer), written as Windows-1250
// with every text HTML-escaped; "E-Mail" hands the page to the mail client.
class Tfrm_Grid2Html : public QDialog {
    Q_OBJECT
public:
    Tfrm_Grid2Html(QTableView *grid, const QString &title, const QString &subtitle, const QStringList &totals,
                   QWidget *parent = nullptr);

    // The page as it would be written now; progress moves every 10 rows.
    QString PageText();
    // Writes the page to the named file (through a temporary beside it); throws EAppError.
    void WritePage();
    // "OK" and "E-Mail".
    void Ok();
    void Email();

    QLineEdit *eFile;
    QCheckBox *cbOpen;
    QPushButton *bOK, *bCancel, *bEmail, *bBrowse;
    QProgressBar *Progress;

private:
    bool writeAndOpen();
    QTableView *m_grid;
    QString m_title, m_subtitle;
    QStringList m_totals;
};
