#pragma once
// The automation driver: one JSON command object per line in, exactly one JSON answer line out
// ({"ok":true,...} or {"ok":false,"error":"..."}). Commands are a registry of named handlers, so
// each module adds the commands that observe it without touching the others.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Thrown by a handler for a bad argument or a request that cannot be met; becomes the error answer.
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Driver {
  public:
    // Takes the whole command object (its "cmd" included) and returns the answer's other members.
    using Handler = std::function<nlohmann::json(const nlohmann::json& args)>;

    // Adds or replaces a command for the whole process.
    static void register_command(std::string name, Handler handler);
    // A command whose part of the game does not exist yet: it answers this error.
    static void register_unavailable(std::string name, std::string reason);
    static bool has_command(std::string_view name);
    static std::vector<std::string> command_names();

    // How the driver advances one frame; by default one headless frame of 1/60 s of the current
    // world. A windowed runner replaces it with its own frame (events, frame, present).
    using FrameRunner = std::function<void()>;
    static void set_frame_runner(FrameRunner runner);
    static void run_frame();

    // Answers one command line (without its newline). Never throws.
    static std::string handle_line(std::string_view line);
};

// Argument readers for handlers: a missing or mistyped argument is a DriverError naming it.
bool has_arg(const nlohmann::json& args, const char* key);
std::string string_arg(const nlohmann::json& args, const char* key);
std::int64_t int_arg(const nlohmann::json& args, const char* key);
double number_arg(const nlohmann::json& args, const char* key);
// A number that a float holds: finite and no larger than the largest float.
float float_arg(const nlohmann::json& args, const char* key);
bool bool_arg(const nlohmann::json& args, const char* key);
const nlohmann::json& object_arg(const nlohmann::json& args, const char* key);

// Float values are written in their shortest exact form (0.1f as 0.1, not 0.10000000149011612),
// and negative zero as 0.
void tidy_floats(nlohmann::json& j);

}  // namespace eng
