#pragma once
#include "platform/report/Report.h"
#include <QString>
#include <memory>

class TQuery;
class TDataSetSource;

// The web address printed in the footer of the framed reports; empty prints none.
extern QString ReportWebAddress;

// The frame most report forms share: A4 with 10 mm margins, the program's display formats, a page
// header with the owner's name, address and telephone (view vw_tulajdonos, source "Tulaj") and the
// title, and the footer "oldal: n", date and time, report title, report name, "Tarnix" and the web
// address. A report form adds its own headings to the page header below HeaderTop.
class TReportFrame : public TReport {
public:
    // name: the report form's own name ("QrArlista"); title: the report title (footer, print job).
    TReportFrame(const QString &name, const QString &title, bool landscape = false);
    ~TReportFrame();
    TReportFrame(const TReportFrame &) = delete;
    TReportFrame &operator=(const TReportFrame &) = delete;

    // Where the report's own page-header elements start.
    static constexpr double HeaderTop = 66;
    // Width between the margins, report units.
    double UsableWidth() const;
    // The owner's row; read by OpenOwner.
    TQuery *Tulaj() const { return m_owner.get(); }
    // Reads the owner's row for the page header.
    void OpenOwner();
    // The header's title line ("lblCim"); a report may print another title than its report title.
    TReportElement *TitleLabel() const { return m_title; }
    // Hands the master dataset to the engine as "Qry".
    void SetMaster(TQuery *qry);

private:
    std::unique_ptr<TQuery> m_owner;
    std::unique_ptr<TDataSetSource> m_ownerSource, m_masterSource;
    TReportElement *m_title = nullptr;
};
