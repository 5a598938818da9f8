# The installer engine's base: errors, threads, script tokens, text files, GUI requests.
add_library(setup_engine
  ${CMAKE_CURRENT_LIST_DIR}/Error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPP_Tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text_File.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mutex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Perf_Time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Installer_Interface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialog_Templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unattended_Interface.cpp)
target_include_directories(setup_engine PUBLIC ${CMAKE_SOURCE_DIR})
# Errors name their source unit relative to the source root.
target_compile_definitions(setup_engine PUBLIC TW_SOURCE_ROOT="${CMAKE_SOURCE_DIR}/")
find_package(Threads REQUIRED)
target_link_libraries(setup_engine PUBLIC common platform_system Threads::Threads)
