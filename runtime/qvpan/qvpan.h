// Unit qvpan: the collapsible panel.
#pragma once

#include "panel.h"
