// Checks that the desktop shows the monitor layout a test state was made
// for: check_monitors.exe "L,T,R,B L,T,R,B ..." [DPI] (the primary first;
// the screen's dots per inch, 96 unless given). Run once when a layout's
// Wine state starts; its tests need it to pass.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

// Reads the wanted rectangles from the command line, collects the monitors the system reports, and
// compares the two. Mismatches in count, rectangles, desktop size or DPI add to one failure count,
// so a single run prints them together. The exit code is 0 when all agrees, 1 on a mismatch and 2
// on a wrong number of arguments.
constexpr int MaxMonitors = 8;

struct Monitors {
    int count;
    RECT rect[MaxMonitors];
    bool primary[MaxMonitors];
};

static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, RECT*, LPARAM context) {
    Monitors* seen = reinterpret_cast<Monitors*>(context);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    // GetMonitorInfoA needs cbSize set beforehand. The bound comes first, so a full array is never
    // written past.
    if (seen->count < MaxMonitors && GetMonitorInfoA(monitor, &info)) {
        seen->rect[seen->count] = info.rcMonitor;
        seen->primary[seen->count] = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        ++seen->count;
    }
    // TRUE keeps the enumeration going; FALSE would end it at this monitor.
    return TRUE;
}

// Answers the number of complete rectangles: "0,0,1024,768 -800,0" gives 1, as the second stops
// after two numbers.
static int ReadLayout(const char* text, RECT* rects) {
    int count = 0;
    char* end = NULL;
    while (count < MaxMonitors) {
        LONG v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = strtol(text, &end, 10);
            if (end == text)
                return count;
            // Only a comma is stepped over here; strtol itself skips the space before the next
            // rectangle.
            text = *end == ',' ? end + 1 : end;
        }
        rects[count++] = {v[0], v[1], v[2], v[3]};
    }
    return count;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        printf("usage: check_monitors \"L,T,R,B ...\" [DPI]\n");
        return 2;
    }
    RECT wanted[MaxMonitors];
    const int wantedCount = ReadLayout(argv[1], wanted);
    Monitors seen = {};
    EnumDisplayMonitors(NULL, NULL, AddMonitor, reinterpret_cast<LPARAM>(&seen));
    int failures = wantedCount == seen.count ? 0 : 1;
    for (int i = 0; i < seen.count; ++i) {
        const RECT& r = seen.rect[i];
        bool known = false;
        for (int k = 0; k < wantedCount; ++k)
            known = known || (EqualRect(&r, &wanted[k]) && seen.primary[i] == (k == 0));
        printf("monitor (%ld, %ld, %ld, %ld)%s%s\n", r.left, r.top, r.right, r.bottom,
               seen.primary[i] ? " primary" : "", known ? "" : ": not in the layout");
        failures += known ? 0 : 1;
    }
    RECT desktop = {};
    GetClientRect(GetDesktopWindow(), &desktop);
    // The desktop window's client area starts at 0,0, so the first rectangle must too.
    if (!EqualRect(&desktop, &wanted[0]))
        ++failures;
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    if (dpi != (argc == 3 ? atoi(argv[2]) : 96))
        ++failures;
    printf("desktop (%ld, %ld, %ld, %ld) at %d DPI; %d monitors, %d wanted: %s\n", desktop.left,
           desktop.top, desktop.right, desktop.bottom, dpi, seen.count, wantedCount,
           failures == 0 ? "ok" : "WRONG");
    return failures == 0 ? 0 : 1;
}
