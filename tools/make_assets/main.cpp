// make_assets: draws every picture and synthesises every sound of the game into a game folder.
//   make_assets [--jobs N] OUTPUT_FOLDER          writes GAMEGFX/, GameSfx/, GameMUSIC/
//   make_assets --contact-sheet OUT.png [FOLDER]  draws every sprite file of FOLDER (default: a
//                                                 fresh set in a temporary folder) on labelled PNG pages
//   make_assets --mockups PREFIX [FOLDER]         screens composed from the files, for review
//   make_assets --installer-art FOLDER            the icon and picture setup and Uninstall carry
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/make_assets/Catalogue.h"
#include "tools/make_assets/Contact_Sheet.h"
#include "tools/make_assets/Installer_Art.h"
#include "tools/make_assets/Text.h"

namespace {

void Write_File(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

int Make_All(const std::filesystem::path& output, unsigned jobs) {
  std::vector<Assets::Asset_Job> assets = Assets::All_Assets();
  std::set<std::filesystem::path> folders;
  for (const auto& asset : assets) folders.insert((output / asset.path).parent_path());
  for (const auto& folder : folders) std::filesystem::create_directories(folder);

  std::atomic<size_t> next{0};
  std::mutex report_lock;
  std::vector<std::string> failures;
  auto worker = [&] {
    for (size_t i = next++; i < assets.size(); i = next++) {
      try {
        Write_File(output / assets[i].path, assets[i].make());
      } catch (const std::exception& error) {
        std::lock_guard lock(report_lock);
        failures.push_back(assets[i].path + ": " + error.what());
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
  for (auto& thread : threads) thread.join();

  std::sort(failures.begin(), failures.end());
  for (const auto& failure : failures) std::cerr << "make_assets: " << failure << "\n";
  if (!failures.empty()) return 1;
  std::cout << "make_assets: " << assets.size() << " files in " << output.string() << "\n";
  return 0;
}

void Usage() {
  std::cerr << "usage: make_assets [--jobs N] OUTPUT_FOLDER\n"
               "       make_assets --contact-sheet OUT.png [GAME_FOLDER]\n"
               "       make_assets --mockups OUT_PREFIX [GAME_FOLDER]\n"
               "       make_assets --installer-art FOLDER\n";
}

// Runs `review` on `folder`, or on a fresh set of files in a temporary folder removed afterwards.
int Review(const std::vector<std::string>& args, unsigned jobs,
           int (*review)(const std::string&, const std::string&)) {
  if (args.size() == 3) return review(args[1], args[2]);
  // A fresh folder of our own with an unguessable name; never one that was there before.
  std::filesystem::path scratch;
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    scratch = std::filesystem::temp_directory_path() /
              ("make_assets_review_" + std::to_string(random()) + "_" + std::to_string(random()));
    if (std::filesystem::create_directory(scratch)) break;
    if (attempt == 20) throw std::runtime_error("cannot make a temporary folder");
  }
  std::filesystem::permissions(scratch, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  int status = Make_All(scratch, jobs);
  if (status == 0) status = review(args[1], scratch.string());
  std::filesystem::remove_all(scratch);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (args.size() >= 2 && args[0] == "--jobs") {
      jobs = static_cast<unsigned>(std::clamp(std::stoi(args[1]), 1, 64));
      args.erase(args.begin(), args.begin() + 2);
    }
    Assets::Font_Library fonts;
    bool review_size = args.size() == 2 || args.size() == 3;
    if (review_size && args[0] == "--contact-sheet") return Review(args, jobs, Assets::Make_Contact_Sheets);
    if (review_size && args[0] == "--mockups") return Review(args, jobs, Assets::Make_Mockups);
    if (args.size() == 2 && args[0] == "--installer-art") return Assets::Make_Installer_Art(args[1]);
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) return Make_All(args[0], jobs);
    Usage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "make_assets: " << error.what() << "\n";
    return 1;
  }
}
