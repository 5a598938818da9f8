/*
 * Tests two ways of answering the installer's questions. In the first, the asking thread fills a
 * shared Gui_Bridge, posts a message and waits until the GUI thread has stored its answer there;
 * Fake_Gui plays the GUI side with a queue and a worker thread. In the second,
 * Unattended_Interface takes the answers from a text file, falls back to defaults when a request
 * has no line left, and writes one line of output per request.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "Setup/Error.h"
#include "Setup/Installer_Interface.h"
#include "Setup/Thread.h"
#include "Setup/Unattended_Interface.h"
#include "Test_Support.h"
#include "platform/system/Message_Box.h"

namespace {

// A GUI thread that takes posted requests from a queue and answers them from the bridge.
class Fake_Gui {
 public:
  // The worker starts inside the constructor and uses the queue, lock and condition at once. It
  // works because worker is declared after them and so is built last. The bridge is held by
  // reference and must outlive this object.
  explicit Fake_Gui(Gui_Bridge& bridge) : bridge(bridge), worker([this] { Serve(); }) {}
  ~Fake_Gui() { Finish(); }

  // Ends the GUI thread after the requests posted so far.
  void Finish() {
    // A second call returns here because the thread has already been joined, so a test may call
    // Finish itself and leave the destructor to call it again.
    if (!worker.joinable()) return;
    // A negative dialog id is the signal to stop. It goes to the back of the queue, so requests
    // posted earlier are still answered.
    Post(0, -1);
    worker.join();
  }

  void Post(int message, int dialog_id) {
    std::lock_guard<std::mutex> hold(lock);
    queue.push_back({message, dialog_id});
    wake.notify_one();
  }

  std::vector<std::string> seen;  // read after the GUI thread has ended

 private:
  void Serve() {
    for (;;) {
      std::unique_lock<std::mutex> hold(lock);
      // The condition is tested before waiting and after each wake-up, so a request posted before
      // the worker got here is not missed and a spurious wake-up does no harm.
      wake.wait(hold, [this] { return !queue.empty(); });
      auto [message, dialog_id] = queue.front();
      queue.pop_front();
      // Released before answering, so that Post does not block during the pause in Answer.
      hold.unlock();
      if (dialog_id < 0) return;
      Answer(message, dialog_id);
    }
  }

  void Answer(int message, int dialog_id) {
    seen.push_back(std::to_string(message) + " " + std::to_string(dialog_id) + " " + bridge.text);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the user takes a moment
    // The answers are derived from the arguments, so a right answer also proves that the arguments
    // crossed the bridge: yes needs the caption "Sure", the path extends the default path, and two
    // languages give index 1.
    if (dialog_id == ask_yes_no_dialog) bridge.yes_no_answer = bridge.yes_text == "Sure";
    if (dialog_id == ask_path_dialog) bridge.chosen_path = bridge.default_path + "\\Game";
    if (dialog_id == select_language_dialog)
      bridge.language_index = static_cast<int>(bridge.languages->size()) - 1;
    // Has to come last: it lets the asking thread go on, which then reads the answer and may fill
    // the bridge for its next request.
    Answer_Gui_Request(bridge);
  }

  Gui_Bridge& bridge;
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::pair<int, int>> queue;
  std::thread worker;
};

// The installer side makes three waiting requests from its own thread, as the driver does.
class Asking_Thread : public Thread {
 public:
  Asking_Thread(Gui_Bridge& bridge, Fake_Gui& gui) : Thread("Parser"), bridge(bridge), gui(gui) {}
  // Stopped here and not left to the base class, because Run uses the fields of this class, which
  // are gone by the time the base destructor runs.
  ~Asking_Thread() override { Stop(10); }

  bool yes = false;
  std::string path;
  int language = -1;

 protected:
  void Run() override {
    auto post = [this](int message, int dialog_id) { gui.Post(message, dialog_id); };
    // The last argument fills in the request's fields before it is posted. The call returns after
    // the GUI has answered, so the answer can be read from the bridge on the next line.
    Wait_For_Gui(bridge, ask_yes_no_dialog, post, [](Gui_Bridge& b) {
      b.text = "Install?";
      b.yes_text = "Sure";
    });
    yes = bridge.yes_no_answer;
    Wait_For_Gui(bridge, ask_path_dialog, post, [](Gui_Bridge& b) {
      b.text = "Where?";
      b.default_path = "c:\\Games";
    });
    path = bridge.chosen_path;
    std::vector<Language_Entry> languages{{"English", "en.lng"}, {"French", "fr.lng"}};
    Wait_For_Gui(bridge, select_language_dialog, post, [&](Gui_Bridge& b) {
      b.text = "Language";
      // The bridge gets a pointer to a local vector, which is valid for the GUI because this
      // function waits for the answer before it returns.
      b.languages = &languages;
    });
    language = bridge.language_index;
  }

 private:
  Gui_Bridge& bridge;
  Fake_Gui& gui;
};

TEST(Gui_Requests, Waiting_Requests_Post_Then_Poll_Until_The_Gui_Answers) {
  // Destruction runs backwards: the asking thread stops first, then the GUI thread, and the bridge
  // they both refer to goes last.
  Gui_Bridge bridge;
  Fake_Gui gui(bridge);
  Asking_Thread thread(bridge, gui);
  thread.Start(0);
  while (thread.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The results are plain fields without a lock, so they are read after the polling loop has seen
  // the thread end.
  EXPECT_TRUE(thread.yes);
  EXPECT_EQ(thread.path, "c:\\Games\\Game");
  EXPECT_EQ(thread.language, 1);
}

TEST(Gui_Requests, The_Gui_Sees_Message_4242_With_The_Dialog_Id_And_The_Arguments) {
  Gui_Bridge bridge;
  std::vector<std::string> seen;
  {
    Fake_Gui gui(bridge);
    auto post = [&](int message, int dialog_id) { gui.Post(message, dialog_id); };
    Wait_For_Gui(bridge, show_text_dialog, post, [](Gui_Bridge& b) { b.text = "Hello"; });
    EXPECT_TRUE(bridge.done);
    Wait_For_Gui(bridge, ask_yes_no_dialog, post, [](Gui_Bridge& b) { b.text = "Sure?"; });
    // Joins the GUI thread, after which seen no longer changes and can be copied out before gui is
    // destroyed.
    gui.Finish();
    seen = gui.seen;
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "4242 129 Hello");
  EXPECT_EQ(seen[1], "4242 131 Sure?");
}

// --- the unattended front end ---

Option_Table Options_With_States(std::initializer_list<int> states) {
  // Records without a given state keep the table's defaults. At most option_count states may be
  // passed.
  Option_Table table;
  int i = 0;
  for (int state : states) {
    table[i].name = "item " + std::to_string(i + 1);
    table[i++].state = state;
  }
  return table;
}

TEST(Unattended, Answers_From_The_File_In_Order_Then_Defaults) {
  // Lines are matched by request name, and those of one name are used in file order, so the path
  // line between two Ask_Question lines does not disturb them. Case does not matter in NO, and the
  // ~ is returned unexpanded.
  std::istringstream file(
      "# answers for a test\n"
      "Ask_Question = no\n"
      "Ask_Install_Path = ~/Games/Quillhaven\n"
      "\n"
      "Ask_Question = yes\n"
      "Select_Language = 1\n"
      "Ask_Question = NO\n");
  std::ostringstream out;
  Unattended_Interface gui(Unattended_Answers(file), out);
  EXPECT_FALSE(gui.Ask_Question("First?", "T", "Yes", "No"));
  EXPECT_TRUE(gui.Ask_Question("Second?", "T", "Yes", "No"));
  EXPECT_FALSE(gui.Ask_Question("Third?", "T", "Yes", "No"));
  EXPECT_TRUE(gui.Ask_Question("Fourth?", "T", "Yes", "No"));  // lines used up: yes
  EXPECT_EQ(gui.Ask_Install_Path("Where?", "T", "c:\\Games\\Q", "OK", "", "", "", "", "", 50),
            "~/Games/Quillhaven");
  EXPECT_EQ(gui.Ask_Install_Path("Again?", "T", "c:\\Games\\Q", "OK", "", "", "", "", "", 50),
            "c:\\Games\\Q");
  std::vector<Language_Entry> languages{{"English", "en.lng"}, {"French", "fr.lng"}};
  EXPECT_EQ(gui.Select_Language(languages), 1);
  EXPECT_EQ(gui.Select_Language(languages), 0);
  // The line break is written in escaped form, which keeps the output at one line per request.
  gui.Show_Message("Done.\r\nBye", "T", "Ok");
  EXPECT_EQ(out.str(),
            "Ask_Question \"First?\" = no\n"
            "Ask_Question \"Second?\" = yes\n"
            "Ask_Question \"Third?\" = no\n"
            "Ask_Question \"Fourth?\" = yes\n"
            "Ask_Install_Path \"Where?\" = ~/Games/Quillhaven\n"
            "Ask_Install_Path \"Again?\" = c:\\Games\\Q\n"
            "Select_Language \"French\" = 1\n"
            "Select_Language \"English\" = 0\n"
            "Show_Message \"Done.\\r\\nBye\" = ok\n");
}

TEST(Unattended, Options_Take_The_Shown_Boxes_In_Order_And_Keep_What_A_User_Cannot_Change) {
  // Records 1..8: shown unticked, shown ticked, hidden, disabled ticked, template tick, shown,
  // record 7 (template-disabled) shown ticked, record 8 shown unticked.
  std::istringstream file("Ask_Options = 1 0 0 1 1 0 0\n");
  std::ostringstream out;
  Unattended_Interface gui(Unattended_Answers(file), out);
  // Seven answers serve eight records because the hidden third takes none. Records 1, 2, 5, 6 and
  // 8 follow their answers. Records 4 and 7 are answered 0 but stay ticked, since a user could not
  // change them. The output lists the seven shown records with their final state, not with the
  // answer given.
  Option_Table table = Options_With_States({0, 1, 99, 3, 5, 0, 1, 0});
  gui.Ask_Options("Pick", "Options", "Ready", table);
  bool expected[option_count] = {true, false, false, true, true, true, true, false};
  for (int i = 0; i < option_count; ++i) EXPECT_EQ(table[i].chosen, expected[i]) << "record " << i + 1;
  EXPECT_EQ(out.str(), "Ask_Options \"Pick\" = 1 0 1 1 1 1 0\n");

  // The answer line is used up, so the states decide: 1 and 3 come out ticked, while 0, 2, 90 and
  // 7 do not.
  Option_Table defaults = Options_With_States({0, 1, 2, 3, 90, 7});
  gui.Ask_Options("Again", "Options", "Ready", defaults);
  bool by_state[] = {false, true, false, true, false, false};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(defaults[i].chosen, by_state[i]) << "record " << i + 1;
}

TEST(Unattended, Bad_Answer_Files_Name_The_Line) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"Ask_Question = perhaps\n", "Answers file, line 1: 'perhaps' is no answer to Ask_Question"},
      {"\nAsk_Colour = red\n", "Answers file, line 2: unknown request 'Ask_Colour'"},
      {"Ask_Question yes\n", "Answers file, line 1: expected 'Request_Name = value'"},
      {"Ask_Options = 1 2\n", "Answers file, line 1: '1 2' is no answer to Ask_Options"},
      {"Select_Language = first\n", "Answers file, line 1: 'first' is no answer to Select_Language"},
      {"Ask_Install_Path =\n", "Answers file, line 1: '' is no answer to Ask_Install_Path"},
  };
  for (const Case& c : cases) {
    std::istringstream file(c.text);
    try {
      Unattended_Answers answers(file);
      ADD_FAILURE() << c.text;
    } catch (const Error& error) {
      EXPECT_STREQ(error.What(), c.message);
    }
  }
}

TEST(Unattended, Answers_Load_From_A_File_And_A_Missing_File_Says_So) {
  Test_Folder folder;
  std::ofstream("answers.txt") << "Ask_Question = no\n";
  Unattended_Answers answers = Unattended_Answers::Load("answers.txt");
  // Next returns a pointer, and a non-null one means that a line for this request was found.
  ASSERT_NE(answers.Next("Ask_Question"), nullptr);
  try {
    Unattended_Answers::Load("missing.txt");
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(), "Could not read the answers file 'missing.txt'");
  }
}

TEST(Unattended, Cancelling_The_Language_Ends_The_Process_With_Minus_One) {
  struct Exited {
    int code;
  };
  // The hook throws in place of ending the process, which carries the exit code back to the test.
  // The previous hook is put back below so that later tests are not affected.
  auto previous = Platform::Set_Exit_Hook([](int code) { throw Exited{code}; });
  std::istringstream file("Select_Language = -1\n");
  std::ostringstream out;
  Unattended_Interface gui(Unattended_Answers(file), out);
  std::vector<Language_Entry> languages{{"English", "en.lng"}, {"French", "fr.lng"}};
  try {
    gui.Select_Language(languages);
    ADD_FAILURE() << "did not end";
  } catch (const Exited& exited) {
    EXPECT_EQ(exited.code, -1);
  }
  EXPECT_TRUE(gui.Quit_Requested());
  Platform::Set_Exit_Hook(previous);

  // 5 is a well-formed number and passes when the file is read. That it lies outside the list
  // shows once Select_Language gets the two languages, so the error comes from there.
  std::istringstream out_of_range("Select_Language = 5\n");
  Unattended_Interface other(Unattended_Answers(out_of_range), out);
  EXPECT_THROW(other.Select_Language(languages), Error);
}

}  // namespace
