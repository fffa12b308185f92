// The Framewright benchmark: a plug-in host that times the plug-in's start,
// end, restyle and load against the same calls made directly, reads the
// module's footprint, prints a table and writes results.md and results.csv.
//   framewright_bench [OUTPUT_FOLDER [RUNS]]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench_baseline.h"
#include "bench_scenarios.h"
#include "pe_footprint.h"

// Times the module and its baselines first and reports afterwards. RunTimings fills the static row
// table through AddRow, and the console table, results.md and results.csv are all printed from
// those rows, each summarizing the raw samples again. The footprint tables do not use the rows:
// they are read from the two module files beside the program, once for each report. The program's
// folder must therefore be known before anything else runs. The exit code is 0 when all effects
// agree, 1 when a baseline differed and 2 for a bad run count or a plug-in that does not load.
constexpr int DefaultRuns = 9;
constexpr int LargePadCount = 1000; // its runs take seconds: half as many
constexpr int LoadsPerRun = 100;
constexpr int PicksPerRun = 120;
constexpr double RatioTarget = 1.05;
constexpr DWORD FileSizeTarget = 8192;
static const int PadCounts[] = {10, 100, 1000};

struct Row {
    const char* measure;
    int pads; // 0 where the pad count plays no part
    const char* baseline;
    Comparison comparison;
};

static Row rows[16];
static int rowCount;
static char folder[MAX_PATH];

// Rows past the sixteenth are dropped without a message. RunTimings adds nine: one for loading,
// two for each of three pad counts and two for restyling.
static void AddRow(const char* measure, int pads, const char* baseline, const Comparison& c) {
    if (rowCount < 16)
        rows[rowCount++] = {measure, pads, baseline, c};
}

// Plug-in median over baseline median: 105 us against 100 us gives 1.05, just at RatioTarget. A
// baseline of 0, as with no samples, gives 0 instead of a division by zero.
static double Ratio(const Row& row) {
    const double baseline = Summarize(row.comparison.baseline).median;
    return baseline > 0 ? Summarize(row.comparison.plugin).median / baseline : 0;
}

// The fastest runs are the ones least disturbed by the rest of the machine.
static double FastestRatio(const Row& row) {
    const double baseline = Summarize(row.comparison.baseline).minimum;
    return baseline > 0 ? Summarize(row.comparison.plugin).minimum / baseline : 0;
}

// Cuts the path after its last backslash and keeps that backslash, which is why file names are
// appended to `folder` with a plain "%s" and no separator.
static void FolderOfProgram(char* path) {
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    if (slash != NULL)
        slash[1] = '\0';
}

static const char* WineVersion() {
    typedef const char*(CDECL * VersionFn)();
    // Wine's ntdll exports wine_get_version and the one in Windows does not, so a NULL here tells
    // the two apart. The step through void* joins two unrelated function pointer types.
    VersionFn version = reinterpret_cast<VersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return version != NULL ? version() : "none (Windows)";
}

// Leaves its results in `rows`, in the order measured, which is also the order of every report. If
// the plug-in cannot be loaded it ends the whole program, so no report is written.
static void RunTimings(int runs, const char* settingsPath) {
    char pluginPath[MAX_PATH], emptyPath[MAX_PATH];
    snprintf(pluginPath, MAX_PATH, "%sFramewright.vqx", folder);
    snprintf(emptyPath, MAX_PATH, "%sEmptyModule.dll", folder);
    Comparison loads;
    printf("load and unload...\n");
    // Must come before LoadPlugin. While the plug-in stays loaded, LoadLibrary only raises its
    // reference count, and the loop would not time a real load.
    MeasureLoadUnload(pluginPath, emptyPath, LoadsPerRun, runs, &loads);
    AddRow("LoadLibrary + FreeLibrary", 0, "EmptyModule.dll", loads);

    Plugin plugin;
    if (!LoadPlugin(pluginPath, &plugin) || plugin.beginPlugin == NULL) {
        printf("cannot load %s (error %lu)\n", pluginPath, GetLastError());
        exit(2);
    }
    // Both sides get the same file, so the entries they read and the text they leave behind can be
    // compared.
    plugin.setInitFile(settingsPath);
    BaselineSetSettingsPath(settingsPath);
    for (int pads : PadCounts) {
        printf("start and end with %d pads...\n", pads);
        OpenBenchPads(pads);
        StartEndComparison startEnd;
        // With the default 9 runs, 1000 pads get 9 / 2 + 1 = 5; the added one keeps at least one
        // run when `runs` is 1.
        MeasureStartEnd(plugin, settingsPath, pads >= LargePadCount ? runs / 2 + 1 : runs,
                        &startEnd);
        AddRow("VQXBeginPlugin", pads, "same calls direct", startEnd.begin);
        AddRow("VQXEndPlugin", pads, "same calls direct", startEnd.end);
        // Only the smallest and the largest pad count are used. A restyle run touches a single
        // pad, so it keeps the full number of runs even with 1000 pads open.
        if (pads == PadCounts[0] || pads == PadCounts[2]) {
            printf("restyle with %d pads...\n", pads);
            Comparison restyle;
            MeasureRestyle(plugin, settingsPath, PicksPerRun, runs, &restyle);
            AddRow("VQXMenuClick (one pick)", pads, "same window calls direct", restyle);
        }
    }
    CloseAllPads();
    UnloadPlugin(&plugin);
}

// One set of figures in two layouts; only the markdown one names the baseline of each row. A
// column added to a heading must also be added to the matching row format below.
static void PrintRows(FILE* out, bool markdown) {
    if (markdown)
        fprintf(out,
                "| Measure | Pads | Plug-in median (us) | Baseline median (us) | Ratio | "
                "Within %.2f | Fastest-run ratio | Plug-in spread | Baseline spread | Runs | "
                "Same effects | Baseline |\n|---|---:|---:|---:|---:|---|---:|---:|---:|---:|---|"
                "---|\n",
                RatioTarget);
    else
        fprintf(out, "%-26s %5s %12s %12s %7s %4s %7s %8s %8s %4s %4s\n", "measure", "pads",
                "plug-in us", "baseline us", "ratio", "ok", "fastest", "spread", "spread", "runs",
                "same");
    for (int i = 0; i < rowCount; ++i) {
        const Row& row = rows[i];
        const Summary p = Summarize(row.comparison.plugin);
        const Summary b = Summarize(row.comparison.baseline);
        const double ratio = Ratio(row);
        char pads[16];
        snprintf(pads, sizeof pads, row.pads > 0 ? "%d" : "-", row.pads);
        const char* within = ratio <= RatioTarget ? "yes" : "no";
        const char* same = row.comparison.sameEffects ? "yes" : "NO";
        if (markdown)
            fprintf(
                out,
                "| %s | %s | %.1f | %.1f | %.3f | %s | %.3f | %.1f%% | %.1f%% | %d | %s | %s |\n",
                row.measure, pads, p.median, b.median, ratio, within, FastestRatio(row),
                p.spreadPercent, b.spreadPercent, p.runs, same, row.baseline);
        else
            fprintf(out, "%-26s %5s %12.1f %12.1f %7.3f %4s %7.3f %7.1f%% %7.1f%% %4d %4s\n",
                    row.measure, pads, p.median, b.median, ratio, within, FastestRatio(row),
                    p.spreadPercent, b.spreadPercent, p.runs, same);
    }
}

// Measure names are written without quotes, so they must not contain a comma. Binary mode keeps
// the line ends as a bare "\n". If the file cannot be opened, nothing is written and the run goes
// on.
static void WriteCsv(const char* path) {
    FILE* out = fopen(path, "wb");
    if (out == NULL)
        return;
    fprintf(out, "measure,pads,plugin_median_us,baseline_median_us,ratio,plugin_min_us,"
                 "plugin_max_us,baseline_min_us,baseline_max_us,runs,same_effects\n");
    for (int i = 0; i < rowCount; ++i) {
        const Summary p = Summarize(rows[i].comparison.plugin);
        const Summary b = Summarize(rows[i].comparison.baseline);
        fprintf(out, "%s,%d,%.2f,%.2f,%.4f,%.2f,%.2f,%.2f,%.2f,%d,%d\n", rows[i].measure,
                rows[i].pads, p.median, b.median, Ratio(rows[i]), p.minimum, p.maximum, b.minimum,
                b.maximum, p.runs, rows[i].comparison.sameEffects ? 1 : 0);
    }
    fclose(out);
}

// `details` decides whether the size is judged: the plug-in gets yes or no against FileSizeTarget,
// while the empty module, there for comparison, gets a dash.
static void PrintFootprint(FILE* out, const char* name, const Footprint& f, bool details) {
    fprintf(out, "| %s | %lu | %lu | 0x%lx / 0x%lx | %d | %d from %d DLLs | %d | %s |\n", name,
            f.fileSize, f.headerSize, f.fileAlignment, f.sectionAlignment, f.sectionCount,
            f.importedFunctions, f.dllCount, f.exportedNames,
            !details ? "-" : (f.fileSize <= FileSizeTarget ? "yes" : "no"));
}

static void PrintFootprintDetails(FILE* out, const Footprint& f) {
    fprintf(out,
            "\n| Section | In memory (bytes) | On disk (bytes) | Access |\n|---|---:|---:|---|\n");
    for (int i = 0; i < f.sectionCount; ++i) {
        char access[4];
        SectionAccess(f.sections[i].characteristics, access);
        fprintf(out, "| %s | %lu | %lu | %s |\n", f.sections[i].name, f.sections[i].virtualSize,
                f.sections[i].rawSize, access);
    }
    fprintf(out, "\n| Imported from | Functions |\n|---|---:|\n");
    for (int i = 0; i < f.dllCount; ++i)
        fprintf(out, "| %s | %d |\n", f.imports[i].dll, f.imports[i].functions);
    fprintf(out, "\nResource directory %lu bytes, base relocations %lu bytes.\n", f.resourceSize,
            f.relocationSize);
}

static void WriteFootprint(FILE* out) {
    char path[MAX_PATH];
    Footprint plugin, empty;
    snprintf(path, MAX_PATH, "%sFramewright.vqx", folder);
    ReadFootprint(path, &plugin);
    snprintf(path, MAX_PATH, "%sEmptyModule.dll", folder);
    ReadFootprint(path, &empty);
    fprintf(out,
            "\n## Footprint\n\n| File | Bytes | Headers | File / section alignment | "
            "Sections | Imported functions | Exports | At most %lu bytes |\n"
            "|---|---:|---:|---|---:|---|---:|---|\n",
            FileSizeTarget);
    PrintFootprint(out, "Framewright.vqx", plugin, true);
    PrintFootprint(out, "EmptyModule.dll", empty, false);
    fprintf(out, "\nFramewright.vqx:\n");
    PrintFootprintDetails(out, plugin);
}

static void WriteMarkdown(const char* path, int runs) {
    FILE* out = fopen(path, "wb");
    if (out == NULL) {
        printf("cannot write %s\n", path);
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    fprintf(out,
            "# Framewright benchmark\n\n%04d-%02d-%02d %02d:%02d, Wine %s, %d runs (half as "
            "many with %d pads). Each figure is the median of its runs, plug-in and baseline "
            "alternated; spread is (max - min) / median; the fastest-run ratio compares the "
            "fastest runs, the least disturbed by the rest of the machine. Start and end: one "
            "call; pick: one VQXMenuClick; load: one LoadLibrary and FreeLibrary.\n\n",
            now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, WineVersion(), runs,
            LargePadCount);
    PrintRows(out, true);
    WriteFootprint(out);
    fclose(out);
}

int main(int argc, char** argv) {
    // Unbuffered, so each progress line shows while its measurement is still running.
    setvbuf(stdout, NULL, _IONBF, 0);
    FolderOfProgram(folder);
    char output[MAX_PATH];
    snprintf(output, MAX_PATH, "%s", argc > 1 ? argv[1] : folder);
    const int runs = argc > 2 ? atoi(argv[2]) : DefaultRuns;
    // The upper limit is the size of the array in Samples. atoi turns text that is not a number
    // into 0, which is refused here too.
    if (runs < 1 || runs > MaxRuns) {
        printf("runs must be 1 to %d\n", MaxRuns);
        return 2;
    }
    char settingsPath[MAX_PATH], scratch[MAX_PATH];
    GetTempPathA(MAX_PATH, scratch);
    // GetTempPathA returns a path ending in a backslash, so the name is appended directly. The
    // process id keeps two benchmarks running at once out of each other's settings file.
    snprintf(scratch + strlen(scratch), MAX_PATH - strlen(scratch), "fwbench-%lu",
             GetCurrentProcessId());
    CreateDirectoryA(scratch, NULL);
    snprintf(settingsPath, MAX_PATH, "%s\\settings.ini", scratch);
    printf("Framewright benchmark, Wine %s, %d runs\n", WineVersion(), runs);
    RunTimings(runs, settingsPath);
    // The file has to go first, because RemoveDirectoryA removes only an empty directory.
    DeleteFileA(settingsPath);
    RemoveDirectoryA(scratch);

    printf("\n");
    PrintRows(stdout, false);
    WriteFootprint(stdout);
    char path[MAX_PATH];
    snprintf(path, MAX_PATH, "%s\\results.md", output);
    WriteMarkdown(path, runs);
    snprintf(path, MAX_PATH, "%s\\results.csv", output);
    WriteCsv(path);
    // Checked after the reports are written, so the figures can still be looked at when a baseline
    // disagrees. Only the first such row is named.
    for (int i = 0; i < rowCount; ++i) {
        if (!rows[i].comparison.sameEffects) {
            printf("\nThe baseline of \"%s\" did not do what the plug-in did; its ratio means "
                   "nothing until they agree.\n",
                   rows[i].measure);
            return 1;
        }
    }
    return 0;
}
