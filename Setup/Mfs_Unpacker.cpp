#include "Setup/Mfs_Unpacker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr int stored_report_size = 1024;  // a stored entry is reported in pieces of this size
constexpr int reports_per_publication = 32;    // progress reports a worker gathers before handing them over

// Progress reports as runs of equal counts: (count, how many times).
using Report_Runs = std::vector<std::pair<long, long>>;

void Add_Report(Report_Runs& runs, long count) {
  if (!runs.empty() && runs.back().first == count)
    ++runs.back().second;
  else
    runs.emplace_back(count, 1);
}

// The order in which workers take the entries (positions in `indices`). Entries that take long
// go first, longest first, so that none of them is left running alone at the end; the others
// follow in archive order, so the reports in archive order keep moving. Expanding costs about
// four times as much per stored byte as copying.
std::vector<std::size_t> Job_Order(const Mfs_File& archive, const std::vector<int>& indices, int threads) {
  auto cost = [&](std::size_t position) {
    const Mfs_Header& header = archive.Header(indices[position]);
    return std::uint64_t{header.Stored_Size()} * ((header.Flags() & mfs_compressed_flag) ? 4 : 1);
  };
  std::uint64_t total = 0;
  for (std::size_t position = 0; position < indices.size(); ++position) total += cost(position);
  const std::uint64_t long_job = total / (8 * static_cast<std::uint64_t>(threads)) + 1;
  std::vector<std::size_t> order, long_jobs;
  for (std::size_t position = 0; position < indices.size(); ++position)
    (cost(position) >= long_job ? long_jobs : order).push_back(position);
  std::stable_sort(long_jobs.begin(), long_jobs.end(), [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
  order.insert(order.begin(), long_jobs.begin(), long_jobs.end());
  return order;
}

}  // namespace

Unpack_Worker::Unpack_Worker(const Mfs_File& archive, Advance advance, int number)
    : archive(archive), advance(std::move(advance)), number(number), reader(stored, this->advance), decoder(reader) {}

std::string Unpack_Worker::Write_Entry(int index, Mfs_Output_File& output) {
  archive.Start_Reading(index, stored);
  const Mfs_Header& header = archive.Header(index);
  bool expanded = true;
  if (header.Flags() & mfs_compressed_flag) {
    reader.Reset();
    expanded = decoder.Expand(output);
  } else {
    Copy_Stored(output);
  }
  return stored.Damage(header, expanded);
}

// Copies whole blocks, and reports them as the 1024-byte pieces a piecewise copy would make.
void Unpack_Worker::Copy_Stored(Mfs_Output_File& output) {
  long unreported = 0;
  for (;;) {
    auto [bytes, count] = stored.Take(Mfs_Stored_Reader::block_size);
    if (count == 0) break;
    output.Write(bytes, count);
    unreported += static_cast<long>(count);
    for (; unreported >= stored_report_size; unreported -= stored_report_size)
      if (advance) advance(stored_report_size);
  }
  if (unreported > 0 && advance) advance(unreported);
}

namespace {
std::atomic<int> chosen_threads{0};
}  // namespace

int Unpack_Threads() {
  int chosen = chosen_threads.load();
  return chosen > 0 ? chosen : Default_Unpack_Threads();
}

void Set_Unpack_Threads(int threads) { chosen_threads = threads; }

int Default_Unpack_Threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

namespace {

// One entry on its way from a worker to the calling thread.
struct Entry_Slot {
  Report_Runs reports;  // not yet replayed
  bool done = false;
  Unpack_Outcome outcome;
  std::exception_ptr error;
};

class Parallel_Unpacking {
 public:
  Parallel_Unpacking(const Mfs_File& archive, const std::vector<int>& indices, int threads, const Unpack_Steps& steps)
      : archive(archive), indices(indices), steps(steps), slots(indices.size()),
        job_order(Job_Order(archive, indices, threads)) {
    for (int i = 0; i < threads; ++i) workers.emplace_back([this, i] { Work(i); });
  }
  ~Parallel_Unpacking() {
    {
      std::lock_guard guard(lock);
      stopping = true;
    }
    work_ready.notify_all();
    for (std::thread& worker : workers) worker.join();
  }

  // Every entry is released first, in archive order, so that the longest can start at once.
  void Run() {
    for (int index : indices) steps.release(index);
    if (steps.release_done) steps.release_done();
    {
      std::lock_guard guard(lock);
      released = true;
    }
    work_ready.notify_all();
    for (std::size_t turn = 0; turn < indices.size(); ++turn) {
      steps.begin(indices[turn]);
      Entry_Slot& slot = Replay_Until_Done(turn);
      if (slot.error) std::rethrow_exception(slot.error);
      steps.finish(indices[turn], slot.outcome);
    }
  }

 private:
  // Replays the entry's progress reports as they come in, until its worker is done with it.
  Entry_Slot& Replay_Until_Done(std::size_t turn) {
    Entry_Slot& slot = slots[turn];
    for (;;) {
      Report_Runs reports;
      bool done;
      {
        std::unique_lock guard(lock);
        waited_for = turn;
        entry_changed.wait(guard, [&] { return slot.done || !slot.reports.empty(); });
        waited_for = no_turn;
        reports.swap(slot.reports);
        done = slot.done;
      }
      if (steps.advance)
        for (auto [count, times] : reports)
          for (long i = 0; i < times; ++i) steps.advance(count);
      if (done) return slot;
    }
  }

  void Work(int number) {
    Report_Runs gathered;
    std::size_t current = 0;
    int since_publication = 0;
    auto publish = [&](bool done) {
      bool wake;
      {
        std::lock_guard guard(lock);
        Report_Runs& reports = slots[current].reports;
        for (auto [count, times] : gathered) {
          if (!reports.empty() && reports.back().first == count)
            reports.back().second += times;
          else
            reports.emplace_back(count, times);
        }
        slots[current].done = done;
        wake = waited_for == current;
      }
      gathered.clear();
      since_publication = 0;
      if (wake) entry_changed.notify_one();
    };
    Unpack_Worker::Advance gather;
    if (steps.advance)
      gather = [&](long count) {
        Add_Report(gathered, count);
        if (++since_publication == reports_per_publication) publish(false);
      };
    Unpack_Worker worker(archive, gather, number);
    for (;;) {
      {
        std::unique_lock guard(lock);
        work_ready.wait(guard, [&] { return stopping || released; });
        if (stopping || next_job == job_order.size()) return;
        current = job_order[next_job++];
      }
      Unpack_Outcome outcome;
      std::exception_ptr error;
      try {
        outcome = steps.write(indices[current], worker);
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard guard(lock);
        slots[current].outcome = std::move(outcome);
        slots[current].error = error;
      }
      publish(true);
    }
  }

  const Mfs_File& archive;
  const std::vector<int>& indices;
  const Unpack_Steps& steps;
  std::vector<Entry_Slot> slots;
  const std::vector<std::size_t> job_order;

  std::mutex lock;
  std::condition_variable work_ready;     // the entries were released, or the unpacking stops
  std::condition_variable entry_changed;  // a slot got reports or is done
  bool released = false;                  // the entries may be written
  std::size_t next_job = 0;               // the next place in job_order a worker takes
  static constexpr std::size_t no_turn = static_cast<std::size_t>(-1);
  std::size_t waited_for = no_turn;       // the entry the calling thread waits for
  bool stopping = false;
  std::vector<std::thread> workers;  // last: they start once everything above is there
};

}  // namespace

void Unpack_Entries(const Mfs_File& archive, const std::vector<int>& indices, int threads, const Unpack_Steps& steps) {
  if (threads <= 1 || indices.size() <= 1) {
    Unpack_Worker worker(archive, steps.advance, 0);
    for (int index : indices) {
      steps.release(index);
      if (steps.release_done) steps.release_done();
      steps.begin(index);
      Unpack_Outcome outcome = steps.write(index, worker);
      steps.finish(index, outcome);
    }
    return;
  }
  Parallel_Unpacking unpacking(archive, indices, threads, steps);
  unpacking.Run();
}
