#pragma once
// Letters for the interface: a coverage atlas (one byte a pixel) and the quads that lay a line
// out in it. The atlas is baked at start from a TrueType font found on the system (DejaVu Sans,
// as Debian's fonts-dejavu-core installs it); without one, the built-in stroke font of
// stb_easy_font draws the letters as solid bars, so text always shows. Either way the atlas
// holds a block of full coverage for solid rectangles (solidUv()).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/rect.hpp"
#include "platform/math/vector2.hpp"

namespace engine::desktop {

/// A rectangle on screen (pixels, y up) and the atlas area it shows (u, v in 0..1, v down).
struct GlyphQuad {
    Rect screen;
    float u0, v0, u1, v1;
};

class TextFont {
public:
    /// Bakes the first font of `candidates` that loads; the built-in font when none does.
    explicit TextFont(const std::vector<std::string>& candidates = defaultFontPaths());
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    static std::vector<std::string> defaultFontPaths();

    /// The font file in use, or empty for the built-in font.
    const std::string& source() const { return source_; }
    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<unsigned char>& atlas() const { return pixels_; }
    /// A point of the atlas with full coverage.
    Vector2 solidUv() const { return solid_; }

    /// Width in pixels of one line at `pixelSize`.
    float lineWidth(std::string_view line, float pixelSize) const;
    /// Quads for `text` (lines split at '\n') centred in `box`, `pixelSize` pixels a line.
    std::vector<GlyphQuad> layout(std::string_view text, const Rect& box, float pixelSize) const;
    /// Quads for one line (no '\n') from `left`, the middle of the line at `lineMiddle`, added
    /// to `out`: the pieces of a line drawn in different looks join up as one line would.
    void lineAt(std::string_view line, float left, float lineMiddle, float pixelSize,
                std::vector<GlyphQuad>& out) const;
    /// The distance from one line's middle to the next at `pixelSize`.
    static float lineSpacing(float pixelSize) { return pixelSize * 1.15f; }

private:
    struct Baked;
    bool bake(const std::string& path);
    void buildFallback();
    void lineQuads(std::string_view line, float left, float baseline, float pixelSize,
                   std::vector<GlyphQuad>& out) const;

    std::string source_;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
    Vector2 solid_;
    std::unique_ptr<Baked> baked_;  // glyph metrics of the TrueType atlas; null for the built-in font
};

}  // namespace engine::desktop
