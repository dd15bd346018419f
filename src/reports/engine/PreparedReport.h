#pragma once

#include "ChartBars.h"
#include "ReportDefinition.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// One object of a band instance with its content filled in and measured.
struct PlacedItem
{
    const ReportObject *object = nullptr;
    QRectF rect;       // millimetres from the left margin and the top of the band instance
    QStringList lines; // the text as painted, broken into lines; may hold [Page] and [TotalPages#]
    // The value for typed outputs: a number when the object shows a field in a number format, else the whole
    // text, not broken into lines (of a piece of a cut row: its part of the text).
    QVariant value;
    QVector<ChartBar> bars;
    bool pageDependent = false;
};

// A band as printed once: for the title, an opening band, a group header or footer, a detail row, the page
// footer.
struct BandInstance
{
    enum class Kind { Title, Opening, GroupHeader, Detail, GroupFooter, PageFooter };

    Kind kind = Kind::Detail;
    int level = -1; // the group level of group headers and footers
    double height = 0;
    QVector<PlacedItem> items;
};

struct PlacedBand
{
    int instance = 0;
    double top = 0; // millimetres from the top of the page
};

struct PreparedPage
{
    QVector<PlacedBand> bands;
};

// A report prepared from its rows: band instances, measured and spread over pages. It depends on nothing
// else any more; every output paints or writes it.
struct PreparedReport
{
    std::shared_ptr<const ReportDefinition> definition;
    QVector<BandInstance> instances;
    BandInstance pageFooter;
    QVector<PreparedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Millimetres from the top of the page to the page footer.
    double footerTop() const;
    // The item's text on a page (0-based) as painted, broken into lines, with the page number and page count
    // filled in.
    QString itemText(const PlacedItem &item, int page) const;
    // The item's whole text, not broken at the painted lines, with the page number and page count filled in.
    QString cellText(const PlacedItem &item, int page) const;
    // The band instances of a page, in order, the page footer last.
    QVector<const BandInstance *> pageBands(int page) const;
    // Every text of a page in painting order, one entry per text object.
    QStringList pageTexts(int page) const;

private:
    QString withPageNumbers(QString text, int page) const;
};
