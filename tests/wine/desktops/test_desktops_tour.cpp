// padhost.exe runs the desktops tour on two monitors, as scripts/run.sh
// does: pads on the left monitor and its edges, menu bars of one and of
// several rows, a minimised and a maximised pad. Read from the host's own
// "list" lines: each pad's client area after every round of picks; and from
// its picture of both monitors: the patterns at those pixels.
#include "folder_tree.h"
#include "fw_test.h"
#include "png_reader.h"
#include "screen_checks.h"

#include <stdlib.h>

struct Listed {
    RECT outer, client;
    char frame[16];
    bool minimised, maximised;
};

constexpr int MaxLists = 8;
constexpr int MaxListedPads = 8;

// The pads of each "list" step, by ID (1 to 7), in the order of the steps.
struct TourLists {
    int count;
    Listed pad[MaxLists][MaxListedPads];
};

static void ReadLists(const char* output, TourLists* lists) {
    *lists = TourLists();
    for (const char* at = strstr(output, "> list"); at != NULL && lists->count < MaxLists;
         at = strstr(at + 1, "> list")) {
        Listed* pads = lists->pad[lists->count++];
        long id = 0;
        for (const char* line = strchr(at, '\n'); line != NULL && strncmp(line + 1, "  ", 2) == 0;
             line = strchr(line + 1, '\n')) {
            Listed p = {};
            if (sscanf(line + 1,
                       "  pad %ld: outer (%ld, %ld, %ld, %ld) client (%ld, %ld, %ld, %ld) "
                       "frame %15s",
                       &id, &p.outer.left, &p.outer.top, &p.outer.right, &p.outer.bottom,
                       &p.client.left, &p.client.top, &p.client.right, &p.client.bottom,
                       p.frame) == 10 &&
                id > 0 && id < MaxListedPads) {
                pads[id] = p;
            } else if (strncmp(line + 1, "    minimised", 13) == 0) {
                pads[id].minimised = true;
            }
        }
    }
}

static LONG Width(const RECT& r) {
    return r.right - r.left;
}

static LONG Height(const RECT& r) {
    return r.bottom - r.top;
}

TEST(TheDesktopsTourKeepsEveryPadInPlaceOnItsMonitor) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char here[MAX_PATH];
    GetModuleFileNameA(NULL, here, MAX_PATH);
    *strrchr(here, '\\') = '\0';
    char command[1024];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" \"%s\\Framewright.vqx\" --ini \"%s\\pads.ini\" --out \"%s\" "
             "--tour \"%s\\desktops_tour.txt\"",
             here, here, folder, folder, here);
    static char output[1 << 16];
    CHECK_EQ(0, RunProgram(command, here, output, sizeof output));
    CHECK(strstr(output, "step failed") == NULL);
    TourLists lists;
    ReadLists(output, &lists);
    CHECK_EQ(5, lists.count);
    const Listed* first = lists.pad[0];
    for (int n = 0; n < lists.count; ++n) {
        const Listed* now = lists.pad[n];
        SetCase("list %d", n);
        // Away from every edge: the same pixels; on edges: the same size.
        CHECK_RECT(first[1].client, now[1].client);
        CHECK_RECT(first[3].client, now[3].client);
        static const int OnEdges[] = {2, 4};
        for (int id : OnEdges) {
            CHECK_EQ(Width(first[id].client), Width(now[id].client));
            CHECK_EQ(Height(first[id].client), Height(now[id].client));
        }
        // The pads of the left monitor stay on it.
        CHECK(now[1].outer.left >= -800 && now[1].outer.right <= 0);
        // On the left monitor's left edge: the first pick (18 px less) keeps
        // it there; the later ones change by less than 16 and move no edge.
        CHECK_EQ(n == 0 ? -791 : -800, now[2].client.left);
        CHECK(now[5].minimised);
        CHECK_RECT(first[5].outer, now[5].outer);
    }
    // The picture spans both monitors, from the left one's corner.
    SetCase("picture without frames");
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\02-no-frames.png", folder);
    ScreenImage image;
    char error[128] = "";
    PngFacts facts;
    CHECK(ReadPng(path, &image, &facts, error, sizeof error));
    CHECK_TEXT("", error);
    CHECK_EQ(1824, image.width);
    CHECK_EQ(768, image.height);
    image.left = -800;
    for (int id = 1; id <= 4; ++id)
        CHECK_PATTERN(image, id, lists.pad[1][id].client);
    FreeScreenImage(&image);
    SetCase("maximised");
    CHECK_RECT((RECT{0, 0, 1024, 768}), lists.pad[3][6].client);
    CHECK_TEXT("none", lists.pad[3][6].frame);
    SetCase("ended");
    for (int id = 1; id <= 5; ++id)
        CHECK_TEXT("standard", lists.pad[4][id].frame);
    RemoveFolderTree(folder);
}
