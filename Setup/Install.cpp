/*
 * Runs an installation on its own thread: it unpacks the setup files into a temporary folder,
 * picks a language, checks the command file's header against the install record and then runs the
 * commands in that file. The methods for copying files and making links note each change in the
 * uninstall log before touching the disk, so an interrupted run leaves a trace of what it did. Any
 * step can end the run by throwing, and Run turns each ending into an exit code. Most of the
 * state, such as program_id and the folders, is filled in along the way, so the order of the steps
 * matters.
 */
#include "Setup/Install.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Setup/Error.h"
#include "Setup/Lzw_Decoder.h"
#include "Setup/Text_File.h"
#include "common/Error_Log.h"
#include "common/Install_Contract.h"
#include "common/Plain_Text.h"
#include "common/Text_Source.h"
#include "platform/desktop/Desktop_Entry.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "platform/files/Process.h"
#include "platform/files/Run_Control.h"
#include "platform/files/Tree_Writer.h"
#include "platform/record/Registry.h"
#include "platform/system/Message_Box.h"

// Set by the constructor and cleared by the destructor, so it is null while no Installer exists.
Installer* installer = nullptr;

const std::string uninstaller_file_name = std::string("Uninstall") + Platform::executable_suffix;

namespace {

// Thrown to end the run: nothing after it runs; caught by the thread body.
struct End_Of_Run {};

// `value` is empty for "-name" without a colon, but holds an empty string for "-name:".
struct Option {
  std::string name;
  std::optional<std::string> value;
};

// Reads the option that starts at `position` (at its `-` or `/`) and moves past it.
Option Read_Option(std::string_view line, size_t& position) {
  Option option;
  while (position < line.size() && (line[position] == '-' || line[position] == '/')) ++position;
  while (position < line.size() && line[position] != ' ' && line[position] != ':')
    option.name += line[position++];
  if (position < line.size() && line[position] == ':') {
    ++position;
    std::string value;
    if (position < line.size() && line[position] == '"') {
      size_t closing = line.find('"', position + 1);
      // A missing closing quote makes the rest of the line the value. `position` then ends up one
      // past the end of the line, which the callers' `position < line.size()` tests allow for.
      if (closing == std::string_view::npos) closing = line.size();
      value = line.substr(position + 1, closing - position - 1);
      position = closing + 1;
    } else {
      while (position < line.size() && line[position] != ' ') value += line[position++];
    }
    option.value = value;
  }
  return option;
}

// Where the first word (the program path, possibly in double quotes) ends.
size_t After_Program_Path(std::string_view line) {
  // For `"C:\My Setup\setup.exe" -x` the search for a space starts at the closing quote, index 22,
  // and finds 23 instead of the space inside the path at 6.
  size_t from = line.starts_with('"') ? std::min(line.find('"', 1), line.size()) : 0;
  return std::min(line.find(' ', from), line.size());
}

// The first option with the name wins. A quoted value is consumed whole by Read_Option, so a word
// inside it that begins with '-' is not taken for an option. Each branch advances by at least one
// character, so the loop ends.
std::optional<Option> Find_Option(std::string_view line, std::string_view name) {
  size_t position = After_Program_Path(line);  // the program path is no option
  while (position < line.size()) {
    if (line[position] == ' ') {
      ++position;
    } else if (line[position] == '-' || line[position] == '/') {
      Option option = Read_Option(line, position);
      if (Same_Ignoring_Case(option.name, name)) return option;
    } else {
      while (position < line.size() && line[position] != ' ') ++position;
    }
  }
  return std::nullopt;
}

std::string Folder_Of(const std::string& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

int Default_Restart() {
  return Platform::Restart_System();
}

}  // namespace

// A command that does not override this does nothing and leaves its body unread.
int Command_Parser_Base::Run(std::istream&) {
  return 0;
}

void Command_Parser_Base::Register_Command(std::string keyword,
                                           std::unique_ptr<Command_Parser_Base> command) {
  commands.emplace_back(std::move(keyword), std::move(command));
}

// With a keyword registered twice the earlier command is found. The pointer is borrowed;
// `commands` keeps ownership.
Command_Parser_Base* Command_Parser_Base::Find_Command(std::string_view keyword) const {
  for (const auto& [name, command] : commands)
    if (name == keyword) return command.get();
  return nullptr;
}

int Parser_Main::Run(std::istream& stream) {
  // The commands are made anew for every run, so none carries state over from an earlier one.
  commands.clear();
  for (const Command_Entry& entry : table) Register_Command(std::string(entry.keyword), entry.make());
  while (stream && !stream.eof()) {
    Segment segment(stream);
    // A segment with an unknown keyword is passed over silently, and the result of a command is
    // not looked at: a command that has to stop the run must throw.
    if (Command_Parser_Base* command = Find_Command(segment)) command->Run(segment.body);
  }
  return 0;
}

bool Has_Option(std::string_view command_line, std::string_view name) {
  return Find_Option(command_line, name).has_value();
}

std::optional<std::string> Option_Value(std::string_view command_line, std::string_view name) {
  std::optional<Option> option = Find_Option(command_line, name);
  // Gives nothing both when the option is missing and when it has no value; Has_Option tells the
  // two apart.
  return option ? option->value : std::nullopt;
}

std::string First_Command_Line_Word(std::string_view command_line) {
  std::string word(command_line.substr(0, command_line.find(' ')));
  if (word.starts_with('"')) word.erase(0, 1);
  if (word.ends_with('"')) word.pop_back();
  return word;
}

void Make_Folder_Chain(const std::string& path) {
  // For "C:\Games\Foo" this checks "C:\" and "C:\Games\" and makes what is missing; the last part
  // follows after the loop. A leading separator is skipped because the text before it is empty.
  // Failures are not reported here, so a caller notices them only when it writes into the folder.
  for (size_t i = 0; i < path.size(); ++i)
    if ((path[i] == '\\' || path[i] == '/') && i > 0 && !Platform::Folder_Exists(path.substr(0, i + 1)))
      Platform::Make_Folder(path.substr(0, i));
  if (!path.empty() && !Platform::Folder_Exists(path)) Platform::Make_Folder(path);
}

// ---- Installer -------------------------------------------------------------------------------

Installer::Installer(Installer_Interface_Base* gui, std::string command_line, Command_Table commands,
                     bool start)
    : Thread("Parser"),
      gui(gui),
      command_line(std::move(command_line)),
      command_table(commands),
      restart_system(Default_Restart) {
  // May be null. The run goes on without a record in that case, which is why every use of
  // `registry` tests it first.
  registry = Platform::Registry_Key::Create(install_record_key, install_record_class);
  if (!registry)
    Error_Log_Entry() << "(TQ) QUIET ERROR: The install record " << Platform::Registry_File_Path()
                      << " cannot be opened; nothing will be recorded\n";
  archive_path = Platform::Running_Program_Path();
  // `this->` is needed: the parameter of the same name has already been moved from.
  if (archive_path.empty()) archive_path = First_Command_Line_Word(this->command_line);
  installer = this;
  // Starting comes last because the new thread may run at once and uses the members set above.
  if (start) Start(0);
}

Installer::~Installer() {
  // The thread uses the members, so it is stopped before they are destroyed.
  Stop(10);
  // A later Installer may have taken over the global, and its pointer must survive this
  // destructor.
  if (installer == this) installer = nullptr;
}

std::string Installer::Record_Value_Name(const char* suffix) const {
  // The `::` selects the free function; without it the member would be found instead. The name
  // depends on program_id, so it is meaningful only once a header check has set that.
  return ::Record_Value_Name(program_id, suffix);
}

std::optional<std::uint32_t> Installer::Read_Record_Number(const char* suffix) const {
  return registry ? registry->Read_Dword(Record_Value_Name(suffix)) : std::nullopt;
}

bool Installer::Is_Installed(int32_t version_asked) const {
  if (Read_Record_Number("_INSTALLED").value_or(0) == 0) return false;
  // With version 3 recorded, asking for 2 or 3 succeeds and asking for 4 fails. The cast undoes
  // the one in Write_Record, so negative versions compare correctly, and a missing version counts
  // as 0.
  return static_cast<int32_t>(Read_Record_Number("_VERSION").value_or(0)) >= version_asked;
}

void Installer::Set_Install_Folder(const std::string& path) {
  install_folder = path;
  if (registry) registry->Write_String(Record_Value_Name("_IDIR"), path);
}

void Installer::Load_Install_Folder() {
  std::optional<std::string> folder =
      registry ? registry->Read_String(Record_Value_Name("_IDIR")) : std::nullopt;
  install_folder = folder.value_or(std::string());
}

void Installer::Set_Log_Path(const std::string& path) {
  log_path = path;
}

void Installer::Queue_Log_Line(std::string text) {
  // The text is kept twice: here in order until Sync_Log notes it, and in log_lines newest first
  // for the final batch. The append has to come first because the next line moves the text away.
  unnoted_lines += text;
  log_lines.push_front(std::move(text));
}

void Installer::Point_Journal() {
  // The last argument is true only while a reinstallation still writes to the log of the earlier
  // one. If the script has chosen another path, or Write_Log has already succeeded, it is false.
  journal.Set_Log(log_path, install_folder, program_id, !log_to_empty.empty() && log_to_empty == log_path);
}

void Installer::Write_Record() {
  if (!registry) return;
  registry->Write_Dword(Record_Value_Name("_INSTALLED"), 1);
  registry->Write_Dword(Record_Value_Name("_VERSION"), static_cast<std::uint32_t>(version));
}

void Installer::Sync_Log(const std::string& extra) {
  // Without a log path the lines stay in unnoted_lines and go out with the first call that has
  // one.
  if ((unnoted_lines.empty() && extra.empty()) || log_path.empty()) return;
  Point_Journal();
  // Taken before the note is written, so that the record and the uninstaller are dealt with when a
  // block is begun and not again at each later note.
  bool opening = !journal.Block_Open();
  std::string error;
  // `extra` goes only to the journal and is not queued, so the final batch does not contain it. If
  // the note fails, the exception leaves before the caller changes anything on disk.
  if (!journal.Note(unnoted_lines + extra, error))
    RAISE_ERROR("journal.Note(lines, error)",
                "The uninstall log \"%s\" cannot be written (%s); nothing more was installed.",
                log_path.c_str(), error.c_str());
  unnoted_lines.clear();
  // The record says installed only once a log names what is there.
  if (opening) Write_Record();
  if (opening) Place_Uninstaller();
}

// Puts the uninstaller beside the first file, so a run that does not finish can be removed.
void Installer::Place_Uninstaller() {
  if (!placed_uninstaller.empty() || install_folder.empty() || temp_folder.empty()) return;
  std::string source = temp_folder + (temp_folder.ends_with('\\') ? "" : "\\") + uninstaller_file_name;
  std::string target = install_folder + "\\" + uninstaller_file_name;
  // An uninstaller that is already there is left alone. placed_uninstaller stays empty then, so
  // Remove_Unclaimed_Uninstaller will not delete it either.
  if (!Platform::File_Exists(source) || Platform::File_Exists(target)) return;
  std::string error;
  // Both the final name and the temporary name used while copying are noted before the copy
  // starts. A failure here or in the copy is not raised: the installation goes on without this
  // extra uninstaller.
  journal.Note("#FILE:" + target + "\n" + "FILE:" + target + Platform::new_file_suffix + "\n", error);
  Platform::Tree_Writer writer(install_folder);
  if (error.empty() && writer.Copy_In(source, uninstaller_file_name).empty()) placed_uninstaller = target;
}

// A script that registers no uninstaller gets none: the one placed for safety goes again.
void Installer::Remove_Unclaimed_Uninstaller() {
  // Copy_Into clears this path when the script installs a file of the same name itself, and that
  // file then stays.
  if (placed_uninstaller.empty()) return;
  Platform::Delete_File(placed_uninstaller);
  placed_uninstaller.clear();
}

void Installer::Write_Log() {
  if (log_lines.empty()) return;
  // Ends up as the first line of the batch. With lines A and then B queued, the batch reads: the
  // program id, B, A.
  log_lines.push_front("#PID:" + program_id + "\n");
  if (log_path.empty()) return;  // no place for it: the lines stay queued
  std::string batch;
  for (const std::string& line : log_lines) batch += Log_Journal::Log_Bytes(line);
  Point_Journal();
  std::string error;
  if (!journal.Write_Batch(batch, error))
    RAISE_ERROR("journal.Write_Batch(batch, error)", "The uninstall log \"%s\" cannot be written (%s).",
                log_path.c_str(), error.c_str());
  // From here on the batch is written. The lines are dropped so that a later Sync_Log does not
  // repeat them, and log_to_empty is cleared so that the log just written no longer counts as the
  // old one.
  Write_Record();
  log_lines.clear();
  unnoted_lines.clear();
  log_to_empty.clear();
}

bool Installer::Copy_Into(const std::string& destination_folder, const std::string& source_folder,
                          const std::string& file_name) {
  // An empty folder would put the file into the file system's root.
  ERROR_UNLESS(!destination_folder.empty(), "No installation folder has been chosen; nothing was installed.");
  // Logging comes before copying: the line for the finished file is queued, then noted together
  // with the temporary name, so a copy broken off halfway is covered under either name.
  Queue_Log_Line("#FILE:" + destination_folder + "\\" + file_name + "\n");
  std::string target = destination_folder + "\\" + file_name;
  Sync_Log("FILE:" + target + Platform::new_file_suffix + "\n");
  // Below the installation folder no link is followed; elsewhere only below the destination.
  std::optional<std::string> below = Platform::Path_Below(install_folder, target);
  // With C:\Game as the installation folder and C:\Game\Data as the destination, the writer is
  // rooted at C:\Game and is given the rest of the path, so Data itself is checked too.
  Platform::Tree_Writer writer(below ? install_folder : destination_folder);
  std::string error = writer.Copy_In(source_folder + "\\" + file_name, below ? *below : file_name);
  if (!error.empty())
    RAISE_ERROR("Copy_In(source, target)",
                "The file \"%s\" could not be installed: %s. The installation was stopped.", target.c_str(),
                error.c_str());
  // The script now supplies the uninstaller itself, so the one placed earlier counts as claimed
  // and must not be removed at the end.
  if (target == placed_uninstaller) placed_uninstaller.clear();
  return true;
}

int Installer::Create_Link(const std::string& link_path, const std::string& target,
                           const std::string& working_folder, const std::string& arguments,
                           const std::string& description) {
  std::string path = link_path;
  // The length test comes first because `size() - 4` would wrap around for a shorter path.
  if (path.size() >= 4 && Same_Ignoring_Case(std::string_view(path).substr(path.size() - 4), ".lnk"))
    path.replace(path.size() - 4, 4, Platform::link_suffix);
  // The command queues the link's line once it is made; the log names it before.
  Sync_Log("#FILE:" + path + "\n");
  Make_Folder_Chain(Folder_Of(link_path));
  Platform::Desktop_Entry entry{description,    description,
                                target,         Platform::Split_Parameters(arguments),
                                working_folder, Platform::Icon_Beside_Program(target)};
  // Failure is returned as 1 and not raised, so the caller decides whether a missing link matters.
  return Platform::Write_Desktop_Entry(path, entry) ? 0 : 1;
}

std::string Installer::Desktop_Folder() {
  std::unique_ptr<Platform::Registry_Key> key = Platform::Registry_Key::Open(shell_folders_key);
  std::string folder = key ? key->Read_String("Desktop").value_or(std::string()) : std::string();
  if (folder.size() > 260) folder.resize(260);
  return folder;
}

std::string Installer::Programs_Group_Folder() {
  std::unique_ptr<Platform::Registry_Key> key = Platform::Registry_Key::Open(shell_folders_key);
  std::string folder = key ? key->Read_String("Programs").value_or(std::string()) : std::string();
  if (folder.size() > 260) folder.resize(260);
  return folder + "\\" + program_id;
}

void Installer::Schedule_Swap_At_Restart(const std::string& staging, const std::string& target) {
  // The move is recorded before the login entry is made. Without the record there is nothing to
  // carry out, so its failure raises; a missing login entry is only logged, since the recorded
  // moves can still be run by hand.
  ERROR_UNLESS(Platform::Schedule_Move_At_Login(staging, target),
               "Could not record in %s that %s replaces %s at the next restart.",
               Platform::Pending_Operations_File().c_str(), staging.c_str(), target.c_str());
  if (!Platform::Install_Login_Hook(archive_path, {run_pending_operations_option}))
    Error_Log_Entry() << "(TQ) QUIET ERROR: The login entry " << Platform::Login_Hook_File()
                      << " cannot be written; run \"setup " << run_pending_operations_option
                      << "\" after the restart\n";
}

int Exit_Code(Run_End how) {
  switch (how) {
    case Run_End::Running:
    case Run_End::Finished:
    case Run_End::Handed_Over:
      return 0;
    case Run_End::Cancelled:
      return -1;
    case Run_End::Exited:
    case Run_End::Failed:
      break;
  }
  return 1;
}

void Installer::Quit_Once() {
  if (quit_requested) return;
  // Set before the call, so the interface is told to quit once even when several endings pass
  // through here.
  quit_requested = true;
  gui->Quit_Installer();
}

// Does not return. Callers rely on that and put no `return` after it, and it must be called inside
// the try block of Run, which catches the exception.
void Installer::End_Program(Run_End how) {
  ending = how;
  Quit_Once();
  throw End_Of_Run{};
}

void Installer::Run() {
  run_thread = std::this_thread::get_id();
  try {
    start_folder = Platform::Current_Folder();
    reboot_needed = false;
    temp_folder = Platform::Temporary_Folder();
    ERROR_UNLESS(!temp_folder.empty(), "Could not make the temporary folder.");
    Make_Folder_Chain(temp_folder);
    // Unpack appends each archive name directly to temp_folder, so the folder stands without its
    // last character while unpacking; the full form is fetched again afterwards. The check above
    // guarantees there is a character to remove.
    temp_folder.pop_back();
    Unpack_Setup_Files();
    temp_folder = Platform::Temporary_Folder();
    // Relative names, such as those of the language files, are looked up in the temporary folder
    // from here on.
    Platform::Set_Current_Folder(temp_folder);
    Choose_Language();
    std::stringstream command_file;
    Open_Language_File(command_file);
    Check_Header(command_file);
    Parser_Main(command_table).Run(command_file);
    // The log is completed before the spare uninstaller is removed and before a restart is
    // offered, since a restart may end the session.
    Write_Log();
    Remove_Unclaimed_Uninstaller();
    if (reboot_needed) Offer_Restart();
    // A normal finish throws as well, so the exit code is set in the same handler as for the early
    // endings.
    End_Program(Run_End::Finished);
  } catch (const End_Of_Run&) {
    exit_code = Exit_Code(ending);
    run_end = ending;
  } catch (const Process_Exit_Request& request) {
    // This request does not come through End_Program, so the interface has yet to be told; the
    // exit code is the one the request carries.
    Quit_Once();
    exit_code = request.code;
    run_end = Run_End::Exited;
  } catch (...) {
    exit_code = 1;
    run_end = Run_End::Failed;
    // The failure is recorded and the exception passed on to the thread's caller. Quit_Once is not
    // called on this path.
    throw;
  }
}

void Installer::Stop_For_Signal(int signal_number) {
  journal.Lock().lock();  // kept: no line of the log is begun after this
  Flush_Error_Log();
  Platform::Remove_Temporary_Folder();
  // An open block or an existing log means something may be installed already, and the user is
  // told where to find it.
  if (journal.Block_Open() || Platform::File_Exists(log_path))
    std::fprintf(stderr,
                 "setup: stopped by signal %d. The log %s names what was installed; Uninstall in that folder "
                 "removes it.\n",
                 signal_number, log_path.c_str());
  else
    std::fprintf(stderr, "setup: stopped by signal %d before anything was installed.\n", signal_number);
  // Follows the shell convention of 128 plus the signal number: signal 2 gives 130.
  Platform::End_Process_Now(128 + signal_number);
}

void Installer::Unpack_Setup_Files() {
  Setup_Initialize_temporal unpacker(*this, archive_path);
  unpacker.Unpack_All();
}

void Installer::Choose_Language() {
  Text_Source list_file(Platform::Native_Existing_Path(language_list_file_name));
  std::vector<Language_Entry> languages = Read_Language_List(list_file);  // raises when there is none
  size_t chosen = 0;
  // A single language is taken without asking. A negative answer cancels the run, and an index
  // beyond the list falls back to the first entry.
  if (languages.size() > 1) {
    int index = gui->Select_Language(languages);
    if (index < 0) End_Program(Run_End::Cancelled);
    if (static_cast<size_t>(index) < languages.size()) chosen = static_cast<size_t>(index);
  }
  language_file = languages.empty() ? std::string() : languages[chosen].file;
}

void Installer::Open_Language_File(std::stringstream& command_file) {
  std::string native = Platform::Native_Existing_Path(language_file);
  bool readable = language_file.size() >= 2 && !Platform::Folder_Exists(language_file);
  // A name that is too short or names a folder is replaced by an empty path, so it ends in the
  // same message as a file that cannot be opened.
  Text_Source file(readable ? native : std::string());
  if (!file.Is_Open()) {
    Platform::Show_Message_Box(
        {"VI", "Unable to find language ", Platform::Box_Icon::None, Platform::Box_Buttons::Ok});
    End_Program(Run_End::Failed);
  }
  // The whole text is held in memory. Check_Header reads the start of this stream and Parser_Main
  // continues from where it stopped.
  command_file.str(file.Read_All());
  if (command_file.fail() || command_file.eof())
    RAISE_ERROR("!command_file.fail() && !command_file.eof()", "Could not read commands from '%s'",
                language_file.c_str());
}

void Installer::Check_Header(std::istream& command_file) {
  Language_Header header = Read_Language_Header(command_file);
  if (header.form == Header_Form::Install) return Check_Install_Header(header.install);
  if (header.form == Header_Form::Patch) return Check_Patch_Header(header.patch);
  // A header that is neither form ends the run quietly, with exit code 0.
  End_Program(Run_End::Finished);
}

// Two runs of one product at once would write one installation folder and one log.
void Installer::Require_Single_Run() {
  // The lock name is built from program_id, so both header checks set that first. Different
  // products can be installed side by side.
  if (Platform::Take_Run_Lock("setup-" + Record_Value_Name(""))) return;
  Platform::Show_Message_Box({"Velvetcrane Installer",
                              "Another setup of " + program_id +
                                  " is running. Wait until it has ended, then start this "
                                  "one again.",
                              Platform::Box_Icon::Information, Platform::Box_Buttons::Ok});
  End_Program(Run_End::Failed);
}

void Installer::Check_Install_Header(const Install_Header& header) {
  program_id = header.program_id;
  version = header.version;
  Require_Single_Run();
  // Nothing is asked when this version is new: with 3 recorded, setup 4 goes straight on, while
  // setups 3 and 2 reach the question.
  if (!Is_Installed(version)) return;
  if (Has_Option(command_line, "noreinstall")) End_Program(Run_End::Finished);
  if (!gui->Ask_Question(header.question, header.title, header.yes_text, header.no_text))
    End_Program(Run_End::Finished);
  // A reinstallation starts with the recorded folder and its log. Remembering the path in
  // log_to_empty lets Point_Journal recognise that log later.
  Load_Install_Folder();
  Set_Log_Path(install_folder + "\\" + uninstall_log_name);
  log_to_empty = log_path;
}

void Installer::Check_Patch_Header(const Patch_Header& header) {
  program_id = header.program_id;
  version = header.new_version;
  Require_Single_Run();
  // For a patch from 2 to 3: with 1 recorded the message is shown and the run ends, with 2 the
  // patch goes on, and with 3 it is either refused or offered again, depending on Prevents().
  if (!Is_Installed(header.required_version)) {
    gui->Show_Message(header.message, header.title, header.ok_text);
    End_Program(Run_End::Finished);
  }
  if (!Is_Installed(header.new_version)) return;
  if (header.Prevents()) {
    gui->Show_Message(header.question, header.title, header.ok_text);
    End_Program(Run_End::Finished);
  }
  if (!gui->Ask_Question(header.question, header.title, header.yes_text, header.no_text))
    End_Program(Run_End::Finished);
}

void Installer::Offer_Restart() {
  bool yes = gui->Ask_Question(reboot_texts[0], reboot_texts[1], reboot_texts[2], reboot_texts[3]);
  // A restart the session cannot be asked for is declined as well: the user must restart later.
  if (yes && restart_system && restart_system() == 0) return;
  if (yes) Error_Log_Entry() << "(TQ) QUIET ERROR: The session could not be asked to restart\n";
  Platform::Show_Message_Box(
      {reboot_texts[1], reboot_texts[4], Platform::Box_Icon::Information, Platform::Box_Buttons::Ok});
}

// ---- Setup_Initialize_temporal ---------------------------------------------------------------

Setup_Initialize_temporal::Setup_Initialize_temporal(Installer& owner, const std::string& archive_path)
    : owner(owner) {
  multi_files = std::make_unique<Mfs_File>(archive_path);
  count = multi_files->Count();
  // The decoder pulls its input from this object through Get and Read_Some, which read from
  // multi_files, so the archive is opened first.
  decoder = std::make_unique<Lzw_Decoder>(*this);
}

void Setup_Initialize_temporal::Unpack_All() {
  owner.gui->Open_Init_Status();
  for (int index = 0; index < count; ++index)
    if ((multi_files->Header(index).Flags() & mfs_payload_flag) == 0) Unpack(index);
  owner.gui->Close_Init_Status();
  multi_files.reset();
  decoder.reset();
}

void Setup_Initialize_temporal::Unpack(int index) {
  std::string name(multi_files->Name(index));
  if (!Mfs_Name_Is_Safe(name)) {
    Error_Log_Entry() << "(TQ) QUIET ERROR: Refusing setup file \"" << name
                      << "\" outside the temporary folder\n";
    return;
  }
  multi_files->Select(name);
  std::string destination = owner.temp_folder + name;
  // The attributes are reset first because a read-only file left from before could otherwise
  // resist deletion.
  Platform::Make_Attributes_Normal(destination);
  Platform::Delete_File(destination);
  Mfs_Output_File output = Mfs_Output_File::Create(destination);
  if (!output.Is_Open()) {
    Error_Log_Entry() << "(TQ) QUIET ERROR: Could not create setup file \"" << destination << "\"\n";
    return;
  }
  bool expanded = true;
  if (multi_files->Compressed()) {
    expanded = decoder->Expand(output);
  } else {
    while (int got = multi_files->Read(buffer, sizeof buffer)) output.Write(buffer, static_cast<size_t>(got));
  }
  output.Make_Executable_If_Program();  // a runtime setup that Execute may start
  bool written = output.Close();
  // Checked after the file is closed. A file that could not be created is only logged above, but
  // damaged data or an incomplete write raises and stops the setup.
  Mfs_Require_Intact(*multi_files, expanded);
  // A cut-short language file or runtime setup must not be read or started.
  ERROR_UNLESS(written, "The setup file \"%s\" could not be written to the temporary folder: %s.",
               name.c_str(), output.Failure().c_str());
}

std::uint8_t Setup_Initialize_temporal::Get() {
  std::uint8_t byte = 0;
  ok = multi_files->Read(&byte, 1) == 1;
  Count_Bytes_Fed(1);
  // 0xFF is also a valid data byte, so only `ok` tells the end of input from real data.
  return ok ? byte : 0xFF;
}

// Hands out what the archive reader's block holds; the progress counts as if each byte had been
// asked for on its own, the last asking that finds the end included.
std::size_t Setup_Initialize_temporal::Read_Some(std::uint8_t* bytes, std::size_t size) {
  // The cap keeps the size within an int; a larger request is simply answered with fewer bytes.
  std::size_t got = multi_files->Read(bytes, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
  ok = got > 0;
  Count_Bytes_Fed(got > 0 ? got : 1);
  return got;
}

// One Step_Init_Status per 1025 bytes fed.
void Setup_Initialize_temporal::Count_Bytes_Fed(std::size_t count) {
  progress += count;
  // The remainder carries over from call to call and from file to file. With 1000 left over and
  // 2100 bytes fed, 3100 gives three steps and leaves 25.
  for (; progress >= 1025; progress -= 1025) owner.gui->Step_Init_Status();
}
