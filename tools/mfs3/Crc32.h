// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320), for the check field of
// archive headers. Streaming: pass the previous result to continue.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t previous = 0);
