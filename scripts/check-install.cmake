# Installs the build BUILD_DIR into a fresh PREFIX and checks that exactly
# the programs PROGRAMS (comma-separated) stand in PREFIX/BINDIR, that they
# can be run, and that the engine runs from there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

string(REPLACE "," ";" programs "${PROGRAMS}")
set(expected "")
foreach(p IN LISTS programs)
  list(APPEND expected "${BINDIR}/${p}")
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}; expected: ${expected}")
endif()
foreach(p IN LISTS installed)
  execute_process(COMMAND test -x "${PREFIX}/${p}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${p} is not executable")
  endif()
endforeach()

# The installed engine runs: an input that is not there ends it with status 1.
execute_process(COMMAND "${PREFIX}/${BINDIR}/dgex" "${PREFIX}/none/X.INP"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "installed dgex: status ${status}, expected 1")
endif()
