# Builds tests/parent, which takes this repository in with add_subdirectory,
# and checks that the parent gets the library and nothing else: no cache
# entry forced on it, no program, test or benchmark in its build, no
# internal header on its include path, no packages and no uninstall. Its
# program is the README's example. Its library of its own, which links
# fraction::fraction, is installed and exported: without the library's
# files, and with them when the parent sets FRACTION_INSTALL, where a
# program of a third project builds on the parent's export.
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
# No uninstall target or packages of ours, whether the parent installs the
# library or not.
function(check_parent_build build)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target help
    OUTPUT_VARIABLE targets)
  if(targets MATCHES "uninstall")
    string(APPEND problems "the parent has an uninstall target\n")
  endif()
  if(EXISTS ${build}/CPackConfig.cmake)
    string(APPEND problems "the parent has CPack settings\n")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()
check_parent_build(${build})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(FILTER installed EXCLUDE REGEX "^lib/(libhalf\\.a|cmake/parent/parentTargets(-[a-z]*)?\\.cmake)$")
if(installed)
  string(APPEND problems "the parent's install puts in ${installed}\n")
endif()

set(build_with ${WORK_DIR}/build-with-library)
set(prefix_with ${WORK_DIR}/prefix-with-library)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${build_with}
  -DCMAKE_CXX_COMPILER=${COMPILER} -DFRACTION_SOURCE_DIR=${SOURCE_DIR}
  -DFRACTION_INSTALL=ON)
run(${CMAKE_COMMAND} --build ${build_with})
check_parent_build(${build_with})
run(${CMAKE_COMMAND} --install ${build_with} --prefix ${prefix_with})
foreach(expected include/fraction/fraction.h lib/libfraction.a
                 lib/cmake/fraction/fractionConfig.cmake lib/pkgconfig/fraction.pc)
  if(NOT EXISTS ${prefix_with}/${expected})
    string(APPEND problems "with FRACTION_INSTALL, no ${expected} went in\n")
  endif()
endforeach()
set(user ${WORK_DIR}/user)
file(WRITE ${user}/CMakeLists.txt "cmake_minimum_required(VERSION 3.21)
project(user LANGUAGES CXX)
find_package(fraction REQUIRED)
include(\${CMAKE_PREFIX_PATH}/lib/cmake/parent/parentTargets.cmake)
add_executable(user user.cpp)
target_link_libraries(user PRIVATE parent::half)
")
file(WRITE ${user}/user.cpp "#include \"fraction/fraction.h\"
Fraction half();
int main() { return half() == Fraction(2, 4) ? 0 : 1; }
")
run(${CMAKE_COMMAND} -S ${user} -B ${user}/build
  -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_PREFIX_PATH=${prefix_with})
run(${CMAKE_COMMAND} --build ${user}/build)
run(${user}/build/user)
execute_process(COMMAND ${build}/demo RESULT_VARIABLE status
  OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  string(APPEND problems "the example gave status ${status} and\n${output}\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
