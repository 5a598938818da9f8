// Feeds raw bytes to the archive reader as an archive file: open it, select every sub-file by
// its name and read it to the end, expanding compressed ones. Raised errors and the bad-magic
// exit are expected outcomes; crashes, leaks and out-of-bounds reads are findings.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "Setup/Error.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/mfs3.h"
#include "platform/system/Message_Box.h"

namespace {

struct Exit_Called {};

const std::string& Archive_Path() {
  static const std::string path = [] {
    std::random_device random;
    Platform::Set_Message_Box_Backend(
        [](const Platform::Message_Box_Request&) { return Platform::Box_Answer::Ok; });
    Platform::Set_Exit_Hook([](int) { throw Exit_Called{}; });
    return (std::filesystem::temp_directory_path() / ("fuzz_mfs_file_" + std::to_string(random()) + ".bin"))
        .string();
  }();
  return path;
}

void Read_Everything(Mfs_File& archive) {
  Mfs_Buffered_Reader reader(archive);
  Lzw_Decoder decoder(reader);
  unsigned char chunk[1024];
  for (int i = 0; i < archive.Count(); ++i) {
    archive.Select(std::string(archive.Name(i)));
    reader.Reset();
    if (archive.Compressed()) {
      Mfs_Output_File nowhere;
      decoder.Expand(nowhere);
    } else {
      while (archive.Read(chunk, sizeof chunk) > 0) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = Archive_Path();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  try {
    Mfs_File archive(path);
    Read_Everything(archive);
  } catch (const Error&) {
  } catch (const Exit_Called&) {
  }
  std::remove(path.c_str());
  return 0;
}
