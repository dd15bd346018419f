#pragma once

#include <QtGlobal>
#include <chrono>
#include <vector>

// The one timing helper of the benchmarks: a stopwatch, the median of samples, a moment comparable between
// processes, and the peak memory of this process.
namespace Timing {

class Stopwatch
{
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    double milliseconds() const;

private:
    std::chrono::steady_clock::time_point m_start;
};

double median(std::vector<double> samples);

// The monotonic clock in nanoseconds; the same clock in every process of the machine.
qint64 nowNanoseconds();

// The largest resident size this process has had, in MB (10^6 bytes).
double peakMemoryMB();

// How often to repeat a measurement whose first run took `firstMs`: about `budgetMs` in all, within
// [least, most].
int repetitions(double firstMs, double budgetMs, int least, int most);

} // namespace Timing
