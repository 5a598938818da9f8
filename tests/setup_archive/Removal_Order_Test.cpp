// The archive order of a folder's files, checked against a model of what Uninstall does with the
// log of an installation: a sub-file's lines try its folder and the folder above, newest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "tools/mfs3/Removal_Order.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Paths(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

std::vector<std::string> Archive_Names(const std::vector<fs::path>& files) {
  std::vector<std::string> names;
  for (const fs::path& file : files) {
    std::string name;
    for (const fs::path& part : file) name += '\\' + part.string();
    names.push_back(name);
  }
  return names;
}

std::set<std::string> Left(const std::vector<fs::path>& order) {
  std::vector<std::string> left = Folders_Left_By_Uninstall(Archive_Names(order));
  return {left.begin(), left.end()};
}

// Folders that no order can free: those where neither they nor any folder directly below them
// holds a file, and the folders that hold one of those.
std::set<std::string> Never_Removable(const std::vector<fs::path>& files) {
  std::set<std::string> folders, with_files;
  for (const std::string& name : Archive_Names(files)) {
    for (std::size_t cut = name.find('\\', 1); cut != std::string::npos; cut = name.find('\\', cut + 1))
      folders.insert(name.substr(0, cut));
    with_files.insert(name.substr(0, name.rfind('\\')));
  }
  std::set<std::string> never;
  for (const std::string& folder : folders) {
    bool freed = with_files.contains(folder);
    for (const std::string& other : with_files)
      freed = freed ||
              (other.starts_with(folder + '\\') && other.find('\\', folder.size() + 1) == std::string::npos);
    if (!freed)
      for (std::string kept = folder; !kept.empty(); kept = kept.substr(0, kept.rfind('\\')))
        never.insert(kept);
  }
  return never;
}

TEST(Removal_Order, Own_Files_First_Then_Sub_Folders_With_Files_Of_Their_Own) {
  const std::vector<std::string> shuffled = {"GAMEGFX/Blocks/Blast/b1.s8",
                                             "GAMEGFX/LEVEL1/back/l1.s8",
                                             "GAMEGFX/logo.s8",
                                             "tumbleweave",
                                             "GAMEGFX/Blocks/red.s8",
                                             "GAMEGFX/Blocks/Blast/a1.s8",
                                             "GameSfx/blast.wav",
                                             "GAMEGFX/Blocks/expl/e.s8",
                                             "GAMEGFX/LEVEL1/back/Z.s8",
                                             "deep/a/b/c/f",
                                             "deep/a/b/c/d/g",
                                             "only/sub/x",
                                             "only/a/b/y",
                                             "Only/upper"};
  const std::vector<std::string> expected = {
      "tumbleweave",
      "GAMEGFX/logo.s8",
      "GAMEGFX/Blocks/red.s8",
      "GAMEGFX/Blocks/Blast/a1.s8",
      "GAMEGFX/Blocks/Blast/b1.s8",
      "GAMEGFX/Blocks/expl/e.s8",
      "GAMEGFX/LEVEL1/back/Z.s8",  // LEVEL1 has no file of its own: after Blocks, which has
      "GAMEGFX/LEVEL1/back/l1.s8",
      "GameSfx/blast.wav",
      "Only/upper",
      "deep/a/b/c/f",
      "deep/a/b/c/d/g",
      "only/sub/x",  // before only/a, which has no file of its own
      "only/a/b/y",
  };
  EXPECT_EQ(Order_For_Removal(Paths(shuffled)), Paths(expected));

  std::vector<std::string> other_way = shuffled;
  std::reverse(other_way.begin(), other_way.end());
  EXPECT_EQ(Order_For_Removal(Paths(other_way)), Paths(expected));  // the order read does not matter

  EXPECT_EQ(Left(Paths(expected)), (std::set<std::string>{"\\deep", "\\deep\\a"}));
  EXPECT_EQ(Left(Paths(expected)), Never_Removable(Paths(expected)));

  // Top files that land in the installation folder, which stays anyway, may come last.
  std::vector<std::string> top_last(expected.begin() + 1, expected.end());
  top_last.push_back("tumbleweave");
  EXPECT_EQ(Order_For_Removal(Paths(shuffled), Top_Files::Last), Paths(top_last));
  EXPECT_EQ(Left(Paths(top_last)), Left(Paths(expected)));
}

TEST(Removal_Order, Plain_Name_Order_Leaves_Folders_Behind) {
  struct Case {
    std::vector<std::string> sorted_names;
    std::set<std::string> left_by_plain_order;
  };
  const Case cases[] = {
      // The first file under GAMEGFX, two folders down: no line tries GAMEGFX after that.
      {{"GAMEGFX/Blocks/Blast/x", "GAMEGFX/Blocks/red", "GAMEGFX/logo"}, {"\\GAMEGFX"}},
      // A folder with files of its own, but a sub-folder's file first by name.
      {{"data/a/b/x", "data/z"}, {"\\data"}},
      // Holding only sub-folders, the first of which has none of its own files.
      {{"gfx/anim/walk/w", "gfx/tiles/t"}, {"\\gfx"}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Left(Paths(test.sorted_names)), test.left_by_plain_order) << test.sorted_names.front();
    EXPECT_TRUE(Left(Order_For_Removal(Paths(test.sorted_names))).empty()) << test.sorted_names.front();
  }
}

// Random trees: the order frees every folder but those no order can free, and for trees small
// enough to try every order, none frees more.
TEST(Removal_Order, Frees_Every_Folder_Any_Order_Could) {
  std::mt19937 random(20261218);
  const char* const names[] = {"a", "b", "c", "d"};
  for (int tree = 0; tree < 300; ++tree) {
    std::set<std::string> unique;
    const int files = 1 + static_cast<int>(random() % (tree < 150 ? 6 : 30));
    while (static_cast<int>(unique.size()) < files) {
      std::string path;
      for (int depth = static_cast<int>(random() % 5); depth > 0; --depth)
        path += std::string(names[random() % 4]) + "/";
      unique.insert(path + "f" + std::to_string(random() % 3));
    }
    std::vector<fs::path> files_of_tree(unique.begin(), unique.end());
    const std::set<std::string> never = Never_Removable(files_of_tree);
    for (Top_Files top_files : {Top_Files::First, Top_Files::Last}) {
      std::vector<fs::path> order = Order_For_Removal(files_of_tree, top_files);
      ASSERT_EQ(std::set<fs::path>(order.begin(), order.end()),
                std::set<fs::path>(unique.begin(), unique.end()));
      EXPECT_EQ(Left(order), never) << "tree " << tree;
    }
    if (files_of_tree.size() > 6) continue;
    std::sort(files_of_tree.begin(), files_of_tree.end());
    do {
      std::set<std::string> left = Left(files_of_tree);
      EXPECT_TRUE(std::includes(left.begin(), left.end(), never.begin(), never.end())) << "tree " << tree;
    } while (std::next_permutation(files_of_tree.begin(), files_of_tree.end()));
  }
}

TEST(Removal_Order, Model_Of_Uninstall_Tries_Each_Files_Folder_And_The_One_Above) {
  // Newest first: \x\y\z\f frees z and y; \x\g then frees x.
  EXPECT_TRUE(Folders_Left_By_Uninstall({"\\x\\g", "\\x\\y\\z\\f"}).empty());
  // The other way round \x is tried while \x\y still holds z.
  EXPECT_EQ(Folders_Left_By_Uninstall({"\\x\\y\\z\\f", "\\x\\g"}), std::vector<std::string>{"\\x"});
  // Files in the installation folder itself, and deepest first in what is left.
  EXPECT_TRUE(Folders_Left_By_Uninstall({"\\f", "\\g"}).empty());
  EXPECT_EQ(Folders_Left_By_Uninstall({"\\p\\q\\r\\s\\f"}), (std::vector<std::string>{"\\p\\q", "\\p"}));
}

}  // namespace
