// An archive made by `mfs3 create`, installed by a real `setup` and removed by the installed
// `Uninstall` in a throw-away home: every folder the installation made goes, in the tool's order
// and in plain name order alike: the uninstaller's last sweep takes the folders the log's order
// leaves (those the removal-order model predicts).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Setup/mfs3.h"
#include "platform/files/Process.h"
#include "tests/uninstall/Throwaway_Home.h"
#include "tools/mfs3/Commands.h"
#include "tools/mfs3/Removal_Order.h"

namespace {

namespace fs = std::filesystem;

const fs::path bin = fs::path(TW_BINARY_DIR) / "bin";

const char* const script =
    "//made by the removal order test\n"
    "#PID 1 Deepfold\n"
    "Yes No Deepfold Deepfold has already been installed to your computer. Do you want to re-install?\n\n"
    "Ask_Path {\n\tNeed = 1000;\n\tDefault_Path = \"~\\\\Games\\\\Deep\";\n};\n"
    "Install_Mfs {\n};\n"
    "Create_Uninstaller {\n\tDescription = \"Remove Deepfold\";\n};\n";

// Relative to the payload folder. data has files of its own but a sub-folder's file comes first
// by name; gfx holds only sub-folders, the first by name without files of its own; nothing frees
// deep and deep/a, which hold only folders above deep/a/b/c.
const char* const payload_files[] = {"readme.txt",         "data/z.txt",     "data/a/b/x.dat",
                                     "gfx/anim/walk/w.s8", "gfx/tiles/t.s8", "deep/a/b/c/f"};

// The throw-away home points HOME, the XDG folders and TMPDIR into itself; they are put back for
// the next test in the same run.
class Saved_Environment {
 public:
  Saved_Environment() {
    for (const char* name : names)
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
  }
  ~Saved_Environment() {
    for (const char* name : names) unsetenv(name);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  static constexpr const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"};
  std::vector<std::pair<std::string, std::string>> saved;
};

class Install_Uninstall : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef TW_HAS_INSTALLER
    GTEST_SKIP() << "this build has no setup and Uninstall";
#endif
    for (const char* file : payload_files)
      Write_File(package / "payload" / file, std::string("content of ") + file);
    Write_File(package / "Installer.lng", "Default default.lng");
    Write_File(package / "default.lng", script);
    fs::copy_file(bin / "Uninstall", package / "Uninstall");
    fs::current_path(package);
  }

  int Run(const fs::path& folder, const std::string& command, std::string* output = nullptr) {
    fs::path out = home.root / "output.txt";
    int status = std::system(
        ("cd '" + folder.string() + "' && " + command + " > '" + out.string() + "' 2>&1").c_str());
    if (output) *output = Read_File(out);
    return Platform::Exit_Status_Of(status);
  }

  // `mfs3 create` with `payload_items`, then the self-extracting setup; the tool's warnings.
  std::string Make_Setup(const std::vector<std::string>& payload_items) {
    std::vector<std::string> words = {"create",      "pkg.mfs",   "--quiet",   "--setup", "Installer.lng",
                                      "default.lng", "Uninstall", "--payload", "--from",  "payload"};
    words.insert(words.end(), payload_items.begin(), payload_items.end());
    std::ostringstream out, err;
    EXPECT_EQ(Mfs3_Main(words, out, err), 0) << err.str();
    std::ostringstream append_out, append_err;
    EXPECT_EQ(Mfs3_Main({"append", "--quiet", (bin / "setup").string(), "pkg.mfs", "setup"}, append_out,
                        append_err),
              0)
        << append_err.str();
    return err.str();
  }

  std::vector<std::string> Payload_Names() {
    Mfs_File archive("pkg.mfs");
    std::vector<std::string> names;
    for (int i = 0; i < archive.Count(); ++i)
      if (archive.Header(i).Flags() & mfs_payload_flag) names.emplace_back(archive.Name(i));
    return names;
  }

  // Installs, uninstalls, and gives what is left in the home folder.
  std::set<std::string> Install_And_Uninstall() {
    std::string output;
    EXPECT_EQ(Run(package, "./setup --unattended", &output), 0) << output;
    for (const char* file : payload_files) EXPECT_TRUE(fs::exists(installed / file)) << file;
    EXPECT_EQ(Run(installed, "./Uninstall -uninstall --unattended", &output), 0) << output;
    return Tree(home.Home());
  }

  // The home folder after removal: only its desktop folder. Uninstall takes its own file too.
  std::set<std::string> Expected_Home() {
    return {"Desktop"};
  }

  Saved_Environment environment;
  Throwaway_Home home;
  fs::path package = home.root / "package";
  fs::path installed = home.Home() / "Games/Deep";
};

TEST_F(Install_Uninstall, Folders_In_The_Tools_Order_All_Go_But_Those_No_Order_Frees) {
  std::string warnings = Make_Setup({"readme.txt", "data", "gfx", "deep"});
  EXPECT_EQ(
      warnings,
      "mfs3: warning: no line of the uninstall log tries the empty folder \\deep\\a once it is empty: only "
      "Uninstall's last sweep removes it (see mfs3 --help)\n"
      "mfs3: warning: no line of the uninstall log tries the empty folder \\deep once it is empty: only "
      "Uninstall's last sweep removes it (see mfs3 --help)\n");
  EXPECT_EQ(Payload_Names(), (std::vector<std::string>{"\\readme.txt", "\\data\\z.txt", "\\data\\a\\b\\x.dat",
                                                       "\\gfx\\tiles\\t.s8", "\\gfx\\anim\\walk\\w.s8",
                                                       "\\deep\\a\\b\\c\\f"}));
  EXPECT_EQ(Install_And_Uninstall(), Expected_Home());
}

TEST_F(Install_Uninstall, Plain_Name_Order_Leaves_Nothing_Either) {
  std::vector<std::string> sorted(std::begin(payload_files), std::end(payload_files));
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return fs::path(a) < fs::path(b); });
  Make_Setup(sorted);  // explicit files keep the order given
  const std::vector<std::string> predicted = Folders_Left_By_Uninstall(Payload_Names());
  EXPECT_EQ(predicted, (std::vector<std::string>{"\\deep\\a", "\\data", "\\deep", "\\gfx"}));
  EXPECT_EQ(Install_And_Uninstall(), Expected_Home());
}

}  // namespace
