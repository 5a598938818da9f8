# game_motion: the bounce and wobble helpers of the screens and the match.
add_library(game_motion STATIC ${CMAKE_CURRENT_LIST_DIR}/Motion.cpp)
target_include_directories(game_motion PUBLIC ${CMAKE_SOURCE_DIR})
