# The Windows downloads, made by cpack in the cross-build: a portable zip,
# fractions-<version>-win64.zip, whose one folder holds fractions.exe, a
# README.txt in Russian, LICENSE.txt and one example for each input file;
# and, where NSIS is installed, an installer of the same files,
# fractions-<version>-win64-setup.exe, from cmake/NSIS.template.in. The
# texts are UTF-8 with CRLF line ends, README.txt with a byte-order mark,
# so that Notepad shows them right.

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

include(cmake/SourceDateEpoch.cmake)
# Every file of the zip gets the commit's time, not that of the build.
configure_file(cmake/ArchiveTimes.cmake.in
               ${PROJECT_BINARY_DIR}/ArchiveTimes.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/ArchiveTimes.cmake)

find_program(FRACTION_MAKENSIS makensis)
if(FRACTION_MAKENSIS)
  set(CPACK_GENERATOR ZIP NSIS)
  # The installer's own template, and its own name.
  set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
  file(APPEND ${FRACTION_CPACK_CONFIG}
    "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
    "  set(CPACK_PACKAGE_FILE_NAME \"fractions-${PROJECT_VERSION}-win64-setup\")\n"
    "endif()\n")
else()
  message(STATUS "fractions: no installer, only the zip: NSIS (nsis) is missing")
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME fractions)
set(CPACK_PACKAGE_VENDOR "fractions developers")
set(CPACK_PACKAGE_FILE_NAME fractions-${PROJECT_VERSION}-win64)
include(CPack)
