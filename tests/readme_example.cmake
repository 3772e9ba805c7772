# The library example of README.md, as a reader would copy it: the first
# cmake, cpp and text blocks after the heading "## Using the library" are
# the consumer's CMakeLists.txt, its main.cpp and what it prints. Also
# run, for the scripts that build it: a command that must succeed.

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGV}\n${output}")
  endif()
endfunction()

function(write_readme_example readme folder expected_output)
  file(READ ${readme} text)
  string(FIND "${text}" "\n## Using the library\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no section \"Using the library\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  foreach(language cmake cpp text)
    string(FIND "${text}" "\n```${language}\n" begin)
    if(begin EQUAL -1)
      message(FATAL_ERROR "no ${language} block in the library example")
    endif()
    string(LENGTH "\n```${language}\n" fence)
    math(EXPR begin "${begin} + ${fence}")
    string(SUBSTRING "${text}" ${begin} -1 rest)
    string(FIND "${rest}" "```\n" end)
    string(SUBSTRING "${rest}" 0 ${end} block_${language})
  endforeach()
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${folder}/CMakeLists.txt "${block_cmake}")
  file(WRITE ${folder}/main.cpp "${block_cpp}")
  set(${expected_output} "${block_text}" PARENT_SCOPE)
endfunction()
