// The host application's pad queries, as the plug-in finds them in the host's
// executable at load time. One list makes the prototypes, the table fields
// and the binding, so a query is written down once; host_api_check.cpp has
// the compiler compare every prototype with the host's own declaration.
#pragma once

#include <windows.h>

// X(result, name, parameters, core): `core` names the member of the core's
// PadQueries that receives the entry, or `none` for a query the core never
// calls.
#define HOST_PAD_QUERIES(X)                                                                        \
    X(DWORD, VQAGetPadCount, (), padCount)                                                         \
    X(LONG, VQAGetPadID, (HWND padWindow), padId)                                                  \
    X(LONG, VQAGetNextPadID, (LONG padId), nextPadId)                                              \
    X(HWND, VQAGetPadWnd, (LONG padId), padWindow)                                                 \
    X(LONG, VQAGetPadInit, (LONG padId), none)

// VQAGetPadInit is looked up, never called: the plug-in has no use for the
// pad's initialisation data, but a host that exports it is a complete host.

#define HOST_QUERY_TYPEDEF(result, name, parameters, core)                                         \
    typedef result(WINAPI* name##Fn) parameters;
HOST_PAD_QUERIES(HOST_QUERY_TYPEDEF)
#undef HOST_QUERY_TYPEDEF

// The address of each query, null when the host does not export it. Whether
// all were found is not kept: every caller checks the entry it calls.
struct HostEntryTable {
#define HOST_QUERY_FIELD(result, name, parameters, core) name##Fn name;
    HOST_PAD_QUERIES(HOST_QUERY_FIELD)
#undef HOST_QUERY_FIELD
};

extern HostEntryTable hostEntries;

// Fills hostEntries, and hands the core the queries it calls.
void BindHost();
