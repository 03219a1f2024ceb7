#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// The booked, not reversed delivery notes of the period; with markedOnly only the marked ones.
QString CombinedNotesCondition(const QDate &first, const QDate &last, bool markedOnly);

// The three lists of the marked notes: the notes, their articles per customer, their articles.
enum TCombinedNotesList { clNotes = 1, clPerCustomer = 2, clPerArticle = 3 };
// The SQL lines of the window's list (0) or of a list, with an empty WHERE line to set.
QStringList CombinedNotesSql(int list);

// "Kiszállítás", "Kiszállítás ügyfelenként" and "Kiszállítás cikkekre összegzés" of one period.
class TqrOsszevontSzall : public TReportFrame {
public:
    TqrOsszevontSzall(TCombinedNotesList list, const QDate &first, const QDate &last);
    ~TqrOsszevontSzall();
    TQuery *Qry;
    // Opens the marked notes' rows and the owner's data.
    void OpenData();

private:
    TCombinedNotesList m_list;
    QDate m_first, m_last;
};

// Asks the print mode and previews, prints or exports one list of the period's marked notes.
void PrintCombinedNotesList(TCombinedNotesList list, const QDate &first, const QDate &last);

// "Szállítólevelek összevonása": the period's delivery notes, marked one by one for invoicing
// together; the marks are the shared column mozgas.jelolve.
class Tfrm_OsszevontSzallito : public QDialog {
    Q_OBJECT
public:
    Tfrm_OsszevontSzallito(const QDate &first, const QDate &last, QWidget *parent = nullptr);

    // Clears every mark and reads the period's notes.
    void OpenList();
    // Flips the mark of the selected note.
    void JelolesClick();
    // The selected note's delivery note on paper.
    void SzallitoNyomtatClick();
    QString RecordCountPanel() const;
    QString MarkedPanel() const;

    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *lblIdoszak, *StatusPanel0, *StatusPanel1;
    QAction *aJeloles, *aBezar, *aLista, *aUgyfelre, *aCikkre, *aSzallitoNyomtat;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutGrid();
    void showRecordCount();
    void showMarkCount();
    void paintCell(class QPainter *p, const class QStyleOptionViewItem &o, const class QModelIndex &index);
    QDate m_first, m_last;
};

// The window over the period, modal.
void ShowDeliveryNotesForInvoicing(const QDate &first, const QDate &last);
