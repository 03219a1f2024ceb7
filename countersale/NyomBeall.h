#pragma once
#include <QDialog>

class QAction;
class QTableView;
class TDataSetModel;
class TMemTable;

namespace Sorbel {

// The workstation's receipt printers, kept in Nyomtato.csv of the data folder.
class Tfrm_NyomBeall : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_NyomBeall(QWidget *parent = nullptr);

    TMemTable *Tbl;
    TDataSetModel *Model;
    QTableView *DBGrid1;
    QAction *aUj, *aTorol, *aFeljebb, *aLejjebb, *aBezar;

    void NewPrinter();
    void DeletePrinter();
    void MoveUp();
    void MoveDown();
    // Writes the list back to the file (every close does it).
    void SaveList();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;

private:
    bool askPrinterRow();
    void select(int number);
    void syncCursor();
    void swapNumbers(int n, int other);
    void renumber();
    // The file could not be read: it is kept as it is, the window's list is not saved.
    bool m_keepFile = false;
};

// The printer list window of the toolbar action "Nyomtatók beállítása".
void ShowReceiptPrinters(QWidget *owner = nullptr);

} // namespace Sorbel
