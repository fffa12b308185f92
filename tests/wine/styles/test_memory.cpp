// Allocation failures, provoked for real: the address space is reserved and
// the process heap filled until it refuses, then the plug-in is called.
#include "style_support.h"
