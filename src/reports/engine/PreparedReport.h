#pragma once

#include "BandFiller.h"

#include <QStringList>
#include <QVector>
#include <memory>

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
// else any more; every output paints or writes it. A band instance is kept as its band, rows and height;
// its texts are filled in when a page is painted or written.
struct PreparedReport
{
    std::shared_ptr<const ReportDefinition> definition;
    std::shared_ptr<const BandFiller> filler;
    QVector<PreparedBand> bands;
    BandInstance pageFooter;
    QVector<PreparedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    int instanceCount() const { return static_cast<int>(bands.size()); }
    // Band instance `index` with its objects filled in.
    BandInstance instance(int index) const { return filler->instance(bands[index]); }
    // Millimetres from the top of the page to the page footer.
    double footerTop() const;
    // The item's lines on a page (0-based) as painted, with the page number and page count filled in.
    QStringList itemLines(const PlacedItem &item, int page) const;
    // The item's whole text, not broken at the painted lines, with the page number and page count filled in.
    QString cellText(const PlacedItem &item, int page) const;
    // The band instances of a page, in order, the page footer last.
    QVector<BandInstance> pageBands(int page) const;
    // Every text of a page in painting order, one entry per text object.
    QStringList pageTexts(int page) const;

private:
    QString withPageNumbers(QString text, int page) const;
};
