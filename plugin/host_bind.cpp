// Finds the host's pad queries by name in the process's main executable.
// Runs under the loader lock, so it only reads the already loaded image:
// no library is loaded and no host function is called here.
#include "host_api.h"

#include "../style/pad_queries.h"

HostEntryTable hostEntries;

// GetProcAddress gives a generic function pointer; the table's types are the
// prototypes the host exports.
template <typename Fn> static void FindHostEntry(HMODULE host, const char* name, Fn* entry) {
    *entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(host, name)));
}

void BindHost() {
    HMODULE host = GetModuleHandleA(NULL);
    if (host == NULL)
        return;
#define HOST_QUERY_FIND(name, core) FindHostEntry(host, #name, &hostEntries.name);
    HOST_PAD_QUERIES(HOST_QUERY_FIND)
#undef HOST_QUERY_FIND

    // The core's table holds the same pointers, with the core's own types:
    // an assignment between differing prototypes does not compile.
    struct HandOver : PadQueries {
        VQAGetPadInitFn none;
    } handOver = {};
#define HOST_QUERY_HAND_OVER(name, core) handOver.core = hostEntries.name;
    HOST_PAD_QUERIES(HOST_QUERY_HAND_OVER)
#undef HOST_QUERY_HAND_OVER
    padQueries = handOver;
}
