# The layers: one static library per subsystem folder, ygz_<folder>, and one
# for its windows, ygz_<folder>_ui (the folder's ui/, Windows build only).
# Each names the layers it builds on with target_link_libraries, and only
# those below it. All of them share the src/ include root, so the compiler
# alone would not notice a header-only include of a layer above; the include
# check (check_includes.cmake) reads the declarations made here and fails
# the build on any #include of a folder that is neither the layer's own nor
# one it declares, and on declarations that go round in a circle.

set_property(GLOBAL PROPERTY YGZ_LAYERS "")

# ygz_check_includes(<target> <folder>): the includes of the files in
# <folder> (not its subfolders) are checked against what <target> links.
function(ygz_check_includes target folder)
  set_property(GLOBAL APPEND PROPERTY YGZ_LAYERS ${target})
  set_property(TARGET ${target} PROPERTY YGZ_FOLDER ${folder})
  add_dependencies(${target} ygz_include_check)
endfunction()

# ygz_add_layer(<target> [WINDOWS] SOURCES <file>... [USES <layer or library>...])
# A static library of the current folder (WINDOWS: of its ui/ folder; the
# sources are still named from the current folder).
function(ygz_add_layer target)
  cmake_parse_arguments(L "WINDOWS" "" "SOURCES;USES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC YGZ_WINDOWS=$<BOOL:${WIN32}>)
  target_link_libraries(${target} PUBLIC ygz_warnings ${L_USES})
  if(L_WINDOWS)
    target_link_libraries(${target} PUBLIC ygz_win32)
    ygz_check_includes(${target} ${CMAKE_CURRENT_SOURCE_DIR}/ui)
  else()
    ygz_check_includes(${target} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endfunction()

# Called once every layer is declared: writes what each layer may include
# and adds the check to every build.
function(ygz_add_include_check)
  get_property(layers GLOBAL PROPERTY YGZ_LAYERS)
  set(table "")
  foreach(layer IN LISTS layers)
    get_target_property(folder ${layer} YGZ_FOLDER)
    get_target_property(links ${layer} LINK_LIBRARIES)
    set(uses "")
    foreach(link IN LISTS links)
      if(link MATCHES "^ygz_" AND TARGET ${link})
        get_target_property(type ${link} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          list(APPEND uses ${link})
        endif()
      endif()
    endforeach()
    list(JOIN uses "," uses)
    string(APPEND table "${layer}|${folder}|${uses}\n")
  endforeach()
  set(table_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/service/*.h ${CMAKE_SOURCE_DIR}/service/*.cpp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${table_file} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${table_file} ${script} ${sources}
    COMMENT "Checking that every layer includes only the layers it builds on"
    VERBATIM)
  add_custom_target(ygz_include_check ALL DEPENDS ${stamp})
endfunction()
