# Builds tests/parent, which takes this repository in with add_subdirectory,
# and checks that the parent gets the library and nothing else: no cache
# entry forced on it, no program, test or benchmark in its build, no
# internal header on its include path, no install rules and no packages.
# Its program is the README's example.
# Takes -DSOURCE_DIR, -DWORK_DIR and -DCOMPILER.

include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/tests/parent/CMakeLists.txt DESTINATION ${WORK_DIR}/source)
write_readme_example(${SOURCE_DIR}/README.md ${WORK_DIR}/example expected)
file(RENAME ${WORK_DIR}/example/main.cpp ${WORK_DIR}/source/main.cpp)
set(build ${WORK_DIR}/build)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${build}
  -DCMAKE_CXX_COMPILER=${COMPILER} -DFRACTION_SOURCE_DIR=${SOURCE_DIR})
run(${CMAKE_COMMAND} --build ${build})

set(problems "")
file(STRINGS ${build}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]*=$")
  string(APPEND problems "the build type was set: ${build_type}\n")
endif()
file(READ ${build}/fraction_targets.txt targets)
if(NOT targets STREQUAL "fraction")
  string(APPEND problems "the subproject defines the targets ${targets}\n")
endif()
foreach(unwanted fractions fractions_dialogue fraction_bench fraction_test
                 CTestTestfile.cmake CPackConfig.cmake)
  file(GLOB_RECURSE found ${build}/${unwanted} ${build}/*/${unwanted}
                          ${build}/lib${unwanted}.a)
  if(found)
    string(APPEND problems "the parent's build holds ${found}\n")
  endif()
endforeach()
file(GLOB_RECURSE library ${build}/fraction/libfraction.a)
if(NOT library)
  string(APPEND problems "the library was not built\n")
endif()
foreach(internal files_reading_h files_writing_h files_causes_h
                 fraction_lowest_terms_h driver_dialogue_h)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${internal}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    string(APPEND problems "the parent can include ${internal}\n")
  endif()
endforeach()
run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed ${WORK_DIR}/prefix/*)
if(installed)
  string(APPEND problems "the parent's install puts in ${installed}\n")
endif()
execute_process(COMMAND ${build}/demo RESULT_VARIABLE status
  OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  string(APPEND problems "the example gave status ${status} and\n${output}\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
