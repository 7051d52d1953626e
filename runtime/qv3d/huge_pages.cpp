// Huge-page mappings for the large working arrays.
#include "huge_pages.h"

namespace qv3d {

namespace {

std::size_t WholeHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

} // namespace

// Maps one huge page more than needed and gives back the unaligned ends, which works whether
// or not the kernel aligns large mappings by itself.
void* MapHugePages(std::size_t bytes) {
  const std::size_t length = WholeHugePages(bytes);
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const auto aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const auto tail = aligned + length;
  if (start + length + kHugePage > tail)
    ::munmap(reinterpret_cast<void*>(tail), start + length + kHugePage - tail);
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* data, std::size_t bytes) noexcept {
  ::munmap(data, WholeHugePages(bytes));
}

} // namespace qv3d
