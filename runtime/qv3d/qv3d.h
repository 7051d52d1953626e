// Unit qv3d: points and colours, meshes, the scene container, the OpenGL control base and the
// scene view.
#pragma once

#include "colors.h"
#include "gl_base.h"
#include "gl_error.h"
#include "gl_thread.h"
#include "io_params.h"
#include "mesh.h"
#include "points.h"
#include "scene_format.h"
#include "scene_view.h"
#include "viewer.h"
#include "world.h"
