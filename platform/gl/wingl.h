// The Win32 and WGL stand-ins over EGL.
#pragma once

#include "gdi.h"
#include "wgl.h"
#include "win_types.h"
