# The link commands: Create_Shortcut, Create_Menuitem, Create_Uninstaller, with the link services.
# The units register their keywords when the program starts, so the objects go into every program
# that links the commands, referenced or not: a program links setup_commands (which brings these
# objects along) or setup_links, never both.
add_library(setup_links OBJECT ${CMAKE_CURRENT_LIST_DIR}/Links.cpp)
target_include_directories(setup_links PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_links PUBLIC setup_driver platform_desktop platform_record platform_files)
if(TARGET setup_commands)
  target_link_libraries(setup_commands PUBLIC setup_links)
  target_sources(setup_commands INTERFACE $<TARGET_OBJECTS:setup_links>)
endif()
