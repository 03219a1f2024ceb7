#pragma once
#include "masterdata/TorzsAlap.h"

class QPlainTextEdit;

// Grid, search and painting shared by both category lists (view vw_kategoria); countField is the
// article count shown under "Termék".
void SetUpCategoryList(TTorzsLista &list, const QString &countField, QPlainTextEdit *&memo);

// The plain category picker that the category dialog chooses a parent with.
class Tfrm_KategoriaValaszt : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_KategoriaValaszt(QWidget *parent = nullptr);
    QPlainTextEdit *DBMemo1 = nullptr;

protected:
    QVariant EditRecord(const QVariant &) override { return QVariant(); }
};

// Shows every category; returns the chosen one's kat, -1 on cancel.
int PickCategoryKey();
