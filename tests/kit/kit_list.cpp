// Reading the kit's list of tests, and comparing this desktop with the one a
// test was written for: its monitors, the primary first, and its DPI.
#include "kit_list.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

// Copies the next tab-separated field of `line` into `field`.
static char* NextField(char* line, char* field, size_t size) {
    char* end = strchr(line, '\t');
    const size_t length = end != NULL ? static_cast<size_t>(end - line) : strlen(line);
    snprintf(field, size, "%.*s", static_cast<int>(length), line);
    return end != NULL ? end + 1 : line + length;
}

int ReadKitList(const char* kit, KitTest* tests, int most) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\kit-tests.txt", kit);
    FILE* file = fopen(path, "r");
    if (file == NULL)
        return 0;
    int count = 0;
    char line[2048];
    while (count < most && fgets(line, sizeof line, file) != NULL) {
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '\0' || line[0] == '#')
            continue;
        KitTest& test = tests[count++];
        char dpi[16];
        char* at = NextField(line, test.kind, sizeof test.kind);
        at = NextField(at, test.name, sizeof test.name);
        at = NextField(at, test.program, sizeof test.program);
        at = NextField(at, test.monitors, sizeof test.monitors);
        at = NextField(at, dpi, sizeof dpi);
        at = NextField(at, test.arguments, sizeof test.arguments);
        NextField(at, test.needs, sizeof test.needs);
        test.dpi = atoi(dpi);
    }
    fclose(file);
    return count;
}

struct MonitorList {
    char primary[64];
    char others[8][64];
    int count;
};

static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM context) {
    MonitorList* list = reinterpret_cast<MonitorList*>(context);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    const RECT& r = info.rcMonitor;
    char* text = (info.dwFlags & MONITORINFOF_PRIMARY) ? list->primary
                 : list->count < 8                     ? list->others[list->count++]
                                                       : NULL;
    if (text != NULL)
        snprintf(text, 64, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return TRUE;
}

static int CompareTexts(const void* a, const void* b) {
    return strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

static void JoinLayout(MonitorList* list, char* text, size_t size) {
    qsort(list->others, list->count, sizeof list->others[0], CompareTexts);
    int used = snprintf(text, size, "%s", list->primary);
    for (int i = 0; i < list->count && used < static_cast<int>(size); ++i)
        used += snprintf(text + used, size - used, " %s", list->others[i]);
}

// The layout in the suite's form with the other monitors sorted, so that the
// order the system lists them in does not matter.
static void Canonical(const char* layout, char* text, size_t size) {
    MonitorList list = {};
    for (const char* word = layout; *word != '\0';) {
        const size_t length = strcspn(word, " ");
        char* slot = list.primary[0] == '\0' ? list.primary
                     : list.count < 8        ? list.others[list.count++]
                                             : NULL;
        if (slot != NULL && length > 0)
            snprintf(slot, 64, "%.*s", static_cast<int>(length), word);
        word += length + (word[length] == ' ');
    }
    JoinLayout(&list, text, size);
}

static void ThisDesktop(char* text, size_t size) {
    MonitorList list = {};
    EnumDisplayMonitors(NULL, NULL, AddMonitor, reinterpret_cast<LPARAM>(&list));
    JoinLayout(&list, text, size);
}

bool DesktopMatches(const KitTest& test, char* why, size_t size) {
    char wanted[256];
    char here[256];
    Canonical(test.monitors, wanted, sizeof wanted);
    ThisDesktop(here, sizeof here);
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    if (strcmp(wanted, here) == 0 && dpi == test.dpi)
        return true;
    snprintf(why, size,
             "written for monitors %s at %d DPI (the suite's virtual desktop); this desktop has "
             "%s at %d DPI",
             wanted, test.dpi, here, dpi);
    return false;
}
