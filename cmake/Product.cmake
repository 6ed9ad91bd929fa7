# The product library: one folder per subsystem group, all in one library,
# and the application's assembly (application/), which the executable in app/
# and the tests start.
set(QUV_PRODUCT_DIRS
  data session core-session helpers utilities statistics shell logic-bases views
  web login images input messages contacts notifications homework circles albums
  attendance desk study services points public-accounts settings application)
quv_sources(QUV_PRODUCT_SOURCES ${QUV_PRODUCT_DIRS})
if(NOT QUV_PRODUCT_SOURCES)
  set(QUV_PRODUCT_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
endif()
add_library(quv_product_archive STATIC ${QUV_PRODUCT_SOURCES})
target_include_directories(quv_product_archive PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quv_product_archive
  PUBLIC quv_platform
  PRIVATE quv_options nlohmann_json::nlohmann_json PkgConfig::SQLCIPHER PkgConfig::ZLIB
          PkgConfig::CURL PkgConfig::OPENSSL PkgConfig::ICU PkgConfig::ZBAR PkgConfig::AMRNB
          PkgConfig::CAIRO)
quv_precompile_headers(quv_product_archive <string> <vector> <memory> <functional> <map> <nlohmann/json.hpp>
  UNITY <cstdint> <optional> <algorithm> <cmath> <mutex>
        <platform/ui/View.h> <platform/ui/Label.h> <platform/ui/Button.h> <platform/ui/Image.h>
        <platform/ui/ImageView.h> <platform/ui/Screen.h> <platform/ui/NavigationController.h>
        <platform/ui/TableView.h> <platform/ui/TableViewCell.h> <platform/ui/GestureRecognizer.h>
        <platform/ui/Application.h> <platform/ui/AlertView.h>
        <platform/foundation/NotificationCenter.h> <platform/foundation/Text.h> <platform/foundation/Date.h>
        <platform/foundation/SharedInstances.h> <platform/foundation/Dispatch.h> <platform/foundation/Bundle.h>)
quv_unity(quv_product_archive)
# Consumers link every object of the product: classes that register themselves
# by name (tables of the role database, routes) have no other reference.
add_library(quv_product INTERFACE)
target_link_libraries(quv_product INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,quv_product_archive>")
