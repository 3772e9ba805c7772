# The Windows download, made by cpack in the cross-build: a portable zip,
# fractions-<version>-win64.zip, whose one folder holds fractions.exe, a
# README.txt in Russian, LICENSE.txt and one example for each input file.
# Its texts are UTF-8 with CRLF line ends, README.txt with a byte-order
# mark, so that Notepad shows them right.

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

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fractions)
set(CPACK_PACKAGE_VENDOR "fractions developers")
set(CPACK_PACKAGE_FILE_NAME fractions-${PROJECT_VERSION}-win64)
include(CPack)
