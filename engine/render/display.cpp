/*
 * Holds the latest window request and the offered sizes in one state shared by the whole process.
 * A reader compares version numbers to learn that a new request is waiting.
 */
#include "engine/render/display.hpp"

#include <utility>

namespace eng {
namespace {

struct State {
    DisplayRequest requested;
    std::uint64_t version = 0;
    std::vector<Resolution> sizes = {
        {1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 60}, {1024, 576, 60}, {800, 450, 60}};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Display::request(const DisplayRequest& r) {
    State& s = state();
    // Asking again for the same settings leaves the version alone, so it does not look like a new
    // request.
    if (s.requested == r)
        return;
    s.requested = r;
    ++s.version;
}

const DisplayRequest& Display::requested() {
    return state().requested;
}

std::uint64_t Display::version() {
    return state().version;
}

const std::vector<Resolution>& Display::resolutions() {
    return state().sizes;
}

void Display::set_resolutions(std::vector<Resolution> sizes) {
    // An empty list is ignored, so resolutions() has at least one entry.
    if (!sizes.empty())
        state().sizes = std::move(sizes);
}

std::string_view Display::mode_name(WindowMode mode) {
    switch (mode) {
        case WindowMode::fullscreen:
            return "Fullscreen";
        case WindowMode::borderless:
            return "Borderless";
        case WindowMode::windowed:
            break;
    }
    return "Windowed";
}

}  // namespace eng
