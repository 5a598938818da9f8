# game_screens: the timed sequences around the menus (logos, title, ending text, credits roll),
# pure logic over the motion helpers.
add_library(game_screens STATIC ${CMAKE_CURRENT_LIST_DIR}/Screen_States.cpp)
target_include_directories(game_screens PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_screens PUBLIC game_motion)
