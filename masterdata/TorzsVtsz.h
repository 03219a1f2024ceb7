#pragma once
#include "masterdata/TorzsAlap.h"

// Customs tariff numbers (table vtsz) and service codes (table szj) on two pages of one list.
class Tfrm_TorzsVtsz : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsVtsz(bool pick, QWidget *parent = nullptr);
    TTable *TblVtsz, *TblSzj;
    // 0: "Vámtarifaszámok", 1: "SZJ".
    void ShowPage(int page);
    int Page() const { return m_page; }

protected:
    QVariant EditRecord(const QVariant &key) override;

private:
    int m_page = -1;
    QString m_sort[2];
};

// Opens both tables on the code (the tariff page by its first 8 characters, else the service-code
// page); chosen receives the code of the page shown, empty on cancel.
void PickTariffCode(const QString &current, bool pick, QString &chosen);
