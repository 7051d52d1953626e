// Unit qv3dtext: the animated, extruded 3-D text control.
#pragma once

#include "effect.h"
#include "text_control.h"
