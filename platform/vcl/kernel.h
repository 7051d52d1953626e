// The kernel calls the controls make: Sleep.
#pragma once

#include <gl/win_types.h>

#include <chrono>
#include <thread>

namespace win {

// Suspends the calling thread for the given number of milliseconds.
inline void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace win
