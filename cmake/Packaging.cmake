# The packages users download, made by cpack: the Debian packages
# (DebianPackages.cmake) or the Windows zip and installer
# (WindowsPackages.cmake), of what Install.cmake installs.

# Two builds of the same commit give the same packages: every time stamp
# in them is the last commit's (or SOURCE_DATE_EPOCH's, when the caller
# sets it). A source tarball has no .git, or lies inside another project's;
# git archive wrote the commit's time into SourceDate.txt instead, which in
# a clone holds only the placeholder.
set(FRACTION_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(FRACTION_SOURCE_DATE_EPOCH STREQUAL "")
  file(STRINGS cmake/SourceDate.txt FRACTION_SOURCE_DATE_EPOCH
       LIMIT_COUNT 1 REGEX "^[0-9]+$")
endif()
find_package(Git QUIET)
if(FRACTION_SOURCE_DATE_EPOCH STREQUAL "")
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE FRACTION_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
# Any other copy of the files has no commit to go by: its packages take
# the time of its newest file, so that two builds of it agree.
if(NOT FRACTION_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(GLOB_RECURSE FRACTION_PACKAGED_SOURCES LIST_DIRECTORIES false
       ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/LICENSE
       ${PROJECT_SOURCE_DIR}/cmake/* ${PROJECT_SOURCE_DIR}/doc/*
       ${PROJECT_SOURCE_DIR}/driver/* ${PROJECT_SOURCE_DIR}/examples/*
       ${PROJECT_SOURCE_DIR}/files/* ${PROJECT_SOURCE_DIR}/include/*
       ${PROJECT_SOURCE_DIR}/packaging/* ${PROJECT_SOURCE_DIR}/src/*)
  set(FRACTION_SOURCE_DATE_EPOCH 0)
  foreach(source IN LISTS FRACTION_PACKAGED_SOURCES)
    file(TIMESTAMP ${source} modified "%s" UTC)
    if(modified GREATER FRACTION_SOURCE_DATE_EPOCH)
      set(FRACTION_SOURCE_DATE_EPOCH ${modified})
    endif()
  endforeach()
endif()

set(CPACK_PACKAGE_NAME fractions)
set(CPACK_PACKAGE_VENDOR "fractions developers")
set(FRACTION_INSTALLER_FILE_NAME "")
set(FRACTION_PACKAGES_REFUSED OFF)
if(WIN32)
  include(cmake/WindowsPackages.cmake)
else()
  include(cmake/DebianPackages.cmake)
endif()

# What cpack is to know only as it runs, read by it from this file: the
# time stamp, and the installer's own name.
configure_file(cmake/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
if(NOT FRACTION_PACKAGES_REFUSED)
  include(CPack)
endif()

# The source release, fractions-<version>.tar.gz in the build folder: the
# last commit's files as git archive gives them, each with the commit's
# time, and that time in SourceDate.txt, so that the packages built from
# it are those built from the clone.
if(Git_FOUND)
  set(FRACTION_SOURCE_TARBALL fractions-${PROJECT_VERSION})
  add_custom_target(dist
    COMMAND ${GIT_EXECUTABLE} archive --format=tar.gz
            --prefix=${FRACTION_SOURCE_TARBALL}/
            -o ${PROJECT_BINARY_DIR}/${FRACTION_SOURCE_TARBALL}.tar.gz HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Making ${FRACTION_SOURCE_TARBALL}.tar.gz of the last commit"
    VERBATIM)
endif()
