# Builds one database template with the sqlite3 shell from SQL files:
#   cmake -DSQLITE3=... -DOUTPUT=file.db3 -DSQL_FILES="a.sql;b.sql" -P make_template.cmake
# The file is made under a temporary name and moved into place only when
# every statement ran, so a failed build never leaves a half-made template.
set(temporary "${OUTPUT}.tmp")
file(REMOVE "${temporary}")
set(commands "")
foreach(sql IN LISTS SQL_FILES)
  list(APPEND commands ".read '${sql}'")
endforeach()
list(APPEND commands "VACUUM;")
execute_process(COMMAND "${SQLITE3}" -bail "${temporary}" ${commands}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE "${temporary}")
  message(FATAL_ERROR "Database template ${OUTPUT} failed: ${errors}")
endif()
file(RENAME "${temporary}" "${OUTPUT}")
