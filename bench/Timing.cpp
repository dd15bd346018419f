/*
 * Timing helpers on the steady clock, with medians and repetition counts for the samples they
 * produce.
 */
#include "Timing.h"

#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace Timing {

double Stopwatch::milliseconds() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

double median(std::vector<double> samples)
{
    // No samples give NaN.
    if (samples.empty())
        return std::nan("");
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    // Example: {3,1,2} gives 2; {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double peakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken in units of 1024 bytes, as Linux reports it.
    return double(usage.ru_maxrss) * 1024 / 1e6;
}

int repetitions(double firstMs, double budgetMs, int least, int most)
{
    // Example: a first run of 40 ms with a 1000 ms budget gives 25, then clamped; a first run of
    // zero gives most.
    const double fitting = firstMs > 0 ? budgetMs / firstMs : most;
    return int(std::clamp(fitting, double(least), double(most)));
}

} // namespace Timing
