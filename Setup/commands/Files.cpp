/*
 * Implements the script commands that put files in place or start another program. Each Run first
 * fills the fields its constructor declared as items, then acts on them through the shared
 * installer object. Installing the package checks the entry names before it opens the status
 * display, then unpacks through a set of callbacks, with Install_Entry writing one file and
 * Unwritten_Files collecting the failures. Parser_Execute and Parser_DX both end in Hand_Over,
 * which closes down the installer around the start of the other program.
 */
#include "Setup/commands/Files.h"

#include "Setup/Error.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/Mfs_Unpacker.h"
#include "common/Error_Log.h"
#include "platform/files/File_System.h"
#include "platform/files/Process.h"
#include "platform/system/Message_Box.h"

namespace {

// Logs the failure and replaces the original error with one plain message.
std::unique_ptr<Mfs_File> Open_Payload() {
  try {
    return std::make_unique<Mfs_File>(installer->archive_path);
  } catch (const Error&) {
    Error_Log_Entry() << "Could not open MFS package.\n";
    RAISE_ERROR("multi_files", "Could not open MFS package.");
  }
}

// Refuses the whole payload when one entry would be written outside the installation folder.
void Check_Payload_Names(const Mfs_File& archive) {
  for (int index = 0; index < archive.Count(); ++index) {
    // Only entries with the payload flag are installed, by the same test as in Install_Entries, so
    // the names of the others do not matter.
    if ((archive.Header(index).Flags() & mfs_payload_flag) == 0) continue;
    std::string name(archive.Name(index));
    if (!Mfs_Name_Is_Safe(name))
      RAISE_ERROR(
          "Mfs_Name_Is_Safe(name)",
          "The archive member \"%s\" would be written outside the installation folder (or has a control "
          "character in its name); nothing was installed.",
          name.c_str());
  }
}

// Joins with an empty installation folder would name the file system's root.
void Require_Install_Folder() {
  ERROR_UNLESS(!installer->install_folder.empty(),
               "No installation folder has been chosen; nothing was installed.");
}

void Declare_Program_Items(DLIL_List<Item_Ref_Base>& items, std::string& program, std::string& parameters,
                           bool& archive) {
  new String_Item("Program", items, &program);
  new String_Item("Parameters", items, &parameters);
  new Bool_Item("Archive", items, &archive);
}

}  // namespace

// Adds a backslash only when neither side brings a separator: "D:\game" and "data" give
// "D:\game\data". An empty side leaves the other unchanged, and separators on both sides are both
// kept.
std::string Join_Start_Folder(const std::string& folder, const std::string& name) {
  bool folder_ends = folder.empty() || folder.back() == '\\' || folder.back() == '/';
  bool name_starts = name.empty() || name.front() == '\\' || name.front() == '/';
  return folder_ends || name_starts ? folder + name : folder + "\\" + name;
}

Parser_Mfs_Install::Parser_Mfs_Install() {
  new String_Item("Title", items, &title);
  new String_Item("Main", items, &main);
  new String_Item("Sub", items, &sub);
}

int Parser_Mfs_Install::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  // Checked before anything is opened or displayed, so a refusal has nothing to undo.
  Require_Install_Folder();
  Platform::Set_Current_Folder(installer->start_folder);
  std::unique_ptr<Mfs_File> archive = Open_Payload();
  Check_Payload_Names(*archive);
  installer->gui->Open_Mfs_Status(main, sub, title, archive->Count());
  Install_Entries(*archive);
  // Destroys the package object before the current folder changes.
  archive.reset();
  Platform::Set_Current_Folder(installer->temp_folder);
  return 0;
}

void Unwritten_Files::Add(const std::string& name, const std::string& reason) {
  Error_Log_Entry() << "(TQ) QUIET ERROR: Could not install \"" << name << "\": " << reason << "\n";
  // Every failure is counted, but only the first names_shown are spelled out, which keeps the
  // final message short.
  if (count++ < names_shown)
    first_names += (first_names.empty() ? "" : ", ") + ("\"" + name + "\" (" + reason + ")");
}

void Unwritten_Files::Raise_If_Any(int total) const {
  if (count == 0) return;
  RAISE_ERROR("count == 0", "%d of %d files could not be installed: %s%s. The installation was stopped.",
              count, total, first_names.c_str(), count > names_shown ? ", ..." : "");
}

// Collects the entries to install, prepares one writer per thread, and passes the work to
// Unpack_Entries as callbacks. The callbacks capture local variables by reference, so they must
// not be used after this method returns.
void Parser_Mfs_Install::Install_Entries(Mfs_File& archive) {
  // Each entry is selected by its name, so of two entries of one name the first is installed
  // twice; such an archive (no builder of ours makes one) is unpacked on one thread.
  std::vector<int> payload;
  std::vector<bool> listed(static_cast<std::size_t>(archive.Count()));
  bool twice = false;
  for (int index = 0; index < archive.Count(); ++index) {
    // For entries named a, b, a this gives 0, 1, 0. The third finds 0 already listed and sets
    // twice, since two threads could otherwise write the same file at once.
    int selected = archive.First_Of_Name(index);
    if ((archive.Header(selected).Flags() & mfs_payload_flag) == 0) continue;
    twice = twice || listed[static_cast<std::size_t>(selected)];
    listed[static_cast<std::size_t>(selected)] = true;
    payload.push_back(selected);
  }
  const int threads = twice ? 1 : Unpack_Threads();
  // A writer keeps the folder it wrote into last, so each thread has its own.
  std::vector<std::unique_ptr<Platform::Tree_Writer>> writers;
  // At least one writer is made even for a thread count of 0. The write step uses the worker's
  // number as an index into this list.
  for (int i = 0; i < std::max(threads, 1); ++i)
    writers.push_back(std::make_unique<Platform::Tree_Writer>(installer->install_folder));
  Installer_Interface_Base* gui = installer->gui;
  const std::string& folder = installer->install_folder;
  Unwritten_Files unwritten;
  std::string new_file_lines;  // the new files' names, for the log on disk before they are written

  Unpack_Steps steps;
  steps.release = [&](int index) {
    // The final name goes to the queued log lines, while the name with the new-file suffix is
    // gathered for Sync_Log.
    std::string file_line = "FILE:" + folder + std::string(archive.Name(index));
    installer->Queue_Log_Line("FILE:" + folder + "\n");
    installer->Queue_Log_Line(Cut_Back_To_Folder(file_line) + "\n");
    installer->Queue_Log_Line(file_line + "\n");
    new_file_lines += file_line + Platform::new_file_suffix + "\n";
  };
  steps.release_done = [&] {
    installer->Sync_Log(new_file_lines);
    // Emptied after each sync, so the next one passes on only the names released since.
    new_file_lines.clear();
  };
  steps.begin = [&](int index) {
    gui->Mfs_Status_Begin_File(folder + std::string(archive.Name(index)),
                               static_cast<long>(archive.Header(index).Stored_Size()));
  };
  steps.advance = [gui](long count) { gui->Mfs_Status_Advance(count); };
  steps.write = [&](int index, Unpack_Worker& worker) {
    return Install_Entry(archive, index, *writers[static_cast<std::size_t>(worker.Number())], worker);
  };
  steps.finish = [&](int index, const Unpack_Outcome& outcome) {
    Mfs_Require_Intact(archive.Name(index), outcome.damage);  // a damaged file is never renamed into place
    // A file that could not be written does not stop the others; it is reported by Raise_If_Any
    // once the rest are done.
    if (!outcome.failure.empty()) unwritten.Add(std::string(archive.Name(index)), outcome.failure);
  };
  try {
    Unpack_Entries(archive, payload, threads, steps);
  } catch (...) {
    // The status display is closed on the error path as well, and the error then goes on to the
    // caller unchanged.
    installer->gui->Close_Mfs_Status();
    throw;
  }
  installer->gui->Close_Mfs_Status();
  unwritten.Raise_If_Any(static_cast<int>(payload.size()));
}

// Writes one entry under a temporary name and gives it its final name only at the end. Problems
// are returned in the outcome for the finish step to judge.
Unpack_Outcome Parser_Mfs_Install::Install_Entry(const Mfs_File& archive, int index,
                                                 Platform::Tree_Writer& writer, Unpack_Worker& worker) {
  Unpack_Outcome outcome;
  Platform::New_File file = writer.Create(archive.Name(index));
  if (!file.Is_Open()) {
    outcome.failure = file.Error();
    return outcome;
  }
  Mfs_Output_File output{file.Take_File()};
  outcome.damage = worker.Write_Entry(index, output);
  outcome.bytes = output.Bytes_Written();
  const bool program = output.Is_Program();
  // Closed before Commit, because a write error may show up only on closing. A damaged entry
  // returns below without being committed.
  const bool written = output.Close();
  if (!outcome.damage.empty()) return outcome;
  if (!written)
    outcome.failure = output.Failure();
  else if (!file.Commit(program))
    outcome.failure = file.Error();
  return outcome;
}

Parser_Copy_File::Parser_Copy_File() {
  new String_Item("Path", items, &path);
  new String_Item("File", items, &file);
  new String_Item("Dest", items, &dest);
}

int Parser_Copy_File::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  Require_Install_Folder();
  // Dest is appended as it stands, with no separator added; only the source side goes through
  // Join_Start_Folder.
  installer->Copy_Into(installer->install_folder + dest, Join_Start_Folder(installer->start_folder, path),
                       file);
  return 0;
}

// Takes the arguments by value because it adds one of its own. A result of 0 from Start_Process
// means the program has started.
void Hand_Over(const std::string& program, std::vector<std::string> arguments) {
  installer->Quit_Once();
  arguments.push_back("/Q");
  int error = Platform::Start_Process(program, arguments);
  // The lines below report a failure, so they rely on End_Program not returning here.
  if (error == 0) installer->End_Program(Run_End::Handed_Over);
  char text[64];
  std::snprintf(text, sizeof text, "error no %d", error);
  Platform::Show_Message_Box(
      {"parsererror", text, Platform::Box_Icon::Information, Platform::Box_Buttons::Ok, true});
  installer->End_Program(Run_End::Failed);
}

Parser_Execute::Parser_Execute() {
  Declare_Program_Items(items, program, parameters, archive);
}

int Parser_Execute::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  // Only a program from the installed files needs the folder; otherwise Program is used as given.
  if (archive) Require_Install_Folder();
  Hand_Over(archive ? installer->install_folder + program : program, Platform::Split_Parameters(parameters));
  return 0;
}

Parser_DX::Parser_DX() {
  Declare_Program_Items(items, program, parameters, archive);
}

int Parser_DX::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  // The joined folder ends in a backslash, so the program name can follow directly: "D:" and
  // "setup.exe" give "D:\data\setup.exe".
  Hand_Over(Join_Start_Folder(installer->start_folder, "data\\") + program, {});
  return 0;
}
