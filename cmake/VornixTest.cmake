# vornix_add_test(NAME SOURCES src... LIBS lib...)
# Builds one QtTest executable and registers it once with CTest. Every test runs on the
# offscreen platform and finds the program folder (catalogue, style sheets) through
# VORNIX_PROGRAM_DIR. Each keeps its measurement journal in a data folder of its own in the build,
# never in the user's.
function(vornix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  vornix_use_allocator(${name})
  target_compile_definitions(${name} PRIVATE
    VORNIX_PROGRAM_DIR="${VORNIX_PROGRAM_DIR}"
    VORNIX_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  if(TARGET vornix_resources)
    add_dependencies(${name} vornix_resources)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data-home/${name}"
    TIMEOUT 300)
endfunction()
