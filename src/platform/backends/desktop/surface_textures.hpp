#pragma once
// The procedural textures of the world's surfaces, made at load (a few milliseconds):
// - the streets: one 60 m tile of the city grid, a 20 m street along each axis through its
//   corner (four 3.5 m lanes and 3 m pavements), with lane markings, kerbs, paving and zebra
//   crossings at the junction. The "Streets" surface maps it onto the ground by world x and z.
// - the façade: one 3 m x 3 m bay of an upper storey (a window in a wall) above a shop front.
//   Red is the wall's share (0 is glass), green the darkening of frames and signs.
#include <vector>

namespace engine::desktop {

/// RGBA pixels, rows from the first (v = 0) up.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

/// The street tile, `size` x `size` texels for 60 m.
TextureImage makeStreetTile(int size);
/// The façade bay: `size` wide, 2 * `size` tall (the upper storey first, then the shop front).
TextureImage makeFacadeBay(int size);

}  // namespace engine::desktop
