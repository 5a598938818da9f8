# The installer driver, the text front end and the `setup` program.
add_library(setup_driver ${CMAKE_CURRENT_LIST_DIR}/Install.cpp ${CMAKE_CURRENT_LIST_DIR}/Package_Contents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log_Journal.cpp)
target_include_directories(setup_driver PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(setup_driver PUBLIC setup_engine setup_archive platform_files platform_record platform_system
  platform_desktop)

# The text front end uses the path panel's drive check of the path commands.
add_library(setup_text_interface ${CMAKE_CURRENT_LIST_DIR}/Text_Interface.cpp)
target_link_libraries(setup_text_interface PUBLIC setup_driver setup_commands)

add_executable(setup ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(setup PRIVATE setup_driver setup_commands setup_text_interface setup_dialogs)
