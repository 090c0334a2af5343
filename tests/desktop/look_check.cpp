// Checks that a screenshot shows what it should: its size, how many colours it has, and, in
// regions given as fractions of the picture, the share of pixels of a hue or near a colour.
//
// usage: look_check FILE WIDTH HEIGHT MIN_COLOURS [CHECK ...]
//   CHECK is NAME:X0,Y0,X1,Y1:hue=LO-HI:SHARE   pixels of that hue (degrees; saturated ones only)
//         or NAME:X0,Y0,X1,Y1:near=RRGGBB/TOL:SHARE   pixels within TOL of that colour
//         or NAME:X0,Y0,X1,Y1:bright=MIN:SHARE        pixels whose brightest channel is MIN or more
// (y runs down from the top); a SHARE written "<S" asks for at most S instead of at least S (what
// must be absent). Each failed check is printed with the share found.
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

void hsv(const unsigned char* p, float& hue, float& sat, float& val) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    val = hi;
    sat = hi > 0.0f ? d / hi : 0.0f;
    if (d <= 1e-6f) {
        hue = 0.0f;
    } else if (hi == r) {
        hue = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    } else if (hi == g) {
        hue = 60.0f * ((b - r) / d + 2.0f);
    } else {
        hue = 60.0f * ((r - g) / d + 4.0f);
    }
}

bool inHue(float hue, float lo, float hi) {
    return lo <= hi ? (hue >= lo && hue <= hi) : (hue >= lo || hue <= hi);  // a range may wrap past 360
}

// Runs one check; false with a message when it fails or cannot be read.
bool check(const Image& img, const std::string& spec, std::string& message) {
    std::vector<std::string> parts;
    std::stringstream ss(spec);
    for (std::string p; std::getline(ss, p, ':');) parts.push_back(p);
    if (parts.size() != 4) {
        message = "'" + spec + "' is not NAME:REGION:TEST:SHARE";
        return false;
    }
    float x0, y0, x1, y1;
    if (std::sscanf(parts[1].c_str(), "%f,%f,%f,%f", &x0, &y0, &x1, &y1) != 4) {
        message = parts[0] + ": the region '" + parts[1] + "' is not X0,Y0,X1,Y1";
        return false;
    }
    const bool atMost = !parts[3].empty() && parts[3][0] == '<';
    const float want = std::strtof(parts[3].c_str() + (atMost ? 1 : 0), nullptr);
    const int px0 = std::clamp(static_cast<int>(x0 * img.w), 0, img.w - 1);
    const int px1 = std::clamp(static_cast<int>(x1 * img.w), px0 + 1, img.w);
    const int py0 = std::clamp(static_cast<int>(y0 * img.h), 0, img.h - 1);
    const int py1 = std::clamp(static_cast<int>(y1 * img.h), py0 + 1, img.h);
    float lo = 0, hi = 0;
    unsigned colour = 0;
    int tol = 0;
    const bool hueTest = parts[2].rfind("hue=", 0) == 0;
    const bool brightTest = parts[2].rfind("bright=", 0) == 0;
    int brightest = 0;
    if (brightTest) {
        if (std::sscanf(parts[2].c_str() + 7, "%d", &brightest) != 1) {
            message = parts[0] + ": '" + parts[2] + "' is not bright=MIN";
            return false;
        }
    } else if (hueTest) {
        if (std::sscanf(parts[2].c_str() + 4, "%f-%f", &lo, &hi) != 2) {
            message = parts[0] + ": '" + parts[2] + "' is not hue=LO-HI";
            return false;
        }
    } else if (parts[2].rfind("near=", 0) == 0) {
        if (std::sscanf(parts[2].c_str() + 5, "%6x/%d", &colour, &tol) != 2) {
            message = parts[0] + ": '" + parts[2] + "' is not near=RRGGBB/TOL";
            return false;
        }
    } else {
        message = parts[0] + ": unknown test '" + parts[2] + "'";
        return false;
    }
    long hits = 0, total = 0;
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            const unsigned char* p = &img.rgb[(static_cast<size_t>(y) * img.w + x) * 3];
            ++total;
            if (brightTest) {
                if (std::max({p[0], p[1], p[2]}) >= brightest) ++hits;
            } else if (hueTest) {
                float h, s, v;
                hsv(p, h, s, v);
                if (s >= 0.25f && v >= 0.15f && inHue(h, lo, hi)) ++hits;
            } else {
                const int r = static_cast<int>((colour >> 16) & 0xFF),
                          g = static_cast<int>((colour >> 8) & 0xFF), b = static_cast<int>(colour & 0xFF);
                if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
                    ++hits;
            }
        }
    }
    const float share = total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line, "%s: %.4f of the region (wanted at %s %.4f)", parts[0].c_str(), share,
                  atMost ? "most" : "least", want);
    message = line;
    return atMost ? share <= want : share >= want;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: look_check FILE WIDTH HEIGHT MIN_COLOURS [CHECK ...]\n");
        return 2;
    }
    Image img;
    int n = 0;
    unsigned char* pixels = stbi_load(argv[1], &img.w, &img.h, &n, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "look_check: %s does not load as an image\n", argv[1]);
        return 1;
    }
    img.rgb.assign(pixels, pixels + static_cast<size_t>(img.w) * img.h * 3);
    stbi_image_free(pixels);
    bool ok = true;
    if (img.w != std::atoi(argv[2]) || img.h != std::atoi(argv[3])) {
        std::fprintf(stderr, "look_check: %s is %dx%d, expected %sx%s\n", argv[1], img.w, img.h, argv[2],
                     argv[3]);
        ok = false;
    }
    std::unordered_set<unsigned> colours;
    for (size_t i = 0; i < img.rgb.size(); i += 3)
        colours.insert(static_cast<unsigned>(img.rgb[i]) << 16 | static_cast<unsigned>(img.rgb[i + 1]) << 8 |
                       img.rgb[i + 2]);
    const size_t minColours = static_cast<size_t>(std::atol(argv[4]));
    std::printf("look_check: %s has %zu colours\n", argv[1], colours.size());
    if (colours.size() < minColours) {
        std::fprintf(stderr, "look_check: fewer than %zu colours\n", minColours);
        ok = false;
    }
    for (int i = 5; i < argc; ++i) {
        std::string message;
        const bool passed = check(img, argv[i], message);
        std::printf("  %s %s\n", passed ? "ok  " : "FAIL", message.c_str());
        ok = ok && passed;
    }
    return ok ? 0 : 1;
}
