# Removes what the installs from this build folder put in, as
# InstallRecords.cmake recorded them, whichever components they were and
# wherever they went, and says of each file whether it was removed. A file
# that a Debian package owns (an install over a package's files, into
# /usr) is kept and named. Then the folders those installs made go, where
# they are left empty, and so do the records. A file that could not be
# removed (an install by root, uninstalled without sudo) fails the
# uninstall and keeps the records, so that it can be run again.
# Takes -DBUILD_DIR.
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/InstallRecords.cmake)
fraction_install_records("${BUILD_DIR}" records)
set(file_records "${records}/files.txt")
set(folder_records "${records}/folders.txt")
if(NOT EXISTS "${file_records}")
  message(FATAL_ERROR "Nothing to uninstall: no install from ${BUILD_DIR} "
                      "is recorded in ${records}; cmake --install records it")
endif()
file(STRINGS "${file_records}" files)
set(folders "")
if(EXISTS "${folder_records}")
  file(STRINGS "${folder_records}" folders)
endif()

# dpkg-query -S prints "package[, package]: path" for each path a package
# owns, and an error for each other one, which is no fault here.
set(owned "")
set(owners "")
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY AND (files OR folders))
  execute_process(COMMAND ${DPKG_QUERY} -S ${files} ${folders}
    OUTPUT_VARIABLE answer ERROR_QUIET)
  string(REPLACE "\n" ";" answer "${answer}")
  foreach(line IN LISTS answer)
    if(line MATCHES "^diversion by ")
      continue()
    endif()
    if(line MATCHES "^([^:]+): (/.*)$")
      list(APPEND owned "${CMAKE_MATCH_2}")
      list(APPEND owners "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

set(left "")
foreach(file IN LISTS files)
  list(FIND owned "${file}" at)
  if(at GREATER_EQUAL 0)
    list(GET owners ${at} owner)
    message(STATUS "Kept ${file}: the Debian package ${owner} owns it")
  elseif(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(STATUS "Could not remove ${file}")
      list(APPEND left "${file}")
    else()
      message(STATUS "Removed ${file}")
    endif()
  else()
    message(STATUS "Not there: ${file}")
  endif()
endforeach()

# Deepest first, so that a folder is empty once its own folders are gone.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB inside LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND
     inside STREQUAL "" AND NOT folder IN_LIST owned)
    file(REMOVE_RECURSE "${folder}")
    if(IS_DIRECTORY "${folder}")
      message(STATUS "Could not remove the folder ${folder}")
    else()
      message(STATUS "Removed the folder ${folder}")
    endif()
  endif()
endforeach()

if(left)
  list(LENGTH left count)
  message(FATAL_ERROR "${count} installed files could not be removed; "
                      "uninstall with the rights the install had (sudo)")
endif()
file(REMOVE_RECURSE "${records}")
