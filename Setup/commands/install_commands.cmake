# The script commands of the installer and their table: questions and messages, paths, options,
# file installation, system libraries; the link commands are their own library (links.cmake).
add_library(setup_commands
  ${CMAKE_CURRENT_LIST_DIR}/Command_Table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Questions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/System_Dll.cpp)
target_include_directories(setup_commands PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_commands PUBLIC setup_driver setup_links setup_version_note platform_files)
