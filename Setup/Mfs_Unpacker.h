// Unpacking many sub-files of an archive at once. Every sub-file is compressed on its own, so
// worker threads can expand and write several side by side, while the calling thread does, in
// archive order, everything whose order anybody sees: the log lines, the progress requests and
// the reports. Each entry's progress is replayed exactly as one thread would have made it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Setup/Lzw_Decoder.h"
#include "Setup/mfs3.h"

// How writing one entry went.
struct Unpack_Outcome {
  std::string damage;       // what is wrong with the archive's copy of it; empty when it is intact
  std::string failure;      // why its file could not be written; empty when it was
  std::uint64_t bytes = 0;  // bytes written
};

// What one thread needs to write entries: a reader of the stored bytes and a decoder.
class Unpack_Worker {
 public:
  using Advance = std::function<void(long count)>;
  Unpack_Worker(const Mfs_File& archive, Advance advance, int number);

  // Which of the threads this is, from 0: for state the caller keeps per thread.
  int Number() const { return number; }

  // Writes entry `index` into `output`, expanded when it is compressed, and returns the intact
  // check's verdict (empty when intact). Progress goes to the advance hook the way the installer
  // reports it: one report per 2048 stored bytes pulled by the decoder (and one of 0 when it
  // finds the end), one per 1024 bytes copied of a stored entry.
  std::string Write_Entry(int index, Mfs_Output_File& output);

 private:
  void Copy_Stored(Mfs_Output_File& output);

  const Mfs_File& archive;
  Advance advance;
  int number;
  Mfs_Stored_Reader stored;
  Mfs_Buffered_Reader reader;
  Lzw_Decoder decoder;
};

// The steps of unpacking, and on which thread each runs.
struct Unpack_Steps {
  // Calling thread, archive order: before the entry may be written (its log lines, say).
  std::function<void(int index)> release;
  // Calling thread, archive order: when the entry's turn comes (its progress panel line).
  std::function<void(int index)> begin;
  // Calling thread: one progress report of the entry whose turn it is (none when empty).
  std::function<void(long count)> advance;
  // Calling thread: once released entries may be written; with one thread after each release,
  // with several once after all of them (none when empty).
  std::function<void()> release_done;
  // Any thread, several at once for different entries: writes the entry.
  std::function<Unpack_Outcome(int index, Unpack_Worker& worker)> write;
  // Calling thread, archive order, once the entry is written: reports it. It may throw; the
  // unpacking then stops (entries being written are finished first) and the exception goes on.
  std::function<void(int index, const Unpack_Outcome& outcome)> finish;
};

// Unpacks the entries `indices` (in archive order) on `threads` threads. With one thread every
// step of an entry runs on the calling thread before the next entry's. With more, every entry is
// released first, then workers write them (the long ones first) while the calling thread begins,
// reports and finishes each in archive order. An exception from `write` is raised on the calling
// thread at that entry's turn.
void Unpack_Entries(const Mfs_File& archive, const std::vector<int>& indices, int threads,
                    const Unpack_Steps& steps);

// The number of threads when none is asked for: the machine's cores, at most 4 (writing files
// gains nothing from more).
int Default_Unpack_Threads();

// The number of threads the installer unpacks with: what Set_Unpack_Threads chose (setup
// --threads N), else the default.
int Unpack_Threads();
void Set_Unpack_Threads(int threads);
