# What a root install (sudo cmake --install) leaves in a user's build
# folder: the install records and CMake's manifest stay the folder
# owner's, so that the owner's own install into a prefix of theirs works
# after it, and one uninstall by root then takes both installs away. A
# small project in WORK_DIR records its one file as the library's install
# does, in a build folder given to a user number no account has. Needs
# root and setpriv; says "Skipped:" without them. Takes -DSOURCE_DIR.

cmake_policy(VERSION 3.21)
find_program(SETPRIV setpriv)
execute_process(COMMAND id -u OUTPUT_VARIABLE user
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user STREQUAL "0" OR NOT SETPRIV)
  message(STATUS "Skipped: a root install into a user's build folder "
                 "needs root and setpriv")
  return()
endif()

# run(), a command that must succeed.
include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)

# A user and group number that no account has, so that nothing of the
# system's is made or changed for it.
set(owner 61900)
while(TRUE)
  execute_process(COMMAND getent passwd ${owner} RESULT_VARIABLE user_status
    OUTPUT_QUIET)
  execute_process(COMMAND getent group ${owner} RESULT_VARIABLE group_status
    OUTPUT_QUIET)
  if(NOT user_status EQUAL 0 AND NOT group_status EQUAL 0)
    break()
  endif()
  math(EXPR owner "${owner} + 1")
endwhile()
set(as_owner ${SETPRIV} --reuid=${owner} --regid=${owner} --clear-groups)

# Under /tmp, with a copy of the records' code: the user must reach
# every file its install reads, and a build folder under root's home is
# closed to everybody else.
execute_process(COMMAND mktemp -d /tmp/fraction-records.XXXXXX
  OUTPUT_VARIABLE WORK_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
file(CHMOD ${WORK_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
     OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(records ${WORK_DIR}/InstallRecords.cmake)
file(COPY_FILE ${SOURCE_DIR}/cmake/InstallRecords.cmake ${records})
file(WRITE ${WORK_DIR}/source/CMakeLists.txt "cmake_minimum_required(VERSION 3.21)
project(records NONE)
install(CODE \"include(${records})
fraction_install_begins(\\\"\${CMAKE_BINARY_DIR}\\\" share/records)\")
install(FILES CMakeLists.txt DESTINATION share/records)
install(CODE \"include(${records})
fraction_install_ends(\\\"\${CMAKE_BINARY_DIR}\\\")\")
")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build)
file(MAKE_DIRECTORY ${WORK_DIR}/owner-prefix)
run(chown -R ${owner}:${owner} ${WORK_DIR}/build ${WORK_DIR}/owner-prefix)

run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${WORK_DIR}/root-prefix)
execute_process(COMMAND find ${WORK_DIR}/build -not -user ${owner}
  OUTPUT_VARIABLE roots OUTPUT_STRIP_TRAILING_WHITESPACE)
set(problems "")
if(NOT roots STREQUAL "")
  string(APPEND problems "a root install left root's files in the build "
                         "folder:\n${roots}\n")
endif()
execute_process(COMMAND ${as_owner} ${CMAKE_COMMAND} --install
  ${WORK_DIR}/build --prefix ${WORK_DIR}/owner-prefix
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  string(APPEND problems "the owner's install after root's failed:\n"
                         "${output}\n")
endif()
run(${CMAKE_COMMAND} -DBUILD_DIR=${WORK_DIR}/build
    -P ${SOURCE_DIR}/cmake/uninstall.cmake)
foreach(prefix root-prefix owner-prefix/share)
  if(EXISTS ${WORK_DIR}/${prefix})
    string(APPEND problems "uninstall left ${prefix}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
