// Text read as it is read on the installer's original platform, whose files end their lines with
// CR LF: a CR LF pair arrives as one line feed, a lone CR stays. setup reads its language files
// and Uninstall its log through this source, with the readers of common/Text_Reader.h.
#pragma once

#include <fstream>
#include <istream>
#include <streambuf>
#include <string>

class Text_Source : public std::istream {
 public:
  // Reads the bytes of `bytes`, which must outlive the source.
  explicit Text_Source(std::istream& bytes);
  // Opens the file; without it the source has failed, as an ifstream that did not open.
  explicit Text_Source(const std::string& path);

  bool Is_Open() const { return file.is_open(); }
  // Everything left, folded.
  std::string Read_All();

 private:
  class Folding_Buffer : public std::streambuf {
   public:
    explicit Folding_Buffer(std::streambuf* bytes) : bytes(bytes) {}

   protected:
    int_type underflow() override;

   private:
    std::streambuf* bytes;
    char buffer[4096];
  };

  std::filebuf file;
  Folding_Buffer folding;
};
