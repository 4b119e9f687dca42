# nimbrela_add_test(NAME sources... [GUI] [PLATFORM qpa]) : one GoogleTest binary, its cases registered with CTest.
# GUI tests link the windows and run on Qt's offscreen platform (tests/support/test_main.cpp);
# PLATFORM gives the platform with its options, e.g. a screen of a chosen size;
# LABEL a CTest label for every case (a test that needs a real server or tool).
function(nimbrela_add_test name)
  cmake_parse_arguments(ARG "GUI" "PLATFORM;LABEL" "" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  if(ARG_GUI AND NOT NIMBRELA_GUI)
    return()
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    NIMBRELA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    NIMBRELA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE nimbrela_gui)
  else()
    target_link_libraries(${name} PRIVATE nimbrela_core)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  set(label_property)
  if(ARG_LABEL)
    set(label_property LABELS ${ARG_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM}"
    ${label_property})
endfunction()

# nimbrela_add_fuzzer(NAME sources...) : a libFuzzer target, run by CTest for a bounded time.
set(NIMBRELA_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzzer runs under CTest")
function(nimbrela_add_fuzzer name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE nimbrela_core)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${NIMBRELA_FUZZ_SECONDS} -rss_limit_mb=2048 ${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# nimbrela_add_benchmark(NAME sources...) : a Google Benchmark binary (not run by CTest).
function(nimbrela_add_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE nimbrela_core benchmark::benchmark)
endfunction()

# nimbrela_add_layer(TARGET FOLDER [QT] [LINKS libs...]) : the static library of
# one layer. It sees the headers of FOLDER through a folder of its own in the
# build tree that holds only FOLDER, and those of the libraries it links, so an
# include of a layer it does not link fails to build.
function(nimbrela_add_layer target folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_library(${target} STATIC)
  set(view ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${view})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# nimbrela_add_text_catalogue(TARGET TS_FILE FUNCTION) : the translations of a
# Qt Linguist .ts file as a plain C++ table (base/TextCatalogue.h) compiled into
# TARGET and returned by nimbrela::FUNCTION(); generated again when the file changes.
function(nimbrela_add_text_catalogue target ts function)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/TextCatalogue.py ${ts} ${out} ${function}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/TextCatalogue.py ${ts}
    COMMENT "Generating the text catalogue ${function}() from ${ts}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
