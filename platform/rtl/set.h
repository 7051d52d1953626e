// vcl::Set<Enum>: the framework's small sets, one bit per enumeration member (bit = value),
// stored in the smallest unsigned integer that holds the members.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vcl {

template <class Enum, class Bits = std::uint8_t>
class Set {
  static_assert(std::is_enum_v<Enum>);

public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<Enum> members) {
    for (Enum m : members) bits_ |= Bit(m);
  }
  static constexpr Set FromBits(Bits bits) { Set s; s.bits_ = bits; return s; }

  constexpr bool Contains(Enum m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Bits ToBits() const { return bits_; }

  constexpr Set& operator<<(Enum m) { bits_ |= Bit(m); return *this; }   // include
  constexpr Set& operator>>(Enum m) { bits_ &= ~Bit(m); return *this; }  // exclude
  constexpr Set operator+(Set o) const { return FromBits(bits_ | o.bits_); }
  constexpr Set operator-(Set o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr Set operator*(Set o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const Set&) const = default;

private:
  static constexpr Bits Bit(Enum m) { return static_cast<Bits>(Bits{1} << static_cast<unsigned>(m)); }
  Bits bits_ = 0;
};

} // namespace vcl
