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
# The code of the tests themselves (targets with the property QUV_TEST_CODE:
# the test binaries, their support library and the sample back end) is
# checked by AddressSanitizer but not by UndefinedBehaviorSanitizer, whose
# checks are for the code under test: they made a test file markedly slower
# to compile, and the tests' own arithmetic is only counting. Every process
# still runs with both runtimes, and the product and the platform carry both.
if(QUV_SANITIZE)
  string(REPLACE "," ";" QUV_TEST_SANITIZE "${QUV_SANITIZE}")
  list(REMOVE_ITEM QUV_TEST_SANITIZE undefined)
  string(REPLACE ";" "$<COMMA>" test_sanitize "${QUV_TEST_SANITIZE}")
  string(REPLACE "," "$<COMMA>" all_sanitize "${QUV_SANITIZE}")
  set(is_test "$<BOOL:$<TARGET_PROPERTY:QUV_TEST_CODE>>")
  if(test_sanitize)
    target_compile_options(quv_options INTERFACE "-fsanitize=$<IF:${is_test},${test_sanitize},${all_sanitize}>")
  else()
    target_compile_options(quv_options INTERFACE "$<$<NOT:${is_test}>:-fsanitize=${all_sanitize}>")
  endif()
  target_compile_options(quv_options INTERFACE -fno-omit-frame-pointer -fno-sanitize-recover=all)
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
# Files compiled only to be checked (targets with the property
# QUV_CHECK_ONLY: the test files of a configuration that links no test
# binary) carry no debug information, which nothing would read.
set(check_only "$<BOOL:$<TARGET_PROPERTY:QUV_CHECK_ONLY>>")
target_compile_options(quv_options INTERFACE $<${check_only}:-g0>)
if(QUV_LINE_TABLES)
  target_compile_options(quv_options INTERFACE $<$<NOT:${check_only}>:-g1>)
endif()
