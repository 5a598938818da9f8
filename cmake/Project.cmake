# Shared build settings and helpers for every unit of the project.
include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# The game runs from its own folder beside its data (GAMEGFX, GameSfx, GameMUSIC).
set(TW_GAME_DIR ${CMAKE_BINARY_DIR}/Tumbleweave)
set(TW_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

add_compile_options(-Wall -Wextra -Wpedantic)
if(TW_WERROR)
  add_compile_options(-Werror)
endif()

if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TW_FUZZ)
  # Coverage instrumentation for every library, so the fuzzers see the code they drive.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
if(TW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The test framework's headers, compiled once and reused by every test program: they are most of
# what a test file costs to compile.
set(tw_test_definitions TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TW_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_library(tw_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
target_link_libraries(tw_test_pch PRIVATE GTest::gtest GTest::gmock)
target_compile_definitions(tw_test_pch PRIVATE ${tw_test_definitions})
target_precompile_headers(tw_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# tw_add_test(NAME SOURCES src... LIBS lib... [GUI] [TEST_FILTER pattern])
# A GoogleTest executable registered with CTest, one CTest entry per test case (TEST_FILTER, a
# --gtest_filter pattern, leaves out cases that other CTest entries run with their own setting).
# GUI tests run under xvfb-run so they work without a display.
function(tw_add_test name)
  cmake_parse_arguments(arg "GUI" "TEST_FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${tw_test_definitions})
  target_precompile_headers(${name} REUSE_FROM tw_test_pch)
  if(arg_GUI)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${name}>)
  elseif(arg_TEST_FILTER)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER ${arg_TEST_FILTER})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# tw_add_fuzzer(NAME SOURCE src LIBS lib... [CORPUS dir])
# With TW_FUZZ (clang) a libFuzzer binary; otherwise a plain program that replays the corpus files,
# registered as a test so the corpus stays a regression suite in every build.
function(tw_add_fuzzer name)
  cmake_parse_arguments(arg "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCE})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  if(TW_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(arg_CORPUS)
      add_test(NAME ${name}_corpus COMMAND ${name} ${arg_CORPUS})
    endif()
  endif()
endfunction()

# tw_add_benchmark(NAME SOURCES src... LIBS lib...): a Google Benchmark program, built but not run by CTest.
function(tw_add_benchmark name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} benchmark::benchmark)
endfunction()

# tw_game_folder(NAME OUT_VAR): a game folder of its own for a test run of the game, with the game's
# data linked in (pass it with --data). The game keeps its settings and ranking files in that
# folder, so one run never reads what another wrote; tw_fresh_game_command puts the command that
# removes them first in front of a command line.
function(tw_game_folder name out)
  set(folder ${CMAKE_BINARY_DIR}/game_folders/${name})
  file(MAKE_DIRECTORY ${folder})
  foreach(data GAMEGFX GameSfx GameMUSIC)
    file(CREATE_LINK ${TW_GAME_DIR}/${data} ${folder}/${data} SYMBOLIC)
  endforeach()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# tw_fresh_game_command(OUT_VAR FOLDER COMMAND...): COMMAND run by sh after removing FOLDER's
# settings and ranking files.
function(tw_fresh_game_command out folder)
  set(${out} sh -c "rm -f \"$0/TumbleSetup.dat\" \"$0/Ranking.dat\" && exec \"$@\"" ${folder} ${ARGN} PARENT_SCOPE)
endfunction()
