# Shared compile settings and helpers for the project's libraries, tests and benchmarks.

add_library(tavelo_compile_options INTERFACE)
# -pthread everywhere: the helper is threaded throughout, and a precompiled header is only valid where the
# macros it defines (_REENTRANT) are the same.
target_compile_options(tavelo_compile_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -pthread)
target_link_options(tavelo_compile_options INTERFACE -pthread)
target_compile_definitions(tavelo_compile_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
# Debug information compressed: about 150 test executables with sanitizers otherwise fill gigabytes.
target_compile_options(tavelo_compile_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
target_link_options(tavelo_compile_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
if(TAVELO_WERROR)
  target_compile_options(tavelo_compile_options INTERFACE -Werror)
endif()
if(TAVELO_SANITIZE)
  # Optimised a little, as the sanitizers' authors advise: the tests run about twice as fast, and the code is
  # compiled as an optimising compiler sees it (a suite once compiled at -O0 but not at -O1, where templates
  # are instantiated earlier). Line tables are debug information enough for the sanitizers' stack traces;
  # full debug information at -O1 would cost more time than the rest of the compile. GCC's "may be used
  # uninitialized" guesses about std::optional at -O1 are false alarms (the unoptimised build never made them).
  target_compile_options(tavelo_compile_options INTERFACE -O1 -g1 -Wno-maybe-uninitialized
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  target_link_options(tavelo_compile_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/TaveloPrecompiledHeaders.cmake)

# tavelo_add_library(<folder> SOURCES ... [QT ...] [DEPS ...] [PRIVATE_DEPS ...])
# Creates tavelo_<folder>; headers are included as "<folder>/Header.h" from src/.
function(tavelo_add_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(target tavelo_${folder})
  add_library(${target} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC tavelo_compile_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tavelo_use_precompiled_headers(${target} LIBRARY)
  # The library order, for the include check: each library's folder under src/, in the order defined.
  file(RELATIVE_PATH source_folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TAVELO_LIBRARY_FOLDERS ${source_folder})
endfunction()

# tavelo_add_test(<name> SOURCES ... DEPS ... [LABELS ...] [VARIANTS <option> <value>...])
# One Qt Test executable registered with CTest under its own name; with VARIANTS, registered once for each
# value instead, as <name>_<value>, running with `<option> <value>` on its command line.
function(tavelo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;VARIANTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE tavelo_compile_options Qt6::Test ${ARG_DEPS})
  tavelo_use_precompiled_headers(${name} TEST)
  set(runs ${name})
  if(ARG_VARIANTS)
    list(POP_FRONT ARG_VARIANTS option)
    set(runs)
    foreach(value ${ARG_VARIANTS})
      add_test(NAME ${name}_${value} COMMAND ${name} ${option} ${value})
      list(APPEND runs ${name}_${value})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${runs} PROPERTIES TIMEOUT 120 LABELS "${ARG_LABELS}" SKIP_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped, [^\n]*\n\\*+ Finished testing of [^\n]*\n?$")
endfunction()

# tavelo_add_helper_module(<name> ENTRY <source> EXPORTS <version script> DEPS ...)
# A module the helper loads after its first frame: <name>.so beside the helper, exporting only what the
# version script names, so the copies of the project's code linked into it stay its own.
function(tavelo_add_helper_module name)
  cmake_parse_arguments(ARG "" "ENTRY;EXPORTS" "DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_ENTRY})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/app)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXPORTS})
  target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXPORTS})
endfunction()

# tavelo_add_benchmark(<name> SOURCES ... DEPS ...)
function(tavelo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tavelo_compile_options benchmark::benchmark ${ARG_DEPS})
  tavelo_use_precompiled_headers(${name} LIBRARY)
endfunction()
