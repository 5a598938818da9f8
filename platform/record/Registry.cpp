/*
 * Keeps a tree of keys with typed values in an SQLite file in the user's configuration folder.
 * Registry_Key::Create and Open each open a connection, which the key then holds together with its
 * normalised path; the other methods run one statement each against that pair. Only Create groups
 * several writes in a transaction. The shell folders key is special: it can be opened without
 * being stored, and its Desktop and Programs values are worked out from the user's desktop
 * settings when no stored string is found.
 */
#include "platform/record/Registry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "common/Install_Contract.h"
#include "common/Plain_Text.h"
#include "platform/files/File_System.h"

namespace Platform {
namespace {

struct Statement_Finaliser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Statement_Finaliser>;

// Gives each key one spelling: "/Software/Game/" becomes "Software\Game". Separators at the ends
// go, repeated ones inside stay, and a path of separators alone becomes empty, which Create
// refuses.
std::string Normal_Key_Path(std::string_view path) {
  std::string result;
  for (char character : path) result += character == '/' ? '\\' : character;
  while (result.starts_with('\\')) result.erase(0, 1);
  while (result.ends_with('\\')) result.pop_back();
  return result;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

// XDG_DESKTOP_DIR from user-dirs.dirs, else ~/Desktop.
std::string Desktop_Folder_Path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file =
      (config && *config == '/' ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
  std::ifstream input(file);
  std::string line;
  while (std::getline(input, line)) {
    if (!line.starts_with("XDG_DESKTOP_DIR=")) continue;
    // 16 is the length of "XDG_DESKTOP_DIR=".
    std::string value = line.substr(16);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // 5 is the length of "$HOME", so "$HOME/Desk" becomes the home folder followed by "/Desk".
    if (value.starts_with("$HOME")) value = Home() + value.substr(5);
    // A value that is still not absolute is passed over, and the search goes on with the next
    // line.
    if (value.starts_with('/')) return value;
  }
  return Home() + "/Desktop";
}

std::string Programs_Folder_Path() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, just as an unset one is.
  return (data && *data == '/' ? std::string(data) : Home() + "/.local/share") + "/applications";
}

}  // namespace

// One connection to the store file, shared by the keys opened from it.
class Registry_Store {
 public:
  static std::shared_ptr<Registry_Store> Open() {
    std::string file = Registry_File_Path();
    // The file is created here, not by SQLite, so that it is readable and writable by its owner
    // alone from the start. The mode given to open only counts for a new file; fchmod sets it on
    // an existing one too.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return nullptr;
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      // SQLite can hand back a connection even when opening fails, and it has to be closed all the
      // same.
      sqlite3_close(database);
      return nullptr;
    }
    // From here on the store owns the connection, so the early return below closes it.
    auto store = std::shared_ptr<Registry_Store>(new Registry_Store(database));
    // Waits up to 5 seconds for another process's lock; set before the first statements that may
    // need one.
    sqlite3_busy_timeout(database, 5000);
    // Write-ahead log without a sync per commit: a crash keeps the store whole (it may lose the
    // last values), and an install does not wait for the file system to write back its payload.
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // NOCASE on the key columns makes lookups and conflicts ignore the case of ASCII letters, so
    // "Game" and "GAME" are one key. The value column has no declared type and therefore keeps
    // numbers and texts as they were bound.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS registry_keys(path TEXT PRIMARY KEY COLLATE NOCASE, class TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS registry_values(key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL "
        "COLLATE NOCASE,"
        " type INTEGER NOT NULL, value, PRIMARY KEY(key, name));";
    if (sqlite3_exec(database, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    return store;
  }
  ~Registry_Store() { sqlite3_close(database); }

  // Prepares `sql` and binds the texts in order; nothing when it cannot be prepared.
  Statement Prepare(const char* sql, std::initializer_list<std::string_view> texts) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    Statement statement(raw);
    int index = 1;
    // Parameters count from 1. SQLite copies each text, so the views need not outlive this call.
    for (std::string_view text : texts)
      sqlite3_bind_text(raw, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return statement;
  }

  // Meant for statements that return no rows; a row counts as failure, as does an empty Statement.
  // Taking it by value finalises it on return, before a commit follows.
  bool Execute(Statement statement) { return statement && sqlite3_step(statement.get()) == SQLITE_DONE; }

  // Takes the write lock at the start, so any wait for another writer happens here and not halfway
  // through the inserts.
  bool Begin() { return sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool Commit() { return sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }
  void Roll_Back() { sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr); }

  bool Key_Exists(std::string_view path) {
    Statement statement = Prepare("SELECT 1 FROM registry_keys WHERE path = ?1", {path});
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW;
  }

 private:
  explicit Registry_Store(sqlite3* database) : database(database) {}
  sqlite3* database;
};

std::string Registry_File_Path() {
  return User_Config_Folder() + "/registry.sqlite";
}

Registry_Key::Registry_Key(std::shared_ptr<Registry_Store> store, std::string path)
    : store(std::move(store)), path(std::move(path)) {}

Registry_Key::~Registry_Key() = default;

std::unique_ptr<Registry_Key> Registry_Key::Create(std::string_view path, std::string_view class_text) {
  std::string key = Normal_Key_Path(path);
  std::shared_ptr<Registry_Store> store = Registry_Store::Open();
  if (!store || key.empty() || !store->Begin()) return nullptr;
  bool written = true;
  // Stores each level of the path: "A\B\C" writes "A", "A\B" and "A\B\C". Levels that already
  // exist keep their class text, and new ones all get class_text.
  for (size_t end = key.find('\\'); written; end = key.find('\\', end + 1)) {
    std::string level = key.substr(0, end);
    written = store->Execute(
        store->Prepare("INSERT INTO registry_keys(path, class) VALUES(?1, ?2) ON CONFLICT(path) DO NOTHING",
                       {level, class_text}));
    // The whole path has just been written. Without this, npos + 1 would wrap to 0 and the search
    // would start over.
    if (end == std::string::npos) break;
  }
  if (!written || !store->Commit()) {
    // Undoes all the levels together, so a failed Create leaves no partial path behind.
    store->Roll_Back();
    return nullptr;
  }
  return std::unique_ptr<Registry_Key>(new Registry_Key(std::move(store), std::move(key)));
}

std::unique_ptr<Registry_Key> Registry_Key::Open(std::string_view path) {
  std::string key = Normal_Key_Path(path);
  std::shared_ptr<Registry_Store> store = Registry_Store::Open();
  if (!store) return nullptr;
  // The shell folders key opens even if nobody created it, because Read_String can answer for it
  // without stored rows.
  if (!Same_Ignoring_Case(key, shell_folders_key) && !store->Key_Exists(key)) return nullptr;
  return std::unique_ptr<Registry_Key>(new Registry_Key(std::move(store), std::move(key)));
}

std::optional<std::string> Registry_Key::Class_Text() const {
  Statement statement = store->Prepare("SELECT class FROM registry_keys WHERE path = ?1", {path});
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
}

std::optional<Registry_Type> Registry_Key::Value_Type(std::string_view name) const {
  Statement statement =
      store->Prepare("SELECT type FROM registry_values WHERE key = ?1 AND name = ?2", {path, name});
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
    // Follows the same fallback as Read_String, so a computed folder is reported as a string
    // value. A stored row comes first.
    if (Same_Ignoring_Case(path, shell_folders_key) && Read_String(name)) return Registry_Type::String;
    return std::nullopt;
  }
  return static_cast<Registry_Type>(sqlite3_column_int(statement.get(), 0));
}

std::optional<std::uint32_t> Registry_Key::Read_Dword(std::string_view name) const {
  Statement statement = store->Prepare(
      "SELECT value FROM registry_values WHERE key = ?1 AND name = ?2 AND type = 4", {path, name});
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  // Read as 64 bits because values above 2147483647, such as 4294967295, do not fit the signed int
  // of the shorter call.
  return static_cast<std::uint32_t>(sqlite3_column_int64(statement.get(), 0));
}

std::optional<std::string> Registry_Key::Read_String(std::string_view name) const {
  // The type is part of the condition, so a number stored under this name is not returned as text.
  Statement statement = store->Prepare(
      "SELECT value FROM registry_values WHERE key = ?1 AND name = ?2 AND type = 1", {path, name});
  if (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    // Uses the stored byte count instead of stopping at a zero byte, so text containing one comes
    // back whole.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement.get(), 0)));
  }
  // Reached only when no stored string was found, so a written value overrides the computed
  // folder.
  if (Same_Ignoring_Case(path, shell_folders_key)) {
    if (Same_Ignoring_Case(name, "Desktop")) return Desktop_Folder_Path();
    if (Same_Ignoring_Case(name, "Programs")) return Programs_Folder_Path();
  }
  return std::nullopt;
}

std::vector<std::string> Registry_Key::Value_Names() const {
  std::vector<std::string> names;
  // Rows come in the order in which the names were first written; overwriting a value keeps its
  // row and so its place.
  Statement statement =
      store->Prepare("SELECT name FROM registry_values WHERE key = ?1 ORDER BY rowid", {path});
  while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
  return names;
}

bool Registry_Key::Write_Dword(std::string_view name, std::uint32_t value) {
  Statement statement = store->Prepare(
      "INSERT INTO registry_values(key, name, type, value) VALUES(?1, ?2, 4, ?3)"
      " ON CONFLICT(key, name) DO UPDATE SET type = 4, value = excluded.value",
      {path, name});
  if (!statement) return false;
  // Prepare binds texts only and has used parameters 1 and 2, so the number is bound here as the
  // third.
  sqlite3_bind_int64(statement.get(), 3, static_cast<sqlite3_int64>(value));
  return store->Execute(std::move(statement));
}

// An existing value is replaced together with its type, so a name that held a number can become a
// string.
bool Registry_Key::Write_String(std::string_view name, std::string_view value) {
  return store->Execute(
      store->Prepare("INSERT INTO registry_values(key, name, type, value) VALUES(?1, ?2, 1, ?3)"
                     " ON CONFLICT(key, name) DO UPDATE SET type = 1, value = excluded.value",
                     {path, name, value}));
}

// Also true if there was no such value, since a DELETE that matches nothing still completes.
bool Registry_Key::Delete_Value(std::string_view name) {
  return store->Execute(
      store->Prepare("DELETE FROM registry_values WHERE key = ?1 AND name = ?2", {path, name}));
}

}  // namespace Platform
