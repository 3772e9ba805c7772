# Removes what the last cmake --install of this build put in, as its
# install_manifest.txt lists it, and says of each file whether it was
# removed. Takes -DMANIFEST.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing; "
                      "cmake --install writes it")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  else()
    message(STATUS "Not there: ${file}")
  endif()
endforeach()
