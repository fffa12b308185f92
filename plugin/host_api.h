// The host application's pad queries, as the plug-in finds them in the host's
// executable at load time. Their prototypes are pad_plugin.h's, the host's
// own declarations; this list adds only where the core takes each.
#pragma once

#include <windows.h>

#include "pad_plugin.h"

// X(name, core): `core` names the member of the core's PadQueries that
// receives the entry, or `none` for a query the core never calls.
#define HOST_PAD_QUERIES(X)                                                                        \
    X(VQAGetPadCount, padCount)                                                                    \
    X(VQAGetPadID, padId)                                                                          \
    X(VQAGetNextPadID, nextPadId)                                                                  \
    X(VQAGetPadWnd, padWindow)                                                                     \
    X(VQAGetPadInit, none)

// VQAGetPadInit is looked up, never called: the plug-in has no use for the
// pad's initialisation data, but a host that exports it is a complete host.

// The address of each query, null when the host does not export it. Whether
// all were found is not kept: every caller checks the entry it calls.
struct HostEntryTable {
#define HOST_QUERY_FIELD(name, core) name##Fn name;
    HOST_PAD_QUERIES(HOST_QUERY_FIELD)
#undef HOST_QUERY_FIELD
};

// Every query of the interface has its field: a name the interface lacks has
// no type above, and a name left out makes the table smaller.
#define HOST_QUERY_SLOT(result, name, parameters, argumentBytes) +1
static_assert(sizeof(HostEntryTable) == (0 PAD_HOST_QUERIES(HOST_QUERY_SLOT)) * sizeof(void*),
              "HOST_PAD_QUERIES lists each of pad_plugin.h's queries once");
#undef HOST_QUERY_SLOT

extern HostEntryTable hostEntries;

// Fills hostEntries, and hands the core the queries it calls.
void BindHost();
