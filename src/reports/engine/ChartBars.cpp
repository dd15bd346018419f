/*
 * Picks the bars a chart draws and sets each bar's share of their sum.
 */
#include "ChartBars.h"

#include <algorithm>

namespace ChartBars {

QVector<ChartBar> select(const QVector<ChartBar> &values)
{
    QVector<ChartBar> bars = values;
    if (bars.size() > MaxBars) {
        std::stable_sort(bars.begin(), bars.end(),
                         [](const ChartBar &a, const ChartBar &b) { return a.value > b.value; });
        ChartBar rest{RestLabel, 0, 0};
        // From index MaxBars - 1 on, the values are summed into the rest bar: with 25 values the
        // 19 largest stay, and the last 6 form the twentieth bar.
        for (int i = MaxBars - 1; i < bars.size(); ++i)
            rest.value += bars[i].value;
        bars.resize(MaxBars - 1);
        bars.push_back(rest);
    }
    double total = 0;
    for (const ChartBar &bar : std::as_const(bars))
        total += bar.value;
    for (ChartBar &bar : bars)
        bar.share = total != 0 ? bar.value / total : 0;
    return bars;
}

} // namespace ChartBars
