// Unit qv3d: points and colours, meshes and the scene container.
#pragma once

#include "colors.h"
#include "io_params.h"
#include "mesh.h"
#include "points.h"
#include "viewer.h"
#include "world.h"
