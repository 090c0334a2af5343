// Checks a screenshot: it loads as a PNG of the given size and is not one flat colour.
// usage: png_check FILE WIDTH HEIGHT MIN_COLOURS
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

// The exit code tells the calling script what happened: 0 for a pass, 1 for a picture that fails a
// check or does not load, 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT MIN_COLOURS\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    // The last argument makes stb convert to three bytes a pixel, whatever the file holds, so the
    // i * 3 indexing below fits greyscale and RGBA files too.
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "png_check: %s does not load as an image: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    const size_t minColours = static_cast<size_t>(std::atoi(argv[4]));
    std::unordered_set<unsigned> colours;
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
        // One number per colour: red 255, green 128, blue 0 packs to 0xFF8000, so equal pixels
        // fall together in the set.
        colours.insert(static_cast<unsigned>(pixels[i * 3]) << 16 |
                       static_cast<unsigned>(pixels[i * 3 + 1]) << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    std::printf("png_check: %s is %dx%d with %zu distinct colours\n", argv[1], w, h, colours.size());
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "png_check: expected %dx%d\n", wantW, wantH);
        return 1;
    }
    if (colours.size() < minColours) {
        std::fprintf(stderr, "png_check: fewer than %zu colours: the picture is (nearly) flat\n", minColours);
        return 1;
    }
    return 0;
}
