# The version note of libraries: read by the system library commands, written by stamp_version.
add_library(setup_version_note ${CMAKE_CURRENT_LIST_DIR}/Version_Note.cpp)
target_include_directories(setup_version_note PUBLIC ${CMAKE_SOURCE_DIR})
