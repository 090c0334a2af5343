// Compares two screenshots of the same moment: the share of pixels whose colour differs by more
// than a tolerance in any channel.
// usage: png_diff A.png B.png TOLERANCE MAX_SHARE    (exit 0 when at most MAX_SHARE differ)
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: png_diff A.png B.png TOLERANCE MAX_SHARE\n");
        return 2;
    }
    int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
    unsigned char* a = stbi_load(argv[1], &wa, &ha, &n, 3);
    unsigned char* b = stbi_load(argv[2], &wb, &hb, &n, 3);
    if (a == nullptr || b == nullptr) {
        std::fprintf(stderr, "png_diff: %s cannot be read\n", a == nullptr ? argv[1] : argv[2]);
        return 1;
    }
    if (wa != wb || ha != hb) {
        std::fprintf(stderr, "png_diff: %dx%d against %dx%d\n", wa, ha, wb, hb);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    const double maxShare = std::atof(argv[4]);
    long differing = 0;
    const long pixels = static_cast<long>(wa) * ha;
    for (long i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[i * 3 + c] - b[i * 3 + c]) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    stbi_image_free(a);
    stbi_image_free(b);
    const double share = static_cast<double>(differing) / static_cast<double>(pixels);
    std::printf("%s ~ %s: %.4f%% of the pixels differ by more than %d\n", argv[1], argv[2], share * 100.0,
                tolerance);
    return share <= maxShare ? 0 : 1;
}
