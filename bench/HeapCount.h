#pragma once
// Every heap allocation of the process, counted: malloc, calloc, realloc and the aligned forms
// are replaced by ones that count and then hand the call to the C library's own allocator, so
// operator new, the standard containers and the C libraries underneath (Bullet's aligned pools
// included) all show up in one figure.
//
// On demand the counter also says where the allocations come from: while tracing is on, every
// counted allocation records its call stack, and printTrace() lists the stacks, most frequent
// first, as module+offset with the nearest symbol (resolve lines with
// `addr2line -Cfie build/bench/bench_day 0x<offset>`).
#include <cstdio>

namespace heapcount {

// Allocations since the program started (all threads).
long long allocations();

// Starts or stops recording the call stack of each allocation.
void setTracing(bool on);
// The recorded stacks, most frequent first, at most `top` of them, each with `frames` frames.
void printTrace(std::FILE* out, int top, int frames);

}  // namespace heapcount
