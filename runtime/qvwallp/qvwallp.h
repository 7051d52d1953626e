// Unit qvwallp: the wallpaper control, which tiles a picture over its area.
#pragma once

#include "wallpaper.h"
