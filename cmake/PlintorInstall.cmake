# Install rules: the two libraries with their versioned names, the public
# headers of every facility (never impl/ or plat/), a CMake package with the
# imported targets FNMUTI::Plintor and FNMUTI::Vessik, and pkg-config files.
include(CMakePackageConfigHelpers)

set(PLINTOR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/FNMUTI_Plintor)

# The library finds the core library beside itself wherever the tree lands.
set_target_properties(FNMUTI_Plintor PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS FNMUTI_Vessik FNMUTI_Plintor
  EXPORT FNMUTI_PlintorTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

foreach(_dir IN ITEMS vessik ${PLINTOR_FACILITIES})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_dir}/
    DESTINATION ${PLINTOR_INSTALL_INCLUDEDIR}/${_dir}
    FILES_MATCHING PATTERN "*.h"
    PATTERN impl EXCLUDE)
endforeach()

install(EXPORT FNMUTI_PlintorTargets
  NAMESPACE FNMUTI::
  DESTINATION ${PLINTOR_INSTALL_CMAKEDIR})
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/FNMUTI_PlintorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/FNMUTI_PlintorConfig.cmake
  INSTALL_DESTINATION ${PLINTOR_INSTALL_CMAKEDIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/FNMUTI_PlintorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/FNMUTI_PlintorConfig.cmake
  ${PROJECT_BINARY_DIR}/FNMUTI_PlintorConfigVersion.cmake
  DESTINATION ${PLINTOR_INSTALL_CMAKEDIR})

# The .pc files find the prefix from their own place, so the tree can be
# installed with `cmake --install --prefix` anywhere and moved afterwards.
file(RELATIVE_PATH PLINTOR_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" PLINTOR_PC_TO_PREFIX "${PLINTOR_PC_TO_PREFIX}")
foreach(_pc IN ITEMS FNMUTI_Plintor FNMUTI_Vessik)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${_pc}.pc.in
    ${PROJECT_BINARY_DIR}/${_pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${_pc}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
