# Installation of the program and the library, a CMake package for
# find_package(fraction), and a Debian package made by CPack.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS fractions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fraction EXPORT fractionTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES fraction/fraction.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/fraction)

set(FRACTION_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fraction)
install(EXPORT fractionTargets NAMESPACE fraction::
  DESTINATION ${FRACTION_CMAKE_DIR})
configure_package_config_file(cmake/fractionConfig.cmake.in
  ${PROJECT_BINARY_DIR}/fractionConfig.cmake
  INSTALL_DESTINATION ${FRACTION_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/fractionConfig.cmake
  ${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake
  DESTINATION ${FRACTION_CMAKE_DIR})

# Debian wants the manual page and the changelog compressed to the full,
# with no time stamp in the gzip header (gzip -n).
find_program(FRACTION_GZIP gzip)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  doc/fractions.1 doc/changelog)
foreach(document doc/fractions.1 doc/changelog)
  get_filename_component(name ${document} NAME)
  if(FRACTION_GZIP)
    execute_process(COMMAND ${FRACTION_GZIP} -9nc ${PROJECT_SOURCE_DIR}/${document}
      OUTPUT_FILE ${PROJECT_BINARY_DIR}/${name}.gz)
  else()
    file(ARCHIVE_CREATE OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
      PATHS ${PROJECT_SOURCE_DIR}/${document} FORMAT raw
      COMPRESSION GZip COMPRESSION_LEVEL 9)
  endif()
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/fractions.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME fractions)
set(CPACK_PACKAGE_VENDOR "fractions developers")
set(CPACK_PACKAGE_CONTACT "fractions developers <dev@fractions.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "common fractions at the console, with a Russian dialogue")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "fractions reads two common fractions and a line of text from the keyboard,
a text file or binary records, and writes them with their sum, difference,
product and quotient to the console, a text file or a record file. The
package also holds the Fraction C++20 library, its header and its CMake
package.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
