// tinygltf's implementation for the web build (the desktop build links Debian's libtinygltf);
// stb's implementations are in stb.cpp.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
