# The product library: one folder per subsystem group, all in one library.
set(QUV_PRODUCT_DIRS
  data session helpers statistics shell views web login images input messages
  contacts notifications homework circles albums attendance desk study services
  points public-accounts settings)
quv_sources(QUV_PRODUCT_SOURCES ${QUV_PRODUCT_DIRS})
if(NOT QUV_PRODUCT_SOURCES)
  set(QUV_PRODUCT_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
endif()
add_library(quv_product STATIC ${QUV_PRODUCT_SOURCES})
target_include_directories(quv_product PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quv_product
  PUBLIC quv_platform
  PRIVATE quv_options nlohmann_json::nlohmann_json PkgConfig::SQLCIPHER PkgConfig::ZLIB
          PkgConfig::CURL PkgConfig::OPENSSL PkgConfig::ICU PkgConfig::ZBAR PkgConfig::AMRNB)
target_precompile_headers(quv_product PRIVATE <string> <vector> <memory> <functional> <map> <nlohmann/json.hpp>)
if(QUV_UNITY)
  set_target_properties(quv_product PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endif()
