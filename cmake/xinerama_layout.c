/* A stand-in libXinerama.so.1 for Wine (32-bit, built by wine-run.sh): it
 * answers the Xinerama queries with the monitor layout in FW_MONITORS, so one
 * wide Xvfb screen shows Wine several monitors side by side.
 *   FW_MONITORS="L,T,R,B L,T,R,B ..."   Windows screen coordinates, the
 *                                        primary monitor (at 0,0) first
 * Xinerama speaks X coordinates, whose origin is the top-left corner of the
 * whole layout; Wine moves them back so that the primary is at 0,0 again. */
#include <stdlib.h>

typedef struct {
    int screen_number;
    short x_org, y_org, width, height;
} XineramaScreenInfo;

enum { MaxMonitors = 8 };

struct Layout {
    int count;
    int rect[MaxMonitors][4];
};

static const char* ReadNumber(const char* text, int* value) {
    int sign = 1;
    int number = 0;
    while (*text == ' ' || *text == ',' || *text == ';')
        ++text;
    if (*text == '-') {
        sign = -1;
        ++text;
    }
    if (*text < '0' || *text > '9')
        return NULL;
    while (*text >= '0' && *text <= '9')
        number = number * 10 + (*text++ - '0');
    *value = sign * number;
    return text;
}

static struct Layout ReadLayout(void) {
    struct Layout layout = {0};
    const char* text = getenv("FW_MONITORS");
    while (text != NULL && layout.count < MaxMonitors) {
        int* r = layout.rect[layout.count];
        for (int i = 0; i < 4 && text != NULL; ++i)
            text = ReadNumber(text, &r[i]);
        if (text == NULL || r[2] <= r[0] || r[3] <= r[1])
            break;
        ++layout.count;
    }
    return layout;
}

int XineramaQueryExtension(void* display, int* eventBase, int* errorBase) {
    (void)display;
    *eventBase = 0;
    *errorBase = 0;
    return ReadLayout().count > 0;
}

int XineramaQueryVersion(void* display, int* major, int* minor) {
    (void)display;
    *major = 1;
    *minor = 1;
    return 1;
}

int XineramaIsActive(void* display) {
    (void)display;
    return ReadLayout().count > 0;
}

/* The caller frees the answer with XFree, which is free(). */
XineramaScreenInfo* XineramaQueryScreens(void* display, int* number) {
    (void)display;
    const struct Layout layout = ReadLayout();
    *number = 0;
    if (layout.count == 0)
        return NULL;
    int left = layout.rect[0][0];
    int top = layout.rect[0][1];
    for (int i = 1; i < layout.count; ++i) {
        left = layout.rect[i][0] < left ? layout.rect[i][0] : left;
        top = layout.rect[i][1] < top ? layout.rect[i][1] : top;
    }
    XineramaScreenInfo* screens = malloc(sizeof(XineramaScreenInfo) * layout.count);
    if (screens == NULL)
        return NULL;
    for (int i = 0; i < layout.count; ++i) {
        const int* r = layout.rect[i];
        screens[i].screen_number = i;
        screens[i].x_org = (short)(r[0] - left);
        screens[i].y_org = (short)(r[1] - top);
        screens[i].width = (short)(r[2] - r[0]);
        screens[i].height = (short)(r[3] - r[1]);
    }
    *number = layout.count;
    return screens;
}
