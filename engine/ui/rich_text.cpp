/*
 * Splits marked-up text into runs of one style in a single scan from left to right. At a '<', the
 * body up to the next '>' is tried as an opening tag, then as a closing one. An accepted tag first
 * flushes the text collected under the old style and then changes the style state; other
 * characters are collected as they are. The state is kept per kind of tag, so closing tags need
 * not mirror the order of the opening ones. Stripping runs the same parse and joins the texts of
 * the runs.
 */
#include "engine/ui/rich_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng {
namespace {

struct Named {
    std::string_view name;
    Color color;
};

// The colour names the markup accepts.
constexpr Named named_colors[] = {
    {"aqua", {0.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},
    {"brown", {0.647f, 0.165f, 0.165f}},
    {"cyan", {0.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 0.627f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 0.502f, 0.0f}},
    {"grey", {0.502f, 0.502f, 0.502f}},
    {"gray", {0.502f, 0.502f, 0.502f}},
    {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"lime", {0.0f, 1.0f, 0.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f}},
    {"maroon", {0.502f, 0.0f, 0.0f}},
    {"navy", {0.0f, 0.0f, 0.502f}},
    {"olive", {0.502f, 0.502f, 0.0f}},
    {"orange", {1.0f, 0.647f, 0.0f}},
    {"purple", {0.502f, 0.0f, 0.502f}},
    {"red", {1.0f, 0.0f, 0.0f}},
    {"silver", {0.753f, 0.753f, 0.753f}},
    {"teal", {0.0f, 0.502f, 0.502f}},
    {"white", {1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f}},
};

enum class Tag { color, bold, italic, size };

// "color=#RRGGBBAA" with quotes is the longest tag body that means anything.
constexpr std::size_t max_tag_body = 64;

// color has meaning only for a colour tag and size only for a size tag; bold and italic leave both
// at their empty values.
struct Open {
    Tag tag;
    Color color;
    int size;
};

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower takes values in the range of unsigned char, so a plain char that may be negative has
    // to be converted first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view unquote(std::string_view v) {
    // Quotes come off only as a matching pair. The length check keeps a lone quote from counting
    // as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A tag body (between < and >) as an opening tag, or nothing.
std::optional<Open> opening(std::string_view body) {
    const std::string b = lower(body);
    if (b == "b")
        return Open{Tag::bold, {}, 0};
    if (b == "i")
        return Open{Tag::italic, {}, 0};
    if (b.starts_with("color=")) {
        // The value is cut from the original body; the offset found in the lowered copy fits
        // because lowering keeps the length. A value that does not parse falls through to the end,
        // and the tag is shown as text.
        auto c = parse_color_value(unquote(std::string_view(body).substr(6)));
        if (c)
            return Open{Tag::color, *c, 0};
    }
    if (b.starts_with("size=")) {
        const std::string_view v = unquote(std::string_view(body).substr(5));
        int n = 0;
        auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: "12px" leaves characters over, and 0 is
        // refused because in a run it stands for the text's own size.
        if (err == std::errc{} && end == v.data() + v.size() && n > 0)
            return Open{Tag::size, {}, n};
    }
    return std::nullopt;
}

// Recognises the tag only; whether one of its kind is open is for the parser to check.
std::optional<Tag> closing(std::string_view body) {
    const std::string b = lower(body);
    if (b == "/color")
        return Tag::color;
    if (b == "/b")
        return Tag::bold;
    if (b == "/i")
        return Tag::italic;
    if (b == "/size")
        return Tag::size;
    return std::nullopt;
}

}  // namespace

std::optional<Color> parse_color_value(std::string_view value) {
    if (value.starts_with('#'))
        return Color::from_hex(value);
    // The table is in lower case, so lowering the value makes names match in any case.
    const std::string name = lower(value);
    for (const Named& n : named_colors)
        if (n.name == name)
            return n.color;
    return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text, const Color& base) {
    // One stack per kind of tag, so the current style and the innermost tag of a kind are at
    // hand without walking the nesting: the parse stays linear however deep the tags go.
    std::vector<Color> colors;
    std::vector<int> sizes;
    // Bold and italic have no value to go back to, so a count is enough: after two nested bold
    // tags, one closing tag leaves the text bold.
    int bold = 0, italic = 0;
    std::vector<TextRun> runs;
    std::string pending;

    // Has to run before the style state changes, since the run takes the style in force at the
    // moment of the flush.
    const auto flush = [&] {
        if (pending.empty())
            return;
        TextRun r{{},
                  colors.empty() ? base : colors.back(),
                  bold > 0,
                  italic > 0,
                  sizes.empty() ? 0 : sizes.back()};
        // Tags that end up changing nothing, such as a bold pair with no text inside, do not split
        // the text: neighbours of equal style become one run.
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
            runs.back().italic == r.italic && runs.back().size == r.size) {
            runs.back().text += pending;
        } else {
            r.text = std::move(pending);
            runs.push_back(std::move(r));
        }
        // Needed after either branch: the append leaves pending as it was, and a moved-from string
        // has no specified content.
        pending.clear();
    };
    const auto open = [&](const Open& o) {
        switch (o.tag) {
            case Tag::color:
                colors.push_back(o.color);
                break;
            case Tag::bold:
                ++bold;
                break;
            case Tag::italic:
                ++italic;
                break;
            case Tag::size:
                sizes.push_back(o.size);
                break;
        }
    };
    const auto is_open = [&](Tag tag) {
        switch (tag) {
            case Tag::color:
                return !colors.empty();
            case Tag::bold:
                return bold > 0;
            case Tag::italic:
                return italic > 0;
            case Tag::size:
                return !sizes.empty();
        }
        return false;
    };
    // Closes the innermost open tag of that kind (a closing tag with none open is text).
    const auto close = [&](Tag tag) {
        // The vectors must not be empty for pop_back, so is_open has to be checked before this is
        // called.
        switch (tag) {
            case Tag::color:
                colors.pop_back();
                break;
            case Tag::bold:
                --bold;
                break;
            case Tag::italic:
                --italic;
                break;
            case Tag::size:
                sizes.pop_back();
                break;
        }
    };

    // The next '>' at or after a position, found once for all the '<' before it.
    std::size_t next_close = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Searches again only when the scan has passed the last '>' found. Once none is left,
            // npos stays, as no later search could find one.
            if (next_close != std::string_view::npos && next_close <= i)
                next_close = text.find('>', i + 1);
            // A body longer than any tag is text, and is not copied and compared for nothing.
            if (next_close != std::string_view::npos && next_close - i - 1 <= max_tag_body) {
                // If the body is no tag, only this '<' becomes text and the scan goes on with the
                // next character, so a later '<' can still form a tag with the same '>'.
                const std::string_view body = text.substr(i + 1, next_close - i - 1);
                if (auto o = opening(body)) {
                    flush();
                    open(*o);
                    i = next_close + 1;
                    continue;
                }
                if (auto c = closing(body); c && is_open(*c)) {
                    flush();
                    close(*c);
                    i = next_close + 1;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    // Text after the last tag is still pending here.
    flush();
    return runs;
}

std::string strip_rich_text(std::string_view text) {
    std::string out;
    // The base colour does not matter, as only the text of the runs is used.
    for (const TextRun& r : parse_rich_text(text, colors::white))
        out += r.text;
    return out;
}

}  // namespace eng
