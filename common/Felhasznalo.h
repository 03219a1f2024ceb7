#pragma once
#include <QDialog>
#include <QIcon>

class QAction;
class QLabel;
class QLineEdit;
class TDataSetModel;
class TTable;
class TThemeDBGrid;

// The user list of the administrators: table felhasznalo with new, edit and delete.
class Tfrm_Felhasznalo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Felhasznalo(QWidget *parent = nullptr);

    TTable *TblFelhasznalo;
    TDataSetModel *DsFelhasznalo;
    TThemeDBGrid *DBGrid1;
    QLineEdit *Edit1;  // search in the sort column
    QLabel *StatusBar1; // record count and current record
    QAction *aUj, *aSzerkeszt, *aTorol, *aBezar, *aInduloJelszo;
    QIcon Images[2]; // 'I' and any other value of the switch columns

    // Opens the table and sets up the list's columns.
    void OpenList();
    // The field the list is sorted by; empty before any title click.
    QString SortField() const { return m_sortField; }
    void SortByColumn(int column);
    void Search(const QString &text);
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    // Sets the installation's initial password (administrators): asked twice, masked, never shown.
    void InduloJelszoClick();
    // Recomputes the two name columns' widths from the grid's width.
    void ResizeColumns();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setUpColumns();
    // Sizes the switch columns; the width the name columns do not share.
    int nameMargin();
    void syncGridToDataSet();
    void updateStatus();
    QString m_sortField;
    bool m_syncing = false;
};

// Opens table felhasznalo and shows the user list modally (administrators only; anyone else is
// told "Nincs jogosultság a művelethez.").
void ShowUsers();
