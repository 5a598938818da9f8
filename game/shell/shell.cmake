# game_shell: start-up, the frame loop, the window's messages, the input devices, the match link and
# the front end's game side; and the game program itself, placed beside its data.
add_library(game_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Shell_State.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Frame_Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input_Devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Front_End_Link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ranking_Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Match_Link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game_Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Replay_Recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Computer_Link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game_Shell.cpp)
target_include_directories(game_shell PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_shell PUBLIC game_files game_draw game_front game_ai game_replay game_pad game_rules game_media game_outside platform_sdl platform_files)

add_executable(tumbleweave ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(tumbleweave PRIVATE game_shell)
set_target_properties(tumbleweave PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TW_GAME_DIR})
