# Two builds of the same commit give the same packages: every time stamp
# in them is the last commit's (or SOURCE_DATE_EPOCH's, when the caller
# sets it), handed to cpack through its project config file.
set(FRACTION_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(FRACTION_SOURCE_DATE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE FRACTION_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
set(FRACTION_CPACK_CONFIG ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
if(FRACTION_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(WRITE ${FRACTION_CPACK_CONFIG}
       "set(ENV{SOURCE_DATE_EPOCH} ${FRACTION_SOURCE_DATE_EPOCH})\n")
else()
  file(WRITE ${FRACTION_CPACK_CONFIG} "")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${FRACTION_CPACK_CONFIG})
