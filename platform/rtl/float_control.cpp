// Floating-point control on x86 processors, read and written with the processor's own
// instructions.
#include "float_control.h"

namespace vcl {

#if defined(__x86_64__) || defined(__i386__)

std::uint16_t Get8087CW() {
  std::uint16_t controlWord;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

void Set8087CW(std::uint16_t controlWord) {
  // Clear pending exceptions first: loading a word that unmasks one pending would raise it.
  asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord));
}

std::uint32_t GetMXCSR() {
  std::uint32_t value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void SetMXCSR(std::uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value)); }

#else
#error "floating-point control is written for x86 processors only"
#endif

} // namespace vcl
