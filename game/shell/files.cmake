# game_files: the settings and ranking files, the ranking's rules and the name entry (no device
# or drawing code; the files go through platform_files).
add_library(game_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Ranking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game_Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game_Memory.cpp)
target_include_directories(game_files PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_files PUBLIC game_rules game_pad platform_files)
