# game_front: the front end's menus and screens as pure logic, and the settings record (no device code).
add_library(game_front STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Front_End.cpp)
target_include_directories(game_front PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_front PUBLIC game_screens game_rules game_pad)
