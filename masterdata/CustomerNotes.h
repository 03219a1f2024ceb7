#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// "Megjegyzések": the notes of one customer (or of all), the current note's text below the list.
class Tfrm_UgyfelMegjegyzes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelMegjegyzes(int customer, QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QLabel *lblRogzitve, *lblFelhasznalo, *lblUgyfelNev;
    QLineEdit *eKeres;
    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QSplitter *Splitter1;
    QPlainTextEdit *mMegjegyzes;

    int Customer; // -1: all customers
    QString OrderField;

    // Reads the list with the window's condition, the search words and the order column.
    void Reload(int locateKey = 0);
    void SortBy(const QString &field);
    // The actions' handlers; the writing ones refuse a read-only user.
    void NewNote();
    void EditNote();
    void DeleteNote();
    void PrintNotes();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void showCurrent();
    void sizeColumns();
    QString condition() const;
};

// "Megjegyzés szerkesztés": title and text of one note, written to the database on "Elfogad".
class Tfrm_UgyfelMegjegyzesSzerk : public QDialog {
    Q_OBJECT
public:
    Tfrm_UgyfelMegjegyzesSzerk(int note, int customer, QWidget *parent = nullptr);

    QLabel *lblUgyfelNev;
    QLineEdit *eRovid;
    QPlainTextEdit *mMegjegyzes;
    QToolBar *ToolBar1;

    int Note;     // -1: a new note
    int Customer;
    QString User;
    // Writes the note (its key in Note afterwards); a refusal is told and keeps the dialog open.
    bool Store();
    void Accept();

private:
    void textMenu(const QPoint &at);
};

void ShowCustomerNotes(int customer);
// The note's key, or -1 when the dialog was cancelled.
int EditCustomerNote(int note, int customer);
