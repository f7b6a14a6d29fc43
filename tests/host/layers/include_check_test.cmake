# Each case builds a tree of three layers, ygz_low (src/low), ygz_high
# (src/high, on ygz_low) and ygz_high_ui (src/high/ui, on ygz_high), adds
# one file or changes the declarations, and runs the check on it.
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# check_case(<name> <expect: pass|fail> <text the message must hold> <layers table> [<file> <include>]...)
function(check_case name expect needle table)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/low/low.h "#pragma once\n#include <string>\n#include \"json/value.h\"\n")
  file(WRITE ${root}/src/high/high.cpp "#include \"high/high.h\"\n#include \"low/low.h\"\n#include \"own.h\"\n")
  file(WRITE ${root}/src/high/high.h "#pragma once\n")
  file(WRITE ${root}/src/high/ui/window.cpp "#include \"high/high.h\"\n#include \"high/ui/window.h\"\n")
  file(WRITE ${root}/src/high/ui/window.h "#pragma once\n")
  set(extra ${ARGN})
  while(extra)
    list(POP_FRONT extra file include)
    file(WRITE ${root}/src/${file} "#include \"${include}\"\n")
  endwhile()
  string(REPLACE "@" "${root}/src" table "${table}")
  file(WRITE ${root}/layers.txt "${table}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${root}/layers.txt -DSOURCE_ROOT=${root}/src -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the check failed a tree that includes only downwards:\n${out}")
  elseif(expect STREQUAL "fail" AND rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passed an upward include")
  elseif(NOT out MATCHES "${needle}")
    message(SEND_ERROR "${name}: the message does not name \"${needle}\":\n${out}")
  endif()
endfunction()

set(layers "ygz_low|@/low|\nygz_high|@/high|ygz_low\nygz_high_ui|@/high/ui|ygz_high\n")

check_case(downwards pass "" "${layers}")
check_case(core_includes_layer_above fail "src/low/low.cpp: #include \"high/high.h\" is of ygz_high"
  "${layers}" low/low.cpp high/high.h)
check_case(core_includes_its_own_windows fail "src/high/more.h: #include \"high/ui/window.h\" is of ygz_high_ui"
  "${layers}" high/more.h high/ui/window.h)
check_case(windows_include_a_layer_not_declared fail "is of ygz_low, which ygz_high_ui does not build on"
  "${layers}" high/ui/panel.cpp low/low.h)
# Only the two in the circle are named, not the layer above them.
check_case(declarations_in_a_circle fail "in a circle: ygz_low, ygz_high\n"
  "ygz_low|@/low|ygz_high\nygz_high|@/high|ygz_low\nygz_high_ui|@/high/ui|ygz_high\n")
