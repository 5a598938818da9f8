#include "tools/mfs3/Removal_Order.h"

#include <algorithm>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Folder_Node {
  std::vector<std::pair<std::string, fs::path>> files;  // name, path relative to the root
  std::map<std::string, Folder_Node> folders;           // by name, byte order
};

void Insert(Folder_Node& root, const fs::path& file) {
  Folder_Node* folder = &root;
  std::vector<std::string> parts;
  for (const fs::path& part : file) parts.push_back(part.string());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder = &folder->folders[parts[i]];
  folder->files.emplace_back(parts.back(), file);
}

void Emit_Files(Folder_Node& folder, std::vector<fs::path>& order) {
  std::sort(folder.files.begin(), folder.files.end());
  for (const auto& file : folder.files) order.push_back(file.second);
}

void Emit(Folder_Node& folder, std::vector<fs::path>& order);

// Sub-folders with files of their own first: when their folder has none, the first of them
// gives it the line that removes it.
void Emit_Sub_Folders(Folder_Node& folder, std::vector<fs::path>& order) {
  for (bool with_files : {true, false})
    for (auto& [name, sub_folder] : folder.folders)
      if (sub_folder.files.empty() != with_files) Emit(sub_folder, order);
}

void Emit(Folder_Node& folder, std::vector<fs::path>& order) {
  Emit_Files(folder, order);
  Emit_Sub_Folders(folder, order);
}

std::string Parent_Of(const std::string& name) {
  std::size_t cut = name.rfind('\\');
  return cut == std::string::npos ? std::string() : name.substr(0, cut);
}

// What Uninstall sees of the installation: the files still there and the folders still there,
// every name relative to the installation folder (which is "" and always stays).
struct Installed_Tree {
  std::set<std::string> files;
  std::set<std::string> folders;

  bool Is_Empty(const std::string& folder) const {
    const std::string inside = folder + '\\';
    auto starts_inside = [&](const std::set<std::string>& names) {
      auto next = names.lower_bound(inside);
      return next != names.end() && next->starts_with(inside);
    };
    return !starts_inside(files) && !starts_inside(folders);
  }
  void Try_Remove(const std::string& folder) {
    if (!folder.empty() && folders.contains(folder) && Is_Empty(folder)) folders.erase(folder);
  }
};

}  // namespace

std::vector<fs::path> Order_For_Removal(const std::vector<fs::path>& files, Top_Files top_files) {
  Folder_Node top;
  for (const fs::path& file : files) Insert(top, file);
  std::vector<fs::path> order;
  order.reserve(files.size());
  if (top_files == Top_Files::First) Emit_Files(top, order);
  Emit_Sub_Folders(top, order);
  if (top_files == Top_Files::Last) Emit_Files(top, order);
  return order;
}

std::vector<std::string> Folders_Left_By_Uninstall(const std::vector<std::string>& payload_names) {
  Installed_Tree tree;
  for (const std::string& name : payload_names) {
    tree.files.insert(name);
    for (std::string folder = Parent_Of(name); !folder.empty(); folder = Parent_Of(folder))
      tree.folders.insert(folder);
  }
  // Newest first: each sub-file's own line, then its folder line; the installation-folder line
  // tries only the folder above the installation.
  for (auto name = payload_names.rbegin(); name != payload_names.rend(); ++name) {
    tree.files.erase(*name);
    const std::string folder = Parent_Of(*name);
    tree.Try_Remove(folder);
    tree.Try_Remove(Parent_Of(folder));
  }
  std::vector<std::string> left(tree.folders.begin(), tree.folders.end());
  std::stable_sort(left.begin(), left.end(), [](const std::string& a, const std::string& b) {
    return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
  });
  return left;
}
