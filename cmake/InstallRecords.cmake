# Run by cmake --install around each component's files, so that the
# uninstall target (uninstall.cmake) removes what the installs from this
# build folder put in, and nothing else. CMake's own install_manifest*.txt
# cannot tell that: cpack writes them too, with the paths of its staging
# folder or of a package, and each install of a component replaces the
# record of the one before. These records are the build folder's
# install-records/files.txt, every file the installs put in, and
# folders.txt, the folders they made that were not there before; both
# gather every install of any component since the last uninstall. cpack's
# own installs, into the build folder's _CPack_Packages, are not
# recorded.
#
# Written by root (sudo cmake --install), the records and CMake's manifest
# go to the build folder's owner, as the rest of the folder is theirs:
# left to root, they would stop that user's next install and cpack.

# The folder of the records.
function(fraction_install_records build_dir result)
  set(${result} "${build_dir}/install-records" PARENT_SCOPE)
endfunction()

# Whether this install goes into cpack's staging folder.
function(fraction_install_is_staged build_dir result)
  set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  string(FIND "${destination}/" "${build_dir}/_CPack_Packages/" at)
  if(at EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Gives `paths` to the owner of build_dir, when root runs the install.
function(fraction_give_to_folder_owner build_dir)
  execute_process(COMMAND id -u OUTPUT_VARIABLE user
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(user STREQUAL "0" AND ARGN)
    execute_process(COMMAND chown --reference=${build_dir} ${ARGN}
      RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
      message(WARNING "The install records stay root's: ${error}")
    endif()
  endif()
endfunction()

# Adds `lines` to the record file `record`, each line once.
function(fraction_add_to_record record)
  set(lines "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" lines)
  endif()
  list(APPEND lines ${ARGN})
  list(REMOVE_DUPLICATES lines)
  list(JOIN lines "\n" text)
  if(NOT lines STREQUAL "")
    string(APPEND text "\n")
  endif()
  file(WRITE "${record}" "${text}")
endfunction()

# Before a component's files: records the folders the install is about to
# make (of `destinations`, relative to the prefix or absolute), so that
# uninstall removes them once they are empty and leaves alone every folder
# that was there before, and notes where this install's files begin in
# CMake's list of installed files.
# fraction_install_begins(BUILD_DIR DESTINATION...)
function(fraction_install_begins build_dir)
  fraction_install_is_staged("${build_dir}" staged)
  if(staged)
    return()
  endif()
  set(new_folders "")
  foreach(destination IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${destination}")
      set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
    endif()
    set(folder "$ENV{DESTDIR}${destination}")
    cmake_path(NORMAL_PATH folder)
    string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
    while(NOT EXISTS "${folder}")
      list(APPEND new_folders "${folder}")
      cmake_path(GET folder PARENT_PATH parent)
      if(parent STREQUAL folder)
        break()
      endif()
      set(folder "${parent}")
    endwhile()
  endforeach()
  fraction_install_records("${build_dir}" records)
  file(MAKE_DIRECTORY "${records}")
  fraction_add_to_record("${records}/folders.txt" ${new_folders})
  # CMake writes its manifest at the very end, into the file if it is
  # there, which keeps the file's owner.
  if(CMAKE_INSTALL_COMPONENT)
    set(manifest "${build_dir}/install_manifest_${CMAKE_INSTALL_COMPONENT}.txt")
  else()
    set(manifest "${build_dir}/install_manifest.txt")
  endif()
  file(TOUCH "${manifest}")
  fraction_give_to_folder_owner("${build_dir}" "${records}"
    "${records}/folders.txt" "${manifest}")
  if(NOT DEFINED FRACTION_INSTALL_START)
    list(LENGTH CMAKE_INSTALL_MANIFEST_FILES start)
    set(FRACTION_INSTALL_START ${start} PARENT_SCOPE)
  endif()
endfunction()

# After a component's files: adds the files this install has put in since
# the last of these calls to the record.
# fraction_install_ends(BUILD_DIR)
function(fraction_install_ends build_dir)
  if(NOT DEFINED FRACTION_INSTALL_START)
    return()
  endif()
  set(files "${CMAKE_INSTALL_MANIFEST_FILES}")
  list(LENGTH files end)
  if(FRACTION_INSTALL_START EQUAL end)
    return()
  endif()
  list(SUBLIST files ${FRACTION_INSTALL_START} -1 files)
  set(FRACTION_INSTALL_START ${end} PARENT_SCOPE)
  fraction_install_records("${build_dir}" records)
  set(record "${records}/files.txt")
  fraction_add_to_record("${record}" ${files})
  fraction_give_to_folder_owner("${build_dir}" "${record}")
endfunction()
