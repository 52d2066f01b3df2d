#pragma once
// The settings screen's controller: four pages (audio, video, controls, accessibility) of rows
// laid out in `Card` by the screen's builder (`Layout`), as many rows a page as fit at the
// chosen text size, with arrows between the pages. Every change is saved and applied at once.
// A binding button waits for the next key (or controller input) and binds it; the action that
// held it loses it and the notice line says so. The back key cancels a capture, else closes the
// screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"
#include "game/frontend/settings_rows.hpp"

class Zorva_Settings : public eng::Behaviour {
    ENG_COMPONENT(Zorva_Settings)
    static void describe(eng::ClassDescriber& d);
    // After the screens beneath have seen the back key (they leave it alone while this is
    // open), so closing here does not also close what lies beneath.
    static constexpr int execution_order = 50;

    // Where the rows go; the builder's layout fills it.
    eng::Ref<eng::GameObject> Card;
    // The scene's sounds that follow the music and effects volumes.
    std::vector<eng::Ref<eng::AudioSource>> MusicSources;
    std::vector<eng::Ref<eng::AudioSource>> EffectSources;
    // Raised when the screen closes, so what shows the same settings can catch up.
    eng::Event<> onClosed;
    // Lays out Card for the current page and rows; returns how many rows it could fit.
    std::function<int(Zorva_Settings&)> Layout;

    void on_enable() override;
    void on_disable() override;
    void update() override;

    void ShowAudio() { show_page(SettingsPage::Audio); }
    void ShowVideo() { show_page(SettingsPage::Video); }
    void ShowControls() { show_page(SettingsPage::Controls); }
    void ShowAccessibility() { show_page(SettingsPage::Accessibility); }
    void NextRows();
    void PreviousRows();
    void ResetControls();
    void Back();

    // What the layout reads.
    SettingsPage page() const { return page_; }
    const std::vector<SettingRow>& rows() const { return rows_; }
    int first_row() const { return first_row_; }
    int rows_shown() const { return rows_shown_; }
    const std::string& notice() const { return notice_; }
    // The binding slot waiting for a key (0, 1) or controller input (2), if any.
    bool capturing(const std::string& action, int slot) const;
    void BeginCapture(const std::string& action, int slot);
    // Lays the page out again (after a change that alters what it shows or its text size).
    void Refresh();

  private:
    struct Capture {
        std::string action;
        int slot = 0;
    };
    void show_page(SettingsPage page);
    std::vector<SettingRow> build_rows(SettingsPage page);
    void finish_capture(const std::string& name);
    void apply_volumes();

    SettingsPage page_ = SettingsPage::Audio;
    std::vector<SettingRow> rows_;
    int first_row_ = 0;
    int rows_shown_ = 0;
    std::string notice_;
    std::optional<Capture> capture_;
};
