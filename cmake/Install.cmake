# What an install puts in, on each system. On Windows it is one folder,
# which the zip and the installer hold: fractions.exe, a README.txt in
# Russian, LICENSE.txt and one example for each input file, the texts in
# UTF-8 with CRLF line ends, README.txt with a byte-order mark, so that
# Notepad shows them right. Elsewhere it is the library, its headers, a
# CMake package for find_package(fraction) and a pkg-config file, and the
# program with its manual pages and examples, each in the component of the
# Debian package that holds it.
#
# Taken in by a parent project, only the library's part is there, for a
# parent that installs and exports a library of its own linking
# fraction::fraction: the library is in an export set of its own, which
# the parent's can name. Its files go in with the parent's when the parent
# sets FRACTION_INSTALL, and are left out of the parent's install
# otherwise (EXCLUDE_FROM_ALL), for the library installed on its own, as
# by the Debian package. No uninstall and no packages of ours are there.

set(FRACTION_OWN_INSTALL OFF)
if(FRACTION_INSTALL AND PROJECT_IS_TOP_LEVEL)
  set(FRACTION_OWN_INSTALL ON)
endif()

if(WIN32 AND PROJECT_IS_TOP_LEVEL)
  if(NOT FRACTION_INSTALL)
    return()
  endif()
  set(FRACTION_WINDOWS_DIR ${PROJECT_BINARY_DIR}/windows)
  configure_file(doc/README.windows.txt.in ${FRACTION_WINDOWS_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${FRACTION_WINDOWS_DIR}/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)

  if(TARGET fractions)
    install(TARGETS fractions RUNTIME DESTINATION .)
  endif()
  install(FILES ${FRACTION_WINDOWS_DIR}/README.txt
                ${FRACTION_WINDOWS_DIR}/LICENSE.txt DESTINATION .)
  install(FILES examples/input.txt examples/output.dat DESTINATION examples)
  return()
endif()

include(CMakePackageConfigHelpers)

set(FRACTION_PROGRAM_COMPONENT fractions)
set(FRACTION_DEV_COMPONENT libfraction-dev)

# Before any file goes in, each component notes the folders its install
# will make, for uninstall, and after the last one the files it put in
# (InstallRecords.cmake); the destinations are those of the rules below.
set(FRACTION_DEV_FOLDERS ${CMAKE_INSTALL_LIBDIR} ${CMAKE_INSTALL_BINDIR}
    ${CMAKE_INSTALL_INCLUDEDIR}/fraction/detail
    ${CMAKE_INSTALL_LIBDIR}/cmake/fraction ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(FRACTION_PROGRAM_FOLDERS ${CMAKE_INSTALL_BINDIR}
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/ru/man1
    ${CMAKE_INSTALL_DOCDIR}/examples)
set(FRACTION_INSTALL_RECORDS
    "include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRecords.cmake\")")
if(FRACTION_OWN_INSTALL)
  foreach(component DEV PROGRAM)
    install(CODE "${FRACTION_INSTALL_RECORDS}
fraction_install_begins(\"${PROJECT_BINARY_DIR}\"
  \"${FRACTION_${component}_FOLDERS}\")"
      COMPONENT ${FRACTION_${component}_COMPONENT})
  endforeach()
endif()

set(FRACTION_LEFT_OUT)
if(NOT FRACTION_INSTALL)
  set(FRACTION_LEFT_OUT EXCLUDE_FROM_ALL)
endif()
install(TARGETS fraction EXPORT fractionTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT ${FRACTION_DEV_COMPONENT} ${FRACTION_LEFT_OUT}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT ${FRACTION_DEV_COMPONENT} ${FRACTION_LEFT_OUT}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${FRACTION_DEV_COMPONENT} ${FRACTION_LEFT_OUT})
install(DIRECTORY include/fraction DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT ${FRACTION_DEV_COMPONENT} ${FRACTION_LEFT_OUT})

set(FRACTION_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fraction)
install(EXPORT fractionTargets NAMESPACE fraction::
  DESTINATION ${FRACTION_CMAKE_DIR} COMPONENT ${FRACTION_DEV_COMPONENT}
  ${FRACTION_LEFT_OUT})
configure_package_config_file(cmake/fractionConfig.cmake.in
  ${PROJECT_BINARY_DIR}/fractionConfig.cmake
  INSTALL_DESTINATION ${FRACTION_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/fractionConfig.cmake
  ${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake
  DESTINATION ${FRACTION_CMAKE_DIR} COMPONENT ${FRACTION_DEV_COMPONENT}
  ${FRACTION_LEFT_OUT})

# For pkg-config, wherever the prefix is: the prefix is found from the
# folder of the .pc file.
set(FRACTION_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH FRACTION_PC_PREFIX /prefix/${FRACTION_PKGCONFIG_DIR}
     /prefix)
string(REGEX REPLACE "/$" "" FRACTION_PC_PREFIX "${FRACTION_PC_PREFIX}")
set(FRACTION_PC_DEFINES "")
if(FRACTION_LIBRARY_TYPE STREQUAL SHARED_LIBRARY)
  set(FRACTION_PC_DEFINES " -DFRACTION_SHARED")
endif()
configure_file(cmake/fraction.pc.in ${PROJECT_BINARY_DIR}/fraction.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/fraction.pc
  DESTINATION ${FRACTION_PKGCONFIG_DIR} COMPONENT ${FRACTION_DEV_COMPONENT}
  ${FRACTION_LEFT_OUT})

if(NOT FRACTION_OWN_INSTALL)
  return()
endif()

# The build folder is a package too: find_package(fraction) with
# fraction_DIR set to it takes the library as built there.
export(EXPORT fractionTargets NAMESPACE fraction::
  FILE ${PROJECT_BINARY_DIR}/fractionTargets.cmake)

# The program of a shared build finds the library beside it, under any
# prefix.
if(TARGET fractions AND FRACTION_LIBRARY_TYPE STREQUAL SHARED_LIBRARY)
  file(RELATIVE_PATH FRACTION_LIBRARY_FROM_PROGRAM
       /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(fractions PROPERTIES
    INSTALL_RPATH "$ORIGIN/${FRACTION_LIBRARY_FROM_PROGRAM}")
endif()

# Removes what the installs from this build folder put in, of every
# component, and the folders they made that are left empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  VERBATIM)

# The manual pages carry the version, so they are made from templates, and
# Debian wants them compressed to the full, with no time stamp in the gzip
# header (gzip -n).
set(FRACTION_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
configure_file(doc/fractions.1.in ${FRACTION_DOC_DIR}/fractions.1 @ONLY)
configure_file(doc/fractions.ru.1.in ${FRACTION_DOC_DIR}/ru/fractions.1 @ONLY)
configure_file(packaging/changelog.in ${FRACTION_DOC_DIR}/changelog @ONLY)
find_program(FRACTION_GZIP gzip)
foreach(document fractions.1 ru/fractions.1 changelog)
  set(plain ${FRACTION_DOC_DIR}/${document})
  if(FRACTION_GZIP)
    execute_process(COMMAND ${FRACTION_GZIP} -9nc ${plain}
      OUTPUT_FILE ${plain}.gz)
  else()
    file(ARCHIVE_CREATE OUTPUT ${plain}.gz PATHS ${plain} FORMAT raw
      COMPRESSION GZip COMPRESSION_LEVEL 9)
  endif()
endforeach()

if(TARGET fractions)
  install(TARGETS fractions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${FRACTION_PROGRAM_COMPONENT})
  install(FILES ${FRACTION_DOC_DIR}/fractions.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${FRACTION_PROGRAM_COMPONENT})
  install(FILES ${FRACTION_DOC_DIR}/ru/fractions.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1
    COMPONENT ${FRACTION_PROGRAM_COMPONENT})
  # One file for each input answer, to try them with.
  install(FILES examples/input.txt examples/output.dat
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
    COMPONENT ${FRACTION_PROGRAM_COMPONENT})
endif()

# After the last of each component's files.
foreach(component DEV PROGRAM)
  install(CODE "${FRACTION_INSTALL_RECORDS}
fraction_install_ends(\"${PROJECT_BINARY_DIR}\")"
    COMPONENT ${FRACTION_${component}_COMPONENT})
endforeach()
