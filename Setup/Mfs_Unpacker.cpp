#include "Setup/Mfs_Unpacker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr int stored_report_size = 1024;     // a stored entry is reported in pieces of this size
constexpr int reports_per_publication = 32;  // progress reports a worker gathers before handing them over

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
  std::stable_sort(long_jobs.begin(), long_jobs.end(),
                   [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
  order.insert(order.begin(), long_jobs.begin(), long_jobs.end());
  return order;
}

}  // namespace

Unpack_Worker::Unpack_Worker(const Mfs_File& archive, Advance advance, int number)
    : archive(archive),
      advance(std::move(advance)),
      number(number),
      reader(stored, this->advance),
      decoder(reader) {}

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

void Set_Unpack_Threads(int threads) {
  chosen_threads = threads;
}

int Default_Unpack_Threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

namespace {

// One entry on its way from a worker to the calling thread.
struct Entry_Slot {
  std::mutex lock;      // guards `reports`
  Report_Runs reports;  // not yet replayed
  // Bumped when reports come in and when the entry is done; the calling thread sleeps on it.
  std::atomic<unsigned> changes{0};
  std::atomic<bool> done{false};  // `outcome` and `error` are set
  Unpack_Outcome outcome;
  std::exception_ptr error;
};

class Parallel_Unpacking {
 public:
  Parallel_Unpacking(const Mfs_File& archive, const std::vector<int>& indices, int threads,
                     const Unpack_Steps& steps)
      : archive(archive),
        indices(indices),
        steps(steps),
        slots(indices.size()),
        job_order(Job_Order(archive, indices, threads)) {
    for (int i = 0; i < threads; ++i) workers.emplace_back([this, i] { Work(i); });
  }
  ~Parallel_Unpacking() {
    stopping = true;
    released = true;
    released.notify_all();
    for (std::thread& worker : workers) worker.join();
  }

  // Every entry is released first, in archive order, so that the longest can start at once.
  void Run() {
    for (int index : indices) steps.release(index);
    if (steps.release_done) steps.release_done();
    released = true;
    released.notify_all();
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
      const unsigned seen = slot.changes.load();
      const bool done = slot.done.load();
      Report_Runs reports;
      if (steps.advance) {
        std::lock_guard guard(slot.lock);
        reports.swap(slot.reports);
      }
      for (auto [count, times] : reports)
        for (long i = 0; i < times; ++i) steps.advance(count);
      if (done) return slot;
      slot.changes.wait(seen);
    }
  }

  void Work(int number) {
    Report_Runs gathered;
    Entry_Slot* slot = nullptr;
    int since_publication = 0;
    auto publish = [&] {
      {
        std::lock_guard guard(slot->lock);
        for (auto [count, times] : gathered) {
          if (!slot->reports.empty() && slot->reports.back().first == count)
            slot->reports.back().second += times;
          else
            slot->reports.emplace_back(count, times);
        }
      }
      gathered.clear();
      since_publication = 0;
      ++slot->changes;
      slot->changes.notify_one();
    };
    Unpack_Worker::Advance gather;
    if (steps.advance)
      gather = [&](long count) {
        Add_Report(gathered, count);
        if (++since_publication == reports_per_publication) publish();
      };
    Unpack_Worker worker(archive, gather, number);
    released.wait(false);
    for (;;) {
      const std::size_t job = next_job++;
      if (stopping || job >= job_order.size()) return;
      const std::size_t current = job_order[job];
      slot = &slots[current];
      try {
        slot->outcome = steps.write(indices[current], worker);
      } catch (...) {
        slot->error = std::current_exception();
      }
      if (!gathered.empty()) publish();
      slot->done = true;
      ++slot->changes;
      slot->changes.notify_one();
    }
  }

  const Mfs_File& archive;
  const std::vector<int>& indices;
  const Unpack_Steps& steps;
  std::vector<Entry_Slot> slots;
  const std::vector<std::size_t> job_order;

  std::atomic<bool> released{false};  // the entries may be written (or the unpacking stops)
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> next_job{0};  // the next place in job_order a worker takes
  std::vector<std::thread> workers;      // last: they start once everything above is there
};

}  // namespace

void Unpack_Entries(const Mfs_File& archive, const std::vector<int>& indices, int threads,
                    const Unpack_Steps& steps) {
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
