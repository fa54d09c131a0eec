# The suite's version (project VERSION in the top CMakeLists.txt) and install layout, handed to
# code through one generated header: link `suite_version` and include "suite_version.h".
include(GNUInstallDirs)

# The day this version was released, for the AppStream release entries: change it with the
# version.
set(SUITE_RELEASE_DATE 2026-12-15)

set(SUITE_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
if(NOT "${PROJECT_VERSION_TWEAK}" STREQUAL "")
  set(SUITE_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
endif()

# Help documents are installed here; the build tree mirrors the layout (bin/ beside
# share/...) so that programs run from the build folder find them the same way.
set(SUITE_HELP_DIR "${CMAKE_INSTALL_DATADIR}/installer-suite/help")
file(RELATIVE_PATH SUITE_HELP_FROM_PROGRAMS "/${CMAKE_INSTALL_BINDIR}" "/${SUITE_HELP_DIR}")
set(SUITE_BUILD_HELP_DIR "${CMAKE_BINARY_DIR}/${SUITE_HELP_DIR}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/suite_version.h.in ${CMAKE_BINARY_DIR}/generated/suite_version.h @ONLY)
add_library(suite_version INTERFACE)
target_include_directories(suite_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
