# The link commands: Create_Shortcut, Create_Menuitem, Create_Uninstaller, with the link services.
add_library(setup_links ${CMAKE_CURRENT_LIST_DIR}/Links.cpp)
target_include_directories(setup_links PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_links PUBLIC setup_driver platform_desktop platform_record platform_files)
