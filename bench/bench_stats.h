// Timing and summaries for the benchmark: a microsecond clock, the samples of
// one measurement over several runs, and their median and spread.
#pragma once

constexpr int MaxRuns = 64;

struct Samples {
    double values[MaxRuns]; // microseconds, one per run
    int count;
};

struct Summary {
    int runs;
    double median;
    double minimum;
    double maximum;
    double spreadPercent; // (maximum - minimum) / median
};

double NowMicroseconds();
void AddSample(Samples* samples, double microseconds);
Summary Summarize(const Samples& samples);
