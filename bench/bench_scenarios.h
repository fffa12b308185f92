// The comparisons the benchmark makes: start and end with N pads, a restyle,
// and loading the module. Each runs the plug-in and its baseline alternately,
// so drift in the machine hits both, and checks on the first run that both
// made the same pad queries and left the same windows and settings file.
#pragma once

#include "bench_stats.h"
#include "pad_host.h"

struct Comparison {
    Samples plugin; // microseconds per run
    Samples baseline;
    bool sameEffects; // same pad queries, windows and settings file (load: every load worked)
};

struct StartEndComparison {
    Comparison begin;
    Comparison end;
};

// Opens `padCount` small standard pads away from the screen edges, in place
// of any open ones.
void OpenBenchPads(int padCount);

// Begin and End with a settings file that names every open pad, styles 1 to 4
// in turn, so three pads in four are restyled at the start and at the end.
void MeasureStartEnd(const Plugin& plugin, const char* settingsPath, int runs,
                     StartEndComparison* result);

// `clicks` picks on the last open pad, each changing its frame; the time of
// one pick. The plug-in's registry holds every open pad.
void MeasureRestyle(const Plugin& plugin, const char* settingsPath, int clicks, int runs,
                    Comparison* result);

// LoadLibrary and FreeLibrary of each file, `loads` times a run; the time of
// one load and unload.
void MeasureLoadUnload(const char* pluginPath, const char* emptyPath, int loads, int runs,
                       Comparison* result);
