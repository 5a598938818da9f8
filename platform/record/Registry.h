// The per-user registry of the installer and uninstaller: keys below HKEY_CURRENT_USER with
// their class texts and typed values, kept in an SQLite store
// ($XDG_CONFIG_HOME/velvetcrane/registry.sqlite, mode 0600). Key paths and value names compare
// case-insensitively, as the registry's do. Each write is one transaction, so the store stays
// whole when a process dies halfway.
//
// The key "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" is answered from the
// desktop's own folders: "Desktop" is the XDG desktop folder, "Programs" is
// $XDG_DATA_HOME/applications.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class Registry_Type { Dword = 4, String = 1 };

class Registry_Store;

// An open key. Reading a missing value gives nothing; writing replaces a value of any type.
class Registry_Key {
 public:
  ~Registry_Key();
  Registry_Key(const Registry_Key&) = delete;
  Registry_Key& operator=(const Registry_Key&) = delete;

  // Creates the key (and every missing key above it, each with `class_text`) and opens it.
  // Nothing when the store cannot be opened or written.
  static std::unique_ptr<Registry_Key> Create(std::string_view path, std::string_view class_text);
  // Opens an existing key; nothing when it is missing.
  static std::unique_ptr<Registry_Key> Open(std::string_view path);

  const std::string& Path() const { return path; }
  std::optional<std::string> Class_Text() const;

  std::optional<std::uint32_t> Read_Dword(std::string_view name) const;
  std::optional<std::string> Read_String(std::string_view name) const;
  std::optional<Registry_Type> Value_Type(std::string_view name) const;
  // The names of the key's stored values, in the order they were first written.
  std::vector<std::string> Value_Names() const;

  bool Write_Dword(std::string_view name, std::uint32_t value);
  bool Write_String(std::string_view name, std::string_view value);
  bool Delete_Value(std::string_view name);

 private:
  Registry_Key(std::shared_ptr<Registry_Store> store, std::string path);
  std::shared_ptr<Registry_Store> store;
  std::string path;
};

// The file the store lives in (for tests and the uninstaller's messages).
std::string Registry_File_Path();

}  // namespace Platform
