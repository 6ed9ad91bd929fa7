# Unity builds (QUV_UNITY, the configurations of scripts/test): a target's
# sources are compiled in batches, each a generated file that includes its
# members by their path relative to the source tree. The relative paths keep
# the batches the same in every clone, so the compiler cache hits across
# folders (CMake's own unity files name their members by absolute path).
#
# A file that must compile alone (one with a configure-time path compiled in)
# carries the source property QUV_COMPILE_ALONE.
#
# Every configuration, unity or not, writes its batches to
# unity-batches/<target>.txt in the build folder ("<batch> <file>" a line), so
# the unity check (scripts/check-unity, run with the tests) finds two files of
# one batch that define the same name in their anonymous namespaces before a
# unity build does.
set(QUV_UNITY_BATCH_SIZE 48 CACHE STRING "Source files per unity batch")
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/unity-batches)

# The manifest of the files `ARGN` (absolute paths) batched as in a target
# `name`: quv_unity's own, and that of files a configuration batches so only
# elsewhere (the unity check then finds their clashes in every configuration).
function(quv_unity_manifest name)
  set(members ${ARGN})
  list(SORT members)
  set(index 0)
  set(count 0)
  set(manifest "")
  foreach(abs ${members})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    string(APPEND manifest "${index} ${rel}\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL QUV_UNITY_BATCH_SIZE)
      math(EXPR index "${index} + 1")
      set(count 0)
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/unity-batches/${name}.txt "${manifest}")
endfunction()

function(quv_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(kept)
  set(members)
  foreach(src ${sources})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${target_dir} OUTPUT_VARIABLE abs)
    get_source_file_property(alone ${abs} QUV_COMPILE_ALONE)
    if(NOT abs MATCHES "\\.cpp$" OR alone OR NOT abs MATCHES "^${CMAKE_SOURCE_DIR}/")
      list(APPEND kept ${src})
    else()
      list(APPEND members ${abs})
    endif()
  endforeach()
  list(SORT members)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(index 0)
  set(count 0)
  set(content "")
  list(LENGTH members total)
  foreach(abs ${members})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR total "${total} - 1")
    if(count EQUAL QUV_UNITY_BATCH_SIZE OR total EQUAL 0)
      if(QUV_UNITY)
        set(batch ${batch_dir}/batch_${index}.cpp)
        file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
        list(APPEND kept ${batch})
      endif()
      math(EXPR index "${index} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  quv_unity_manifest(${target} ${members})
  if(NOT QUV_UNITY)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
  # A file included into a batch counts as a header to the compiler, which then
  # warns about every test fixture in an anonymous namespace.
  # (g++ only: clang has no such warning.)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Precompiled headers: quv_precompile_headers(target HEADER... [UNITY HEADER...]).
# The file-by-file build precompiles the library headers a target's files
# share. A unity batch parses its headers once, but every batch of a target
# parses the same common ones again (the platform's widgets, the standard
# library, the JSON library): with clang, a target in unity batches
# precompiles those (the headers after UNITY too), which makes a product
# batch compile faster. g++ gained nothing from it in unity batches (a batch
# took as long, and the header itself took time to build), so its unity
# batches go without.
# (The headers after UNITY stay out of the file-by-file build, where every
# file would then depend on them. A precompiled header counts as a system
# header, whose warnings are not shown: the only headers of ours precompiled
# are the platform's, which the platform library compiles without them.)
set(QUV_UNITY_PCH OFF)
if(QUV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(QUV_UNITY_PCH ON)
endif()
function(quv_precompile_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "UNITY")
  if(QUV_UNITY_PCH)
    target_precompile_headers(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS} ${arg_UNITY})
  elseif(NOT QUV_UNITY)
    target_precompile_headers(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()
