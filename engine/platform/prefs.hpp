#pragma once
// The per-user preference store: small named integer, float and string values that survive the
// process, kept in prefs.json in the data folder. Changes live in memory until save().
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/file_io.hpp"

namespace eng {

class Prefs {
  public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // A store over the given file; an empty path means prefs.json in the data folder, looked up
    // when the store is first used.
    explicit Prefs(std::filesystem::path file = {});

    // The process-wide store.
    static Prefs& global();

    // Getters give the default when the key is absent or holds another type.
    int get_int(const std::string& key, int fallback = 0);
    float get_float(const std::string& key, float fallback = 0.0f);
    std::string get_string(const std::string& key, const std::string& fallback = {});
    void set_int(const std::string& key, int value);
    // Infinite and NaN values cannot be stored; they are refused with an error.
    void set_float(const std::string& key, float value);
    void set_string(const std::string& key, const std::string& value);
    bool has_key(const std::string& key);
    void delete_key(const std::string& key);
    void delete_all();
    // Writes every entry to the file atomically; false (and an error in the log) on failure.
    // A file that exists but could not be read is never written over: until it reads again
    // saving fails, and once it does, this session's changes are laid over its entries.
    bool save();
    std::vector<Entry> entries();  // sorted by key

    // Forgets the entries in memory without saving; the next use reads the file again.
    void unload();
    std::filesystem::path file() const;

  private:
    template <class T>
    T get(const std::string& key, T fallback);
    void put(const std::string& key, Value value);
    void ensure_loaded();
    void load();
    // Takes the entries of the file read; false, with the file moved aside, when it is damaged.
    bool take_entries(const std::filesystem::path& path, const FileRead& read);
    bool read_again();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    // The file exists but could not be read (permissions, a failing disk).
    bool out_of_reach_ = false;
    // While it is out of reach: what this session set (a value) or deleted (nothing), and
    // whether it deleted everything first.
    std::map<std::string, std::optional<Value>> changes_;
    bool cleared_ = false;
};

}  // namespace eng
