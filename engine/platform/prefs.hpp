#pragma once
// The per-user preference store: small named integer, float and string values that survive the
// process, kept in prefs.json in the data folder. Changes live in memory until save().
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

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
    bool save();
    std::vector<Entry> entries();  // sorted by key

    // Forgets the entries in memory without saving; the next use reads the file again.
    void unload();
    std::filesystem::path file() const;

  private:
    template <class T>
    T get(const std::string& key, T fallback);
    void ensure_loaded();
    void load();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
};

}  // namespace eng
