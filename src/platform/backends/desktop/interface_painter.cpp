/*
 * Draws the whole interface, and the screen fade over it, in a single OpenGL draw call. Building
 * prepares the shader program and writes two fonts and a small white block into an atlas kept in
 * memory; the first draw adds the sprite files, and the atlas goes to the graphics card whenever
 * it is marked dirty. Each frame the items gathered from the world become triangles in one vertex
 * list, and their order in that list decides what covers what. Because shapes, letters and sprites
 * all sample the same texture, nothing has to be rebound between them. Creation, drawing and
 * destruction need a current OpenGL context.
 */
#include "platform/backends/desktop/detail/interface_painter.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/backends/desktop/detail/text_font.hpp"
#include "platform/backends/desktop/gl_shaders.hpp"
#include "platform/backends/desktop/interface_view.hpp"
#include "platform/backends/gles/gl_program.hpp"
#include "platform/content/content_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/fader/screen_fader.hpp"

namespace engine::desktop {

namespace {

// Texels per side; at four bytes each the copy in memory takes 2048 * 2048 * 4 bytes, or 16 MiB.
constexpr int kAtlasSize = 2048;
// Both the width given to one font and the height of the row: bold fills x 0 to 511, regular 512
// to 1023, and the white block starts at 1024.
constexpr int kFontRow = 512;  // the two fonts side by side above the sprites
// Also the upper limit for a border in the manifest.
constexpr int kMaxSpriteSide = 512;
// How much a sliced sprite's border may be drawn smaller or larger than its pixels.
constexpr float kMinSliceScale = 0.05f;
constexpr float kMaxSliceScale = 8.0f;
// Empty texels between neighbours, so linear filtering does not mix the edge of one sprite into
// the next.
constexpr int kPadding = 2;

// The member order is the layout that build() describes to OpenGL: position at float 0, atlas
// coordinates at 2, colour at 4. Change both together.
struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

// Atlas coordinates from 0 to 1; v0 is the upper edge of the picture, because row 0 of the atlas
// is its top.
struct UvRect {
    float u0, v0, u1, v1;
};

// Where a loaded sprite lies in the atlas. A border of 0 means it is drawn as one rectangle
// instead of nine slices.
struct SpriteSlot {
    UvRect uv;
    int width = 0, height = 0;
    float border = 0.0f;  // in the sprite's pixels
    float scale = 1.0f;   // reference pixels per sprite pixel
};

// OpenGL takes the offset into the bound vertex buffer in the guise of a pointer.
const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

struct InterfacePainter::Impl {
    // Zero means not created yet; the delete calls ignore it, so the destructor also works after a
    // build() that stopped early.
    GLuint program = 0, vao = 0, vbo = 0, atlas = 0;
    GLint uScreen = -1, uAtlas = -1;
    TextFont bold{{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}};
    TextFont regular{{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
    // Kept after the upload, because loadSprites() writes into it later and upload() sends it
    // whole.
    std::vector<unsigned char> pixels;  // RGBA, kAtlasSize square
    UvRect solid{};
    std::map<std::string, SpriteSlot, std::less<>> sprites;
    // Set even when loading finds nothing, so the folder is read once and not every frame.
    bool spritesLoaded = false;
    bool dirty = true;
    std::vector<UiVertex> vertices;

    ~Impl() {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &atlas);
        glDeleteProgram(program);
    }

    // Returns false with `error` filled by the program builder, before any other object exists.
    // The attribute numbers 0, 1 and 2 have to agree with the inputs of the vertex shader.
    bool build(std::string& error) {
        program = gles::buildProgram("interface", shaders::kUiVertex, shaders::kUiFragment, error);
        if (program == 0) return false;
        uScreen = glGetUniformLocation(program, "uScreen");
        uAtlas = glGetUniformLocation(program, "uAtlas");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        // The vertex array remembers the layout and the buffer bound while each pointer is set, so
        // both must be bound first; draw() then only binds the array again.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(4 * sizeof(float)));
        glBindVertexArray(0);
        glGenTextures(1, &atlas);

        // Starts as transparent black, so the gaps between pictures add nothing visible. It must
        // have its full size before copyFont() or setPixel() writes to it.
        pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
        // The left edges 0 and kFontRow are repeated in text(), which needs them to find the
        // glyphs again.
        copyFont(bold, 0);
        copyFont(regular, kFontRow);
        // A solid white block for plain rectangles.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) setPixel(2 * kFontRow + x, y, 255, 255, 255, 255);
        // All corners share one point in the middle of the white block, (1024 + 4) / 2048 across
        // and 4 / 2048 down, so filtering meets only white neighbours however large the rectangle
        // is.
        solid = {(2.0f * kFontRow + 4.0f) / kAtlasSize, 4.0f / kAtlasSize,
                 (2.0f * kFontRow + 4.0f) / kAtlasSize, 4.0f / kAtlasSize};
        return true;
    }

    // Does no range check: x and y must lie within the atlas. Pixel (1, 1) starts at byte (2048 +
    // 1) * 4 = 8196.
    void setPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        const size_t i = (static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)) * 4;
        pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = a;
    }

    // The font's coverage goes into alpha over white. Anything beyond kFontRow in either direction
    // is cut off, so a larger font atlas cannot run into its neighbour or the sprites.
    void copyFont(const TextFont& font, int left) {
        const int w = std::min(font.atlasWidth(), kFontRow), h = std::min(font.atlasHeight(), kFontRow);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                setPixel(left + x, y, 255, 255, 255,
                         font.atlas()[static_cast<size_t>(y * font.atlasWidth() + x)]);
    }

    // Converts coordinates within the font's own atlas to the shared one. For a font atlas 512
    // wide placed at 512, u 0.5 becomes 0.25 + 0.5 * 0.25 = 0.375; v needs no offset, since both
    // fonts start at row 0.
    UvRect fontUv(const TextFont& font, int left, float u0, float v0, float u1, float v1) const {
        const float sx = static_cast<float>(font.atlasWidth()) / kAtlasSize;
        const float sy = static_cast<float>(font.atlasHeight()) / kAtlasSize;
        const float ox = static_cast<float>(left) / kAtlasSize;
        return {ox + u0 * sx, v0 * sy, ox + u1 * sx, v1 * sy};
    }

    // Reads every PNG of the sprites folder into the atlas, shelf by shelf below the fonts.
    void loadSprites(const std::string& folder) {
        // Set before the work begins, so a failure is not repeated on the next frame.
        spritesLoaded = true;
        // Stays empty unless the whole manifest was read without error.
        std::map<std::string, std::pair<float, float>> borders;  // border, scale
        // The nine-slice borders: {"ui_button": {"border": 24, "scale": 0.5}}. A bad manifest is
        // refused whole, so no sprite is drawn with half a table's borders.
        const std::string manifest = folder + "/sprites.json";
        // The error code keeps the test from throwing; a folder without a manifest is normal and
        // simply gives unsliced sprites.
        if (std::error_code missing; std::filesystem::exists(manifest, missing)) {
            std::map<std::string, std::pair<float, float>> read;
            const std::string error = content::readContentFile(manifest, [&](const content::Reader& root) {
                for (const auto& [name, entry] : root.members()) {
                    entry.expectObject();
                    read[name] = {
                        entry.number("border", std::nullopt, 0.0f, static_cast<float>(kMaxSpriteSide)),
                        entry.number("scale", 1.0f, kMinSliceScale, kMaxSliceScale)};
                }
            });
            if (error.empty()) {
                borders = std::move(read);
            } else {
                Log::error(error + "; sprites are drawn unsliced");
            }
        }
        // With an error code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.path().extension() == ".png") files.push_back(e.path());
        // Directory order is unspecified. Sorting gives the same packing on each run, and with it
        // the same sprites left out when the atlas is full.
        std::sort(files.begin(), files.end());
        // The first shelf begins at row 514, under the fonts. `shelf` is the height of the tallest
        // sprite placed on the current one.
        int x = 0, y = kFontRow + kPadding, shelf = 0;
        for (const auto& path : files) {
            int w = 0, h = 0, n = 0;
            // The last argument forces four channels whatever the file holds, which the copy below
            // relies on; `n` receives the file's own count and is not used.
            unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
            if (data == nullptr) {
                Log::error("Sprite " + path.string() + " could not be read (" + stbi_failure_reason() +
                           "); drawing a plain rectangle");
                // A skipped file gets no entry in `sprites`, and that is what makes sprite() draw
                // a plain rectangle for its name.
                continue;
            }
            if (w > kMaxSpriteSide || h > kMaxSpriteSide) {
                Log::error("Sprite " + path.string() + " is larger than " + std::to_string(kMaxSpriteSide) +
                           " pixels; drawing a plain rectangle");
                stbi_image_free(data);
                continue;
            }
            // A new shelf starts when the sprite and its padding would pass the right edge: at x
            // 1800 a sprite 300 wide needs 2102 of 2048 texels. The step down uses the tallest
            // sprite of the shelf just closed.
            if (x + w + kPadding > kAtlasSize) {
                x = 0;
                y += shelf + kPadding;
                shelf = 0;
            }
            // Only this sprite is given up. The position does not advance, so a lower one later in
            // the list may still fit.
            if (y + h > kAtlasSize) {
                Log::error("Sprite " + path.string() +
                           " does not fit the interface atlas; drawing a plain rectangle");
                stbi_image_free(data);
                continue;
            }
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) {
                    const unsigned char* p =
                        data + (static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)) * 4;
                    setPixel(x + c, y + r, p[0], p[1], p[2], p[3]);
                }
            stbi_image_free(data);
            SpriteSlot slot;
            // Half a texel is taken off each side so sampling stops at the centres of the
            // outermost texels. A sprite 64 wide at x 0 runs from 0.5 / 2048 to 63.5 / 2048.
            slot.uv = {(static_cast<float>(x) + 0.5f) / kAtlasSize,
                       (static_cast<float>(y) + 0.5f) / kAtlasSize,
                       (static_cast<float>(x + w) - 0.5f) / kAtlasSize,
                       (static_cast<float>(y + h) - 0.5f) / kAtlasSize};
            slot.width = w, slot.height = h;
            const std::string name = path.stem().string();
            if (auto b = borders.find(name); b != borders.end()) {
                // Capped at half the shorter side so opposite borders cannot overlap within the
                // sprite: a border of 24 on a 40 by 32 sprite becomes 16.
                slot.border = std::min(b->second.first, static_cast<float>(std::min(w, h)) * 0.5f);
                slot.scale = b->second.second;
            }
            // Keyed by the file name without its extension, which is the name an item carries in
            // `text`.
            sprites[name] = slot;
            x += w + kPadding;
            shelf = std::max(shelf, h);
        }
        // The memory copy has changed, so draw() must upload it before the sprites can appear.
        dirty = true;
    }

    // Replaces the complete texture, which is simple and costs little here because the atlas
    // changes only on loading.
    void upload() {
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        // Only the base level is supplied. The default minifying filter expects mipmaps, and
        // without this setting the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty = false;
    }

    // Appends two triangles without an index buffer. Screen y grows upwards while v runs down the
    // picture, so the lower corners take v1.
    void rect(const Rect& r, const UvRect& uv, const Color& c) {
        const UiVertex bl{r.x, r.y, uv.u0, uv.v1, c.r, c.g, c.b, c.a};
        const UiVertex br{r.xMax(), r.y, uv.u1, uv.v1, c.r, c.g, c.b, c.a};
        const UiVertex tr{r.xMax(), r.yMax(), uv.u1, uv.v0, c.r, c.g, c.b, c.a};
        const UiVertex tl{r.x, r.yMax(), uv.u0, uv.v0, c.r, c.g, c.b, c.a};
        vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
    }

    // Expects the corners counter-clockwise, beginning with the one that shows the lower left of
    // the picture. The two triangles share the diagonal from corner 0 to corner 2.
    void quad(const std::array<Vector2, 4>& p, const UvRect& uv, const Color& c) {
        const UiVertex a{p[0].x, p[0].y, uv.u0, uv.v1, c.r, c.g, c.b, c.a};
        const UiVertex b{p[1].x, p[1].y, uv.u1, uv.v1, c.r, c.g, c.b, c.a};
        const UiVertex d{p[2].x, p[2].y, uv.u1, uv.v0, c.r, c.g, c.b, c.a};
        const UiVertex e{p[3].x, p[3].y, uv.u0, uv.v0, c.r, c.g, c.b, c.a};
        vertices.insert(vertices.end(), {a, b, d, a, d, e});
    }

    // Nine slices: corners keep their size, edges stretch one way, the middle both.
    void sliced(const Rect& r, const SpriteSlot& s, float refScale, const Color& c) {
        // From sprite pixels to screen pixels: a border of 24 with scale 0.5 and refScale 2 is 24
        // pixels wide on screen.
        float edge = s.border * s.scale * refScale;
        // In a rectangle too small for both borders they shrink until they meet in the middle;
        // otherwise opposite corners would cross.
        edge = std::min({edge, r.width * 0.5f, r.height * 0.5f});
        // The border's share of the sprite's range: 24 of 96 pixels is a quarter of it. It does
        // not follow the shrunken edge, so a small rectangle squeezes the whole corner instead of
        // cropping it.
        const float du = (s.uv.u1 - s.uv.u0) * s.border / static_cast<float>(s.width);
        const float dv = (s.uv.v1 - s.uv.v0) * s.border / static_cast<float>(s.height);
        const float xs[4] = {r.x, r.x + edge, r.xMax() - edge, r.xMax()};
        const float ys[4] = {r.yMax(), r.yMax() - edge, r.y + edge, r.y};  // top down, as v runs
        const float us[4] = {s.uv.u0, s.uv.u0 + du, s.uv.u1 - du, s.uv.u1};
        const float vs[4] = {s.uv.v0, s.uv.v0 + dv, s.uv.v1 - dv, s.uv.v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // `ys` runs downwards, so the lower edge of the cell is the next entry.
                const Rect cell{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]};
                // When the borders meet, the middle column or row has no size left and is skipped.
                if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
                rect(cell, {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
            }
    }

    // An unknown name gives a plain rectangle in the item's colour. A sliced sprite is fitted
    // whole into the rectangle and ignores `fill`.
    void sprite(const InterfaceItem& item) {
        const auto it = sprites.find(item.text);
        if (it == sprites.end()) {
            rect(item.rect, solid, item.color);
            return;
        }
        const SpriteSlot& s = it->second;
        if (s.border > 0.0f) {
            sliced(item.rect, s, item.pixelSize, item.color);
            return;
        }
        UvRect uv = s.uv;
        // Cuts the picture from the right: at fill 0.25 only its left quarter is mapped onto the
        // rectangle, so it is cropped and not squeezed.
        uv.u1 = uv.u0 + (uv.u1 - uv.u0) * std::clamp(item.fill, 0.0f, 1.0f);
        rect(item.rect, uv, item.color);
    }

    // Splits the text into rows, measures them, shrinks the size if needed and places every glyph
    // before drawing any. The glyphs are collected first because the shadows have to go under all
    // letters.
    void text(const InterfaceItem& item) {
        // The text's lines, each a row of pieces in one look (the runs of its markup).
        struct Piece {
            // Views into the run's string, which must outlive `rows`; nothing is copied here.
            std::string_view text;
            const TextRun* run;
        };
        // Stands in for missing runs so that plain text takes the same path. It is declared out
        // here because the pieces keep pointers to it until the end.
        std::vector<TextRun> single;
        const std::vector<TextRun>* runs = &item.runs;
        if (runs->empty()) {
            single.push_back({item.text, item.color, item.bold});
            runs = &single;
        }
        std::vector<std::vector<Piece>> rows(1);
        for (const TextRun& run : *runs) {
            size_t start = 0;
            while (true) {
                // For "ab\ncd" the first pass takes "ab", opens a row and goes on at index 3; the
                // second finds no break and takes "cd". Two breaks in a row leave an empty row,
                // which still counts in the height.
                const size_t nl = run.text.find('\n', start);
                const std::string_view piece(run.text.data() + start,
                                             (nl == std::string::npos ? run.text.size() : nl) - start);
                if (!piece.empty()) rows.back().push_back({piece, &run});
                if (nl == std::string::npos) break;
                rows.emplace_back();
                start = nl + 1;
            }
        }
        auto fontOf = [this](bool heavy) -> const TextFont& { return heavy ? bold : regular; };
        auto rowWidth = [&](const std::vector<Piece>& row, float size) {
            float w = 0.0f;
            for (const Piece& p : row) w += fontOf(p.run->bold).lineWidth(p.text, size);
            return w;
        };
        // The widest line decides whether the text must shrink to fit its box.
        float size = item.pixelSize, widest = 0.0f;
        for (const auto& row : rows) widest = std::max(widest, rowWidth(row, size));
        // Leaves 6 % of the box free: with a box 200 wide and a widest line of 376 the size is
        // multiplied by 188 / 376 = 0.5. The test for zero keeps an empty text out of the
        // division.
        if (widest > item.rect.width * 0.94f && widest > 0.0f) size *= item.rect.width * 0.94f / widest;
        struct Glyph {
            GlyphQuad quad;
            UvRect uv;
            Color color;
        };
        std::vector<Glyph> glyphs;
        std::vector<GlyphQuad> quads;
        const float spacing = TextFont::lineSpacing(size);
        // The block of rows is centred on the box. Three rows with spacing 20 have their middles
        // at +20, 0 and -20 from the centre.
        float lineMiddle =
            item.rect.center().y + spacing * static_cast<float>(rows.size()) * 0.5f - spacing * 0.5f;
        for (const auto& row : rows) {
            // Each row is centred by itself, measured again at the final size.
            float pen = item.rect.center().x - rowWidth(row, size) * 0.5f;
            for (const Piece& p : row) {
                const TextFont& font = fontOf(p.run->bold);
                const int left = p.run->bold ? 0 : kFontRow;
                quads.clear();
                font.lineAt(p.text, pen, lineMiddle, size, quads);
                for (const GlyphQuad& g : quads)
                    glyphs.push_back({g, fontUv(font, left, g.u0, g.v0, g.u1, g.v1), p.run->color});
                // The pen carries on across pieces, so a change of colour or weight continues the
                // same line.
                pen += font.lineWidth(p.text, size);
            }
            lineMiddle -= spacing;
        }
        // A soft drop shadow keeps light letters readable over the world.
        const float o = std::max(1.0f, std::round(size / 20.0f));
        // All shadows go before all letters, so no shadow darkens a neighbouring letter.
        for (const Glyph& g : glyphs) {
            const Rect r{g.quad.screen.x + o * 0.6f, g.quad.screen.y - o, g.quad.screen.width,
                         g.quad.screen.height};
            rect(r, g.uv, Color{0.02f, 0.03f, 0.05f, g.color.a * 0.55f});
        }
        for (const Glyph& g : glyphs) rect(g.quad.screen, g.uv, g.color);
    }

    // Loading comes before the upload and the upload before the draw call, so new sprites show in
    // the same frame.
    void draw(World& world, int width, int height) {
        // Put off until the first draw because the content folder is known through the world;
        // without an application the relative folder "content" is used.
        if (!spritesLoaded) {
            const Application* app = world.findService<Application>();
            loadSprites((app ? app->contentDirectory() : std::string("content")) + "/sprites");
        }
        if (dirty) upload();
        vertices.clear();
        for (const InterfaceItem& item : collectInterface(world)) {
            if (item.hasTrack) {
                // The track of a filled image follows the shape of its sliced sprite; everything
                // else gets a plain bar.
                const auto slot =
                    item.kind == InterfaceItem::Kind::Sprite ? sprites.find(item.text) : sprites.end();
                // Fades with its item: at item alpha 0.5 the track has 0.3.
                const Color track{0.04f, 0.06f, 0.09f, 0.6f * item.color.a};
                if (slot != sprites.end() && slot->second.border > 0.0f) {
                    sliced(item.track, slot->second, item.pixelSize, track);
                } else {
                    rect(item.track, solid, track);
                }
                // With nothing filled, the track alone is drawn.
                if (item.rect.width <= 0.0f) continue;
            }
            switch (item.kind) {
                case InterfaceItem::Kind::Rectangle:
                    rect(item.rect, solid, item.color);
                    break;
                case InterfaceItem::Kind::Sprite:
                    sprite(item);
                    break;
                case InterfaceItem::Kind::Text:
                    text(item);
                    break;
                case InterfaceItem::Kind::Quad: {
                    // A quad without a name, or with one that was not loaded, is filled with plain
                    // colour; borders and `fill` play no part for quads.
                    const auto it = item.text.empty() ? sprites.end() : sprites.find(item.text);
                    quad(item.corners, it == sprites.end() ? solid : it->second.uv, item.color);
                    break;
                }
            }
        }
        // Added last so the fade covers the complete interface.
        if (auto* fader = world.findService<ScreenFader>()) {
            const Color c = fader->overlayColor();
            if (c.a > 0.0f) rect({0, 0, static_cast<float>(width), static_cast<float>(height)}, solid, c);
        }
        if (vertices.empty()) return;
        // The vertex order alone decides what lies on top. The depth test stays off after this
        // method, unlike blending, so a later pass that needs it has to enable it.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glUniform1i(uAtlas, 0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The buffer is filled anew each frame, since the vertex list is rebuilt and its length
        // changes.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
};

InterfacePainter::InterfacePainter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
InterfacePainter::~InterfacePainter() = default;

// Returns null with `error` set when the program cannot be built; the half-built Impl is destroyed
// on the way out.
std::unique_ptr<InterfacePainter> InterfacePainter::create(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->build(error)) return nullptr;
    return std::unique_ptr<InterfacePainter>(new InterfacePainter(std::move(impl)));
}

void InterfacePainter::draw(World& world, int width, int height) {
    impl_->draw(world, width, height);
}

}  // namespace engine::desktop
