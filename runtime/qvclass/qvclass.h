// Unit qvclass: the hash list that welds vertex positions.
#pragma once

#include "hash_list.h"
