// The benchmark clock (the performance counter) and the run summaries.
#include "bench_stats.h"

#include <stdlib.h>
#include <windows.h>

// Turns counter ticks into microseconds and reduces the samples of a measurement to median,
// extremes and spread. Samples must start with a count of zero.
double NowMicroseconds() {
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

void AddSample(Samples* samples, double microseconds) {
    // Samples past MaxRuns are dropped, which keeps the sorting copy in Summarize within bounds.
    if (samples->count < MaxRuns)
        samples->values[samples->count++] = microseconds;
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *static_cast<const double*>(a);
    const double y = *static_cast<const double*>(b);
    // Compares instead of subtracting: a difference of 0.4 cast to int would look equal.
    return x < y ? -1 : (x > y ? 1 : 0);
}

Summary Summarize(const Samples& samples) {
    Summary summary = {};
    summary.runs = samples.count;
    if (samples.count == 0)
        return summary;
    double sorted[MaxRuns];
    for (int i = 0; i < samples.count; ++i)
        sorted[i] = samples.values[i];
    qsort(sorted, samples.count, sizeof sorted[0], CompareDoubles);
    const int middle = samples.count / 2;
    // Sorted samples 10, 12, 14 and 20 give a median of (12 + 14) / 2 = 13 and a spread of 100 *
    // 10 / 13, about 77 percent.
    summary.median =
        samples.count % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    summary.minimum = sorted[0];
    summary.maximum = sorted[samples.count - 1];
    summary.spreadPercent =
        summary.median > 0 ? 100 * (summary.maximum - summary.minimum) / summary.median : 0;
    return summary;
}
