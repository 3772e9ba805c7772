// Memory that runs out at a chosen allocation, for the memory sweep:
// preloaded (LD_PRELOAD) in front of the C library's allocator, it counts
// the allocations a program makes once its main has started and fails the
// one numbered FRACTIONS_FAIL_ALLOCATION (from 1), and with
// FRACTIONS_FAIL_FROM_THEN_ON=1 every one after it too, as real exhaustion
// does. Without a number it fails none, and writes the count to the file
// FRACTIONS_ALLOCATIONS_COUNTED names when the program ends.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
long fail_at = 0;
bool from_then_on = false;

bool failsNow() {
  if (!counting.load(std::memory_order_relaxed)) return false;
  const long number = ++allocations;
  if (fail_at == 0) return false;
  if (number == fail_at || (from_then_on && number > fail_at)) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

void writeCount() {
  const char* path = std::getenv("FRACTIONS_ALLOCATIONS_COUNTED");
  if (path == nullptr) return;
  char text[32];
  const int length =
      std::snprintf(text, sizeof text, "%ld\n", allocations.load());
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return;
  if (length > 0) (void)!write(file, text, static_cast<std::size_t>(length));
  close(file);
}

using Main = int (*)(int, char**, char**);
Main real_main = nullptr;

int countingMain(int argc, char** argv, char** environment) {
  if (const char* number = std::getenv("FRACTIONS_FAIL_ALLOCATION")) {
    fail_at = std::strtol(number, nullptr, 10);
  }
  const char* on = std::getenv("FRACTIONS_FAIL_FROM_THEN_ON");
  from_then_on = on != nullptr && std::strcmp(on, "1") == 0;
  std::atexit(writeCount);
  counting = true;
  return real_main(argc, argv, environment);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return failsNow() ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return failsNow() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* old, std::size_t size) {
  return failsNow() ? nullptr : __libc_realloc(old, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return failsNow() ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return failsNow() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (failsNow()) return ENOMEM;
  void* memory = __libc_memalign(alignment, size);
  if (memory == nullptr) return ENOMEM;
  *result = memory;
  return 0;
}

// The C library's start, taken over to start counting at main.
int __libc_start_main(Main main, int argc, char** argv, void (*init)(),
                      void (*fini)(), void (*rtld_fini)(), void* stack_end) {
  using Start =
      int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
  const auto start =
      reinterpret_cast<Start>(dlsym(RTLD_NEXT, "__libc_start_main"));
  real_main = main;
  return start(countingMain, argc, argv, init, fini, rtld_fini, stack_end);
}

}  // extern "C"
