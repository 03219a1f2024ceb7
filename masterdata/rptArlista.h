#pragma once
#include "common/ReportFrame.h"
#include <QSize>
#include <QString>
#include <QStringList>

class TQuery;

// The choices of a price list.
struct TPriceListChoice {
    QString FirstCategory, LastCategory, FirstBrand, LastBrand;
    int Level = 0;    // price level 0..9 (level 1..10)
    int Grouping = 0; // 0 none, 1 by category, 2 by brand
    bool Pictures = false;
};

// ---- rules of the price lists ----

// The net and gross price fields of a price level 0..9: kisker_ar/br_kisker, kisker_ar3/br_kisker3, ...
QString PriceListNetField(int level);
QString PriceListGrossField(int level);
// The article query's lines: the ranges in the WHERE line (each decided by its first value), the
// grouping in the ORDER BY line.
QStringList PriceListSql(const TPriceListChoice &c);
// The field a grouping breaks on and the field its header shows; empty for no grouping.
struct TPriceListGroup {
    QString Field, NameField;
};
TPriceListGroup PriceListGroup(int grouping);

// An article line of the one-column list with its picture, in the units of the list's design
// (screen pixels at 100 %): the line's height and, when a picture is shown, its place.
struct TPricePicturePlace {
    bool Shown = false;
    int LineHeight = 18;
    double Left = 0, Top = 0, Width = 0, Height = 0;
};
// A null size: no picture file.
TPricePicturePlace PriceListPicturePlace(const QSize &picture);

// ---- the reports ----

// What the three price lists share: the article data, the grouping band, the choices.
class TPriceListReport : public TReportFrame {
public:
    TPriceListReport(const QString &name, const TPriceListChoice &choice, bool landscape);
    ~TPriceListReport();
    TQuery *Qry;
    const TPriceListChoice &Choice() const { return m_choice; }
    // The group header's name element.
    TReportElement *GroupName() const { return m_groupName; }
    // Opens the article data and the owner's data.
    void OpenData();

protected:
    TPriceListChoice m_choice;
    TReportElement *m_groupName = nullptr;
    // The header's date and the grouping band.
    void addCommonBands();
};

// One column with pictures, A4 portrait.
class TqrArlista : public TPriceListReport {
public:
    explicit TqrArlista(const TPriceListChoice &choice);
    // Engine units per unit of the list's design.
    static constexpr double DesignUnit = 0.75;

private:
    QString m_pictureFolder;
};

// Asks the print mode ([Printers] Egyeb proposed, no HTML) and previews, prints or exports the list.
void OutputPriceList(TPriceListReport &report);

void PrintPriceListSingle(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                          bool pictures, int level, int grouping, const QString &lastBrand);
