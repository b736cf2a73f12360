# Installs the build BUILD_DIR into a fresh PREFIX and checks that exactly
# the programs PROGRAMS (comma-separated) stand in PREFIX/BINDIR and their
# manual pages in PREFIX/MANDIR/man1, that the programs can be run, that
# the engine runs from there, and that man finds the installed pages.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

string(REPLACE "," ";" programs "${PROGRAMS}")
set(expected "")
foreach(p IN LISTS programs)
  list(APPEND expected "${BINDIR}/${p}" "${MANDIR}/man1/${p}.1")
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}; expected: ${expected}")
endif()
foreach(p IN LISTS programs)
  execute_process(COMMAND test -x "${PREFIX}/${BINDIR}/${p}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${BINDIR}/${p} is not executable")
  endif()
endforeach()

# The installed engine runs: an input that is not there ends it with status 1.
execute_process(COMMAND "${PREFIX}/${BINDIR}/dgex" "${PREFIX}/none/X.INP"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "installed dgex: status ${status}, expected 1")
endif()

# man finds each page under the prefix's manual folder (where man is
# installed; without it there is nothing more to check here).
find_program(MAN man)
if(MAN)
  foreach(p IN LISTS programs)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MANPATH=${PREFIX}/${MANDIR}" "${MAN}" -w ${p}
      RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT found STREQUAL "${PREFIX}/${MANDIR}/man1/${p}.1")
      message(FATAL_ERROR "man -w ${p} with MANPATH=${PREFIX}/${MANDIR}: ${status} '${found}' ${why}")
    endif()
  endforeach()
endif()
