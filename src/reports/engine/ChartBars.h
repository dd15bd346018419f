#pragma once

#include <QString>
#include <QVector>

struct ChartBar
{
    QString label;
    double value = 0;
    double share = 0; // of the sum of all bars, 0..1

    bool operator==(const ChartBar &other) const
    {
        return label == other.label && value == other.value && share == other.share;
    }
};

// Which bars a bar chart draws. Up to MaxBars values each get a bar, in their order. With more, the values
// are sorted largest first (equal values keep their order), the largest MaxBars - 1 keep their bars and the
// rest are summed into a last bar labelled "[...]".
namespace ChartBars {

constexpr int MaxBars = 20;
inline const QString RestLabel = QStringLiteral("[...]");

QVector<ChartBar> select(const QVector<ChartBar> &values);

} // namespace ChartBars
