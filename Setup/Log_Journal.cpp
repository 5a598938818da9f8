/*
 * Keeps the log on disk as the finished batches followed by a block of lines noted since.
 * `written` mirrors the batches without that block, so Write_Batch drops the block simply by
 * rebuilding the file from it. The first note after a batch rewrites the whole log, and later ones
 * append through `appending`. Set_Log comes first; it, Note and Write_Batch take the mutex, which
 * the private helpers expect to be held already.
 */
#include "Setup/Log_Journal.h"

#include <optional>

#include "platform/files/Tree_Writer.h"

namespace {

// Where the log is written from: below the installation folder when it lies there (the usual
// case), else below its own folder.
struct Log_Place {
  std::string root;
  std::string relative;
};

Log_Place Place_Of(const std::string& log_path, const std::string& install_folder) {
  if (!install_folder.empty())
    if (std::optional<std::string> below = Platform::Path_Below(install_folder, log_path))
      return {install_folder, *below};
  std::size_t separator = log_path.find_last_of("\\/");
  if (separator == std::string::npos) return {".", log_path};
  return {log_path.substr(0, separator), log_path.substr(separator + 1)};
}

// The texts Uninstall reads by position from a log that has no batch yet.
std::string Open_Block_Texts(const std::string& program_id) {
  return "#TITLE:Uninstall " + program_id + "\n#OK:OK\n#CANCEL:Cancel\n#ASKTEXT:The installation of " +
         program_id +
         " did not finish. This removes what it installed. Continue?\n#DONETEXT:What the installation of " +
         program_id + " installed has been removed.\n#CANCELEDTEXT:Nothing was removed.\n";
}

}  // namespace

std::string Log_Journal::Log_Bytes(const std::string& lines) {
  std::string bytes;
  // Leaves room for one added CR per 32 characters; with shorter lines the string just grows.
  bytes.reserve(lines.size() + lines.size() / 32);
  for (char character : lines) {
    if (character == '\n') bytes += '\r';
    bytes += character == '/' ? '\\' : character;
  }
  return bytes;
}

void Log_Journal::Set_Log(const std::string& path, const std::string& folder, const std::string& id,
                          bool anew) {
  std::lock_guard guard(lock);
  // For the same log only the identifier is taken over: `anew` is ignored, and the open block and
  // the contents already read stay valid.
  if (path == log_path && folder == install_folder) {
    program_id = id;
    return;
  }
  log_path = path;
  install_folder = folder;
  program_id = id;
  start_anew = anew;
  existing_read = false;
  written.clear();
  block_open = false;
  appending.reset();
}

bool Log_Journal::Read_Existing_Log() {
  if (existing_read) return true;
  Log_Place place = Place_Of(log_path, install_folder);
  Platform::Tree_Writer writer(place.root);
  written = writer.Read_File(place.relative).value_or(std::string());
  existing_read = true;
  return true;
}

bool Log_Journal::Replace_Log(const std::string& contents, std::string& error) {
  // The handle would go on pointing at the file that the commit replaces, so it is closed first
  // and Note reopens it.
  appending.reset();
  Log_Place place = Place_Of(log_path, install_folder);
  Platform::Tree_Writer writer(place.root);
  Platform::New_File file = writer.Create(place.relative);
  if (!file.Is_Open()) {
    error = file.Error();
    return false;
  }
  Platform::File_Handle stream = file.Take_File();
  bool ok = stream && std::fwrite(contents.data(), 1, contents.size(), stream.get()) == contents.size();
  // The close stands before `&& ok` so that it runs even after a short write; its result counts
  // because buffered bytes may fail only here.
  ok = stream && std::fclose(stream.release()) == 0 && ok;
  if (!ok) {
    error = "the log could not be written in full";
    return false;
  }
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}

bool Log_Journal::Note(const std::string& lines, std::string& error) {
  if (lines.empty()) return true;
  std::lock_guard guard(lock);
  if (log_path.empty()) return true;  // nothing can be written before the log has a place
  Read_Existing_Log();
  if (!block_open) {
    std::string block = "#PID:" + program_id + "\n";
    // Leaves `written` unchanged, so the block never passes for a batch.
    if (written.empty()) block += Open_Block_Texts(program_id);
    if (!Replace_Log(written + Log_Bytes(block + lines), error)) return false;
    block_open = true;
    return true;
  }
  // Null after the block was opened by a rewrite, and after a failed append.
  if (!appending) {
    Log_Place place = Place_Of(log_path, install_folder);
    appending = Platform::Tree_Writer(place.root).Open_For_Append(place.relative, error);
    if (!appending) return false;
  }
  std::string bytes = Log_Bytes(lines);
  // One write per note, unbuffered, so the log on disk never lags behind the files.
  if (std::fwrite(bytes.data(), 1, bytes.size(), appending.get()) != bytes.size() ||
      std::fflush(appending.get()) != 0) {
    error = "the log could not be written in full";
    appending.reset();
    return false;
  }
  return true;
}

bool Log_Journal::Write_Batch(const std::string& batch, std::string& error) {
  std::lock_guard guard(lock);
  Read_Existing_Log();
  // Notes made before the first batch still kept the old contents; this is where a fresh start
  // drops them.
  std::string before = start_anew ? std::string() : written;
  if (!Replace_Log(before + batch, error)) return false;
  // Updated only after the replacement succeeded, so a failed batch can be tried again with the
  // same starting state.
  written = before + batch;
  start_anew = false;
  block_open = false;
  return true;
}
