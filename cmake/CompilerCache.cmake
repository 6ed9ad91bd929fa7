# The compiler cache, set up so that a build of the same commit in another
# folder (a fresh clone, CI's checkout) hits what this one stored: paths under
# the source tree are hashed relative to it, the build folder is not hashed
# into the debug information, and files compiled with a precompiled header
# are cacheable.
#
# A precompiled header holds the absolute paths of the headers in it, so the
# same header precompiled in two folders differs, and the files compiled with
# it would miss in every other folder if the cache hashed the precompiled
# header itself. It is compiled without the cache (once a target, which
# costs little: a cached one from another folder would name that folder's
# headers), and beside it goes a checksum of what made it, its command line
# and its list of headers, with the source tree's path taken out; the cache
# hashes that checksum in its place. A file's entry still holds every header
# the compiler read for it, those inside the precompiled header too.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher ${CMAKE_BINARY_DIR}/ccache-launcher)
  file(CONFIGURE OUTPUT ${launcher}.in CONTENT [=[#!/bin/sh
src="@CMAKE_SOURCE_DIR@"
pch="" out="" next=""
for arg in "$@"; do
  [ "$next" = o ] && out="$arg"
  next=""
  case "$arg" in
    -emit-pch | c++-header) pch=1 ;;
    -o) next=o ;;
  esac
done
if [ -n "$pch" ]; then
  "$@" || exit
  { printf '%s\n' "$@"; cat "${out%.*}"; } | sed "s|$src|<source>|g" | sha256sum >"$out.sum"
  exit 0
fi
# The cache makes the paths it knows relative; the precompiled header's own
# header reaches the compiler behind -Xclang, which the cache passes on as it
# stands, so paths under the source tree are made relative here.
for arg in "$@"; do
  shift
  case "$arg" in
    "$src"/*) arg="$(realpath -m --relative-to=. "$arg")" ;;
  esac
  set -- "$@" "$arg"
done
export CCACHE_BASEDIR="$src"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros"
export CCACHE_PCH_EXTSUM=true
exec "@CCACHE_PROGRAM@" "$@"
]=] @ONLY)
  file(COPY_FILE ${launcher}.in ${launcher} ONLY_IF_DIFFERENT)
  file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
