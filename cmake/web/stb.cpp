// The implementations of the stb headers, compiled once for the web build (the desktop build
// links Debian's libstb). stb_vorbis keeps one-letter macros, so it has a file of its own.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
