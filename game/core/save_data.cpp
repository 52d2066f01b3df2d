/*
 * Turns the save record into JSON text and reads JSON back over an existing record. Writing goes
 * from save_data_to_json to save_data_text. Reading goes through overwrite_save_data, where an
 * Overwriter looks up each member by name and the `read_value` overload for its type checks it
 * before storing. A bad member therefore costs only itself: it keeps its value, a message is
 * collected and the remaining members are still read.
 */
#include "game/core/save_data.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

std::shared_ptr<SaveData> SaveData::Instance;

// Four plain integers stand side by side before the survival and first-person ones, in an order
// unlike the members', so swapped arguments would still compile. A null `dailyreward` replaces the
// default record with null.
SaveData::SaveData(bool ads, int levels, int coins, int gunid, int levelsurvival, int levelfps,
                   std::shared_ptr<Zorva_DailyRewardsSaveableData> dailyreward)
    : SaveData() {
    LevelFPS = levelfps;
    Coins = coins;
    GunID = gunid;
    Level = levels;
    LevelSurvival = levelsurvival;
    RemoveAds = ads;
    dailyRewardsData = std::move(dailyreward);
}

nlohmann::ordered_json save_data_to_json(const SaveData& data) {
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    // Stands in for a null daily record, which is thus written as an empty reward list with the
    // earliest claim date.
    Zorva_DailyRewardsSaveableData none;
    const Zorva_DailyRewardsSaveableData& daily =
        data.dailyRewardsData ? *data.dailyRewardsData : none;
    for (const auto& r : daily.rewards)
        rewards.push_back({{"name", r.name}, {"isClaimed", r.isClaimed}});
    nlohmann::ordered_json locked = nlohmann::ordered_json::array();
    for (bool l : data.Player_Locked)
        locked.push_back(l);

    // An ordered_json keeps insertion order, so the order of these assignments is the order in the
    // file; a plain json object would sort the keys.
    nlohmann::ordered_json j;
    j["RemoveAds"] = data.RemoveAds;
    j["Level"] = data.Level;
    j["LevelSurvival"] = data.LevelSurvival;
    j["LevelFPS"] = data.LevelFPS;
    j["Coins"] = data.Coins;
    j["GunID"] = data.GunID;
    j["MusicOn"] = data.MusicOn;
    j["AllPlayerUnlocked"] = data.AllPlayerUnlocked;
    j["AllLevelsUnlocked"] = data.AllLevelsUnlocked;
    j["UnlockedEverything"] = data.UnlockedEverything;
    j["dailyRewardsData"] = {{"rewards", std::move(rewards)},
                             {"lastRewardClaimTime", daily.lastRewardClaimTime}};
    j["Player_Locked"] = std::move(locked);
    j["hashOfSaveData"] = data.hashOfSaveData;
    return j;
}

std::string save_data_text(const SaveData& data) {
    // Invalid UTF-8 in a string (never produced by the game itself) is replaced rather than
    // thrown, so a save can always be written.
    return save_data_to_json(data).dump(4, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

namespace {

using nlohmann::json;

// The `read_value` overloads share one contract: an empty string means success, other text is the
// problem, and `out` is written only on success.
std::string read_value(const json& j, bool& out) {
    if (!j.is_boolean())
        return "expected true or false";
    out = j.get<bool>();
    return {};
}

std::string read_value(const json& j, int& out) {
    // A number written with a fraction, such as 5.0, is a float to the parser and is refused.
    if (!j.is_number_integer())
        return "expected an integer";
    // Unsigned values are compared as unsigned first, since a very large one would turn negative
    // as a signed 64-bit value and slip past the upper limit. 3000000000 exceeds 2147483647 and is
    // reported.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::numeric_limits<int>::max()
                               : j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     j.get<std::int64_t>() > std::numeric_limits<int>::max())
        return "integer out of range";
    out = j.get<int>();
    return {};
}

std::string read_value(const json& j, std::string& out) {
    if (!j.is_string())
        return "expected a string";
    out = j.get<std::string>();
    return {};
}

std::string read_value(const json& j, std::array<bool, SaveData::RobotCount>& out) {
    // Length and element types are checked before the first write, so a bad array cannot leave the
    // locks half changed; 11 entries are refused as a whole.
    if (!j.is_array() || j.size() != out.size() ||
        !std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_boolean(); }))
        return "expected an array of " + std::to_string(out.size()) + " booleans";
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = j[i].get<bool>();
    return {};
}

std::string read_value(const json& j, std::vector<Zorva_DailyRewardSaveableAttributes>& out) {
    if (!j.is_array())
        return "expected an array";
    // Entries are parsed into a separate list, so one bad entry leaves the old list whole. An
    // entry lacking a key keeps that field's default: an empty name or not claimed.
    std::vector<Zorva_DailyRewardSaveableAttributes> parsed(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        std::string err = e.is_object() ? "" : "expected an object";
        if (err.empty() && e.contains("name"))
            err = read_value(e["name"], parsed[i].name);
        if (err.empty() && e.contains("isClaimed"))
            err = read_value(e["isClaimed"], parsed[i].isClaimed);
        if (!err.empty())
            return "entry " + std::to_string(i) + ": " + err;
    }
    out = std::move(parsed);
    return {};
}

// Applies members of one JSON object to fields, with a prefix that places nested problems. It
// keeps references to the object and the problem list, so both must outlive it.
class Overwriter {
  public:
    Overwriter(const json& j, std::string prefix, std::vector<std::string>& problems)
        : j_(j), prefix_(std::move(prefix)), problems_(problems) {}

    // The field's type picks the `read_value` overload. An absent key is no problem and leaves the
    // field alone.
    template <class T>
    void member(const char* name, T& field) {
        auto it = j_.find(name);
        if (it == j_.end())
            return;
        std::string err = read_value(*it, field);
        if (!err.empty())
            problems_.push_back(prefix_ + name + ": " + err);
    }

  private:
    const json& j_;
    std::string prefix_;
    std::vector<std::string>& problems_;
};

}  // namespace

std::vector<std::string> overwrite_save_data(SaveData& data, const nlohmann::json& j) {
    std::vector<std::string> problems;
    if (!j.is_object())
        return {"expected an object"};
    Overwriter w(j, "", problems);
    w.member("RemoveAds", data.RemoveAds);
    w.member("Level", data.Level);
    w.member("LevelSurvival", data.LevelSurvival);
    w.member("LevelFPS", data.LevelFPS);
    w.member("Coins", data.Coins);
    w.member("GunID", data.GunID);
    w.member("MusicOn", data.MusicOn);
    w.member("AllPlayerUnlocked", data.AllPlayerUnlocked);
    w.member("AllLevelsUnlocked", data.AllLevelsUnlocked);
    w.member("UnlockedEverything", data.UnlockedEverything);
    if (auto daily = j.find("dailyRewardsData"); daily != j.end()) {
        if (!daily->is_object()) {
            problems.push_back("dailyRewardsData: expected an object");
        } else {
            // A null record needs an object to read into. An existing one is changed in place, so
            // every holder of the shared pointer sees the new values.
            if (!data.dailyRewardsData)
                data.dailyRewardsData = std::make_shared<Zorva_DailyRewardsSaveableData>();
            // A bad third reward is reported as "dailyRewardsData.rewards: entry 2: expected an
            // object".
            Overwriter d(*daily, "dailyRewardsData.", problems);
            d.member("rewards", data.dailyRewardsData->rewards);
            d.member("lastRewardClaimTime", data.dailyRewardsData->lastRewardClaimTime);
        }
    }
    w.member("Player_Locked", data.Player_Locked);
    w.member("hashOfSaveData", data.hashOfSaveData);
    return problems;
}
