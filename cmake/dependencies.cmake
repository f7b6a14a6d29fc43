# Third-party libraries. The host build uses Debian's packages; the Windows
# builds use the static libraries that scripts/build-windows-deps.sh makes
# from Debian's source packages (found through CMAKE_FIND_ROOT_PATH).
find_package(Threads REQUIRED)

find_path(YGZ_JSONCPP_INCLUDE json/json.h PATH_SUFFIXES jsoncpp REQUIRED)
find_library(YGZ_JSONCPP_LIB NAMES jsoncpp_static jsoncpp REQUIRED)
add_library(ygz::jsoncpp INTERFACE IMPORTED)
target_include_directories(ygz::jsoncpp INTERFACE ${YGZ_JSONCPP_INCLUDE})
target_link_libraries(ygz::jsoncpp INTERFACE ${YGZ_JSONCPP_LIB})

find_path(YGZ_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_library(YGZ_SQLITE_LIB NAMES sqlite3 REQUIRED)
add_library(ygz::sqlite3 INTERFACE IMPORTED)
target_include_directories(ygz::sqlite3 INTERFACE ${YGZ_SQLITE_INCLUDE})
target_link_libraries(ygz::sqlite3 INTERFACE ${YGZ_SQLITE_LIB})

find_package(GTest REQUIRED)

if(NOT WIN32)
  find_package(CURL REQUIRED)
  find_package(OpenSSL REQUIRED)
  find_package(benchmark REQUIRED)
  find_path(YGZ_HTTPLIB_INCLUDE httplib.h REQUIRED)
  find_package(Iconv)
endif()
