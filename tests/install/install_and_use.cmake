# Installs the build tree into a fresh prefix, then builds and runs an application against it,
# once through find_package and once through pkg-config. The application must run with the
# installed runtime package and never load the design-time package.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DCXX=... -P install_and_use.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
# A compiler cache, where there is one, keeps the two builds quick.
find_program(CCACHE ccache)
set(launcher ${CCACHE})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(check_application program)
  run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${program})
  message(STATUS "${program}:\n${output}")
  if(NOT output MATCHES "loaded ${prefix}/[^\n]*/pkqvcomp.bpl\n")
    message(FATAL_ERROR "${program} did not run with the installed runtime package")
  endif()
  if(output MATCHES "dpkqvcomp")
    message(FATAL_ERROR "${program} loaded the design-time package")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The Qt Designer plugin lies where Designer looks under the prefix, and its run path leads
# three folders up, to the framework libraries and the design-time package it loads.
file(GLOB_RECURSE plugin ${prefix}/*/qt6/plugins/designer/libqvcompdesigner.so)
if(NOT plugin)
  message(FATAL_ERROR "no Qt Designer plugin under ${prefix}/.../qt6/plugins/designer")
endif()
get_filename_component(plugin_dir "${plugin}" DIRECTORY)
if(NOT EXISTS ${plugin_dir}/../../../dpkqvcomp.dpl)
  message(FATAL_ERROR "the design-time package is not three folders above ${plugin_dir}")
endif()
run(readelf -d ${plugin})
if(NOT output MATCHES "RUNPATH[^\n]*\\$ORIGIN/\\.\\./\\.\\./\\.\\.")
  message(FATAL_ERROR "the plugin's run path does not lead three folders up:\n${output}")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/app -B ${WORK_DIR}/app -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_COMPILER_LAUNCHER=${launcher})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/app)
check_application(${WORK_DIR}/app/app)

file(GLOB_RECURSE pc_file ${prefix}/*/qvcomp.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config --cflags --libs qvcomp)
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${launcher} ${CXX} -O1 ${SOURCE_DIR}/app/main.cpp -o ${WORK_DIR}/app_pkgconfig ${flags})
check_application(${WORK_DIR}/app_pkgconfig)
