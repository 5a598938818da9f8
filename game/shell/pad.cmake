# game_pad: the pure logic of the control pads and the match controls (no device code).
add_library(game_pad STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Control_Pad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Match_Controls.cpp)
target_include_directories(game_pad PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_pad PUBLIC game_rules)
