# The payload archive reader, its LZW decompressor and the unpacking of many sub-files at once.
add_library(setup_archive ${CMAKE_CURRENT_LIST_DIR}/mfs3.cpp ${CMAKE_CURRENT_LIST_DIR}/Lzw_Decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mfs_Unpacker.cpp)
target_include_directories(setup_archive PUBLIC ${CMAKE_SOURCE_DIR})
find_package(ZLIB REQUIRED)
target_link_libraries(setup_archive PUBLIC setup_engine platform_system platform_files ZLIB::ZLIB)
