// The commands that put files on the disk and hand over to other programs: Install_Mfs, Copy,
// Execute and DirectX.
#pragma once

#include <string>

#include "Setup/Install.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/Mfs_Unpacker.h"
#include "platform/files/Tree_Writer.h"

// Unpacks every payload entry of the program's own archive into the installation folder. Entry
// names that would land outside it are refused before anything is written, and so is a run
// before any installation folder was chosen (as Copy and Execute with Archive refuse it).
class Parser_Mfs_Install : public Command_Parser_Base {
 public:
  Parser_Mfs_Install();
  int Run(std::istream& stream) override;

  std::string title = "installing";
  std::string main = "Installing files, please wait..";
  std::string sub = "Now installing:";

 private:
  void Install_Entries(Mfs_File& archive);
  // Writes entry `index` through a new file, renamed into place once it is whole and intact.
  static Unpack_Outcome Install_Entry(const Mfs_File& archive, int index, Platform::Tree_Writer& writer,
                                      Unpack_Worker& worker);
};

// The files a run could not write, for the message that ends it: how many, and the first few
// with the reason.
struct Unwritten_Files {
  static constexpr int names_shown = 5;
  int count = 0;
  std::string first_names;
  void Add(const std::string& name, const std::string& reason);
  // Raises Error "N of TOTAL files could not be installed: ..." when there is any.
  void Raise_If_Any(int total) const;
};

// Copies one loose file from the start folder into the installation folder.
class Parser_Copy_File : public Command_Parser_Base {
 public:
  Parser_Copy_File();
  int Run(std::istream& stream) override;

  std::string path;
  std::string file;
  std::string dest;
};

// Starts another program (argument vector, never a shell) and ends the installer.
class Parser_Execute : public Command_Parser_Base {
 public:
  Parser_Execute();
  int Run(std::istream& stream) override;

  std::string program;
  std::string parameters;
  bool archive = false;
};

// Starts a runtime setup from the "data" folder beside the installer.
class Parser_DX : public Command_Parser_Base {
 public:
  Parser_DX();
  int Run(std::istream& stream) override;

  std::string program;
  std::string parameters;
  bool archive = false;
};

// Starts `program` with `arguments` and then "/Q". On success the installer ends (handed over);
// on failure a box "error no N" (caption "parsererror") shows the system's error number and the
// installer ends as well.
void Hand_Over(const std::string& program, std::vector<std::string> arguments);

// The folder part of `path`: characters are dropped from the end until the last one is a `\`,
// and that one too.
std::string Cut_Back_To_Folder(std::string path);

// Joins a folder and a name "directly", as the script's joins are written, except that a folder
// without a final separator gets one before a name that has none (the start folder is a drive
// root with its `\` only on the installer's original platform).
std::string Join_Start_Folder(const std::string& folder, const std::string& name);
