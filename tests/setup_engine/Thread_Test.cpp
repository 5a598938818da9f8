/*
 * Runs small functions on Thread objects and checks how an escaped exception becomes a message
 * box, and how Stop asks a body to end, waits for it and finally lets it go. Bodies that need
 * their own thread reach it through a pointer that is set after construction and before Start, so
 * they never see it null. The clock that measures the waits and the lock are tested at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "Setup/Config.h"
#include "Setup/Error.h"
#include "Setup/Perf_Time.h"
#include "Setup/Thread.h"
#include "Test_Support.h"

namespace {

// A thread whose body is a function; it stops itself in its destructor as derived classes must.
class Function_Thread : public Thread {
 public:
  Function_Thread(const char* name, std::function<void()> body) : Thread(name), body(std::move(body)) {}
  // The function member and this class's Run are gone by the time the base destructor runs, so the
  // thread has to end here, while both still exist. The limit is in seconds.
  ~Function_Thread() override { Stop(10); }

 protected:
  void Run() override { body(); }

 private:
  std::function<void()> body;
};

// Polls instead of calling Stop, so the body ends by itself and no stop request is involved.
void Wait_Until_Finished(const Thread& thread) {
  while (thread.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct Handler_Case {
  const char* name;
  std::function<void()> body;
  std::string text;
};

// The texts are compared whole, including the places 49 and 60 in Setup/Thread.cpp, so moving the
// handlers there changes what is expected here. An empty what() is shown as "<nothing>", and an
// int, which has no text, gets the message for unknown exceptions.
TEST(Thread_Entry, Handlers_Show_What_Escaped_The_Body) {
  const Handler_Case cases[] = {
      {"Parser",
       [] { throw Parse_Error("Match(is,'=')", "Setup/Config.cpp", "name = \"x\"", "Dec 18 2026", 9); },
       "typeid:\tclass Parse_Error\nWhat:\tname = \"x\"\nExpr:\tMatch(is,'=')\nFile:\tSetup/Config.cpp\n"
       "Line:\t9\nDate:\tDec 18 2026\n"},
      {"Parser", [] { throw std::runtime_error("disk gone"); },
       "ERROR in thread 'Parser': A std::exception was caught in \"Setup/Thread.cpp\" at line 49.\n"
       "what(): disk gone\n"},
      {"Worker", [] { throw std::runtime_error(""); },
       "ERROR in thread 'Worker': A std::exception was caught in \"Setup/Thread.cpp\" at line 49.\n"
       "what(): <nothing>\n"},
      {"Worker", [] { throw 42; },
       "ERROR in thread 'Worker': An unknown exception was caught in \"Setup/Thread.cpp\" at line 60.\n"},
  };
  for (const Handler_Case& c : cases) {
    // Declared before the thread and so destroyed after it: the recorder is still in place for as
    // long as the thread may show a box.
    Recorded_Boxes boxes;
    Function_Thread thread(c.name, c.body);
    thread.Start(0);
    // The box has to be shown before Running() turns false, or the count below could be taken too
    // early.
    Wait_Until_Finished(thread);
    auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u) << c.text;
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_TRUE(shown[0].topmost);
    EXPECT_FALSE(thread.Running());
    EXPECT_FALSE(thread.Stop_Requested());
  }
}

TEST(Thread_Entry, A_Script_Error_On_The_Thread_Names_The_Failed_Match) {
  Recorded_Boxes boxes;
  Function_Thread thread("Parser", [] {
    std::string text;
    DLIL_List<Item_Ref_Base> items;
    new String_Item("Text", items, &text);
    // The "=" between the name and the value is left out, which is the match that fails.
    std::istringstream block("Text \"x\";");
    Read_Config_Items(block, items);
  });
  thread.Start(0);
  Wait_Until_Finished(thread);
  std::string text = boxes.Boxes().at(0).text;
  // A search from position 0 backwards can only succeed at the start, so this tests how the text
  // begins. The line and date are left unchecked.
  EXPECT_EQ(text.rfind("typeid:\tclass Parse_Error\n", 0), 0u) << text;
  EXPECT_NE(text.find("Expr:\tMatch(is,'=')\n"), std::string::npos) << text;
  EXPECT_NE(text.find("File:\tSetup/Config.cpp\n"), std::string::npos) << text;
}

// The count is compared with its value at the start, not with zero. It rises when the object is
// constructed, before Start, and falls when the object is destroyed.
TEST(Thread, Runs_Its_Body_With_The_Argument_And_Unlinks_When_Destroyed) {
  int before = Live_Thread_Count();
  std::atomic<int> seen{0};
  {
    Function_Thread* pointer = nullptr;
    Function_Thread thread("Worker", [&] { seen = pointer->argument; });
    pointer = &thread;
    EXPECT_EQ(Live_Thread_Count(), before + 1);
    EXPECT_FALSE(thread.Running());
    thread.Start(17);
    Wait_Until_Finished(thread);
    EXPECT_EQ(seen, 17);
  }
  EXPECT_EQ(Live_Thread_Count(), before);
}

// The body loops until it sees the request, so it can end only because Stop made one. The request
// is cleared again by the time Stop returns.
TEST(Thread, Stop_Asks_A_Cooperative_Body_And_Waits_For_It) {
  Function_Thread* pointer = nullptr;
  Function_Thread thread("Worker", [&] {
    while (!pointer->Stop_Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  pointer = &thread;
  thread.Start(0);
  thread.Stop(10);
  EXPECT_FALSE(thread.Running());
  EXPECT_FALSE(thread.Stop_Requested());
}

// The body never looks at the stop request and touches no member; it ends only when the test
// releases it, so that nothing is left running under the sanitizers. (Destroying the object
// while a let-go body still runs is the unavoidable hazard of letting it go, so the test
// releases the body before it destroys the object.)
std::atomic<bool> release_stubborn{false};
std::atomic<bool> stubborn_finished{false};

class Stubborn_Thread : public Thread {
 public:
  Stubborn_Thread() : Thread("Stubborn") {}

 protected:
  void Run() override {
    while (!release_stubborn) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Set as the last act of the body, so the test knows that the loop is over before it destroys
    // the object.
    stubborn_finished = true;
  }
};

TEST(Thread, Stop_Lets_A_Body_That_Never_Returns_Go_After_The_Limit) {
  int before = Live_Thread_Count();
  auto thread = std::make_unique<Stubborn_Thread>();
  thread->Start(0);
  Perf_Time started;
  thread->Stop(0.3);
  double waited = Perf_Time() - started;
  EXPECT_GE(waited, 0.3);
  EXPECT_LT(waited, 5.0);
  // Running() is already false although the body still loops, so it cannot be used to wait for a
  // body that was let go; stubborn_finished serves for that.
  EXPECT_FALSE(thread->Running());
  EXPECT_FALSE(thread->Stop_Requested());
  EXPECT_FALSE(stubborn_finished);  // it was let go, not ended

  release_stubborn = true;
  while (!stubborn_finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  started = Perf_Time();
  thread.reset();  // destroying it does not wait again
  EXPECT_LT(Perf_Time() - started, 1.0);
  EXPECT_EQ(Live_Thread_Count(), before);
}

TEST(Thread, Stop_On_A_Thread_That_Is_Not_Running_Returns_At_Once) {
  Function_Thread thread("Idle", [] {});
  Perf_Time started;
  thread.Stop(10);
  EXPECT_LT(Perf_Time() - started, 1.0);
}

TEST(Thread, A_Body_That_Stops_Itself_Does_Not_Wait_For_Itself) {
  Function_Thread* pointer = nullptr;
  // Starts far above the limit, so the check also fails if the body never stores its measurement.
  std::atomic<double> waited{100};
  Function_Thread thread("Self", [&] {
    Perf_Time started;
    pointer->Stop(5);
    waited = Perf_Time() - started;
  });
  pointer = &thread;
  thread.Start(0);
  Wait_Until_Finished(thread);
  EXPECT_LT(waited, 1.0);
}

// std::exit does not destroy objects on the stack, so the destructor's Stop does not run and the
// thread is still listed when the exit handlers start. Exit code 3 shows that the process got
// through them. The threadsafe style runs the child from a newly started test program instead of
// continuing in a bare fork.
TEST(Thread_Death, Threads_Still_Listed_At_Exit_Are_Stopped_Not_Freed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A thread object on the stack, still running when the process exits.
        Function_Thread* pointer = nullptr;
        Function_Thread thread("Listed", [&] {
          while (!pointer->Stop_Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        pointer = &thread;
        thread.Start(0);
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(Perf_Time, Differences_Are_Seconds) {
  EXPECT_GE(Perf_Time::Frequency(), 1000);
  // The constructor takes clock ticks, and a difference is divided by the frequency: three
  // seconds' worth less one gives 2.0.
  EXPECT_DOUBLE_EQ(Perf_Time(3 * Perf_Time::Frequency()) - Perf_Time(Perf_Time::Frequency()), 2.0);
  Perf_Time before;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  double elapsed = Perf_Time() - before;
  EXPECT_GE(elapsed, 0.02);
  EXPECT_LT(elapsed, 10.0);
}

// The inner guard would block forever on a lock that its own thread cannot take twice. The counter
// is a plain int, so the full 2000 from two threads of 1000 steps depends on the lock.
TEST(Critical_Lock, Is_Reentrant_And_Excludes_Other_Threads) {
  Critical_Lock lock;
  int counter = 0;
  auto add = [&] {
    for (int i = 0; i < 1000; ++i) {
      Critical_Lock_Guard outer(lock);
      Critical_Lock_Guard inner(lock);
      ++counter;
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 2000);
}

}  // namespace
