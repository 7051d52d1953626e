// The framework's run-time classes: exceptions, lists, streams and components, and the file
// system calls (enumeration, copying, the system directory).
#pragma once

#include "color.h"
#include "component.h"
#include "component_class.h"
#include "copy_file.h"
#include "exceptions.h"
#include "file_stream.h"
#include "find_file.h"
#include "float_control.h"
#include "list.h"
#include "memory_stream.h"
#include "module_list.h"
#include "package.h"
#include "persistent.h"
#include "resource_module.h"
#include "resource_stream.h"
#include "set.h"
#include "stream.h"
#include "string_list.h"
#include "system_directory.h"
#include "thread.h"
