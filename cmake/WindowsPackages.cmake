# The Windows downloads, made by cpack in the cross-build from the folder
# Install.cmake fills: a portable zip, fractions-<version>-win64.zip, and,
# where NSIS is installed, an installer of the same files,
# fractions-<version>-win64-setup.exe, from packaging/NSIS.template.in.

# Every file of the zip gets the commit's time, not that of the build.
configure_file(cmake/ArchiveTimes.cmake.in
               ${PROJECT_BINARY_DIR}/ArchiveTimes.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/ArchiveTimes.cmake)

set(CPACK_PACKAGE_FILE_NAME fractions-${PROJECT_VERSION}-win64)
find_program(FRACTION_MAKENSIS makensis)
if(FRACTION_MAKENSIS)
  set(CPACK_GENERATOR ZIP NSIS)
  # The installer's own template, and its own name.
  set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
  set(FRACTION_INSTALLER_FILE_NAME fractions-${PROJECT_VERSION}-win64-setup)
  # The template sees only CPack's variables.
  set(CPACK_FRACTION_ICON ${FRACTION_ICON})
  set(CPACK_FRACTION_PICTURE
      ${PROJECT_SOURCE_DIR}/doc/icon/installer-picture.bmp)
  set(CPACK_FRACTION_COPYRIGHT "${FRACTION_COPYRIGHT}")
  # Windows shows the publisher to a Russian user among the installed
  # programs and in the installer's properties.
  set(CPACK_FRACTION_PUBLISHER "Разработчики программы «Дроби»")
else()
  message(STATUS "fractions: no installer, only the zip: NSIS (nsis) is missing")
  set(CPACK_GENERATOR ZIP)
endif()
