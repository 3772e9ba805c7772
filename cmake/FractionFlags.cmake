# The compiler and linker flags the project gives its own targets, each kind
# set here alone.

# The project's warnings, errors with FRACTION_WERROR.
function(fraction_warnings target)
  if(MSVC)
    set(warnings /W4 /permissive-)
    set(as_errors /WX)
  else()
    set(warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)
    set(as_errors -Werror)
  endif()
  if(FRACTION_WERROR)
    list(APPEND warnings ${as_errors})
  endif()
  target_compile_options(${target} PRIVATE ${warnings})
endfunction()

# Code that goes into the library: position-independent, so that a static
# library can go into a shared library of its user's, and with nothing
# exported but the public interface.
function(fraction_library_code target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The flags dpkg-buildflags gives a Debian package, for the code that goes
# into one, with FRACTION_HARDENING. _FORTIFY_SOURCE needs the optimizer,
# and is left to a caller who sets it already.
if(FRACTION_HARDENING AND NOT WIN32
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported()
endif()
function(fraction_hardening target)
  if(NOT FRACTION_HARDENING OR WIN32
     OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE -fstack-protector-strong)
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_options(${target} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
