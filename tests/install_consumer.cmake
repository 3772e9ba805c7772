# Installs the build into a fresh prefix, builds the README's library
# example against the installed CMake package and checks what it prints.
# Takes -DBUILD_DIR, -DSOURCE_DIR and -DWORK_DIR, and the build's COMPILER,
# FLAGS and LINK_FLAGS, which a sanitizer build needs its consumer to share.

include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
write_readme_example(${SOURCE_DIR}/README.md ${WORK_DIR}/source expected)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)

execute_process(COMMAND ${WORK_DIR}/build/demo RESULT_VARIABLE status
  OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the example gave status ${status} and\n${output}\n"
                      "instead of\n${expected}")
endif()
