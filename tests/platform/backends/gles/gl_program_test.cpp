// The shaders are written once, in GLSL ES 3.00; a desktop OpenGL context gets them with the
// version line swapped and nothing else touched.
#include <gtest/gtest.h>

#include <string>

#include "platform/backends/gles/gl_program.hpp"

using engine::gles::dialectSource;

// Each row feeds one source and a desktop flag to dialectSource and compares the whole text that
// comes back. Comparing whole strings, not just the first line, shows that nothing after the
// version line is moved, dropped or rewritten.
TEST(ShaderDialect, OnlyTheEsVersionLineChangesAndOnlyForDesktopContexts) {
    struct Case {
        const char* what;
        const char* source;
        bool desktop;
        const char* expected;
    };
    // Only the first row passes false for desktop; its source is also used by the second row, so
    // those two differ by the flag alone.
    const Case cases[] = {
        {"an ES context takes the source as written",
         "#version 300 es\nprecision highp float;\nvoid main() {}\n", false,
         "#version 300 es\nprecision highp float;\nvoid main() {}\n"},
        {"a desktop context gets GLSL 3.30's line, the rest kept",
         "#version 300 es\nprecision highp float;\nvoid main() {}\n", true,
         "#version 330 core\nprecision highp float;\nvoid main() {}\n"},
        {"the defines after the line stay in place", "#version 300 es\n#define SHADOWS\n", true,
         "#version 330 core\n#define SHADOWS\n"},
        {"a source of another version is not guessed at", "#version 310 es\nvoid main() {}\n", true,
         "#version 310 es\nvoid main() {}\n"},
        {"the line must open the source", "// #version 300 es\nvoid main() {}\n", true,
         "// #version 300 es\nvoid main() {}\n"},
        {"an empty source stays empty", "", true, ""},
    };
    // EXPECT lets the later rows run after one fails, and `what` tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(dialectSource(c.source, c.desktop), c.expected) << c.what;
}
