#pragma once
#include <QString>

// Invoices of March 2019, far from the demo's dates: three finished outgoing ones (one in EUR with
// its fulfilment in April), an unfinished one and an incoming one. Lines carry hand-written net and
// gross amounts on the codes 1 (27 %), 2 (18 %), 7 (0 %) and 26 (0 %, above the work table's keys).
inline QString VatTestInvoices()
{
    return QStringLiteral(R"(
INSERT IGNORE INTO afakod (afakod, afakod_nev, afakulcs) VALUES (26, 'Teszt huszonhat', 0);
INSERT INTO szla (szla, szlatip, betujel, szlaszam, bejovo, ugyfel, ugyfel_nev, adoszam, dat_kiadva, dat_szallhat,
                  dat_fizhat, fiztip, fiztip_nev, fizetve, penzfizetve, kesz, vat, netto, brutto, nyilv_ar) VALUES
  (19001, 'S', 'TV', 1, 'N', 1, 'Alfa Bt.', '11111111-1-11', '2019-03-05', '2019-03-05', '2019-03-05', 1, 'Készpénz',
   'I', 1770, 'I', 'HUF', 1500, 1770, 1000),
  (19002, 'S', 'TV', 2, 'N', 4, 'Béta Kft.', '22222222-2-22', '2019-03-10', '2019-04-02', '2019-03-18', 2, 'Átutalás',
   'N', 20, 'I', 'EUR', 100, 118, 80),
  (19003, 'S', 'TV', 3, 'N', 1, 'Alfa Bt.', '11111111-1-11', '2019-03-20', '2019-03-20', '2019-03-28', 2, 'Átutalás',
   'N', 0, 'I', 'HUF', 2300, 2840, 1500),
  (19004, 'S', 'TV', 4, 'N', 1, 'Alfa Bt.', '11111111-1-11', '2019-03-12', '2019-03-12', '2019-03-12', 1, 'Készpénz',
   'N', 0, 'N', 'HUF', 999, 999, 0),
  (19005, 'B', 'TV', 0, 'I', 3, 'Szállító Zrt.', '33333333-3-33', '2019-03-15', '2019-03-15', '2019-03-25', 2, 'Átutalás',
   'N', 0, 'I', 'HUF', 4000, 5080, 0);
INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, afakod, netto, brutto) VALUES
  (19001, 1, 'A001', 'Egy', 1, 1000, 27, 1, 1000, 1270),
  (19001, 2, 'A002', 'Kettő', 1, 500, 0, 7, 500, 500),
  (19002, 1, 'A003', 'Három', 1, 100, 18, 2, 100, 118),
  (19003, 1, 'A001', 'Egy', 2, 1000, 27, 1, 2000, 2540),
  (19003, 2, 'A002', 'Kettő', 1, 300, 0, 26, 300, 300),
  (19004, 1, 'A001', 'Egy', 1, 999, 0, 1, 999, 999),
  (19005, 1, 'A001', 'Egy', 4, 1000, 27, 1, 4000, 5080);
)");
}
