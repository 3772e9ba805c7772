# Installs the build into a fresh prefix and checks what a user of the
# install gets: the program runs from there (a shared build's finds its
# library), no Debian-only file is there, README's library example builds
# against the CMake package and with pkg-config and prints what README
# says, a program that takes every operation of the value type gets the
# results its header documents, and the uninstall target takes every
# installed file away again, and the folders the install made. Components
# installed one after the other, one of them twice, are uninstalled
# together, and the folders and files that were there before stay, as
# does a file a Debian package owns and a file that a newer manifest of
# cpack's names.
# The same example also builds against the build folder itself, as a
# package found through fraction_DIR.
# The build's own manifests and install records, which a real install
# wrote, are put back at the end. Takes -DBUILD_DIR, -DSOURCE_DIR and -DWORK_DIR, and the
# build's COMPILER, FLAGS and LINK_FLAGS, which a sanitizer build needs its
# consumer to share.

include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/kept)
set(records install_manifest*.txt install-records)
list(TRANSFORM records PREPEND ${BUILD_DIR}/)
file(GLOB kept LIST_DIRECTORIES true ${records})
foreach(record IN LISTS kept)
  get_filename_component(name ${record} NAME)
  file(RENAME ${record} ${WORK_DIR}/kept/${name})
endforeach()
set(problems "")

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

if(EXISTS ${prefix}/bin/fractions)
  execute_process(COMMAND ${prefix}/bin/fractions --version
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(APPEND problems "the installed program fails: ${output}\n")
  endif()
endif()
file(GLOB_RECURSE debian_only ${prefix}/share/lintian/*
     ${prefix}/share/doc/*/copyright ${prefix}/share/doc/*/changelog.gz)
if(debian_only)
  string(APPEND problems "an install puts in Debian's files: ${debian_only}\n")
endif()

write_readme_example(${SOURCE_DIR}/README.md ${WORK_DIR}/source expected)
# Beside it, a program that takes every operation a rational type offers
# and checks each result itself.
file(COPY_FILE ${SOURCE_DIR}/tests/value_type_consumer.cpp
     ${WORK_DIR}/source/every_operation.cpp)
file(APPEND ${WORK_DIR}/source/CMakeLists.txt
  "add_executable(every_operation every_operation.cpp)\n"
  "target_link_libraries(every_operation PRIVATE fraction::fraction)\n")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
set(demos ${WORK_DIR}/build/demo)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build-tree
  -Dfraction_DIR=${BUILD_DIR} -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build-tree)
list(APPEND demos ${WORK_DIR}/build-tree/demo)

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  file(GLOB_RECURSE pc_file ${prefix}/*/fraction.pc)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs fraction
    RESULT_VARIABLE status OUTPUT_VARIABLE pc_flags
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    string(APPEND problems "pkg-config knows no fraction\n")
  else()
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    separate_arguments(flags UNIX_COMMAND "${FLAGS} ${LINK_FLAGS}")
    get_filename_component(lib_dir "${pc_dir}" DIRECTORY)
    run(${COMPILER} -std=c++20 ${flags} ${WORK_DIR}/source/main.cpp
      ${pc_flags} -Wl,-rpath,${lib_dir} -o ${WORK_DIR}/demo_pkg_config)
    list(APPEND demos ${WORK_DIR}/demo_pkg_config)
  endif()
endif()

foreach(demo ${demos})
  execute_process(COMMAND ${demo} RESULT_VARIABLE status
    OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    string(APPEND problems "${demo} gave status ${status} and\n${output}\n"
                           "instead of\n${expected}\n")
  endif()
endforeach()
foreach(folder build build-tree)
  execute_process(COMMAND ${WORK_DIR}/${folder}/every_operation
    RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "every operation as documented\n")
    string(APPEND problems "every_operation in ${folder} gave status "
                           "${status} and\n${output}\n")
  endif()
endforeach()

run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall)
if(EXISTS ${prefix})
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${prefix}/*)
  string(APPEND problems "uninstall left ${prefix} with: ${left}\n")
endif()

# Both components one after the other, and the first again, over folders
# and a file of the user's. Then cpack writes a manifest of its own that
# names the user's file, as it names a package's, and a Debian package
# owns one installed file (dpkg-query here answers for it).
file(MAKE_DIRECTORY ${prefix}/bin ${prefix}/share/doc)
file(WRITE ${prefix}/share/doc/mine.txt "mine\n")
foreach(component fractions libfraction-dev fractions)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
      --component ${component})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(WRITE ${BUILD_DIR}/install_manifest_fractions.txt
     "${prefix}/share/doc/mine.txt")
file(GLOB_RECURSE header ${prefix}/*/fraction.h)
file(WRITE ${WORK_DIR}/dpkg/dpkg-query
  "#!/bin/sh\nfor path; do [ \"$path\" = '${header}' ] && "
  "echo \"libfraction-dev: $path\"; done; exit 1\n")
file(CHMOD ${WORK_DIR}/dpkg/dpkg-query PERMISSIONS OWNER_READ OWNER_EXECUTE)
set(path $ENV{PATH})
set(ENV{PATH} "${WORK_DIR}/dpkg:${path}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(ENV{PATH} "${path}")
if(NOT status EQUAL 0 OR NOT output MATCHES
   "Kept [^\n]*/fraction.h: the Debian package libfraction-dev owns it")
  string(APPEND problems "uninstall over a package's file gave status "
                         "${status} and\n${output}\n")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${prefix} ${prefix}/*)
list(SORT left)
string(REGEX REPLACE "/fraction.h$" "" header_folder "${header}")
file(RELATIVE_PATH header_folder ${prefix} ${header_folder})
set(expected bin share share/doc share/doc/mine.txt)
set(folder ${header_folder})
while(NOT folder STREQUAL "")
  list(APPEND expected ${folder})
  get_filename_component(folder ${folder} DIRECTORY)
endwhile()
list(APPEND expected ${header_folder}/fraction.h)
list(SORT expected)
if(NOT left STREQUAL expected)
  string(APPEND problems "uninstall of the components left: ${left}\n"
                         "instead of ${expected}\n")
endif()
file(REMOVE_RECURSE ${prefix})

file(GLOB ours LIST_DIRECTORIES true ${records})
if(ours)
  file(REMOVE_RECURSE ${ours})
endif()
file(GLOB kept ${WORK_DIR}/kept/*)
foreach(record IN LISTS kept)
  get_filename_component(name ${record} NAME)
  file(RENAME ${record} ${BUILD_DIR}/${name})
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
