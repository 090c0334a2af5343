// The browser runs no other programs: starting one fails as on a system without them, and the
// caller reports it (the game opens addresses through the page instead).
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
