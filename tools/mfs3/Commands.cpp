/*
 * Runs the mfs3 command line. Mfs3_Main takes out the options common to all commands, and the
 * remaining words, beginning with the command's name, go to the function for that command.
 * Commands report failure by exception, and Mfs3_Main alone turns these into a message on `err`
 * and an exit status. Create first plans and checks all files and only then opens an
 * Archive_Writer; Extract likewise checks all names before it writes. Results go to `out`, while
 * progress and warnings go to `err`.
 */
#include "tools/mfs3/Commands.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <map>
#include <optional>
#include <unordered_set>

#include "Setup/Error.h"
#include "Setup/Mfs_Unpacker.h"
#include "Setup/mfs3.h"
#include "platform/files/Tree_Writer.h"
#include "platform/system/Message_Box.h"
#include "tools/mfs3/Archive_Check.h"
#include "tools/mfs3/Archive_Writer.h"
#include "tools/mfs3/Removal_Order.h"

namespace fs = std::filesystem;

namespace {

// Repeats defaults and limits that are set elsewhere in the code, such as payload and auto in
// Create, so a change there has to be made here too.
const char* const help_text = R"(Usage: mfs3 COMMAND ...

Creates and reads MFS3 archives, the payload format of the Velvetcrane installer `setup`.

  mfs3 create ARCHIVE [--compress auto|always|never] [--setup] [--payload] [--from DIR] ITEM...
      Writes a new archive. An ITEM that is a file is stored as \NAME (its file name); a folder
      contributes every file below it, named by its path relative to the folder (\sub\file).
      Options apply to the items after them:
        --setup       the following items are setup-time files (unpacked at start)
        --payload     the following items are payload (installed by Install_Mfs); the default
        --compress M  auto: LZW-compress where it makes the file smaller (default);
                      always: compress every non-empty file; never: store as is
        --from DIR    the following items are paths inside DIR and keep those paths as names:
                      '--from game prog data' stores \prog and \data\...
      Payload headers carry the CRC-32 of their stored bytes.
      Items go into the archive in the order given. The files of a folder item are ordered so
      that Uninstall removes every folder of the installation that any order lets it remove:
      each folder's own files first (by name, byte order), then its sub-folders, those holding
      files of their own before those that do not; files that land in the installation folder
      itself come last. The log tries a folder only from the lines of the files in it or in its
      direct sub-folders, so no line tries a folder with no file of its own and no sub-folder
      with one (\a in \a\b\c\file) once it is empty: only Uninstall's last sweep of emptied
      folders removes it, and create warns of every such payload folder.
  mfs3 list ARCHIVE
      One line per sub-file: flags (C compressed, P payload), stored size, time, name.
  mfs3 check ARCHIVE
      Checks the trailer, every header, every data range, every CRC-32 and every compressed
      stream; reports each problem. Exit status 1 when there is one.
  mfs3 extract [--threads N] ARCHIVE DIR
      Writes every sub-file below DIR (created when missing), expanding compressed ones, on N
      threads at once (default: the machine's cores, at most 4; 1 writes one file after the
      other). Archives with names that would leave DIR (absolute, drive, '..') or hold a control
      character are refused; no link below DIR is followed (a link where a folder must be is
      refused, a link at a file's name is replaced by the file).
  mfs3 append EXECUTABLE ARCHIVE OUT
      Writes OUT: the executable followed by the archive (a self-extracting setup).

Options for every command: --quiet (no progress lines), --help.
Exit status: 0 success, 1 failure, 2 wrong command line.
)";

// A type of its own so that a wrong command line ends with status 2. Its handler must stand before
// the one for std::exception, which would catch it as well.
struct Usage_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Arguments {
  // The command is word 0 and its operands start at 1, which is why the commands compare the size
  // with one more than the operands they need.
  std::vector<std::string> words;
  bool quiet = false;
  int threads = Default_Unpack_Threads();
};

// Headers without their magic end the installer through the platform exit; here they become an
// error of the command.
struct Exit_Guard {
  Exit_Guard() {
    // Answers message boxes with Ok without showing them, so that a command does not wait for a
    // user.
    previous_box = Platform::Set_Message_Box_Backend(
        [](const Platform::Message_Box_Request&) { return Platform::Box_Answer::Ok; });
    previous_exit = Platform::Set_Exit_Hook([](int) {
      // Leaving by exception keeps control from returning to the code that asked for the exit and
      // expects not to go on.
      throw Tool_Error(
          "Read error while reading CDrom: a sub-file header has no Sub3 magic (see mfs3 check)");
    });
  }
  // Puts back what was installed before, so a program that calls Mfs3_Main keeps its own box and
  // exit handling.
  ~Exit_Guard() {
    Platform::Set_Message_Box_Backend(previous_box);
    Platform::Set_Exit_Hook(previous_exit);
  }
  Platform::Message_Box_Backend previous_box;
  Platform::Exit_Hook previous_exit;
};

std::string Error_Text(const Error& error) {
  std::string text = error.What() ? error.What() : "archive error";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Trailing newlines are gone by now, because the caller adds its own.
  return text;
}

// The whole text must be a number: "8x" leaves a rest and is refused, as are an empty text, 0, 65
// and numbers too large for int.
int Parse_Threads(const std::string& text) {
  int threads = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
  if (error != std::errc() || end != text.data() + text.size() || threads < 1 || threads > 64)
    throw Usage_Error("--threads takes a number from 1 to 64, not '" + text + "'");
  return threads;
}

// ---- create

struct Planned_File {
  fs::path source;
  std::string name;
  bool payload;
  Compress_Mode mode;
};

// Takes the exact lower-case words only; anything else counts as a wrong command line.
Compress_Mode Parse_Mode(const std::string& word) {
  if (word == "auto") return Compress_Mode::Auto;
  if (word == "always") return Compress_Mode::Always;
  if (word == "never") return Compress_Mode::Never;
  throw Usage_Error("--compress takes auto, always or never, not '" + word + "'");
}

// Where a command-line item lies and what it is called in the archive: without --from a file
// is named by its file name and a folder's files by their path inside it; with --from DIR both
// keep their path inside DIR.
struct Item_Place {
  fs::path path;
  // Read only when name_is_path is true; the archive name is then `path` relative to this folder.
  fs::path named_from;
  bool name_is_path;
};

// With --from game, the item prog/a.txt lies at game/prog/a.txt and is called \prog\a.txt; without
// it, the item prog/a.txt is called \a.txt.
Item_Place Place_Of(const std::string& item, const std::optional<fs::path>& from) {
  if (!from) return {item, item, false};
  // Joining an absolute path to DIR would discard DIR, and the name could not be taken relative to
  // it.
  if (fs::path(item).is_absolute())
    throw Usage_Error("'" + item + "' after --from must be a path inside " + from->string());
  return {*from / item, *from, true};
}

// Appends one entry for a file and one per regular file below a folder. Folders themselves are not
// recorded, so an empty one adds nothing.
void Plan_Item(const Item_Place& item, bool payload, Compress_Mode mode, std::vector<Planned_File>& plan) {
  std::error_code error;
  // status follows links, so an item that links to a file or folder is treated like its target.
  fs::file_status status = fs::status(item.path, error);
  if (error || !fs::exists(status)) throw Tool_Error("'" + item.path.string() + "' does not exist");
  if (fs::is_regular_file(status)) {
    fs::path name = item.name_is_path ? item.path.lexically_relative(item.named_from) : item.path.filename();
    plan.push_back({item.path, Archive_Name(name), payload, mode});
    return;
  }
  if (!fs::is_directory(status))
    throw Tool_Error("'" + item.path.string() + "' is neither a file nor a folder");
  // Collected relative to the item, because each path is joined twice below: to the item for
  // reading and to the prefix for naming. Linked folders are entered too. An error while walking
  // ends the loop and is raised after it, so a partly read folder is not packed.
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator
           walk(item.path, fs::directory_options::follow_directory_symlink, error),
       end;
       !error && walk != end; walk.increment(error))
    if (walk->is_regular_file()) files.push_back(walk->path().lexically_relative(item.path));
  if (error) throw Tool_Error("cannot read the folder '" + item.path.string() + "': " + error.message());
  fs::path prefix = item.name_is_path ? item.path.lexically_relative(item.named_from) : fs::path();
  // The item "." after --from is DIR itself. Its files lie at the top of the archive, so it has to
  // count as having no prefix.
  if (prefix == ".") prefix.clear();
  // Files at the top of an unnamed folder land in the installation folder, which Uninstall keeps.
  const Top_Files top_files = prefix.empty() ? Top_Files::Last : Top_Files::First;
  // The order returned here is the order in the archive, since Create adds the plan from front to
  // back.
  for (const fs::path& file : Order_For_Removal(files, top_files))
    plan.push_back({item.path / file, Archive_Name(prefix / file), payload, mode});
}

// Refuses \Data\A.txt next to \data\a.TXT, since names are matched ignoring case and only the
// first would be found. Only the letters A to Z are folded; other bytes must be equal to clash.
void Check_Unique_Names(const std::vector<Planned_File>& plan) {
  std::map<std::string, std::string> seen;
  for (const Planned_File& file : plan) {
    std::string lower = file.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    // The value is the source path, so that the message can name both files behind the clash.
    auto [found, inserted] = seen.emplace(lower, file.source.string());
    if (!inserted)
      throw Tool_Error("'" + file.source.string() + "' and '" + found->second + "' would both be stored as " +
                       file.name + " (names are compared ignoring case)");
  }
}

// Looks at payload names only; setup-time files are left out. The command goes on after the
// warnings.
void Warn_Of_Folders_Left(const std::vector<Planned_File>& plan, std::ostream& err) {
  std::vector<std::string> payload_names;
  for (const Planned_File& file : plan)
    if (file.payload) payload_names.push_back(file.name);
  for (const std::string& folder : Folders_Left_By_Uninstall(payload_names))
    err << "mfs3: warning: no line of the uninstall log tries the empty folder " << folder
        << " once it is empty: only Uninstall's last sweep removes it (see mfs3 --help)\n";
}

// Works in two stages: the words are turned into a plan, then the plan is written. Mistakes in the
// command line, missing items and name clashes thus show up before the output file is touched.
int Create(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.words.size() < 2) throw Usage_Error("create needs an ARCHIVE and at least one item");
  fs::path archive_path = arguments.words[1];
  std::vector<Planned_File> plan;
  // These settings hold from the word that changes them onwards: in "a --setup b", a is payload
  // and b is a setup-time file.
  bool payload = true;
  Compress_Mode mode = Compress_Mode::Auto;
  std::optional<fs::path> from;
  for (std::size_t i = 2; i < arguments.words.size(); ++i) {
    const std::string& word = arguments.words[i];
    if (word == "--setup") {
      payload = false;
    } else if (word == "--payload") {
      payload = true;
    } else if (word == "--compress") {
      // Moves on to the option's value, so that the loop does not take it for an item.
      if (++i == arguments.words.size()) throw Usage_Error("--compress needs auto, always or never");
      mode = Parse_Mode(arguments.words[i]);
    } else if (word.starts_with("--compress=")) {
      mode = Parse_Mode(word.substr(11));
    } else if (word == "--from") {
      if (++i == arguments.words.size()) throw Usage_Error("--from needs a folder");
      from = arguments.words[i];
    } else if (word.starts_with("--from=")) {
      from = word.substr(7);
    } else if (word.starts_with("--")) {
      throw Usage_Error("unknown option '" + word + "'");
    } else {
      Plan_Item(Place_Of(word, from), payload, mode, plan);
    }
  }
  // Also reached when the items were only options or folders without files.
  if (plan.empty()) throw Usage_Error("create needs at least one file or folder");
  Check_Unique_Names(plan);
  Warn_Of_Folders_Left(plan, err);

  // Opened only now. If an Add below throws, the writer's destructor removes the partial file.
  Archive_Writer writer(archive_path);
  Progress progress(err, "create:", !arguments.quiet);
  std::uint64_t original = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    writer.Add(plan[i].source, plan[i].name, plan[i].payload, plan[i].mode);
    // The last entry is the one just added; its size is what was really read, not what the plan
    // expected.
    original += writer.Entries().back().original_size;
    progress.Update(i + 1, plan.size(), original);
  }
  // Comes before the summary, so that Data_Size() includes the header table and the trailer.
  writer.Finish();
  std::size_t compressed = std::count_if(writer.Entries().begin(), writer.Entries().end(),
                                         [](const auto& entry) { return entry.flags & mfs_compressed_flag; });
  out << archive_path.string() << ": " << plan.size() << " sub-files (" << compressed << " compressed), "
      << Human_Size(original) << " in " << Human_Size(writer.Data_Size()) << '\n';
  return 0;
}

// ---- list

std::string Time_Text(std::uint32_t seconds) {
  // The time is shown in UTC, so the same archive lists alike in every time zone. A time gmtime
  // cannot convert is shown as "?".
  std::time_t time = seconds;
  const std::tm* parts = std::gmtime(&time);
  if (!parts) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", parts);
  return text;
}

// Reads the headers only; no sub-file data is expanded or compared with its check value here.
int List(const Arguments& arguments, std::ostream& out) {
  if (arguments.words.size() != 2) throw Usage_Error("list needs exactly one ARCHIVE");
  Mfs_File archive(arguments.words[1]);
  for (int i = 0; i < archive.Count(); ++i) {
    const Mfs_Header& header = archive.Header(i);
    out << ((header.Flags() & mfs_compressed_flag) ? 'C' : '-')
        << ((header.Flags() & mfs_payload_flag) ? 'P' : '-') << ' ' << std::setw(11) << header.Stored_Size()
        << "  " << Time_Text(header.Modification_Time()) << "  " << header.Name() << '\n';
  }
  return 0;
}

// ---- extract

fs::path Target_Path(const fs::path& folder, std::string_view name) {
  // Drops the leading '\': as a '/' it would make the path absolute, and joining would lose the
  // folder. So \prog\a.txt becomes prog/a.txt below it. The name must not be empty; Extract checks
  // names before it gets here.
  std::string relative(name.substr(1));
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return folder / relative;
}

// Sub-files whose name an earlier one has already (ignoring case, as Select matches names).
std::vector<bool> Later_Duplicates(const Mfs_File& archive) {
  // Worked out before any thread starts, so the first sub-file in archive order wins and not the
  // one whose thread is quickest.
  std::vector<bool> duplicate(static_cast<std::size_t>(archive.Count()));
  std::unordered_set<std::string> seen;
  for (int i = 0; i < archive.Count(); ++i) {
    std::string lower(archive.Name(i));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    // insert reports false in `second` when the name is already there, which marks this sub-file
    // as a later one.
    duplicate[static_cast<std::size_t>(i)] = !seen.insert(lower).second;
  }
  return duplicate;
}

// Writes one sub-file through a new file that is renamed into place only when it is whole and
// intact. The error texts name `target`.
Unpack_Outcome Extract_Entry(const Mfs_File& archive, int index, const fs::path& target,
                             Platform::Tree_Writer& writer, Unpack_Worker& worker) {
  // `damage` means the archive's data is bad, `failure` that the target could not be written;
  // steps.finish words its messages accordingly.
  Unpack_Outcome outcome;
  // No link below the folder is followed: a link where a folder must be is refused, and a link
  // at a file's name is replaced by the file.
  Platform::New_File file = writer.Create(archive.Name(index));
  if (!file.Is_Open()) {
    outcome.failure = "cannot create '" + target.string() + "': " + file.Error();
    return outcome;
  }
  // The open stream passes to `output`, which writes and closes it, while `file` stays responsible
  // for moving the result into place.
  Mfs_Output_File output{file.Take_File()};
  outcome.damage = worker.Write_Entry(index, output);
  output.Set_Modification_Time(archive.Header(index).Modification_Time());
  outcome.bytes = output.Bytes_Written();
  const bool program = output.Is_Program();
  // Closing comes before committing, because a write error may show up only then. Damaged data is
  // not committed, so it does not replace a file already there.
  if (!output.Close())
    outcome.failure = "write error in '" + target.string() + "': " + output.Failure();
  else if (outcome.damage.empty() && !file.Commit(program))
    outcome.failure = "cannot create '" + target.string() + "': " + file.Error();
  return outcome;
}

int Extract(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.words.size() != 3) throw Usage_Error("extract needs an ARCHIVE and a DIR");
  Mfs_File archive(arguments.words[1]);
  const fs::path folder = arguments.words[2];
  // Runs over all names first, so a single bad one, even in the last header, refuses the archive
  // before the folder is created.
  for (int i = 0; i < archive.Count(); ++i)
    if (!Mfs_Name_Is_Safe(archive.Name(i)))
      throw Tool_Error("refusing the archive: sub-file name '" + std::string(archive.Name(i)) +
                       "' would be written outside " + folder.string());
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw Tool_Error("cannot create '" + folder.string() + "': " + error.message());

  const std::vector<bool> duplicate = Later_Duplicates(archive);
  std::vector<int> indices(static_cast<std::size_t>(archive.Count()));
  // Simply 0, 1, 2 and so on: everything is extracted, in archive order.
  for (int i = 0; i < archive.Count(); ++i) indices[static_cast<std::size_t>(i)] = i;
  // One writer per thread: a writer keeps the folder it wrote into last.
  std::vector<std::unique_ptr<Platform::Tree_Writer>> writers;
  // steps.write picks a writer by the worker's number, so there must be as many as the threads
  // passed to Unpack_Entries.
  writers.reserve(static_cast<std::size_t>(arguments.threads));
  for (int i = 0; i < arguments.threads; ++i)
    writers.push_back(std::make_unique<Platform::Tree_Writer>(folder.string()));
  Progress progress(err, "extract:", !arguments.quiet);
  // This count and `bytes` have no lock. They are changed only in steps.finish, so that step must
  // not run on two threads at once.
  int failures = 0;
  std::uint64_t bytes = 0;
  Unpack_Steps steps;
  steps.release = [](int) {};
  steps.begin = [](int) {};
  steps.write = [&](int index, Unpack_Worker& worker) {
    // A duplicate yields an empty outcome and touches no file; steps.finish tells the user about
    // it.
    if (duplicate[static_cast<std::size_t>(index)]) return Unpack_Outcome{};
    return Extract_Entry(archive, index, Target_Path(folder, archive.Name(index)), *writers[worker.Number()],
                         worker);
  };
  steps.finish = [&](int index, const Unpack_Outcome& outcome) {
    const std::string name(archive.Name(index));
    if (duplicate[static_cast<std::size_t>(index)]) {
      err << "mfs3: skipping sub-file " << index << " '" << name << "': an earlier one has the same name\n";
      return;
    }
    bytes += outcome.bytes;
    // When both texts are set the write failure is reported, and the sub-file counts as one
    // failure.
    if (!outcome.failure.empty()) {
      err << "mfs3: " << outcome.failure << '\n';
      ++failures;
    } else if (!outcome.damage.empty()) {
      err << "mfs3: '" << name << "' " << outcome.damage << ": the archive is damaged\n";
      ++failures;
    }
    progress.Update(static_cast<std::uint64_t>(index + 1), static_cast<std::uint64_t>(archive.Count()),
                    bytes);
  };
  Unpack_Entries(archive, indices, arguments.threads, steps);
  if (!arguments.quiet)
    out << folder.string() << ": " << archive.Count() << " sub-files, " << Human_Size(bytes) << '\n';
  return failures ? 1 : 0;
}

// ---- append

void Copy_Into(std::FILE* destination, const fs::path& source, const fs::path& written) {
  // Raises an error if the source cannot be opened. `written` serves only to name the destination
  // in messages.
  Tool_File input = Open_Or_Raise(source, "rb", "the input");
  std::vector<char> chunk(1 << 20);
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), input.get()))
    if (std::fwrite(chunk.data(), 1, got, destination) != got)
      throw Tool_Error("cannot write '" + written.string() + "'");
  // The loop also ends on a read error, which without this test would pass for the end of the
  // file.
  if (std::ferror(input.get())) throw Tool_Error("read error in '" + source.string() + "'");
}

int Append(const Arguments& arguments, std::ostream& out) {
  if (arguments.words.size() != 4) throw Usage_Error("append needs an EXECUTABLE, an ARCHIVE and OUT");
  const fs::path executable = arguments.words[1], archive = arguments.words[2], result = arguments.words[3];
  std::error_code error;
  // Compares the files themselves and not their spelling, so another path or a link to an input is
  // noticed. An OUT that does not exist yet sets `error` and counts as different.
  for (const fs::path& input : {executable, archive})
    if (fs::equivalent(input, result, error)) throw Tool_Error("OUT must differ from the inputs");
  { Mfs_File check(archive.string()); }  // refuses anything that is not an archive
  // Built under another name, so an existing OUT stays as it is until the new file is complete.
  const fs::path partial = result.string() + ".partial";
  try {
    Tool_File output = Open_Or_Raise(partial, "wb", "the output");
    Copy_Into(output.get(), executable, partial);
    // The archive must come last, because readers find the trailer from the end of the file. Its
    // positions are relative to the trailer and the table, so the executable in front does not
    // upset them.
    Copy_Into(output.get(), archive, partial);
    // Checked because the last buffered bytes are written only here; release() prevents a second
    // close.
    if (std::fclose(output.release()) != 0) throw Tool_Error("cannot write '" + partial.string() + "'");
    // Takes over the executable's permissions and adds the owner's right to run it. Failing to set
    // them is ignored.
    fs::permissions(partial, fs::status(executable).permissions() | fs::perms::owner_exec, error);
    fs::rename(partial, result);
  } catch (...) {
    // Unwinding has already closed the output. The error_code form keeps a failed removal from
    // replacing the exception passed on below.
    fs::remove(partial, error);
    throw;
  }
  out << result.string() << ": " << Human_Size(fs::file_size(result)) << '\n';
  return 0;
}

}  // namespace

// Returns the exit status: 0, 1 or 2. Options are recognised wherever they stand, before or after
// the command; words not known here, such as --setup, are left for the command to judge.
int Mfs3_Main(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  Arguments arguments;
  // Kept as text and parsed inside the try block, so a bad number is reported like other wrong
  // usage. A missing value becomes an empty text, which Parse_Threads refuses.
  std::optional<std::string> threads_text;
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string& word = words[index];
    // Ends the run at once, even if the words before it make no valid command.
    if (word == "--help" || word == "-h") {
      out << help_text;
      return 0;
    }
    if (word == "--quiet" || word == "-q")
      arguments.quiet = true;
    else if (word == "--threads")
      threads_text = ++index < words.size() ? words[index] : "";
    else if (word.starts_with("--threads="))
      threads_text = word.substr(10);
    else
      arguments.words.push_back(word);
  }
  // Stands outside the try block, so the hooks stay in place until the handlers are done.
  Exit_Guard guard;
  try {
    if (threads_text) arguments.threads = Parse_Threads(*threads_text);
    if (arguments.words.empty()) throw Usage_Error("no command given");
    const std::string& command = arguments.words[0];
    if (command == "create") return Create(arguments, out, err);
    if (command == "list") return List(arguments, out);
    if (command == "check") {
      if (arguments.words.size() != 2) throw Usage_Error("check needs exactly one ARCHIVE");
      Progress progress(err, "check:", !arguments.quiet);
      // The number of problems is reduced to 0 or 1, since an exit status often keeps only 8 bits
      // and 256 problems would look like success.
      return Check_Archive(arguments.words[1], out, &progress) ? 1 : 0;
    }
    if (command == "extract") return Extract(arguments, out, err);
    if (command == "append") return Append(arguments, out);
    throw Usage_Error("unknown command '" + command + "'");
  } catch (const Usage_Error& error) {
    // Only wrong usage points to the help text; it would not explain a failure while running.
    err << "mfs3: " << error.what() << "\nTry 'mfs3 --help'.\n";
    return 2;
  } catch (const Tool_Error& error) {
    err << "mfs3: " << error.what() << '\n';
    return 1;
  } catch (const Error& error) {
    // This type gets a handler of its own because its text comes from What() and may end in
    // newlines, which Error_Text removes.
    err << "mfs3: " << Error_Text(error) << '\n';
    return 1;
  } catch (const std::exception& error) {
    err << "mfs3: " << error.what() << '\n';
    return 1;
  }
}
