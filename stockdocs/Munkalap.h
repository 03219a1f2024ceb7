#pragma once
#include "masterdata/TorzsAlap.h"
#include <QColor>

// The repair work sheets of the workshop (table munkalap): open ones at first, every one after
// "Szűrés"; a sheet is made, edited, printed and finally reported done.
class Tfrm_Munkalap : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_Munkalap(QWidget *parent = nullptr);
    QAction *aSzur, *aNyomtat, *aExcelbe, *aHTML, *aElkeszult;
    // "Szűrés", run by its checkable action: ticked lists the open sheets, unticked all; re-reads.
    void SzurClick();
    // "Elkészült": after the question the sheet is done as of today.
    void ElkeszultClick();
    void NyomtatClick();
    // The list re-read with the current filter, standing on the key (or on the same row number).
    void ReadAgain(const QVariant &key);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// How a cell of the list is painted: a done sheet light blue outside the highlighted column, its
// selected cells with yellow writing. Paint off: the grid's own drawing stands.
struct TWorkSheetCell {
    bool Paint = false;
    QColor Back;       // invalid: the selection's own background
    QColor Text;
};
TWorkSheetCell WorkSheetCellLook(bool done, bool selected, bool highlightedColumn);
// The sheet's number as printed: "ML" and at least five digits.
QString WorkSheetNumber(int key);
// The remark a new sheet starts with: the whole text of MLapMegj.txt in the program folder.
QString NewWorkSheetRemark();

// The work-sheet list, column titles of the vehicle from the workstation's [ML] captions.
void ShowWorkSheets();
