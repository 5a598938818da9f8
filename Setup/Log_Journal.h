// The uninstall log on disk while a run goes on. The batches that Write_Log has written come
// first, byte for byte; after them, while lines are queued but not yet written, an open block that
// names them as they are queued (and the new file being written), so that Uninstall can remove
// what a run that failed, was stopped or was killed has left. Writing a batch replaces the open
// block by the batch, so a completed run leaves exactly its batches.
//
// The log is never written through a link: it is written under a new name and renamed into
// place, and appended to only by a descriptor opened without following a link.
#pragma once

#include <mutex>
#include <string>

#include "platform/files/File_System.h"

class Log_Journal {
 public:
  Log_Journal() = default;
  Log_Journal(const Log_Journal&) = delete;
  Log_Journal& operator=(const Log_Journal&) = delete;

  // The log's path (in the installer's form), the folder below which it must not follow a link,
  // the product identifier for the open block's first line, and whether the log starts anew at
  // its first batch (a re-install) or keeps what it holds.
  void Set_Log(const std::string& log_path, const std::string& install_folder, const std::string& program_id,
               bool start_anew);
  bool Has_Log() const { return !log_path.empty(); }

  // Adds lines (ending in line feeds, as queued) to the open block; opens the block first, with
  // its `#PID:` line and, in a log that has no batch yet, the six texts Uninstall shows. False
  // with `error` set when the log cannot be written.
  bool Note(const std::string& lines, std::string& error);
  // Whether the open block exists on disk (something was noted since the last batch).
  bool Block_Open() const { return block_open; }

  // Replaces the open block by `batch` (the lines as Write_Log writes them). False with `error`
  // set when the log cannot be written; the log on disk is then as it was.
  bool Write_Batch(const std::string& batch, std::string& error);

  // Held while the log is written: whoever ends the process at once takes it first, so the log
  // is never cut in the middle of a line.
  std::mutex& Lock() { return lock; }

  // The lines of a log as they are written: `/` as `\`, each line feed as CR LF.
  static std::string Log_Bytes(const std::string& lines);

 private:
  bool Replace_Log(const std::string& contents, std::string& error);
  bool Read_Existing_Log();

  std::mutex lock;
  std::string log_path;
  std::string install_folder;
  std::string program_id;
  bool start_anew = false;
  bool existing_read = false;
  std::string written;  // the batches on disk (or the old log's contents until the first batch)
  bool block_open = false;
  Platform::File_Handle appending;
};
