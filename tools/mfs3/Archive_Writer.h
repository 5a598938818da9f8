// Builds an MFS3 archive file a sub-file at a time: each file's data is streamed into the archive
// (stored, or LZW-compressed where that pays), the headers are kept in compact form and written
// as the table at the end, followed by the trailer. Memory stays bounded by the number of files,
// never by their size. The archive appears under its name only when Finish succeeds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mfs3/Tool_Support.h"

enum class Compress_Mode { Auto, Always, Never };

class Archive_Writer {
 public:
  struct Entry {
    std::string name;
    std::uint32_t flags;
    std::uint64_t offset;         // from the start of the archive
    std::uint64_t original_size;  // bytes of the file
    std::uint32_t stored_size;    // bytes in the archive
    std::uint32_t modification_time;
    std::uint32_t check_value;
  };

  explicit Archive_Writer(std::filesystem::path archive);
  ~Archive_Writer();  // removes the unfinished file unless Finish succeeded

  // Adds `source` under `name` (`\`-separated, beginning with `\`). Payload sub-files carry the
  // CRC-32 of their stored bytes in the check field.
  void Add(const std::filesystem::path& source, const std::string& name, bool payload, Compress_Mode mode);
  void Finish();

  const std::vector<Entry>& Entries() const { return entries; }
  std::uint64_t Data_Size() const { return position; }

 private:
  bool Write_Compressed(std::FILE* input, std::uint64_t size, bool give_up_when_larger, Entry& entry);
  void Write_Stored(std::FILE* input, Entry& entry);
  void Write(const void* bytes, std::size_t size);

  std::filesystem::path archive_path;
  std::filesystem::path partial_path;
  static constexpr std::size_t buffer_size = 1 << 20;
  std::unique_ptr<char[]> buffer{new char[buffer_size]};  // outlives `archive`
  Tool_File archive;
  std::vector<Entry> entries;
  std::uint64_t position = 0;
  bool finished = false;
};

// The archive name of a file `relative` to a folder: `\` followed by its components joined
// with `\`. Raises Tool_Error for a component with a `\` of its own or a name that does not fit.
std::string Archive_Name(const std::filesystem::path& relative);
