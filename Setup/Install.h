// The installer driver: the script command base, the keyword dispatcher, the one Installer with
// the state and services the commands share, and the unpacking of the setup-time files.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Setup/Config.h"
#include "Setup/Installer_Interface.h"
#include "Setup/Log_Journal.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/Thread.h"
#include "Setup/mfs3.h"
#include "common/Install_Contract.h"

namespace Platform {
class Registry_Key;
}

// The base of every script command: its keyword table (filled by commands that contain other
// commands) and its parameter items. Run reads and performs one block and returns 0; failures
// are raised.
class Command_Parser_Base {
 public:
  Command_Parser_Base() = default;
  virtual ~Command_Parser_Base() = default;
  Command_Parser_Base(const Command_Parser_Base&) = delete;
  Command_Parser_Base& operator=(const Command_Parser_Base&) = delete;

  virtual int Run(std::istream& stream);

  // Adds `command` under `keyword` (case-sensitive); the table keeps the order of registration.
  void Register_Command(std::string keyword, std::unique_ptr<Command_Parser_Base> command);
  // The command registered under exactly `keyword`, or null.
  Command_Parser_Base* Find_Command(std::string_view keyword) const;

  std::vector<std::pair<std::string, std::unique_ptr<Command_Parser_Base>>> commands;
  DLIL_List<Item_Ref_Base> items;
};

// Makes a new command object of one kind.
using Command_Factory = std::unique_ptr<Command_Parser_Base> (*)();

// One keyword of a dispatcher and the factory of its command. There is no empty entry, so a table
// of N entries with one left out does not build.
struct Command_Entry {
  constexpr Command_Entry(std::string_view keyword, Command_Factory make) : keyword(keyword), make(make) {}
  std::string_view keyword;
  Command_Factory make;
};

// The keywords a dispatcher knows, in registration order. The program's table of the 18 script
// commands is Main_Command_Table (Setup/commands/Command_Table.h).
using Command_Table = std::span<const Command_Entry>;

// The main dispatcher: runs the blocks of a stream through a new command object of each entry of
// its table. Blocks whose name is not a keyword (case-sensitive) are skipped without a message.
class Parser_Main : public Command_Parser_Base {
 public:
  explicit Parser_Main(Command_Table table) : table(table) {}
  int Run(std::istream& stream) override;

 private:
  Command_Table table;
};

// The installer's command-line options: the line is split at blanks; a word beginning with `-`
// or `/` is an option whose name runs to the next blank or `:`; after `:` comes a value, up to
// the next blank or in double quotes. Names compare case-insensitively; any number of leading
// `-` or `/` characters introduce a name (`-noreinstall`, `--noreinstall`, `/NoReinstall`). The
// first word is the program path and never an option.
bool Has_Option(std::string_view command_line, std::string_view name);
std::optional<std::string> Option_Value(std::string_view command_line, std::string_view name);
// The first blank-delimited word, with one leading and one trailing `"` removed.
std::string First_Command_Line_Word(std::string_view command_line);

// The uninstaller's file name, in the temporary folder and in the installation folder.
extern const std::string uninstaller_file_name;
// The option of `setup` (and `Uninstall`) that carries out the operations put off until login.
constexpr const char* run_pending_operations_option = "--run-pending-operations";

// How a run ended, for the program's exit code.
enum class Run_End { Running, Finished, Failed, Handed_Over, Cancelled, Exited };

// The exit code of the program for a run that ended so: 0 finished or handed over, 1 failed,
// -1 cancelled by the user.
int Exit_Code(Run_End how);

// Thrown by the process-exit hook that the program installs while the installer thread runs, so
// that a request ending the process (a cancelled language choice, an unreadable archive header)
// ends the run on its own thread and the program exits with `code` from its main thread.
struct Process_Exit_Request {
  int code;
};

// The driver: the installer thread ("Parser") and the state the commands share. Exactly one
// exists; commands reach it through `installer`.
class Installer : public Thread {
 public:
  // Creates the install record key, sets the global pointer and, with `start`, starts the
  // thread. `command_line` is the program's command line (first word the program path);
  // `commands` the keywords of the script (every dispatcher of the run uses them).
  Installer(Installer_Interface_Base* gui, std::string command_line, Command_Table commands,
            bool start = true);
  ~Installer() override;

  // Services of the commands.
  void Set_Install_Folder(const std::string& path);
  void Load_Install_Folder();
  void Set_Log_Path(const std::string& path);
  void Queue_Log_Line(std::string text);
  void Write_Log();
  // Makes the log on disk name every line queued so far and `extra` (lines for files about to be
  // written that are not queued, such as a file's new name before it is renamed into place).
  // Whoever writes a file calls it first. Raises Error when the log cannot be written.
  void Sync_Log(const std::string& extra = std::string());
  // Ends the process at once for a stop signal: the log already names what was written; the
  // temporary folder goes, the person is told, and the exit code is 128 + the signal's number.
  [[noreturn]] void Stop_For_Signal(int signal_number);
  // Raises Error when `destination_folder` is empty (no installation folder chosen yet).
  bool Copy_Into(const std::string& destination_folder, const std::string& source_folder,
                 const std::string& file_name);
  int Create_Link(const std::string& link_path, const std::string& target, const std::string& working_folder,
                  const std::string& arguments, const std::string& description);
  std::string Desktop_Folder();
  std::string Programs_Group_Folder();
  // Records in the "rename" section of WININIT.INI that `staging` replaces `target` at the next
  // restart, and has the session carry it out at the next login (the login entry starts this
  // program with --run-pending-operations). Raises Error when the entry cannot be recorded.
  void Schedule_Swap_At_Restart(const std::string& staging, const std::string& target);

  // Whether the program `program_id` is installed with `version` or a newer one.
  bool Is_Installed(int32_t version_asked) const;

  // Ends the run: asks the GUI to quit (once) and starts no further step or command. May be
  // called from a request of the GUI interface, which runs on the installer thread.
  [[noreturn]] void End_Program(Run_End how = Run_End::Finished);
  // Asks the GUI to quit, once per run.
  void Quit_Once();

  // The thread body, callable directly (tests, or a front end without its own thread).
  void Run() override;

  // Whether the caller runs the thread body right now.
  bool On_Run_Thread() const {
    return run_end == Run_End::Running && run_thread == std::this_thread::get_id();
  }

  // The record value named by the upper-cased identifier and `suffix`.
  std::string Record_Value_Name(const char* suffix) const;

  Installer_Interface_Base* gui;
  std::string language_file = "Installer.lng";
  int32_t version = 0;
  Option_Table options;
  std::string install_folder;
  std::string log_path;
  // A re-install starts the log anew, but only when its first batch is written: a run that ends
  // before writing anything keeps the old log, so the old installation can still be removed.
  std::string log_to_empty;
  std::string program_id;
  std::string temp_folder;   // ends with `\` except while the setup-time files are unpacked
  std::string start_folder;  // the working folder when the thread started
  std::deque<std::string> log_lines;
  std::string unnoted_lines;  // queued lines the log on disk does not name yet
  Log_Journal journal;
  // The uninstaller placed in the installation folder with the first file, so that a run that
  // does not finish can be removed; empty once the script's own copy has replaced it.
  std::string placed_uninstaller;
  bool reboot_needed = false;
  std::string reboot_texts[6];  // question, title, Yes, No, warning, OK
  std::unique_ptr<Platform::Registry_Key> registry;

  std::string command_line;
  // The file that carries the archive: the running program (/proc/self/exe).
  std::string archive_path;
  std::atomic<Run_End> run_end{Run_End::Running};
  bool quit_requested = false;
  int exit_code = 0;  // the program's exit code once the run has ended

  Command_Table command_table;

  // Replaceable for tests: the system restart (the default asks the session manager). Returns 0
  // when the request was made, otherwise the system's error number.
  std::function<int()> restart_system;

 private:
  void Unpack_Setup_Files();
  void Choose_Language();
  void Open_Language_File(std::stringstream& command_file);
  void Check_Header(std::istream& command_file);
  void Check_Install_Header(const struct Install_Header& header);
  void Check_Patch_Header(const struct Patch_Header& header);
  void Offer_Restart();
  void Write_Record();
  void Require_Single_Run();
  void Place_Uninstaller();
  void Remove_Unclaimed_Uninstaller();
  void Point_Journal();
  std::optional<std::uint32_t> Read_Record_Number(const char* suffix) const;

  Run_End ending = Run_End::Finished;
  std::atomic<std::thread::id> run_thread{};
};

// The process-wide pointer to the one Installer.
extern Installer* installer;

// Unpacks the setup-time files (the sub-files without the payload flag) into the temporary
// folder, feeding compressed ones to the decoder through itself and counting for the
// initialisation progress: one Step_Init_Status per 1025 bytes fed.
class Setup_Initialize_temporal : public Source_Reader {
 public:
  Setup_Initialize_temporal(Installer& owner, const std::string& archive_path);
  void Unpack_All();

  std::uint8_t Get() override;
  bool Good() override { return ok; }
  std::size_t Read_Some(std::uint8_t* bytes, std::size_t size) override;

 private:
  void Unpack(int index);
  void Count_Bytes_Fed(std::size_t count);

  Installer& owner;
  std::unique_ptr<Mfs_File> multi_files;
  std::unique_ptr<Lzw_Decoder> decoder;
  unsigned char buffer[1024];
  int count = 0;
  bool ok = false;
  std::size_t progress = 0;
};

// Makes every folder of `path` that is missing: each prefix ending at a `\` (or `/`), then the
// whole path. Folders that cannot be made are ignored.
void Make_Folder_Chain(const std::string& path);
