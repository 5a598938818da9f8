# The script commands of the installer: questions and messages, paths, file installation.
# Each command unit registers its keywords when the program starts, so the library is an object
# library: every unit is linked into the program, referenced or not. Other command units (links,
# options, system libraries) add their sources to it from their own .cmake files here.
add_library(setup_commands OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/Questions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp)
target_include_directories(setup_commands PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_commands PUBLIC setup_driver)
