#pragma once
#include "masterdata/TorzsAlap.h"

namespace Sorbel {

// Daily exchange rates (table vat_napi): one row per currency and day.
class Tfrm_NapiArfolyam : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_NapiArfolyam(QWidget *parent = nullptr);

protected:
    // New row: currency, day and rate asked in turn; an edit changes the rate of the row only.
    QVariant EditRecord(const QVariant &key) override;
};

// The daily exchange rates for viewing and entry.
void ShowDailyRates();

} // namespace Sorbel
