/*
 * Drives CUninstallApp and its dialog without a real window: a Window_Text_View takes the texts
 * and the request to quit, and a replaced message box backend records each box and answers Ok.
 * Install lays down a log and an install record; Init_Instance reads them and leaves the dialog
 * asking, or in Not_Found when either is lacking. A button press then leads to Done or Cancelled,
 * and one more press quits. Run_Text_Uninstall is put through the same choices by way of streams.
 */
#include "uninstall/Uninstall_Dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/Install_Contract.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "platform/record/Registry.h"
#include "platform/system/Message_Box.h"
#include "tests/uninstall/Throwaway_Home.h"
#include "uninstall/Front_Ends.h"

namespace {

namespace fs = std::filesystem;

// The order of these seven lines matters, not their keys: product, caption, first button, second
// button, question, done text, cancelled text. The backslash in the caption must reach the user
// unchanged.
const std::string header =
    "#PID:Quill\r\n#TITLE:Remove Quill\\haven\r\n#OK:Ok\r\n#CANCEL:Cancel\r\n#ASKTEXT:Really remove it?\r\n"
    "#DONETEXT:It is gone.\r\n#CANCELEDTEXT:Nothing was removed.\r\n";

class Uninstall_Dialog : public ::testing::Test {
 protected:
  Uninstall_Dialog() {
    fs::create_directories(folder);
    // The app is given no folder; it finds Installed.hid through the current one. Throwaway_Home
    // puts the working folder back at the end.
    fs::current_path(folder);
    previous_backend =
        Platform::Set_Message_Box_Backend([this](const Platform::Message_Box_Request& request) {
          boxes.push_back(request);
          return Platform::Box_Answer::Ok;
        });
  }
  // The backend captures this fixture, so it must be replaced before the fixture's members are
  // gone.
  ~Uninstall_Dialog() override { Platform::Set_Message_Box_Backend(previous_backend); }

  // Writes an installation ready to be removed. The value names begin with the log's product id in
  // capitals, so "#PID:Quill" goes with QUILL_INSTALLED; a log with another id would not match
  // this record.
  void Install(const std::string& log) {
    Write_File(folder / "Installed.hid", log);
    Write_File(folder / "game.bin", "g");
    auto record = Platform::Registry_Key::Create(install_record_key, install_record_class);
    record->Write_Dword("QUILL_INSTALLED", 1);
    record->Write_Dword("QUILL_VERSION", 3);
    record->Write_String("QUILL_IDIR", folder.string());
  }
  std::unique_ptr<Platform::Registry_Key> Record() {
    return Platform::Registry_Key::Open(install_record_key);
  }

  // The order of these members matters: folder is built from home, and app is bound to view, so
  // each has to follow what it uses.
  Throwaway_Home home;
  fs::path folder = home.Home() / "Games/Quill";
  std::vector<Platform::Message_Box_Request> boxes;
  Platform::Message_Box_Backend previous_backend;
  Window_Text_View view;
  CUninstallApp app{view};
};

TEST_F(Uninstall_Dialog, Without_A_Log_Shows_The_Finnish_Box_Then_Program_Was_Not_Found) {
  EXPECT_FALSE(app.Init_Instance());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Uninstall");
  // Compared as single-byte text: \xE4 is the Latin-1 letter ä, which UTF-8 would spell with two
  // bytes.
  EXPECT_EQ(boxes[0].text, "ei tullut mit\xE4\xE4n avauksesta!");
  EXPECT_EQ(boxes[0].buttons, Platform::Box_Buttons::Ok);
  EXPECT_EQ(view.caption, "ERROR?");
  EXPECT_EQ(view.message, "Program was not found.");
  EXPECT_EQ(view.first_button_text, "OK");
  EXPECT_EQ(view.second_button_text, "OK");
  EXPECT_EQ(app.dialog.state, CUninstallDlg::State::Not_Found);
  app.dialog.On_Second_Button();
  EXPECT_TRUE(view.quit_requested);
  EXPECT_EQ(Uninstall_Exit_Code(app.dialog), 1);
}

TEST_F(Uninstall_Dialog, A_Log_Without_An_Install_Record_Removes_Nothing) {
  Write_File(folder / "Installed.hid", header + "FILE:" + Backslashed(folder / "kept.txt") + "\r\n");
  Write_File(folder / "kept.txt", "k");
  app.Init_Instance();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(app.dialog.state, CUninstallDlg::State::Not_Found);
  // In Asking this button confirms the removal; in Not_Found it may only quit, so the listed file
  // and the log both stay.
  app.dialog.On_First_Button();
  EXPECT_TRUE(view.quit_requested);
  EXPECT_TRUE(fs::exists(folder / "kept.txt"));
  EXPECT_TRUE(fs::exists(folder / "Installed.hid"));
}

TEST_F(Uninstall_Dialog, Reads_The_Header_By_Position_Into_The_Window) {
  // Keys are not compared: the second to seventh lines give the texts, whatever their keys.
  Install(
      "#PID:Quill\r\n#A:Caption\r\n#B:Yes please\r\n#C:No "
      "thanks\r\n#D:Question?\r\n#E:Done.\r\n#F:Cancelled.\r\n");
  app.Init_Instance();
  EXPECT_EQ(app.dialog.state, CUninstallDlg::State::Asking);
  EXPECT_EQ(app.dialog.product_id, "Quill");
  EXPECT_EQ(view.caption, "Caption");
  EXPECT_EQ(view.first_button_text, "Yes please");
  EXPECT_EQ(view.second_button_text, "No thanks");
  EXPECT_EQ(view.message, "Question?");
  // The view shows the question first; these two texts wait in the dialog until the answer is
  // known.
  EXPECT_EQ(app.dialog.done_text, "Done.");
  EXPECT_EQ(app.dialog.cancelled_text, "Cancelled.");
}

TEST_F(Uninstall_Dialog, Confirming_Removes_Clears_The_Record_Keeps_The_Version_And_Leaves_Nothing_Waiting) {
  Install(header + "FILE:" + Backslashed(folder / "game.bin") + "\r\n");
  app.Init_Instance();
  // The removal is complete when this call returns, so the checks below need no waiting.
  app.dialog.On_First_Button();
  EXPECT_EQ(app.dialog.state, CUninstallDlg::State::Done);
  EXPECT_EQ(view.message, "It is gone.");
  EXPECT_EQ(view.second_button_text, "Ok");
  EXPECT_TRUE(view.buttons_shown);
  EXPECT_FALSE(view.quit_requested);
  EXPECT_FALSE(fs::exists(folder / "game.bin"));
  // The log does not list itself, yet it has to go too, or the folder checked next would not be
  // empty.
  EXPECT_FALSE(fs::exists(folder / "Installed.hid"));
  EXPECT_FALSE(fs::exists(folder)) << "the emptied installation folder goes";
  auto record = Record();
  // Cleared values read back as empty optionals. The key itself stays, because it still holds the
  // version.
  EXPECT_FALSE(record->Read_Dword("QUILL_INSTALLED"));
  EXPECT_FALSE(record->Read_String("QUILL_IDIR"));
  EXPECT_EQ(record->Read_Dword("QUILL_VERSION"), 3u);
  // No setup lies beside it: nothing is put off until the next login, and no login entry is made.
  EXPECT_TRUE(Platform::Read_Pending_Operations().empty());
  EXPECT_FALSE(fs::exists(Platform::Login_Hook_File()));
  // In Done the first button no longer removes anything; it quits, and the exit code is 0.
  app.dialog.On_First_Button();
  EXPECT_TRUE(view.quit_requested);
  EXPECT_EQ(Uninstall_Exit_Code(app.dialog), 0);
}

TEST_F(Uninstall_Dialog, A_Setup_Beside_The_Log_Is_Deleted_At_The_Next_Login) {
  Install(header + "FILE:" + Backslashed(folder / "game.bin") + "\r\n");
  Write_File(folder / "setup", "a setup the user put there");
  app.Init_Instance();
  app.dialog.On_First_Button();
  std::vector<Platform::Pending_Operation> pending = Platform::Read_Pending_Operations();
  ASSERT_EQ(pending.size(), 1u);
  // A target of "NUL" marks a deletion rather than a move. The source is a mixed path: the folder
  // with its slashes, then a backslash before "setup".
  EXPECT_EQ(pending[0].target, "NUL");
  EXPECT_EQ(pending[0].source, folder.string() + "\\setup");
  // This program carries the deletion out at the next login.
  EXPECT_NE(Read_File(Platform::Login_Hook_File())
                .find("\nExec=\"" + Platform::Running_Program_Path() + "\" \"--run-pending-operations\"\n"),
            std::string::npos);
}

TEST_F(Uninstall_Dialog, Cancel_Escape_And_The_Close_Box_Remove_Nothing) {
  Install(header + "FILE:" + Backslashed(folder / "game.bin") + "\r\n");
  app.Init_Instance();
  // The first press cancels and shows the closing text; only the second one quits.
  app.dialog.On_Second_Button();
  EXPECT_EQ(app.dialog.state, CUninstallDlg::State::Cancelled);
  EXPECT_EQ(view.message, "Nothing was removed.");
  EXPECT_EQ(view.second_button_text, "Ok");
  app.dialog.On_Second_Button();
  EXPECT_TRUE(view.quit_requested);

  // A second app over the same installation shows that cancelling left the log and the record
  // usable.
  Window_Text_View other_view;
  CUninstallApp other(other_view);
  other.Init_Instance();
  other.dialog.On_Close();  // Escape in Asking
  // Closing has already cancelled, so this press quits and does not confirm; game.bin would be
  // gone otherwise.
  other.dialog.On_First_Button();
  EXPECT_TRUE(other_view.quit_requested);
  EXPECT_TRUE(fs::exists(folder / "game.bin"));
  EXPECT_TRUE(fs::exists(folder / "Installed.hid"));
  EXPECT_EQ(Record()->Read_Dword("QUILL_INSTALLED"), 1u);
  EXPECT_FALSE(fs::exists(Platform::Pending_Operations_File()));
  EXPECT_FALSE(fs::exists(Platform::Login_Hook_File()));
}

TEST_F(Uninstall_Dialog, The_Text_Front_End_Asks_And_Takes_The_Users_Choice) {
  Install(header + "FILE:" + Backslashed(folder / "game.bin") + "\r\n");
  // "2" cancels. The "1" after it must not start a removal, although it would have confirmed at
  // the question.
  std::istringstream cancel_then_end("2\n1\n");
  std::ostringstream shown;
  EXPECT_EQ(Run_Text_Uninstall(cancel_then_end, shown), 3);
  EXPECT_NE(shown.str().find("[Remove Quill\\haven]\nReally remove it?\n  1) Ok    2) Cancel\n"),
            std::string::npos);
  EXPECT_NE(shown.str().find("Nothing was removed."), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "game.bin"));

  // A line holding only the escape character cancels as well, and the run still returns 3 although
  // the input ends there.
  std::istringstream escape("\x1b\n");
  EXPECT_EQ(Run_Text_Uninstall(escape, shown), 3);
  EXPECT_TRUE(fs::exists(folder / "game.bin"));

  std::istringstream confirm("1\n\n");
  EXPECT_EQ(Run_Text_Uninstall(confirm, shown), 0);
  EXPECT_FALSE(fs::exists(folder / "game.bin"));
}

TEST_F(Uninstall_Dialog, A_Header_Not_At_The_Start_Gives_Texts_From_Whatever_Lines_Are_There) {
  // A second installation appended a block: the first block's lines are read by position.
  Install("#PID:Quill\r\nFILE:" + Backslashed(folder / "game.bin") + "\r\nFILE:" + Backslashed(folder) +
          "\r\n" + header);
  app.Init_Instance();
  EXPECT_EQ(view.caption, Backslashed(folder / "game.bin"));
  EXPECT_EQ(view.first_button_text, Backslashed(folder));
  EXPECT_EQ(view.second_button_text, "Quill");
  app.dialog.On_First_Button();
  // The line that served as the caption still counts as a listed file, so confirming removes
  // game.bin.
  EXPECT_FALSE(fs::exists(folder / "game.bin"));
}

}  // namespace
