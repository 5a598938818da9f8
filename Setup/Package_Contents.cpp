/*
 * Opens an archive and describes it as text, keeping normal output and complaints on separate
 * streams. Listing prints what the headers hold; checking takes the sub-files one by one through a
 * single reader and decoder, discards the bytes and then asks the archive for its verdict. Both
 * end with 1 at once when the archive cannot be opened.
 */
#include "Setup/Package_Contents.h"

#include <ctime>
#include <iomanip>
#include <memory>

#include "Setup/Error.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/mfs3.h"

namespace {

// The text is in UTC, so it does not depend on the machine's time zone; a time that cannot be
// converted shows as a question mark.
std::string Time_Text(std::uint32_t seconds) {
  std::time_t time = seconds;
  std::tm parts{};
  if (!gmtime_r(&time, &parts)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

std::unique_ptr<Mfs_File> Open_Package(const std::string& archive_path, std::ostream& err) {
  try {
    return std::make_unique<Mfs_File>(archive_path);
  } catch (const Error& error) {
    err << "setup: the package cannot be read: " << (error.What() ? error.What() : "unknown error") << '\n';
    return nullptr;
  }
}

// What is wrong with sub-file `index`, or the empty text.
std::string Damage_Of(Mfs_File& archive, int index, Lzw_Decoder& decoder, Mfs_Buffered_Reader& reader) {
  std::string name(archive.Name(index));
  if (!Mfs_Name_Is_Safe(name)) return "has a name that would be written outside its folder";
  archive.Select(name);
  // The reader is shared by all entries, so it must start afresh after the new selection and
  // before the decoder pulls from it.
  reader.Reset();
  Mfs_Output_File nowhere;
  // Stays true for a stored entry, which has no expansion that could fail.
  bool expanded = true;
  if (archive.Compressed()) {
    expanded = decoder.Expand(nowhere);
  } else {
    unsigned char buffer[64 * 1024];
    // The data itself is not wanted, but the entry has to be read to its end before the verdict is
    // asked for below.
    while (archive.Read(buffer, sizeof buffer) > 0) {
    }
  }
  return archive.Damage_Of_Selected(expanded);
}

}  // namespace

int List_Package(const std::string& archive_path, std::ostream& out, std::ostream& err) {
  std::unique_ptr<Mfs_File> archive = Open_Package(archive_path, err);
  if (!archive) return 1;
  for (int i = 0; i < archive->Count(); ++i) {
    const Mfs_Header& header = archive->Header(i);
    out << ((header.Flags() & mfs_compressed_flag) ? 'C' : '-')
        << ((header.Flags() & mfs_payload_flag) ? 'P' : '-') << ' ' << std::setw(11) << header.Stored_Size()
        << "  " << Time_Text(header.Modification_Time()) << "  " << header.Name() << '\n';
  }
  return 0;
}

int Check_Package(const std::string& archive_path, std::ostream& out, std::ostream& err) {
  std::unique_ptr<Mfs_File> archive = Open_Package(archive_path, err);
  if (!archive) return 1;
  Mfs_Buffered_Reader reader(*archive);
  Lzw_Decoder decoder(reader);
  int damaged = 0;
  for (int i = 0; i < archive->Count(); ++i) {
    std::string damage;
    // An Error in one entry becomes that entry's damage text, so the ones after it are still
    // checked.
    try {
      damage = Damage_Of(*archive, i, decoder, reader);
    } catch (const Error& error) {
      damage = error.What() ? error.What() : "cannot be read";
    }
    if (damage.empty()) continue;
    ++damaged;
    err << "setup: damaged: \"" << archive->Name(i) << "\" " << damage << '\n';
  }
  if (damaged == 0) {
    out << "The package is intact: " << archive->Count() << " files checked.\n";
    return 0;
  }
  err << "setup: the package is damaged: " << damaged << " of " << archive->Count()
      << " files; get a new copy of it.\n";
  return 1;
}
