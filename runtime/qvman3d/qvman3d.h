// Unit qvman3d: the human figure view.
#pragma once

#include "man_view.h"
