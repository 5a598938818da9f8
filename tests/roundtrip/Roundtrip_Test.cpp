// The whole round trip in a throw-away home: a real `setup` made with the `mfs3` tool installs a
// script with links, a copied file and the uninstaller; the installed `Uninstall`, started from
// the installation folder as its menu entry starts it, takes everything away again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/files/Process.h"
#include "platform/record/Registry.h"
#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

const fs::path bin = fs::path(TW_BINARY_DIR) / "bin";

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

const char* const script_header =
    "//made by the round trip test\n"
    "#PID 1 Quillhaven\n"
    "Yes No Quillhaven Quillhaven has already been installed to your computer. Do you want to "
    "re-install?\n\n";

const char* const ask_path =
    "Ask_Path {\n\tNeed = 1000;\n\tDefault_Path = \"~\\\\Games\\\\Quillhaven\";\n};\n";
const char* const install_mfs = "Install_Mfs {\n\tMain = \"Installing components, please wait...\";\n};\n";
const char* const links_and_copy =
    "Copy {\n\tFile = \"readme.txt\";\n};\n"
    "Create_Shortcut {\n\tProgname = \"bin\\\\quill\";\n\tDescription = \"Quillhaven\";\n};\n"
    "Create_Menuitem {\n\tProgname = \"bin\\\\quill\";\n\tWorkfolder = \"bin\";\n\tDescription = "
    "\"Quillhaven\";\n"
    "\tParameters = \"--windowed\";\n};\n";
const char* const uninstaller =
    "Create_Uninstaller {\n\tTitle = \"Remove Quill/haven\";\n\tDescription = \"Remove Quillhaven\";\n};\n";

class Round_Trip : public ::testing::Test {
 protected:
  // Runs `command` in `folder`; its exit status, standard output in `output`.
  int Run(const fs::path& folder, const std::string& command, std::string* output = nullptr) {
    fs::path out = home.root / "output.txt";
    int status =
        std::system(("cd " + Quoted(folder) + " && " + command + " > " + Quoted(out) + " 2>&1").c_str());
    if (output) *output = Read_File(out);
    return Platform::Exit_Status_Of(status);
  }

  // Builds the self-extracting setup for `script` and returns its path.
  fs::path Make_Setup(const std::string& script) {
    fs::path package = home.root / "package";
    Write_File(package / "setup_files/Installer.lng", "Default default.lng");
    Write_File(package / "setup_files/default.lng", script);
    fs::copy_file(bin / "Uninstall", package / "setup_files/Uninstall", fs::copy_options::overwrite_existing);
    Write_File(package / "payload/bin/quill", "#!/bin/sh\necho Quillhaven\n");
    Write_File(package / "payload/data/levels/one.dat", std::string(3000, 'L'));
    Write_File(package / "payload/data/title.txt", "Quillhaven");
    std::string files = " setup_files/Installer.lng setup_files/default.lng setup_files/Uninstall";
    EXPECT_EQ(
        Run(package, Quoted(bin / "mfs3") + " create --quiet pkg.mfs --setup" + files + " --payload payload"),
        0);
    EXPECT_EQ(
        Run(package, Quoted(bin / "mfs3") + " append --quiet " + Quoted(bin / "setup") + " pkg.mfs setup"),
        0);
    fs::permissions(package / "setup", fs::perms::owner_all, fs::perm_options::add);
    return package / "setup";
  }

  // The payload's names in archive order, from the tool's own listing.
  std::vector<std::string> Payload_Names() {
    std::string listing;
    Run(home.root / "package", Quoted(bin / "mfs3") + " list pkg.mfs", &listing);
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 2 && line[1] == 'P') names.push_back(line.substr(line.find('\\')));
    return names;
  }

  // What the log holds for the unpacked files, newest first: each file, its folder, the
  // installation folder, from the last archive entry back to the first.
  std::string Unpacked_Lines(const std::string& folder) {
    std::vector<std::string> names = Payload_Names();
    std::string lines;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      std::string file = folder + *name;
      lines +=
          "FILE:" + file + "\r\nFILE:" + file.substr(0, file.rfind('\\')) + "\r\nFILE:" + folder + "\r\n";
    }
    return lines;
  }

  std::pair<int, std::string> Validate(const fs::path& entry) {
    std::string output;
    int status = Run(home.root, "desktop-file-validate " + Quoted(entry), &output);
    return {status, output};
  }

  std::unique_ptr<Platform::Registry_Key> Record() {
    return Platform::Registry_Key::Open("Velvetcrane\\Installer");
  }

  Throwaway_Home home;
  fs::path start = home.root / "start";
  fs::path installed = home.Home() / "Games/Quillhaven";
  fs::path group = home.Applications() / "Quillhaven";
  fs::path pending_file = home.root / "data/velvetcrane/WININIT.INI";
  fs::path login_hook = home.root / "config/autostart/velvetcrane-pending.desktop";
};

TEST_F(Round_Trip, Installs_Logs_Links_And_Uninstalls_Leaving_Only_The_Uninstaller_And_The_Users_Files) {
  fs::path setup =
      Make_Setup(std::string(script_header) + ask_path + install_mfs + links_and_copy + uninstaller);
  Write_File(start / "readme.txt", "Read me first.");
  Write_File(home.Home() / "Games/notes.txt", "the user's own, beside the installation");
  std::string output;
  ASSERT_EQ(Run(start, Quoted(setup) + " --unattended", &output), 0) << output;

  std::string folder = "~\\Games\\Quillhaven";
  std::string applications = Backslashed(group);
  EXPECT_EQ(Read_File(installed / "Installed.hid"),
            "#PID:Quillhaven\r\n#TITLE:Remove Quill\\haven\r\n#OK:Ok\r\n#CANCEL:Cancel\r\n"
            "#ASKTEXT:This will uninstall the program. Continue?\r\n"
            "#DONETEXT:You have succesfully removed the program.\r\n#CANCELEDTEXT:Program was not removed\r\n"
            "#FILE:" +
                applications + "\\Remove Quillhaven.desktop\r\n#FILE:" + applications +
                "\r\n"
                "#FILE:" +
                folder +
                "\\Uninstall\r\n"
                "#FILE:" +
                applications + "\\Quillhaven.desktop\r\n#FILE:" + applications +
                "\r\n"
                "#FILE:" +
                Backslashed(home.Desktop()) +
                "\\Quillhaven.desktop\r\n"
                "#FILE:" +
                folder + "\\readme.txt\r\n" + Unpacked_Lines(folder));
  EXPECT_EQ(Payload_Names().size(), 3u);

  for (const fs::path& entry : {home.Desktop() / "Quillhaven.desktop", group / "Quillhaven.desktop",
                                group / "Remove Quillhaven.desktop"}) {
    EXPECT_EQ(Validate(entry), (std::pair<int, std::string>{0, ""})) << entry;
    EXPECT_TRUE((fs::status(entry).permissions() & fs::perms::owner_exec) != fs::perms::none) << entry;
  }
  EXPECT_NE(Read_File(group / "Remove Quillhaven.desktop")
                .find("Exec=\"" + (installed / "Uninstall").string() +
                      "\" \"-uninstall\"\nPath=" + installed.string() + "/\n"),
            std::string::npos);
  EXPECT_EQ(Run(installed / "bin", "./quill", &output), 0);  // the program a link starts can run
  EXPECT_EQ(Read_File(installed / "readme.txt"), "Read me first.");
  EXPECT_EQ(Record()->Read_String("QUILLHAVEN_IDIR"), folder);

  Write_File(installed / "data/saves/slot1.sav", "the user's own, inside the installation");
  ASSERT_EQ(Run(installed, "./Uninstall -uninstall --unattended", &output), 0) << output;
  EXPECT_NE(output.find(
                "[Remove Quill\\haven]\nThis will uninstall the program. Continue?\n  1) Ok    2) Cancel\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("You have succesfully removed the program."), std::string::npos) << output;

  // Uninstall takes its own file too; the user's files and their folders stay.
  EXPECT_EQ(Tree(home.Home()),
            (std::set<std::string>{"Desktop", "Games", "Games/notes.txt", "Games/Quillhaven",
                                   "Games/Quillhaven/data", "Games/Quillhaven/data/saves",
                                   "Games/Quillhaven/data/saves/slot1.sav"}));
  EXPECT_TRUE(Tree(home.Applications()).empty());
  auto record = Record();
  EXPECT_FALSE(record->Read_Dword("QUILLHAVEN_INSTALLED"));
  EXPECT_FALSE(record->Read_String("QUILLHAVEN_IDIR"));
  EXPECT_EQ(record->Read_Dword("QUILLHAVEN_VERSION"), 1u);
  // No setup lies beside it: nothing waits for the next login.
  EXPECT_FALSE(fs::exists(pending_file));
  EXPECT_FALSE(fs::exists(login_hook));

  // Started again, the log is gone: the Finnish box (shown in the terminal's UTF-8), then
  // "Program was not found.".
  EXPECT_EQ(Run(installed, Quoted(bin / "Uninstall") + " --unattended", &output), 1);
  EXPECT_NE(output.find("[Uninstall] ei tullut mit\xC3\xA4\xC3\xA4n avauksesta!"), std::string::npos)
      << output;
  EXPECT_NE(output.find("Program was not found."), std::string::npos) << output;
}

TEST_F(Round_Trip, An_Uninstaller_Before_The_Payload_Leaves_A_Second_Block_That_Is_Removed_Too) {
  fs::path setup = Make_Setup(std::string(script_header) + ask_path + uninstaller + install_mfs);
  std::string output;
  ASSERT_EQ(Run(start.parent_path(), Quoted(setup) + " --unattended", &output), 0) << output;
  std::string log = Read_File(installed / "Installed.hid");
  std::string folder = "~\\Games\\Quillhaven";
  std::string header_end = "#FILE:" + folder + "\\Uninstall\r\n";
  ASSERT_NE(log.find(header_end), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.find(header_end) + header_end.size()),
            "#PID:Quillhaven\r\n" + Unpacked_Lines(folder));

  ASSERT_EQ(Run(installed, "./Uninstall -uninstall --unattended", &output), 0) << output;
  EXPECT_EQ(Tree(home.Home()), (std::set<std::string>{"Desktop"}));
  EXPECT_TRUE(Tree(home.Applications()).empty());
  EXPECT_FALSE(fs::exists(login_hook));
}

TEST_F(Round_Trip, Setup_Carries_Out_The_Pending_Operations_Only_And_Documents_The_Option) {
  fs::path setup = Make_Setup(std::string(script_header) + ask_path + install_mfs + uninstaller);
  Write_File(home.Home() / "_lib.so", "new");
  Write_File(home.Home() / "lib.so", "old");
  Write_File(pending_file, "[boot]\r\nshell=x\r\n[rename]\r\n" + Backslashed(home.Home() / "lib.so") + "=" +
                               Backslashed(home.Home() / "_lib.so") + "\r\nNUL=~\\gone-already\r\n");
  Write_File(login_hook, "[Desktop Entry]\n");
  std::string output;
  EXPECT_EQ(Run(home.root, Quoted(setup) + " --run-pending-operations --unattended < /dev/null", &output), 0);
  EXPECT_EQ(output, "Carried out 1 of 2 pending file operations.\n");
  EXPECT_EQ(Read_File(home.Home() / "lib.so"), "new");
  EXPECT_EQ(Read_File(pending_file), "[boot]\r\nshell=x\r\n");
  EXPECT_FALSE(fs::exists(login_hook));
  EXPECT_FALSE(fs::exists(installed));  // nothing installed

  for (const fs::path& program : {setup, bin / "Uninstall"}) {
    EXPECT_EQ(Run(home.root, Quoted(program) + " --help", &output), 0);
    EXPECT_NE(output.find("--run-pending-operations"), std::string::npos) << output;
  }
}

TEST_F(Round_Trip, Setup_Without_A_Display_A_Terminal_Or_A_Front_End_Option_Installs_Nothing) {
  fs::path setup = Make_Setup(std::string(script_header) + ask_path + install_mfs + uninstaller);
  std::string output;
  for (const char* display : {"env -u DISPLAY -u WAYLAND_DISPLAY ", "env DISPLAY=:97 ",
                              "env -u DISPLAY WAYLAND_DISPLAY=wayland-9 "}) {
    EXPECT_EQ(Run(home.root, display + Quoted(setup) + " < /dev/null", &output), 2) << display << output;
    EXPECT_NE(output.find("nothing was installed"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(installed)) << display;
  }
}

TEST_F(Round_Trip, Without_A_Terminal_Or_A_Front_End_Option_Nothing_Is_Removed) {
  fs::path setup = Make_Setup(std::string(script_header) + ask_path + install_mfs + uninstaller);
  std::string output;
  ASSERT_EQ(Run(home.root, Quoted(setup) + " --unattended", &output), 0) << output;
  EXPECT_EQ(Run(installed, "env -u DISPLAY -u WAYLAND_DISPLAY ./Uninstall -uninstall < /dev/null", &output),
            2);
  EXPECT_TRUE(fs::exists(installed / "bin/quill"));
  EXPECT_TRUE(fs::exists(installed / "Installed.hid"));

  // A display that cannot be opened is no display: nothing is removed, and no terminal emulator
  // is started on its behalf.
  fs::path terminals = home.root / "terminals";
  fs::create_directories(terminals);
  Write_File(terminals / "x-terminal-emulator", "#!/bin/sh\ntouch " + Quoted(home.root / "words") + "\n");
  fs::permissions(terminals / "x-terminal-emulator", fs::perms::owner_all);
  std::string command =
      "DISPLAY=:97 PATH=" + Quoted(terminals) + ":/usr/bin:/bin ./Uninstall -uninstall < /dev/null";
  EXPECT_EQ(Run(installed, command, &output), 2) << output;
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(home.root / "words"));
  EXPECT_TRUE(fs::exists(installed / "Installed.hid"));
}

}  // namespace
