# The payload archive reader and its LZW decompressor.
add_library(setup_archive ${CMAKE_CURRENT_LIST_DIR}/mfs3.cpp ${CMAKE_CURRENT_LIST_DIR}/Lzw_Decoder.cpp)
target_include_directories(setup_archive PUBLIC ${CMAKE_SOURCE_DIR})
find_package(ZLIB REQUIRED)
target_link_libraries(setup_archive PUBLIC setup_engine platform_system platform_files ZLIB::ZLIB)
