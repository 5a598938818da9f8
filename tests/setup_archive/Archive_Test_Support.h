// Helpers of the archive tests: a private working folder, archives built in memory byte by byte
// as the format describes them, and a recording message box with an exit that throws.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Setup/mfs3.h"
#include "platform/system/Message_Box.h"

using Bytes = std::vector<std::uint8_t>;

// A fresh folder that is the working folder (and HOME, TMPDIR) for one test.
class Scratch_Folder {
 public:
  Scratch_Folder() {
    std::random_device random;
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    root = base / ("tw-archive-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root / "tmp");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
    setenv("HOME", root.c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  ~Scratch_Folder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string Path(const std::string& name) const { return (root / name).string(); }
  std::filesystem::path root;

 private:
  std::filesystem::path previous;
};

inline void Write_File(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Put_32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Test_Entry {
  std::string name;
  Bytes data;
  std::uint32_t flags = 0;
  // Without one, payload entries get the CRC-32 of their data, as the archive builder writes.
  std::optional<std::uint32_t> check_value = std::nullopt;
};

// Prefix (an "executable"), the data back to back, the header table, the trailer.
struct Built_Archive {
  Bytes bytes;
  std::size_t table_start;
  std::size_t trailer_start() const { return bytes.size() - mfs_trailer_size; }
  std::size_t header(int index) const {
    return table_start + static_cast<std::size_t>(index) * mfs_header_size;
  }
};

inline Built_Archive Build_Archive(const std::vector<Test_Entry>& entries, const Bytes& prefix = {}) {
  Built_Archive archive{prefix, 0};
  std::vector<std::size_t> starts;
  for (const Test_Entry& entry : entries) {
    starts.push_back(archive.bytes.size());
    archive.bytes.insert(archive.bytes.end(), entry.data.begin(), entry.data.end());
  }
  archive.table_start = archive.bytes.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Bytes header(mfs_header_size, 0);
    const char magic[] = "Sub3";
    std::copy(magic, magic + 4, header.begin());
    std::copy(entries[i].name.begin(), entries[i].name.end(), header.begin() + 4);
    Put_32(header, 1288, 1700000000);
    Put_32(header, 1296, entries[i].flags);
    Put_32(header, 1300,
           static_cast<std::uint32_t>(static_cast<std::int64_t>(starts[i]) -
                                      static_cast<std::int64_t>(archive.table_start)));
    Put_32(header, 1304, static_cast<std::uint32_t>(entries[i].data.size()));
    const Test_Entry& entry = entries[i];
    bool payload = (entry.flags & mfs_payload_flag) != 0;
    Put_32(header, 1308,
           entry.check_value.value_or(payload ? Mfs_Crc32(entry.data.data(), entry.data.size()) : 0));
    archive.bytes.insert(archive.bytes.end(), header.begin(), header.end());
  }
  Bytes trailer(mfs_trailer_size, 0);
  Put_32(trailer, 16, static_cast<std::uint32_t>(entries.size()));
  Put_32(trailer, 20,
         static_cast<std::uint32_t>(-static_cast<std::int32_t>(entries.size() * mfs_header_size)));
  const char magic[] = "MFS3";
  std::copy(magic, magic + 4, trailer.begin() + 28);
  archive.bytes.insert(archive.bytes.end(), trailer.begin(), trailer.end());
  return archive;
}

inline Bytes Text_Bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Records message boxes; the process exit throws Exit_Called instead of ending the test.
struct Exit_Called {
  int code;
};
class Recorded_Boxes {
 public:
  Recorded_Boxes() {
    previous_backend =
        Platform::Set_Message_Box_Backend([this](const Platform::Message_Box_Request& request) {
          boxes.push_back(request);
          return Platform::Box_Answer::Ok;
        });
    previous_hook = Platform::Set_Exit_Hook([](int code) { throw Exit_Called{code}; });
  }
  ~Recorded_Boxes() {
    Platform::Set_Message_Box_Backend(previous_backend);
    Platform::Set_Exit_Hook(previous_hook);
  }
  std::vector<Platform::Message_Box_Request> boxes;

 private:
  Platform::Message_Box_Backend previous_backend;
  Platform::Exit_Hook previous_hook;
};
