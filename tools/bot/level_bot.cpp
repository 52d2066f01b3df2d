#include "tools/bot/level_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace bot {

namespace {

using nlohmann::json;

constexpr int tick_frames = 3;  // frames between two looks at the screen
constexpr double tick_seconds = tick_frames / 60.0;
// A quick thumb: four taps of the fire control a second.
constexpr double fire_interval = 0.25;
// Farther than this an enemy is a speck in the haze: nothing a player would aim at.
constexpr double sight_range = 45.0;
// Nearer than this the bot aims; farther it walks up at the robot's full pace.
constexpr double engage_range = 30.0;
const std::string hud = "Canvas/HUD/";
const std::string objectives_text = hud + "careerMode_objectives_panel/objective_completed";
const std::string score_text = hud + "serivivalMode_objects_panel/ScoreText";

struct Point {
    double x = 0.0, y = 0.0, z = 0.0;
};

Point point_of(const json& p) {
    return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
}

double ground_distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// The signed turn from heading `from` to heading `to`, -180..180 degrees.
double turn(double from, double to) {
    return std::remainder(to - from, 360.0);
}

double bearing(const Point& from, const Point& to) {
    return degrees(std::atan2(to.x - from.x, to.z - from.z));
}

// "3/5" -> {3, 5}; nothing for any other text.
std::optional<std::pair<int, int>> fraction(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    try {
        return std::pair{std::stoi(text.substr(0, slash)), std::stoi(text.substr(slash + 1))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The member `key` of `j` when it is a string, else empty (unset references read as null).
std::string string_of(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Pond {
    Point centre;
    double half_x = 0.0, half_z = 0.0;
};

struct Seen {
    std::string path;
    Point at;
};

class Player {
  public:
    Player(const Command& command, const LevelChoice& choice)
        : command_(command), choice_(choice) {}

    LevelRun play() {
        LevelRun run;
        if (!start()) {
            run.result = "broken";
            return run;
        }
        run.time_limit = time_limit();
        const int coins_before = coins();
        const double start_time = now();
        std::optional<double> done_at;
        double health_at_done = 0.0;
        while (broken_.empty()) {
            const double t = now() - start_time;
            if (active("Canvas/LevelFailed")) {
                run.result = "lost";
                run.reason = text("Canvas/LevelFailed/ReasonObject/GameOverText");
                run.seconds = t;
                break;
            }
            if (std::getenv("BOT_TRACE"))
                trace(t);
            if (!done_at && objectives_done()) {
                done_at = t;
                health_at_done = health();
            }
            if (done_at && (active("Canvas/LevelComplete") || active("Canvas/FinalComplete") ||
                            (choice_.mode == Mode::mission && mission_over()))) {
                run.result = "won";
                run.seconds = *done_at;
                break;
            }
            if (t > choice_.give_up_after + (done_at ? 20.0 : 0.0)) {
                run.result = "timed out";
                run.seconds = t;
                break;
            }
            if (choice_.idle || done_at)
                frames(30);
            else
                act();
        }
        if (!broken_.empty()) {
            run.result = "broken: " + broken_;
            return run;
        }
        run.health = run.result == "won" ? health_at_done : health();
        run.coins_paid = coins() - coins_before;
        release_all();
        return run;
    }

  private:
    void trace(double t) {
        std::string near;
        if (const Seen* foe = nearest(enemies_))
            near = fmt::format(" nearest {} at {:.1f} {:.1f}", foe->path, foe->at.x, foe->at.z);
        std::fprintf(stderr,
                     "t %.2f form %s me %.1f %.1f enemies %zu%s finish %zu obj %s hp %.2f\n", t,
                     form_.c_str(), me_.x, me_.z, enemies_.size(), near.c_str(), finish_.size(),
                     text(objectives_text).c_str(), health());
    }

    // -----------------------------------------------------------------------------------------
    // The devices and the screen

    json send(const json& cmd) {
        if (!broken_.empty())
            return json::object();
        json a = command_(cmd);
        if (!a.is_object() || !a.value("ok", false)) {
            broken_ = cmd.dump() + " -> " + a.dump();
            return json::object();
        }
        return a;
    }
    void frames(int n) { send({{"cmd", "step"}, {"frames", n}}); }
    double now() { return send({{"cmd", "time"}}).value("time", 0.0); }
    void axis(const char* name, double value) {
        double& last = axes_[name];
        if (last == value)
            return;
        last = value;
        send({{"cmd", "input"}, {"axis", name}, {"value", value}});
    }
    void button(const char* name, bool down) {
        send({{"cmd", "input"}, {"button", name}, {"down", down}});
    }
    void press(const char* name) {
        button(name, true);
        frames(1);
        button(name, false);
    }
    void tap_key(const char* key) {
        send({{"cmd", "input"}, {"key", key}, {"down", true}});
        frames(1);
        send({{"cmd", "input"}, {"key", key}, {"down", false}});
    }
    void release_all() {
        for (auto& [name, value] : axes_)
            if (value != 0.0)
                send({{"cmd", "input"}, {"axis", name}, {"value", 0.0}});
        axes_.clear();
    }
    json object(const std::string& path) {
        return send({{"cmd", "get"}, {"path", path}}).value("object", json::object());
    }
    // A refused look (no such object) is an answer; none at all means the game is gone.
    json look_at(const json& cmd) {
        if (!broken_.empty())
            return json::object();
        json a = command_(cmd);
        if (!a.is_object()) {
            broken_ = cmd.dump() + " -> no answer";
            return json::object();
        }
        return a;
    }
    bool active(const std::string& path) {
        const json a = look_at({{"cmd", "get"}, {"path", path}});
        return a.value("ok", false) && a["object"].value("active_in_hierarchy", false);
    }
    json fields(const std::string& path, const char* component) {
        const json a = send({{"cmd", "get"}, {"path", path}, {"component", component}});
        return a.contains("components") ? a["components"][0]["fields"] : json::object();
    }
    std::string text(const std::string& path) {
        const json a = look_at({{"cmd", "get"}, {"path", path}, {"component", "Text"}});
        return a.value("ok", false) ? string_of(a["components"][0]["fields"], "text") : "";
    }
    // What stands on the screen: a refused look (a kind of thing the scene has never held) sees
    // nothing.
    std::vector<Seen> seen(const json& query) {
        std::vector<Seen> out;
        json q = query;
        q["cmd"] = "find";
        const json a = look_at(q);
        if (!a.contains("objects"))
            return out;
        for (const json& o : a["objects"])
            if (o.value("active_in_hierarchy", false))
                out.push_back({o["path"].get<std::string>(), point_of(o["position"])});
        return out;
    }
    double health() { return fields(hud + "PlayerHealth", "Image").value("fillAmount", 0.0); }
    // The save's coins (no record yet reads 0).
    int coins() {
        const json save = send({{"cmd", "save"}}).value("save", json::object());
        return save.is_object() ? save.value("Coins", 0) : 0;
    }

    // The limit the timer shows at the start ("02:59" a second in), plus the second already gone.
    double time_limit() {
        if (!active(hud + "Timer"))
            return 0.0;
        const std::string shown = text(hud + "Timer/Timer_txt");
        const auto colon = shown.find(':');
        if (colon == std::string::npos)
            return 0.0;
        return std::stoi(shown.substr(0, colon)) * 60.0 + std::stoi(shown.substr(colon + 1)) + 1.0;
    }

    bool objectives_done() {
        if (choice_.mode == Mode::mission && !mission_started_)
            return false;
        const auto f =
            fraction(text(choice_.mode == Mode::survival ? score_text : objectives_text));
        return f && f->second > 0 && f->first >= f->second;
    }
    // The open world's flares are back: the accepted mission is over.
    bool mission_over() { return mission_started_ && active("OpenWorld"); }

    // -----------------------------------------------------------------------------------------
    // Choosing and starting

    bool start() {
        const bool survival = choice_.mode == Mode::survival;
        const bool free = choice_.mode == Mode::mission;
        send({{"cmd", "session_set"},
              {"fields",
               {{"freeMode", free},
                {"survivalMode", survival},
                {"fpsMode", false},
                {"CurrentLevel", free ? 0 : choice_.number},
                {"CurrentPlayer", 0}}}});
        send({{"cmd", "load"}, {"scene", "GamePlay"}});
        frames(30);
        find_water();
        return broken_.empty();
    }

    // -----------------------------------------------------------------------------------------
    // Playing

    void look() {
        form_ = string_of(fields("Player", "Transformation_Handler"), "CurrentPlayer");
        me_ = point_of(object(form_).value("position", json::array({0, 0, 0})));
        enemies_ = seen({{"tag", "Enemy"}});
        finish_ = seen({{"component", "FinishPointTrigger"}});
    }

    // Water swallows a robot that touches it; the ponds, as a player sees them.
    void find_water() {
        for (const Seen& pond : seen({{"component", "Water_Game_Over"}})) {
            const json box = fields(pond.path, "BoxCollider");
            const json size = box.value("size", json::array({0.0, 0.0, 0.0}));
            ponds_.push_back({pond.at, size[0].get<double>() / 2.0, size[2].get<double>() / 2.0});
        }
    }
    // Metres from the robot to the nearest pond's edge, and that pond.
    std::pair<double, const Pond*> nearest_water() const {
        std::pair<double, const Pond*> best{1e9, nullptr};
        for (const Pond& p : ponds_) {
            const double dx = std::max(std::abs(me_.x - p.centre.x) - p.half_x, 0.0);
            const double dz = std::max(std::abs(me_.z - p.centre.z) - p.half_z, 0.0);
            if (const double d = std::hypot(dx, dz); d < best.first)
                best = {d, &p};
        }
        return best;
    }
    // Too near the water: walk straight away from it before anything else.
    bool keep_off_water() {
        const auto [d, pond] = nearest_water();
        if (!pond || d > 2.5)
            return false;
        const double away = std::atan2(me_.x - pond->centre.x, me_.z - pond->centre.z);
        walk_to({me_.x + 8.0 * std::sin(away), me_.y, me_.z + 8.0 * std::cos(away)}, 0.5);
        return true;
    }

    bool in_robot() const { return form_.find("Robot") != std::string::npos; }

    void act() {
        look();
        if (!broken_.empty())
            return;
        if (follow_tutorial())
            return;
        if (!in_robot()) {
            drive_or_leave();
            return;
        }
        if (choice_.mode == Mode::mission && !mission_started_) {
            reach_mission();
            return;
        }
        const Seen* foe = nearest(enemies_);
        const double foe_distance = foe ? ground_distance(foe->at, me_) : 1e9;
        if (foe && foe_distance > sight_range && finish_.empty()) {
            // Nothing in sight: walk towards where the corner map shows the nearest one.
            walk_to(foe->at, sight_range * 0.8);
            return;
        }
        // A finish point shows only while its objective is current, and no defeat counts then.
        const bool heading_out = !finish_.empty() && foe_distance > 22.0;
        if (keep_off_water())
            return;
        if (const double h = health(); h < 0.5 && fetch_health(h < 0.35 ? 200.0 : 25.0))
            return;
        if (heading_out) {
            const double far = ground_distance(finish_.front().at, me_);
            // A run through checkpoints goes faster on wheels.
            if (far > 15.0 && choice_.mode == Mode::mission && foe_distance > 60.0) {
                into_car();
                return;
            }
            walk_to(finish_.front().at, 0.8);
            return;
        }
        if (foe) {
            fight(*foe, foe_distance);
            return;
        }
        // Nothing to shoot and nowhere to go yet: keep moving, as a player waiting for a wave.
        aim(false);
        axis("Vertical", 0.6);
        axis("Mouse X", 0.3);
        frames(tick_frames);
    }

    const Seen* nearest(const std::vector<Seen>& list) const {
        const Seen* best = nullptr;
        double best_d = 1e9;
        for (const Seen& s : list)
            if (const double d = ground_distance(s.at, me_); d < best_d) {
                best_d = d;
                best = &s;
            }
        return best;
    }

    // The camera rig moves between mounts (aim mode hangs it on the shoulder), so its path is
    // read afresh.
    std::string camera() { return string_of(fields(form_, "PlayerController"), "mainCam"); }

    // Drags the view towards `p` (and up or down to it with `pitch`); the yaw still to turn.
    double drag_towards(const Point& p, bool pitch) {
        const json t = fields(camera(), "Transform");
        if (!t.contains("position"))
            return 180.0;
        const Point at = point_of(t["position"]);
        const double yaw_left = turn(t["rotation"][1].get<double>(), bearing(at, p));
        axis("Mouse X", std::clamp(yaw_left * 0.1, -1.0, 1.0));
        if (pitch) {
            const double down = degrees(std::atan2(at.y - p.y, ground_distance(at, p)));
            const double pitch_left = turn(t["rotation"][0].get<double>(), down);
            axis("Mouse Y", std::clamp(-pitch_left * 0.1, -1.0, 1.0));
        } else {
            axis("Mouse Y", 0.0);
        }
        return yaw_left;
    }

    void aim(bool on) {
        const bool aiming = fields(form_, "PlayerController").value("shootingMode", false);
        if (aiming != on)
            tap_key("F");
    }

    // Walks at `p`, around what blocks the way; false once within `reach`.
    bool walk_to(const Point& p, double reach) {
        aim(false);
        axis("Mouse Y", 0.0);
        if (ground_distance(p, me_) <= reach) {
            axis("Vertical", 0.0);
            axis("Mouse X", 0.0);
            return false;
        }
        if (detour_) {
            detour_left_ -= tick_seconds;
            if (detour_left_ <= 0.0 || ground_distance(*detour_, me_) < 1.5)
                detour_.reset();
        }
        const Point goal = detour_ ? *detour_ : p;
        const double yaw_left = drag_towards(goal, false);
        axis("Vertical", std::abs(yaw_left) < 35.0 ? 1.0 : 0.0);
        frames(tick_frames);
        if (stuck())
            go_round(goal, -2.0);
        return true;
    }

    void fight(const Seen& foe, double distance) {
        // Far off, walk up at full pace; aim mode walks slowly.
        if (distance > engage_range) {
            walk_to(foe.at, engage_range * 0.8);
            return;
        }
        if (detour_) {
            walk_to(foe.at, 0.0);
            return;
        }
        aim(true);
        if (foe.path != target_path_) {
            target_path_ = foe.path;
            height_choice_ = 0;
            off_target_for_ = 0.0;
        }
        // Where on the body to aim: a walker's chest first; when the crosshair will not settle
        // on it (a snake lies low, a boss stands tall), the next height.
        constexpr double heights[] = {1.1, 0.35, 2.2, 0.7};
        Point chest = foe.at;
        chest.y += heights[height_choice_ % std::size(heights)];
        const double yaw_left = drag_towards(chest, true);
        const std::string target = string_of(fields(form_, "PlayerController"), "Target");
        const bool on_it = !target.empty() && target.starts_with(foe.path);
        fire_wait_ -= tick_seconds;
        if (on_it) {
            off_target_for_ = 0.0;
            blocked_for_ = 0.0;
            if (fire_wait_ <= 0.0) {
                press("Fire1");
                fire_wait_ = fire_interval;
            }
        } else if (std::abs(yaw_left) < 6.0) {
            off_target_for_ += tick_seconds;
            blocked_for_ += tick_seconds;
            if (off_target_for_ > 0.6) {
                ++height_choice_;
                off_target_for_ = 0.0;
            }
        }
        // Keep to the gun's range, back off from what closes in; walk on when something stands
        // in the line.
        double v = 0.0;
        if (distance > 18.0 || blocked_for_ > 2.5)
            v = 1.0;
        else if (distance < 6.0)
            v = -1.0;
        axis("Vertical", std::abs(yaw_left) < 40.0 ? v : 0.0);
        frames(tick_frames);
        // Something stands in the line of fire, or in the way: round it.
        if (blocked_for_ > 4.0 || (v != 0.0 && stuck())) {
            blocked_for_ = 0.0;
            go_round(foe.at, 5.0);
        }
    }

    // The tutorial's message on the screen says what to do; its first word names the step.
    bool follow_tutorial() {
        if (choice_.mode != Mode::career || !active("Canvas/TutorialPanel"))
            return false;
        std::string shown;
        for (int n = 1; n <= 16 && shown.empty(); ++n) {
            const std::string path = fmt::format("Canvas/TutorialPanel/Message {}", n);
            if (active(path))
                shown = text(path);
        }
        if (shown.starts_with("WALK")) {
            axis("Vertical", 1.0);
            frames(30);
            axis("Vertical", 0.0);
        } else if (shown.starts_with("JUMP")) {
            tap_key("Space");
        } else if (shown.starts_with("PUNCH")) {
            tap_key("J");
        } else if (shown.starts_with("AIM AND SHOOT")) {
            aim(true);
            frames(10);
            tap_key("J");
        } else if (shown.starts_with("TRANSFORM")) {
            aim(false);
            tap_key("V");
        } else if (shown.starts_with("BACK TO ROBOT")) {
            tap_key("V");
        } else if (shown.starts_with("SNAKE") || shown.starts_with("CHANGE BACK")) {
            tap_key("N");
        }
        frames(30);
        return true;
    }

    // Walks to the nearest health pack within `range` metres; false when there is none.
    bool fetch_health(double range) {
        const std::vector<Seen> packs = seen({{"tag", "health"}});
        const Seen* pack = nearest(packs);
        if (!pack || ground_distance(pack->at, me_) > range)
            return false;
        walk_to(pack->at, 0.3);
        return true;
    }

    // Walks into the nearest mission flare and accepts the mission its box offers.
    void reach_mission() {
        const std::string accept = "Canvas/MissionBox/AcceptBtn";
        if (active(accept)) {
            release_all();
            send({{"cmd", "click"}, {"path", accept}});
            frames(30);
            mission_started_ = true;
            return;
        }
        const std::string flare = fmt::format("OpenWorld/Mission {}", choice_.number);
        if (!active(flare)) {
            frames(tick_frames);
            return;
        }
        walk_to(point_of(object(flare)["position"]), 0.0);
    }

    void into_car() {
        release_all();
        tap_key("V");
        frames(100);  // the change takes 1.5 s
    }

    // In the car: steer for the finish point; out of it once there is a fight or nothing far.
    void drive_or_leave() {
        const Seen* foe = nearest(enemies_);
        const bool fight_near = foe && ground_distance(foe->at, me_) < 30.0;
        if (finish_.empty() || fight_near) {
            release_all();
            tap_key("V");
            frames(100);
            return;
        }
        const json t = fields(form_, "Transform");
        if (!t.contains("rotation")) {
            frames(tick_frames);
            return;
        }
        const double yaw_left =
            turn(t["rotation"][1].get<double>(), bearing(me_, finish_.front().at));
        const double d = ground_distance(finish_.front().at, me_);
        // Backing out of what it ran into.
        if (reverse_for_ > 0.0) {
            reverse_for_ -= tick_seconds;
            axis("Horizontal", -std::clamp(yaw_left / 25.0, -1.0, 1.0));
            axis("Vertical", -1.0);
            frames(tick_frames);
            return;
        }
        axis("Horizontal", std::clamp(yaw_left / 25.0, -1.0, 1.0));
        // Easy through the turns and near the point: the car outruns its steering.
        const double turning = std::abs(yaw_left);
        axis("Vertical", turning > 100.0 ? -0.6 : turning > 30.0 || d < 25.0 ? 0.4 : 1.0);
        frames(tick_frames);
        if (stuck())
            reverse_for_ = 1.2;
    }

    // Whether the robot has stood still for 1.5 s while walking.
    bool stuck() {
        since_progress_ += tick_seconds;
        if (ground_distance(me_, last_progress_) > 1.0) {
            last_progress_ = me_;
            since_progress_ = 0.0;
            return false;
        }
        if (since_progress_ < 1.5)
            return false;
        since_progress_ = 0.0;
        return true;
    }
    // A way round what blocks the way to `goal`: a place 12 m off to one side and `ahead` metres
    // on (back, when negative), the other side next time, with a jump in case it is low.
    void go_round(const Point& goal, double ahead) {
        const double heading = std::atan2(goal.x - me_.x, goal.z - me_.z);
        const double side = heading + aside_sign_ * std::numbers::pi / 2.0;
        detour_ = Point{me_.x + 12.0 * std::sin(side) + ahead * std::sin(heading), me_.y,
                        me_.z + 12.0 * std::cos(side) + ahead * std::cos(heading)};
        detour_left_ = 5.0;
        aside_sign_ = -aside_sign_;
        if (nearest_water().first > 6.0)
            press("Jump");
    }

    const Command& command_;
    LevelChoice choice_;
    std::string broken_;
    std::map<std::string, double> axes_;
    bool mission_started_ = false;

    std::string form_;
    Point me_;
    std::vector<Seen> enemies_, finish_;
    std::vector<Pond> ponds_;
    double blocked_for_ = 0.0, fire_wait_ = 0.0, off_target_for_ = 0.0;
    std::string target_path_;
    std::size_t height_choice_ = 0;
    Point last_progress_;
    double since_progress_ = 0.0, aside_sign_ = 1.0;
    std::optional<Point> detour_;
    double reverse_for_ = 0.0;
    double detour_left_ = 0.0;
};

const char* mode_name(Mode m) {
    switch (m) {
        case Mode::career:
            return "career";
        case Mode::survival:
            return "survival";
        case Mode::mission:
            return "mission";
    }
    return "?";
}

}  // namespace

LevelRun play_level(const Command& command, const LevelChoice& choice) {
    return Player(command, choice).play();
}

std::string table_line(const LevelChoice& choice, const LevelRun& run) {
    const std::string limit =
        run.time_limit > 0.0 ? fmt::format("{:5.0f} s", run.time_limit) : std::string("   none");
    std::string line =
        fmt::format("{:<8} {:>2} {:<5} {:<10} time {:6.1f} s  limit {}  health {:4.2f}  coins {}",
                    mode_name(choice.mode), choice.number, choice.idle ? "idle" : "play",
                    run.result, run.seconds, limit, run.health, run.coins_paid);
    if (!run.reason.empty())
        line += "  (" + run.reason + ")";
    return line;
}

}  // namespace bot
