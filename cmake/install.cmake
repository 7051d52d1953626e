# `cmake --install`: the packages and the framework libraries in lib/, the public headers in
# include/qvcomp/, a CMake package (find_package(qvcomp) gives qvcomp::pkqvcomp) and a
# pkg-config file. Applications link the runtime package; the design-time package is installed
# beside it for designers to load and is never linked.
include(CMakePackageConfigHelpers)

# Installed libraries find each other in their own folder.
set_target_properties(qvrtl qvvcl qvforms pkqvcomp dpkqvcomp PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS qvrtl qvvcl qvforms pkqvcomp EXPORT qvcompTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvcomp)
install(TARGETS dpkqvcomp LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

set(QVCOMP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qvcomp)
install(EXPORT qvcompTargets NAMESPACE qvcomp:: DESTINATION ${QVCOMP_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/qvcompConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/qvcompConfig.cmake INSTALL_DESTINATION ${QVCOMP_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/qvcompConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qvcompConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/qvcompConfigVersion.cmake
        DESTINATION ${QVCOMP_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so the tree can be moved.
file(RELATIVE_PATH QVCOMP_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/qvcomp.pc.in ${CMAKE_CURRENT_BINARY_DIR}/qvcomp.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qvcomp.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
