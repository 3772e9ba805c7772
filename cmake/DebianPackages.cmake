# The Debian packages, made by CPack: fractions (the program and its manual
# pages) and libfraction-dev (the library, its headers and the CMake
# package), from the components Install.cmake fills.

# Each package is a group of two components: what any install puts in,
# and the Debian-only files (the copyright file and changelog in Debian's
# form, the lintian override), which only the packages hold: neither
# cmake --install nor an install of one component puts them anywhere.
set(FRACTION_DEBIAN_SUFFIX -debian)

# Debian wants the copyright file in its machine-readable form, with the
# licence text of LICENSE indented and its blank lines written as " .".
file(READ LICENSE FRACTION_LICENSE)
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" FRACTION_LICENSE_BODY
       "${FRACTION_LICENSE}")
string(STRIP "${FRACTION_LICENSE_BODY}" FRACTION_LICENSE_BODY)
string(REPLACE "\n\n" "\n.\n" FRACTION_LICENSE_BODY "${FRACTION_LICENSE_BODY}")
string(REPLACE "\n" "\n " FRACTION_LICENSE_BODY " ${FRACTION_LICENSE_BODY}")
configure_file(packaging/copyright.in ${FRACTION_DOC_DIR}/copyright @ONLY)

# Each package carries its own copyright file and changelog.
foreach(component ${FRACTION_PROGRAM_COMPONENT} ${FRACTION_DEV_COMPONENT})
  install(FILES ${FRACTION_DOC_DIR}/copyright ${FRACTION_DOC_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component}
    COMPONENT ${component}${FRACTION_DEBIAN_SUFFIX} EXCLUDE_FROM_ALL)
endforeach()

if(TARGET fractions)
  install(FILES packaging/fractions.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME fractions
    COMPONENT ${FRACTION_PROGRAM_COMPONENT}${FRACTION_DEBIAN_SUFFIX}
    EXCLUDE_FROM_ALL)
  set(FRACTION_PACKAGES ${FRACTION_PROGRAM_COMPONENT} ${FRACTION_DEV_COMPONENT})
else()
  set(FRACTION_PACKAGES ${FRACTION_DEV_COMPONENT})
endif()

set(CPACK_COMPONENTS_ALL)
foreach(package ${FRACTION_PACKAGES})
  string(TOUPPER ${package} upper)
  foreach(component ${package} ${package}${FRACTION_DEBIAN_SUFFIX})
    string(TOUPPER ${component} upper_component)
    set(CPACK_COMPONENT_${upper_component}_GROUP ${package})
    list(APPEND CPACK_COMPONENTS_ALL ${component})
  endforeach()
endforeach()

set(CPACK_PACKAGE_CONTACT "fractions developers <dev@fractions.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_FRACTIONS_PACKAGE_NAME fractions)
set(CPACK_DEBIAN_FRACTIONS_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FRACTIONS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FRACTIONS_DESCRIPTION
  "common fractions at the console, with a Russian dialogue
fractions reads two common fractions and a line of text from the keyboard,
a text file or binary records, and writes them with their sum, difference,
product and quotient to the console, a text file or a record file.")

set(CPACK_DEBIAN_LIBFRACTION-DEV_PACKAGE_NAME libfraction-dev)
# Its files are the same on every architecture but for those under the
# multiarch folder, so the packages of two architectures install together:
# Multi-Arch: same. CPack (before CMake 3.31) has no variable for that
# field, so it rides on the line of the section, which the control file
# writes as it is given.
set(CPACK_DEBIAN_LIBFRACTION-DEV_PACKAGE_SECTION "libdevel\nMulti-Arch: same")
# A static library brings no run-time dependency; what its users need is
# the C++ library it was compiled against.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(REGEX MATCH "^[0-9]+" FRACTION_GCC_MAJOR ${CMAKE_CXX_COMPILER_VERSION})
  set(CPACK_DEBIAN_LIBFRACTION-DEV_PACKAGE_DEPENDS
      "libstdc++-${FRACTION_GCC_MAJOR}-dev | libstdc++-dev")
endif()
set(CPACK_DEBIAN_LIBFRACTION-DEV_DESCRIPTION
  "common fractions of 32-bit integers for C++20 (development files)
Fraction is a small C++20 value type for common fractions of two 32-bit
integers with a short text: arithmetic that wraps modulo 2^32 and is
reduced with the signs kept, stream operators and 9-byte binary records.
This package holds its headers, its static library, its CMake package
and its pkg-config file.")

# The packages hold a static library, so the program depends on no
# library of this project's. A shared build would want a runtime package
# of its own (libfraction1) with its symbols and shlibs; rather than a
# package that half works, cpack refuses it with a word why.
if(FRACTION_LIBRARY_TYPE STREQUAL SHARED_LIBRARY)
  file(WRITE ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    "message(FATAL_ERROR \"The Debian packages are made from a static "
    "build: this build makes libfraction.so (BUILD_SHARED_LIBS), which "
    "would need a runtime package of its own. Configure a build without "
    "-DBUILD_SHARED_LIBS=ON to package. (What cpack says after this, that "
    "the project name is not specified, only means that it has nothing to "
    "pack.)\")\n")
  set(FRACTION_PACKAGES_REFUSED ON)
endif()
