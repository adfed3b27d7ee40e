// The C library's allocation entry points, replaced by counting ones (see HeapCount.h). glibc
// exports its own allocator under __libc_* names, so each replacement counts and forwards there;
// free and malloc_usable_size stay the library's.
#include "bench/HeapCount.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" {
// Counts heap requests and, while tracing is on, groups them by call stack. Each replaced entry
// point passes through counted(), which bumps an atomic total and may call record(), before
// forwarding to the matching __libc_ function. record() files the stack in a fixed hash table
// guarded by a spinlock, and printTrace() sorts pointers into that table and prints them. The
// figures are numbers of requests, not bytes or live blocks, and nothing resets them between
// calls.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

std::atomic<long long> gCount{0};
std::atomic<bool> gTracing{false};

constexpr int kMaxFrames = 24;
constexpr int kSkippedFrames = 2;  // record() and the replaced entry point
constexpr std::size_t kStacks = 4096;

struct Stack {
  std::uint64_t hash = 0;
  long long count = 0;
  int depth = 0;
  void* frames[kMaxFrames] = {};
};

// A fixed table, so recording never allocates; stacks beyond it are counted as overflow.
Stack gStacks[kStacks];
long long gOverflow = 0;
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
// Per thread, so one thread busy recording does not suppress the stacks of the others.
thread_local bool tInside = false;

// Kept out of line so that its own frame exists to be skipped; inlined, kSkippedFrames would cut
// off a real caller.
__attribute__((noinline)) void record() {
  // An allocation made by backtrace() comes back here through malloc. It is still in gCount, but
  // returning now prevents endless recursion.
  if (tInside) return;  // the unwinder's own first allocation
  tInside = true;
  void* frames[kMaxFrames + kSkippedFrames];
  // At most 26 addresses come back, leaving 24 after the two skipped, which is exactly what
  // Stack::frames holds. A result of zero or less means no caller was found, and nothing is
  // recorded.
  const int got = backtrace(frames, kMaxFrames + kSkippedFrames) - kSkippedFrames;
  if (got > 0) {
    std::uint64_t hash = 1469598103934665603ull;
    // Whole addresses are mixed in from the innermost caller outwards, so the order of frames
    // matters as well as which ones occur.
    for (int i = 0; i < got; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + kSkippedFrames])) * 1099511628211ull;
    hash |= 1;  // 0 marks a free entry
    while (gLock.test_and_set(std::memory_order_acquire)) {
    }
    std::size_t at = hash % kStacks;
    bool stored = false;
    // Linear probing: hash 4097 starts at slot 1 and moves to 2, 3 and so on while other stacks
    // hold those, wrapping from 4095 to 0. Entries are never removed, so a free slot proves the
    // stack is new.
    for (std::size_t probe = 0; probe < kStacks && !stored; ++probe, at = (at + 1) % kStacks) {
      Stack& s = gStacks[at];
      if (s.hash == 0) {
        s.hash = hash;
        s.depth = got;
        std::memcpy(s.frames, frames + kSkippedFrames, sizeof(void*) * static_cast<std::size_t>(got));
      }
      // A slot claimed just above also passes this test, so a new stack starts with a count of 1.
      // The hash alone identifies a stack; frames are not compared.
      if (s.hash == hash) {
        ++s.count;
        stored = true;
      }
    }
    if (!stored) ++gOverflow;
    gLock.clear(std::memory_order_release);
  }
  tInside = false;
}

inline void counted() {
  // Relaxed order is enough because the total publishes no other data.
  gCount.fetch_add(1, std::memory_order_relaxed);
  if (gTracing.load(std::memory_order_relaxed)) record();
}

void printFrame(std::FILE* out, void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    std::fprintf(out, "      %p\n", address);
    return;
  }
  const char* module = std::strrchr(info.dli_fname, '/');
  module = module ? module + 1 : info.dli_fname;
  // Subtracting the load base makes the figure independent of where the module was mapped:
  // 0x7f0000001234 in a module based at 0x7f0000000000 prints as +0x1234.
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  std::fprintf(out, "      %s+0x%zx", module, static_cast<std::size_t>(offset));
  if (info.dli_sname) {
    int status = 0;
    // Plain C symbols such as main do not demangle; status is then nonzero and the raw name is
    // printed. A successful result is a malloc'd buffer, hence the free below, which accepts null.
    char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::fprintf(out, "  %s", status == 0 && name ? name : info.dli_sname);
    std::free(name);
  }
  std::fputc('\n', out);
}

}  // namespace

namespace heapcount {

long long allocations() { return gCount.load(std::memory_order_relaxed); }

void setTracing(bool on) {
  if (on) {
    // The unwinder loads itself on its first use, which allocates: do that outside a frame.
    void* warm[1];
    backtrace(warm, 1);
  }
  gTracing.store(on, std::memory_order_relaxed);
}

void printTrace(std::FILE* out, int top, int frames) {
  // The vector, and the demangling in printFrame, allocate. With tracing left on, they would add
  // entries to the table while it is being walked. The previous setting is restored at the end.
  const bool was = gTracing.exchange(false);
  std::vector<const Stack*> stacks;
  long long total = gOverflow;
  for (const Stack& s : gStacks)
    if (s.hash != 0) {
      stacks.push_back(&s);
      total += s.count;
    }
  std::sort(stacks.begin(), stacks.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
  std::fprintf(out, "\n%lld allocations traced in %zu call stacks", total, stacks.size());
  if (gOverflow) std::fprintf(out, " (%lld more in stacks beyond the table)", gOverflow);
  std::fprintf(out, ":\n");
  for (int i = 0; i < top && i < static_cast<int>(stacks.size()); ++i) {
    const Stack& s = *stacks[static_cast<std::size_t>(i)];
    std::fprintf(out, "  %lld from\n", s.count);
    for (int f = 0; f < s.depth && f < frames; ++f) printFrame(out, s.frames[f]);
  }
  gTracing.store(was);
}

}  // namespace heapcount

// ---- the replaced entry points ---------------------------------------------------------------

extern "C" {

// Counting comes before forwarding, so a request that fails with null is included.
void* malloc(std::size_t size) noexcept {
  counted();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  counted();
  return __libc_calloc(count, size);
}

// One call counts once, whether the block grows in place, moves or shrinks.
void* realloc(void* p, std::size_t size) noexcept {
  counted();
  return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  counted();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  counted();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // The alignment must be a power of two and a multiple of the pointer size. With 8-byte pointers
  // 4 fails the second test, 24 passes it but fails the first (24 & 23 is 16), and 16 is accepted.
  // Refused calls are not counted, and errors are returned with *out left untouched.
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  counted();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  counted();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  counted();
  return __libc_pvalloc(size);
}

}  // extern "C"
