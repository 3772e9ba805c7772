# Removes what the last cmake --install of this build put in, as its
# manifest lists it (install_manifest.txt for a whole install,
# install_manifest_<component>.txt for one component), and says of each
# file whether it was removed. Then the folders that install made, as
# install_folders_<component>.txt lists them, go where they are left
# empty. Takes -DBUILD_DIR.
file(GLOB manifests "${BUILD_DIR}/install_manifest*.txt")
set(manifest "")
foreach(candidate IN LISTS manifests)
  if(manifest STREQUAL "" OR "${candidate}" IS_NEWER_THAN "${manifest}")
    set(manifest "${candidate}")
  endif()
endforeach()
if(manifest STREQUAL "")
  message(FATAL_ERROR "Nothing to uninstall: ${BUILD_DIR} holds no "
                      "install_manifest.txt; cmake --install writes it")
endif()
message(STATUS "Uninstalling what ${manifest} lists")
file(STRINGS "${manifest}" installed)
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  else()
    message(STATUS "Not there: ${file}")
  endif()
endforeach()

# A whole install made the folders of every component.
get_filename_component(name "${manifest}" NAME)
if(name MATCHES "^install_manifest_(.+)\\.txt$")
  set(records "${BUILD_DIR}/install_folders_${CMAKE_MATCH_1}.txt")
else()
  file(GLOB records "${BUILD_DIR}/install_folders_*.txt")
endif()
set(folders "")
foreach(record IN LISTS records)
  if(EXISTS "${record}")
    file(STRINGS "${record}" made)
    list(APPEND folders ${made})
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first, so that a folder is empty once its own folders are gone.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB inside LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND inside STREQUAL "")
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed the folder ${folder}")
  endif()
endforeach()
