/*
 * Lets a test driver read and change the running game through JSON commands. Each handler takes
 * the arguments as JSON and returns a JSON answer, throwing DriverError when a request cannot be
 * met. The session commands go through a table of accessors, while the save commands go through
 * the save record's own JSON conversion. Both setters work on a copy and assign it to the live
 * object only once every value has been accepted, so a rejected request changes nothing. The
 * analytics commands read the SDK's event list and change its settings. Nothing is reachable until
 * register_game_commands has run.
 */
#include "game/core/driver_commands.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/field_codec.hpp"
#include "engine/driver/driver.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/sdk/analytics_sdk.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/zorva_save_load.hpp"

using eng::DriverError;
using nlohmann::json;

namespace {

// One session member as the driver sees it. Both functions take the GameManager to work on, so the
// same entry reads the live session and writes to a trial copy.
struct SessionField {
    const char* name;
    std::function<json(const GameManager&)> get;
    std::function<std::string(GameManager&, const json&)> set;  // error text, empty when set
};

// Builds the entry from a member pointer, with T deduced from the member, so the codec that
// converts and checks the JSON always matches the member's type.
template <class T>
SessionField session_field(const char* name, T GameManager::*member) {
    return {name,
            [member](const GameManager& gm) { return eng::FieldCodec<T>::to_json(gm.*member); },
            [member](GameManager& gm, const json& j) {
                return eng::FieldCodec<T>::from_json(j, gm.*member);
            }};
}

// The table is built on first use and decides what the driver can see: a GameManager member
// without a row here is neither reported by "session" nor accepted by "session_set".
const std::vector<SessionField>& session_fields() {
    static const std::vector<SessionField> fields = {
        session_field("Initialized", &GameManager::Initialized),
        session_field("CurrentLevel", &GameManager::CurrentLevel),
        session_field("CurrentPlayer", &GameManager::CurrentPlayer),
        session_field("skyIndex", &GameManager::skyIndex),
        session_field("GameStatus", &GameManager::GameStatus),
        session_field("Objectives", &GameManager::Objectives),
        session_field("SessionAd", &GameManager::SessionAd),
        session_field("playerselection_adshown", &GameManager::playerselection_adshown),
        session_field("freeMode", &GameManager::freeMode),
        session_field("startNow", &GameManager::startNow),
        session_field("survivalMode", &GameManager::survivalMode),
        session_field("fpsMode", &GameManager::fpsMode),
        session_field("pickedCoins", &GameManager::pickedCoins),
        session_field("totalScore", &GameManager::totalScore),
        session_field("SFX_bgVolume", &GameManager::SFX_bgVolume),
        session_field("SFX_buttonVolume", &GameManager::SFX_buttonVolume),
        session_field("playerHealthfillAmount", &GameManager::playerHealthfillAmount),
    };
    return fields;
}

json session_json() {
    json out = json::object();
    for (const SessionField& f : session_fields())
        out[f.name] = f.get(GameManager::Instance());
    return out;
}

// All or nothing: every value is checked on a copy before the session takes them.
json session_set(const json& args) {
    const json& values = eng::object_arg(args, "fields");
    // The copy also carries the members that have no row in the table, so assigning it back below
    // keeps their values.
    GameManager next = GameManager::Instance();
    for (const auto& [name, value] : values.items()) {
        auto it = std::find_if(session_fields().begin(), session_fields().end(),
                               [&name = name](const SessionField& f) { return name == f.name; });
        if (it == session_fields().end())
            throw DriverError("unknown session field '" + name + "'");
        // A value may already have been written to the copy by an earlier turn of the loop;
        // throwing here drops the copy and leaves the live session as it was.
        if (std::string err = it->set(next, value); !err.empty())
            throw DriverError("session field '" + name + "': " + err);
    }
    GameManager::Instance() = std::move(next);
    return {{"session", session_json()}};
}

// The path is reported even before a record exists; "save" is then null rather than an empty
// object, so a caller can tell the two apart.
json save_json() {
    json out = {{"path", Zorva_SaveLoad::GetSavePath()}};
    out["save"] = SaveData::Instance ? json(save_data_to_json(*SaveData::Instance)) : json();
    return out;
}

json save_set(const json& args) {
    if (!SaveData::Instance)
        throw DriverError("there is no save record yet (the session is not initialised)");
    const json& values = eng::object_arg(args, "fields");
    // A default record serves only as the list of member names that exist. Checking all names
    // against it first means that an unknown one is reported by name before any value is
    // converted.
    const json known = save_data_to_json(SaveData());
    SaveData next = *SaveData::Instance;
    // The daily reward record is shared with digest copies: change a copy of it.
    next.dailyRewardsData =
        std::make_shared<Zorva_DailyRewardsSaveableData>(*SaveData::Instance->dailyRewardsData);
    for (const auto& [name, value] : values.items())
        if (!known.contains(name))
            throw DriverError("unknown save member '" + name + "'");
    // Only the first problem is reported, though several may have been found; `next` is discarded
    // with the exception.
    if (auto problems = overwrite_save_data(next, values); !problems.empty())
        throw DriverError("save member " + problems.front());
    // Without "write": true the change lives in memory only, and the answer has no "written"
    // member. If saving fails, the changed record still stays current and "written" is false.
    const bool write = eng::has_arg(args, "write") && eng::bool_arg(args, "write");
    *SaveData::Instance = std::move(next);
    // Written first, so the answer shows the record as saved, its new digest included.
    const bool written = write && Zorva_SaveLoad::SaveProgress();
    json out = save_json();
    if (write)
        out["written"] = written;
    return out;
}

// Shows the file as it is on disk, which can differ from the record in memory. "text" is left out
// when the read yields nothing, so "exists" can be true without it.
json save_file(const json&) {
    const std::string path = Zorva_SaveLoad::GetSavePath();
    json out = {{"path", path}, {"exists", eng::file_exists(path)}};
    if (std::optional<std::string> text = eng::read_text(path, eng::max_data_file_bytes))
        out["text"] = *text;
    return out;
}

// Event indices keep counting when older events are no longer held: the list's front has index
// first_event_index, not 0. With a first index of 100 and 50 events held, count is 150; since 120
// starts at events()[20] and returns 30 entries, since 10 starts at 100, and since 200 returns
// none. Passing the returned count as the next "since" yields only newer events.
json events(const json& args) {
    const eng::AnalyticsSdk& sdk = eng::AnalyticsSdk::instance();
    std::size_t since = 0;
    if (eng::has_arg(args, "since")) {
        std::int64_t s = eng::int_arg(args, "since");
        // Checked before the cast, since a negative number would turn into a huge unsigned index
        // and quietly give an empty list.
        if (s < 0)
            throw DriverError("argument 'since' must be 0 or more");
        since = static_cast<std::size_t>(s);
    }
    json list = json::array();
    const std::size_t first = sdk.first_event_index(), count = first + sdk.events().size();
    for (std::size_t i = std::max(since, first); i < count; ++i) {
        const eng::AnalyticsEvent& e = sdk.events()[i - first];
        list.push_back({{"index", i},
                        {"time", e.time},
                        {"name", e.name},
                        {"parameter", e.parameter},
                        {"value", e.value}});
    }
    return {{"events", std::move(list)},
            {"count", count},
            {"user_properties", sdk.user_properties()},
            {"collection_enabled", sdk.analytics_collection_enabled()}};
}

// Chooses what the analytics dependency check reports from now on (a device without the
// services, say), so the game's answer to each status can be driven.
json analytics_set(const json& args) {
    eng::AnalyticsSdk& sdk = eng::AnalyticsSdk::instance();
    const std::string name = eng::string_arg(args, "dependency_status");
    std::optional<eng::DependencyStatus> status = eng::dependency_status_from_name(name);
    if (!status)
        throw DriverError("unknown dependency status '" + name + "'");
    // The current settings are copied and one member is changed, so configuring again keeps the
    // rest.
    eng::AnalyticsSdk::Settings settings = sdk.settings();
    settings.dependency_status = *status;
    sdk.configure(settings);
    return {{"dependency_status", name}};
}

}  // namespace

void register_game_commands() {
    eng::Driver::register_command("analytics_set", analytics_set);
    // "session" and "save" take no arguments, so lambdas adapt their functions to the handler
    // signature, which passes the arguments in.
    eng::Driver::register_command("session", [](const json&) {
        return json{{"session", session_json()}};
    });
    eng::Driver::register_command("session_set", session_set);
    eng::Driver::register_command("save", [](const json&) { return save_json(); });
    eng::Driver::register_command("save_set", save_set);
    eng::Driver::register_command("save_file", save_file);
    eng::Driver::register_command("events", events);
}
