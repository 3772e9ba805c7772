# Reads back what Windows tools see of fractions.exe: the version resource
# (each field, in UTF-16, with the project's version), the manifest
# (asInvoker, Windows 7 to 11), the hardening flags of its header, and that
# it imports system DLLs only. Takes -DEXE, -DVERSION and -DOBJDUMP.

set(problems "")
file(READ ${EXE} binary HEX)

# A resource string as the file holds it: UTF-16 little-endian, in hex.
function(utf16_hex text result)
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" wide "${ascii}")
  set(${result} ${wide} PARENT_SCOPE)
endfunction()

# Each field's key, its terminator and padding, then its value.
foreach(field "FileVersion=${VERSION}" "ProductVersion=${VERSION}"
              "ProductName=fractions" "OriginalFilename=fractions.exe"
              "LegalCopyright=Copyright")
  string(REPLACE "=" ";" pair "${field}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  if(NOT binary MATCHES "${key_hex}(0000)+${value_hex}")
    string(APPEND problems "no ${key} \"${value}\" in the version resource\n")
  endif()
endforeach()
utf16_hex("FileDescription" description_hex)
if(NOT binary MATCHES "${description_hex}(0000)+1e04")  # "О", U+041E
  string(APPEND problems "no Russian FileDescription\n")
endif()

foreach(text "level=\"asInvoker\"" "version=\"${VERSION}.0\""
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
  string(HEX "${text}" text_hex)
  if(NOT binary MATCHES "${text_hex}")
    string(APPEND problems "the manifest lacks ${text}\n")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers)
foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
  if(NOT headers MATCHES "\n[ \t]+${flag}\n")
    string(APPEND problems "the header lacks ${flag}\n")
  endif()
endforeach()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import ${imports})
  if(NOT import MATCHES "DLL Name: (KERNEL32|msvcrt|USER32|ADVAPI32|SHELL32)\\.dll")
    string(APPEND problems "it imports a DLL of no system's: ${import}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
