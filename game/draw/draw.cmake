# game_draw: text and numbers, the match's frame with its HUD, the boards' background effect, the
# particles, the characters, the match's presentation state, the direct match start and the
# front end's screens with the ranking.
add_library(game_draw STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Draw_Target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text_Drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Background_Effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Particles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Character_Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Match_Presentation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Match_Pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Draw_Match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Direct_Start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scripted_Match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Draw_Front_End.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Draw_Ranking.cpp)
target_include_directories(game_draw PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_draw PUBLIC game_rules game_outside game_motion game_media game_pad game_front game_files game_replay)
