#pragma once
#include "masterdata/TorzsAlap.h"
#include <QDate>

class QDateEdit;

// The daily exchange rates (table vat_napi, one row per currency and day) with their edit dialog.
class Tfrm_NapiValuta : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_NapiValuta(QWidget *parent = nullptr);

    QAction *aUj2, *aSzur;
    // Whether each opening of the list is kept as the main window's last SQL text.
    bool RecordLastSql = true;

    // "Összes devizanem hozzáad": today's row of rate 0 for every currency that has none.
    void AddAllCurrencies();
    // "Szűrés": today's rows when on, every row when off; the list is read again.
    void SetTodayOnly(bool on);
    void ElfogadClick() override;

protected:
    QVariant EditRecord(const QVariant &key) override;
    bool DeleteRecord(const QVariant &key) override;

private:
    void showCurrentDate();
};

// "Valuta napi árfolyam": one rate; the key of a row is its currency and date.
class Tfrm_NapiValuta_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_NapiValuta_Szerkeszt(QWidget *parent = nullptr);
    // The row of that currency and day; an empty currency starts a new row of that day.
    void OpenRow(const QString &currency, const QDate &day);
    QLineEdit *eDatum;
    QComboBox *cbVat;
    TNumberEdit *eSzorzo;

protected:
    bool Validate() override;
    void BeforeSave() override;

private:
    QDate m_day;
};

// Opens the list of today's rates; recordLastSql off leaves the main window's last SQL text alone.
void ShowDailyRates(bool recordLastSql = true);
