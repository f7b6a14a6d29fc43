# Turns the region directory's SQL (the public GB/T 2260 list the client's
# templates are built from) into the stand-in's table of region codes and
# names: one "{code, name}," line per region.
file(STRINGS ${INPUT} lines ENCODING UTF-8 REGEX "^INSERT INTO CityList")
set(out "")
foreach(line IN LISTS lines)
  if(line MATCHES "VALUES \\(([0-9]+), [0-9]+, '([^'\"\\\\]*)'")
    string(APPEND out "{${CMAKE_MATCH_1}, \"${CMAKE_MATCH_2}\"},\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${out}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
