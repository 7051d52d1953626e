// The processor's floating-point control: the x87 control word and the SSE control and status
// register, which decide which floating-point exceptions trap and how results round.
#pragma once

#include <cstdint>

namespace vcl {

// The x87 control word: bits 0-5 mask the exceptions, 8-9 select the precision, 10-11 rounding.
std::uint16_t Get8087CW();
void Set8087CW(std::uint16_t controlWord);

// The SSE control and status register: bits 7-12 mask the exceptions, 13-14 select rounding.
std::uint32_t GetMXCSR();
void SetMXCSR(std::uint32_t value);

// The MXCSR bits that mask all six SSE exceptions.
inline constexpr std::uint32_t MXCSRExceptionMasks = 0x1F80;

} // namespace vcl
