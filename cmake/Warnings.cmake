add_library(quv_options INTERFACE)
target_compile_options(quv_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
if(QUV_WERROR)
  target_compile_options(quv_options INTERFACE -Werror)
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
