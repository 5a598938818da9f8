# The installer engine's base: errors, threads, script tokens, text files, GUI requests.
add_library(setup_engine ${CMAKE_CURRENT_LIST_DIR}/Error.cpp)
target_include_directories(setup_engine PUBLIC ${CMAKE_SOURCE_DIR})
