# The compiler cache, set up so that a build of the same commit in another
# folder (a fresh clone, CI's checkout) hits what this one stored: paths under
# the source tree are hashed relative to it, the build folder is not hashed
# into the debug information, and precompiled headers are cacheable.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher ${CMAKE_BINARY_DIR}/ccache-launcher)
  file(CONFIGURE OUTPUT ${launcher}.in CONTENT [=[#!/bin/sh
export CCACHE_BASEDIR="@CMAKE_SOURCE_DIR@"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros"
exec "@CCACHE_PROGRAM@" "$@"
]=] @ONLY)
  file(COPY_FILE ${launcher}.in ${launcher} ONLY_IF_DIFFERENT)
  file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
