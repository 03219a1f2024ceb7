#pragma once
#include "masterdata/TorzsAlap.h"

// A4 label sheet layouts (table cimke): the master list "Címkék" and the designer's picker "Cimkék".

// What both windows give back; an empty name when nothing was chosen.
struct TLabelSheet {
    QString Name;
    double TopMargin = 0, SideMargin = 0, Height = 0;
    int Columns = 0;
};

class Tfrm_TorzsCimke : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsCimke(bool pick, QWidget *parent = nullptr);
    TLabelSheet Current() const;

protected:
    QVariant EditRecord(const QVariant &key) override;
};

class Tfrm_Cimke : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_Cimke(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// The key of the layout whose name equals name: ignoring case, or exactly; -1 when none.
int FindLabelSheet(const QString &name, bool ignoreCase);
// The master list ("Címkék"), moved to the layout of that name ignoring case. In pick mode "Elfogad"
// returns the current layout; any other close an empty name.
TLabelSheet PickLabelSheet(const QString &name, bool pick);
// The picker ("Cimkék"), moved to the layout of exactly that name (else its first row).
TLabelSheet ChooseLabelSheet(const QString &name, bool pick);
