// A plug-in's life in which a check looks at the process around every call:
// what the plug-in does between and inside its calls, and what it leaves.
#pragma once

#include <windows.h>

#include "checked_calls.h"

struct LifeWatch {
    void (*before)(Entry entry, void* context); // may be NULL
    void (*after)(Entry entry, void* context);  // may be NULL
    void* context;
};

// Name and explanation, the settings file, begin, the captions, every item
// checked and picked on every open pad, the options on the first pad, the
// checks again, end; `watch` runs around each call. Answers the item count.
int RunWatchedLife(const CheckedPlugin& plugin, const char* ini, const LifeWatch& watch);

// The threads of this process now running.
int CountProcessThreads();
