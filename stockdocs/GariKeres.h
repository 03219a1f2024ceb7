#pragma once
#include "masterdata/TorzsAlap.h"

// Finds a stock document by one of its lines' serial numbers. Returns the chosen document's key
// ("Ugrás"), 0 when closed without choosing; the caller positions its document list on it.
int SearchSerialNumber();

class Tfrm_GariKeres : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_GariKeres(QWidget *parent = nullptr);
    QAction *aExcelbe, *aHtml;

protected:
    QVariant EditRecord(const QVariant &) override { return {}; }
};
