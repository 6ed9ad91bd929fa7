# Links with mold when it is installed (scripts/install-deps.sh installs it):
# every test binary and benchmark links the whole product, which mold links
# far faster than the default linker.
option(QUV_MOLD "Link with mold when it is installed" ON)
find_program(QUV_MOLD_PROGRAM ld.mold)
if(QUV_MOLD AND QUV_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()
# Every test binary and benchmark carries the product's debug information
# again: compressed, a file-by-file build folder takes about a third of the
# disk (CI's builds, thrown away after one run, leave it off).
option(QUV_COMPRESS_DEBUG "Compress the debug sections of linked binaries" ON)
if(QUV_COMPRESS_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
