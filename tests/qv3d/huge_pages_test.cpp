// Zeroed buffers, large ones on their own huge-page mappings: aligned, zeroed, whole, and
// freed; and vectors reserved on huge pages.
#include <huge_pages.h>
#include <qv3d/points.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace qv3d;

TEST(HugePages, LargeArraysStartOnAHugePageAndHoldEveryByte) {
  for (const std::size_t bytes : {kHugePage, kHugePage + 1, 5 * kHugePage + 123, kHugePage - 1}) {
    SCOPED_TRACE(bytes);
    THugeBuffer<std::uint8_t> items(bytes);
    if (bytes >= kHugePage) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.data()) % kHugePage, 0u);
    }
    EXPECT_EQ(std::memchr(items.data(), 1, bytes), nullptr);
    std::memset(items.data(), 0xA5, bytes);
    EXPECT_EQ(items[0], 0xA5);
    EXPECT_EQ(items[bytes - 1], 0xA5);
  }
}

// Normal sums start from these zeros, small buffers from the heap as much as large mappings.
TEST(HugePages, BuffersStartAllZero) {
  for (const std::size_t count : {std::size_t(1), std::size_t(1000), kHugePage / 12 * 3 + 7}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> dirty(count * sizeof(TQv3DPoint), 0xFF);  // leaves freed heap dirty
    dirty.clear();
    dirty.shrink_to_fit();
    THugeBuffer<TQv3DPoint> buffer(count);
    ASSERT_EQ(buffer.size(), count);
    for (std::size_t i = 0; i < count; i += 97) ASSERT_EQ(buffer[i], TQv3DPoint{});
    EXPECT_EQ(buffer[count - 1], TQv3DPoint{});
  }
}

TEST(HugePages, ReservedVectorsHoldAtLeastTheCount) {
  for (const std::size_t count : {std::size_t(10), kHugePage / 12, kHugePage / 12 * 7 + 5}) {
    std::vector<TQv3DPoint> items;
    ReserveOnHugePages(items, count);
    EXPECT_GE(items.capacity(), count);
  }
}

} // namespace
