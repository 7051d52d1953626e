// The framework's run-time classes: exceptions, lists, streams and components.
#pragma once

#include "color.h"
#include "component.h"
#include "exceptions.h"
#include "file_stream.h"
#include "list.h"
#include "memory_stream.h"
#include "persistent.h"
#include "set.h"
#include "stream.h"
#include "string_list.h"
#include "thread.h"
