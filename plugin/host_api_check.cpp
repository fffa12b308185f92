// Compiled, never linked: the compiler compares every prototype of the pad
// query list with the declaration the reference host exports, so the list
// and the host cannot drift apart.
#include "host_api.h"

#include <type_traits>

#include "pad_host.h"

#define HOST_QUERY_SAME_TYPE(result, name, parameters, core)                                       \
    static_assert(std::is_same<name##Fn, decltype(&::name)>::value,                                \
                  #name " differs from the host's declaration");
HOST_PAD_QUERIES(HOST_QUERY_SAME_TYPE)
#undef HOST_QUERY_SAME_TYPE
