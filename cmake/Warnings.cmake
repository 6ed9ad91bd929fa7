add_library(quv_options INTERFACE)
# Shadowed locals: g++ names them alone (-Wshadow=local); clang, the
# compiler of the fuzzing build (scripts/fuzz), has only its own flags.
target_compile_options(quv_options INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local> -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
if(QUV_WERROR)
  target_compile_options(quv_options INTERFACE -Werror)
endif()
# The libFuzzer entry points of tests/fuzz/entry (scripts/fuzz, clang only):
# every object carries the fuzzer's coverage, the entry points link its main.
if(QUV_FUZZ)
  target_compile_options(quv_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(QUV_SANITIZE)
  target_compile_options(quv_options INTERFACE -fsanitize=${QUV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quv_options INTERFACE -fsanitize=${QUV_SANITIZE})
endif()

# Collects the sources of a folder tree; new files are picked up at the next build.
function(quv_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
if(QUV_LINE_TABLES)
  target_compile_options(quv_options INTERFACE -g1)
endif()
