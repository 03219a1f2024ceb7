#pragma once
#include "masterdata/TorzsAlap.h"

// The letters of a country code: one width for the country table, the customer card and the settings.
constexpr int CountryCodeLength = 2;

// Country codes (table orszag) with their EU membership; "HU" cannot be changed.
class Tfrm_TorzsOrszag : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsOrszag(bool pick, QWidget *parent = nullptr);

protected:
    QVariant EditRecord(const QVariant &key) override;
    bool AllowChange(const QVariant &key) override;
};

// Opens the countries on the code; chosen receives the chosen code, empty on cancel.
void PickCountry(const QString &current, bool pick, QString &chosen);
