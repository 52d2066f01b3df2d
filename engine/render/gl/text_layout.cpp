/*
 * Turns styled text runs into positioned glyph quads. Runs are decoded to code points paired with
 * a face and glyph, one pass gives them pen positions and closes lines, and a last pass places
 * them on the screen, because alignment needs every line's width and the height of the whole block
 * first. The fitted variant repeats all of this at several sizes. Faces come from the caller's
 * font library, and the result keeps pointers to them.
 */
#include "engine/render/gl/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/gl/font.hpp"

namespace eng::gl {

namespace {

// The glyph is null for a newline or where the face returns none; such a character takes no width
// and is not drawn. Glyph pointers are held until placement, so they must stay valid while later
// characters are looked up.
struct Char {
    char32_t cp;
    Color color;
    FontFace* face;
    const Glyph* glyph;
    float x = 0.0f;  // pen position within its line
};

struct Line {
    std::size_t begin = 0, end = 0;  // chars [begin, end)
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

int style_bits(bool bold, bool italic) {
    return (bold ? 1 : 0) | (italic ? 2 : 0);
}

// Also decides where a line may break. The no-break space U+00A0 is left out, so words joined by
// it stay together.
bool is_space(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        // A sequence cut off by the end of the text is replaced byte by byte, which also keeps the
        // reads below in range.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: E2 82 AC starts as 0x2, becomes 0x82,
        // then 0x20AC.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Steps over the lead byte alone, so a valid character right after a broken sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLayout layout_text(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                       const TextStyle& style) {
    TextLayout out;
    const bool base_bold =
        style.font_style == FontStyle::bold || style.font_style == FontStyle::bold_and_italic;
    const bool base_italic =
        style.font_style == FontStyle::italic || style.font_style == FontStyle::bold_and_italic;
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        const int px =
            run.size > 0 ? static_cast<int>(std::lround(run.size * style.scale)) : style.pixel_size;
        FontFace* face =
            fonts.face(px, style_bits(run.bold || base_bold, run.italic || base_italic));
        // Without a face the whole result is empty with zero lines, not the runs gathered so far.
        if (face == nullptr)
            return out;
        for (char32_t cp : decode_utf8(run.text))
            chars.push_back({cp, run.color, face, cp == U'\n' ? nullptr : face->glyph(cp)});
    }

    // Break into lines: at newlines, and (wrapping) before the word that would cross the width.
    std::vector<Line> lines;
    Line line;
    float pen = 0.0f;
    std::size_t last_space = std::string::npos;
    // Measures [line.begin, end) and starts the next line at `next`, which skips a newline but
    // equals `end` at a wrap. Spaces do not count towards the width, so trailing ones do not push
    // centred or right-aligned text aside.
    auto close_line = [&](std::size_t end, std::size_t next) {
        line.end = end;
        line.width = 0.0f;
        line.ascent = 0.0f;
        line.height = 0.0f;
        for (std::size_t i = line.begin; i < end; ++i) {
            line.ascent = std::max(line.ascent, chars[i].face->ascent());
            line.height = std::max(line.height, chars[i].face->line_height());
            if (!is_space(chars[i].cp) && chars[i].glyph)
                line.width = std::max(line.width, chars[i].x + chars[i].glyph->advance);
        }
        // A blank line has nothing to measure, so it takes the height of the newline ending it, or
        // of the last character when the text ends there.
        if (line.height == 0.0f && !chars.empty()) {
            const FontFace* f = chars[std::min(end, chars.size() - 1)].face;
            line.ascent = f->ascent();
            line.height = f->line_height();
        }
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        last_space = std::string::npos;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == U'\n') {
            close_line(i, i + 1);
            pen = 0.0f;
            continue;
        }
        if (c.glyph == nullptr) {
            c.x = pen;
            continue;
        }
        if (i > line.begin && chars[i - 1].glyph && chars[i - 1].face == c.face)
            pen += c.face->kerning(chars[i - 1].cp, c.cp);
        const float right = pen + c.glyph->advance;
        // The first character of a line never wraps, so a glyph wider than the box still gets
        // placed and no empty line is made before it.
        if (style.wrap && right > box.width && !is_space(c.cp) && i > line.begin) {
            // Back up to the start of this word when the line has an earlier space.
            const std::size_t start = last_space != std::string::npos ? last_space + 1 : i;
            close_line(start, start);
            // The moved word keeps its inner spacing: if it began at 60 with the pen at 90, it
            // restarts at 0 with the pen at 30.
            const float shift = start < chars.size() ? chars[start].x : 0.0f;
            for (std::size_t k = start; k < i; ++k)
                chars[k].x -= shift;
            pen = start < i ? pen - shift : 0.0f;
        }
        c.x = pen;
        pen += c.glyph->advance;
        if (is_space(c.cp))
            last_space = i;
    }
    close_line(chars.size(), chars.size());

    float total = 0.0f;
    // Spacing applies between lines, not after the last: two 20 px lines at 1.5 make 30 + 20 = 50.
    for (std::size_t i = 0; i < lines.size(); ++i)
        total += lines[i].height * (i + 1 < lines.size() ? style.line_spacing : 1.0f);
    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3;  // upper 0, middle 1, lower 2
    float top = box.y + box.height;
    if (row == 1)
        top = box.y + (box.height + total) * 0.5f;
    else if (row == 2)
        top = box.y + total;
    top = std::round(top);

    float min_x = box.x + box.width, max_x = box.x;
    float y = top;
    for (const Line& l : lines) {
        float left = box.x;
        if (column == 1)
            left = box.x + (box.width - l.width) * 0.5f;
        else if (column == 2)
            left = box.x + box.width - l.width;
        left = std::round(left);
        const float baseline = y - l.ascent;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            if (c.glyph == nullptr || is_space(c.cp))
                continue;
            // Faces of different size share the baseline: with a line ascent of 20, a face of
            // ascent 12 has its cell top 8 px below the line's top.
            const float cell_top = baseline + c.face->ascent();
            const Rect r(left + c.x, cell_top - c.glyph->height, c.glyph->width, c.glyph->height);
            out.glyphs.push_back({r, c.glyph->uv, c.color, c.face});
        }
        min_x = std::min(min_x, left);
        max_x = std::max(max_x, left + l.width);
        y -= l.height * style.line_spacing;
    }
    out.lines = static_cast<int>(lines.size());
    out.bounds = Rect(min_x, top - total, std::max(max_x - min_x, 0.0f), total);
    return out;
}

TextLayout layout_text_fitted(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                              const TextStyle& style, int min_pixel_size) {
    const auto at = [&](int px) {
        TextStyle s = style;
        s.pixel_size = px;
        // Runs of their own size shrink with the rest.
        s.scale = style.scale * static_cast<float>(px) / static_cast<float>(style.pixel_size);
        return layout_text(fonts, runs, box, s);
    };
    constexpr float slack = 1.0f;
    // A layout up to one pixel over the box on either side still counts as fitting.
    const auto fits = [&](const TextLayout& l) {
        return l.bounds.width <= box.width + slack && l.bounds.height <= box.height + slack;
    };
    TextLayout best = at(style.pixel_size);
    if (fits(best) || style.pixel_size <= min_pixel_size)
        return best;
    // The largest size that fits, by halving the range between the smallest and the asked one.
    int lo = std::max(1, min_pixel_size), hi = style.pixel_size - 1;
    best = at(lo);
    if (!fits(best))
        return best;
    // `best` is the layout at `lo` throughout. Rounding the middle up is what ends the loop: with
    // 14 and 15 left it tries 15, where rounding down would try 14 forever. The search relies on
    // smaller sizes fitting whenever a larger one does.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        TextLayout l = at(mid);
        if (fits(l)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace eng::gl
