/*
 * Turns lines of text into textured quads in a y-up space. The constructor settles the source
 * once: a glyph atlas baked by stb_truetype from the first usable file, or the bars of
 * stb_easy_font over a small white texture. A null baked_ marks the second case, and the measuring
 * and drawing methods branch on it. layout splits and centres the text, lineAt turns a line's
 * middle into a baseline, and lineQuads appends the quads. Measuring and drawing filter characters
 * the same way, which keeps centred text centred.
 */
#include "platform/backends/desktop/detail/text_font.hpp"

#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.hpp"

namespace engine::desktop {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;  // printable ASCII
// Glyph metrics are stored at this height and scaled by pixelSize / kBakeHeight, so text of size
// 24 uses half of each stored value.
constexpr float kBakeHeight = 48.0f;
constexpr int kAtlasSize = 512;
constexpr float kEasyFontLine = 12.0f;  // stb_easy_font's line height in its pixels
constexpr size_t kMaxFontBytes = 32u << 20;

// The printable ASCII characters of a line; every other code point becomes '?'.
std::string printable(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // UTF-8 continuation bytes, 0x80 to 0xBF, match neither branch and vanish, so a two-byte
        // letter such as C3 A9 gives one '?' rather than two.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= kFirstChar && c < kFirstChar + kCharCount) {
            out.push_back(static_cast<char>(c));
        } else if (c >= 0xC0 || c < 0x80) {  // a lead byte or a control character
            out.push_back('?');
        }
    }
    return out;
}

// The views point into `text`, which must outlive them. Empty text gives one empty line, and a
// trailing newline adds another that counts towards the block's height.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}
}  // namespace

struct TextFont::Baked {
    stbtt_bakedchar chars[kCharCount];
    float ascent = 0.0f;   // pixels above the baseline at kBakeHeight
    float descent = 0.0f;  // pixels below it (negative)
};

// Order is preference: the bold face is tried first.
std::vector<std::string> TextFont::defaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

TextFont::TextFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        if (bake(path)) {
            source_ = path;
            return;
        }
    }
    Log::info("No font file found; the interface uses the built-in font");
    buildFallback();
}

TextFont::~TextFont() = default;

// Members are written only after the last check, so a failed candidate leaves the object untouched
// for the next one or for the fallback.
bool TextFont::bake(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty() || data.size() > kMaxFontBytes) return false;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        Log::warning("The font " + path + " could not be read; trying the next one");
        return false;
    }
    auto baked = std::make_unique<Baked>();
    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    const int used = stbtt_BakeFontBitmap(data.data(), 0, kBakeHeight, pixels.data(), kAtlasSize, kAtlasSize,
                                          kFirstChar, kCharCount, baked->chars);
    // stb_truetype returns the first unused row, or zero or less when some characters did not fit.
    // The last two rows must stay free for the solid block, so a result of 511 is refused too.
    if (used <= 0 || used > kAtlasSize - 2) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The same height as the bake, so these metrics and the glyph boxes share one scale.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    baked->ascent = static_cast<float>(ascent) * scale;
    baked->descent = static_cast<float>(descent) * scale;
    // Full coverage in the last two rows, below every glyph.
    for (int y = kAtlasSize - 2; y < kAtlasSize; ++y)
        for (int x = kAtlasSize - 2; x < kAtlasSize; ++x)
            pixels[static_cast<size_t>(y * kAtlasSize + x)] = 255;
    width_ = height_ = kAtlasSize;
    pixels_ = std::move(pixels);
    // 511/512 is the corner shared by the four filled texels, so even linear filtering there reads
    // full coverage.
    solid_ = {(static_cast<float>(kAtlasSize) - 1.0f) / kAtlasSize,
              (static_cast<float>(kAtlasSize) - 1.0f) / kAtlasSize};
    baked_ = std::move(baked);
    return true;
}

void TextFont::buildFallback() {
    // Sixteen full texels, 4 by 4. baked_ stays null, which selects the stb_easy_font branches.
    width_ = height_ = 4;
    pixels_.assign(16, 255);
    solid_ = {0.5f, 0.5f};
}

float TextFont::lineWidth(std::string_view line, float pixelSize) const {
    const std::string text = printable(line);
    if (baked_ == nullptr) {
        // stb_easy_font takes a non-const pointer, hence the copy.
        std::string copy = text;
        return static_cast<float>(stb_easy_font_width(copy.data())) * pixelSize / kEasyFontLine;
    }
    float w = 0.0f;
    // Plain advances without kerning, the same steps lineQuads takes with its pen; changing one
    // alone would put lines off centre.
    for (const char c : text) w += baked_->chars[c - kFirstChar].xadvance;
    return w * pixelSize / kBakeHeight;
}

// Appends to `out` without clearing it, so several lines can share one list.
void TextFont::lineQuads(std::string_view line, float left, float baseline, float pixelSize,
                         std::vector<GlyphQuad>& out) const {
    std::string text = printable(line);
    if (baked_ == nullptr) {
        // stb_easy_font lays bars out with y down from the top of the line.
        const float s = pixelSize / kEasyFontLine;
        // The 0.75 matches the fallback ascent in lineAt; the two must change together.
        const float top = baseline + pixelSize * 0.75f;
        std::vector<char> buffer(text.size() * 300 + 64);
        const int quads =
            stb_easy_font_print(0, 0, text.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        const auto* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            // Taking the extremes of the four corners avoids relying on their order.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int k = 0; k < 4; ++k) {
                const float* p = v + (q * 4 + k) * 4;  // x, y, z, colour: four 4-byte fields
                x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
                y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
            }
            // The y axis flips here: the bar's lower edge, y1, becomes the rectangle's origin.
            // Both texture corners are the solid point, so the bar is filled evenly.
            out.push_back({{left + x0 * s, top - y1 * s, (x1 - x0) * s, (y1 - y0) * s},
                           solid_.x,
                           solid_.y,
                           solid_.x,
                           solid_.y});
        }
        return;
    }
    const float s = pixelSize / kBakeHeight;
    float pen = left;
    for (const char c : text) {
        const stbtt_bakedchar& g = baked_->chars[c - kFirstChar];
        const float w = static_cast<float>(g.x1 - g.x0) * s;
        const float h = static_cast<float>(g.y1 - g.y0) * s;
        // A space has an empty box: it adds no quad, but the pen still advances below.
        if (w > 0.0f && h > 0.0f) {
            const float x = pen + g.xoff * s;
            // yoff counts downwards from the baseline and is negative for ink above it: -34 at
            // full size puts the top 34 above.
            const float top = baseline - g.yoff * s;
            out.push_back({{x, top - h, w, h},
                           static_cast<float>(g.x0) / static_cast<float>(width_),
                           static_cast<float>(g.y0) / static_cast<float>(height_),
                           static_cast<float>(g.x1) / static_cast<float>(width_),
                           static_cast<float>(g.y1) / static_cast<float>(height_)});
        }
        pen += g.xadvance * s;
    }
}

void TextFont::lineAt(std::string_view line, float left, float lineMiddle, float pixelSize,
                      std::vector<GlyphQuad>& out) const {
    if (pixelSize <= 0.0f) return;
    // Where the baseline sits below the middle of a line.
    const float ascent = baked_ ? baked_->ascent * pixelSize / kBakeHeight : pixelSize * 0.75f;
    // Descent is negative, so half the sum is how far the baseline lies below the middle. In the
    // fallback at size 20, 15 and -5 give 5, leaving 10 on either side.
    const float descent = baked_ ? baked_->descent * pixelSize / kBakeHeight : -pixelSize * 0.25f;
    lineQuads(line, left, lineMiddle - (ascent + descent) * 0.5f, pixelSize, out);
}

// Centres the block vertically and each line horizontally. Long lines are neither wrapped nor
// clipped, so they can extend beyond the box.
std::vector<GlyphQuad> TextFont::layout(std::string_view text, const Rect& box, float pixelSize) const {
    std::vector<GlyphQuad> out;
    if (pixelSize <= 0.0f) return out;
    const auto parts = lines(text);
    const float lineHeight = lineSpacing(pixelSize);
    const float blockHeight = lineHeight * static_cast<float>(parts.size());
    float lineMiddle = box.center().y + blockHeight * 0.5f - lineHeight * 0.5f;
    for (const std::string_view line : parts) {
        lineAt(line, box.center().x - lineWidth(line, pixelSize) * 0.5f, lineMiddle, pixelSize, out);
        lineMiddle -= lineHeight;
    }
    return out;
}

}  // namespace engine::desktop
