// The framework's run-time classes: exceptions, lists, streams and components, and the file
// system calls (enumeration, copying, the system directory).
#pragma once

#include "color.h"
#include "component.h"
#include "copy_file.h"
#include "exceptions.h"
#include "file_stream.h"
#include "find_file.h"
#include "list.h"
#include "memory_stream.h"
#include "persistent.h"
#include "set.h"
#include "stream.h"
#include "string_list.h"
#include "system_directory.h"
#include "thread.h"
