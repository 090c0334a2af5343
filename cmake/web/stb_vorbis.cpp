// stb_vorbis's implementation for the web build (the desktop build links Debian's libstb).
#include <stb/stb_vorbis.h>
