/*
 * Checks addresses and passes accepted ones to a host callback or to a spawned opener process, and
 * holds the loaded settings and the quit flag. openURL runs addressProblem first, so a refused
 * address reaches no opener. A spawned process stays in children_ until reapChildren collects it,
 * which is tried at the end of a frame and once more in the destructor.
 */
#include "platform/app/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

// POSIX leaves this declaration to the program; through it the opener inherits the game's own
// environment.
extern char** environ;

namespace engine {

namespace {
constexpr std::size_t kMaxAddressLength = 2048;

// Changes ASCII letters only, whatever the locale, so that "HTTPS" matches "https".
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}
}  // namespace

Application::Application(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Application);
}

Application::~Application() {
    world_.removeFrameSystem(*this);
    // This last pass does not block: an opener that is still running is left alone and does not
    // delay shutdown.
    reapChildren();
}

std::string Application::loadSettings() {
    return loadSettings(contentDirectory_ + "/settings.json");
}

std::string Application::loadSettings(const std::string& path) {
    // Loading into a local keeps settings_ and hasSettings_ as they were when the load fails.
    AppSettings loaded;
    std::string error = loadAppSettings(path, loaded);
    if (!error.empty()) {
        Log::error("Application: cannot load settings: " + error);
        return error;
    }
    settings_ = std::move(loaded);
    hasSettings_ = true;
    return {};
}

std::string Application::platformName() const {
    if (host_ == Host::Headless) return "Headless";
#if defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}

std::string Application::addressProblem(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddressLength) return "the address is longer than 2048 characters";
    for (unsigned char c : address) {
        if (c <= 0x20 || c >= 0x7f) return "the address contains a space, a control or a non-ASCII character";
    }
    const auto colon = address.find(':');
    if (colon == std::string_view::npos) return "the address has no scheme";
    const std::string scheme = lower(address.substr(0, colon));
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        if (rest.substr(0, 2) != "//") return "the address does not continue with \"//\" after its scheme";
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty()) return "the address names no host";
        return {};
    }
    if (scheme == "mailto") {
        if (rest.empty()) return "the mail address is empty";
        return {};
    }
    return "the scheme \"" + scheme + "\" is not http, https, mailto or market";
}

bool Application::openURL(std::string_view address) {
    if (std::string why = addressProblem(address); !why.empty()) {
        Log::error("Application: refused to open \"" + std::string(address) + "\": " + why);
        return false;
    }
    const std::string addr(address);
    if (hostOpener_) {
        hostOpener_(addr);
    } else if (host_ == Host::Desktop) {
        // The address is one argv entry of the opener; no shell ever sees it.
        std::string program = opener_;
        std::string arg = addr;
        char* argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number instead of setting errno, so rc is what strerror
        // gets.
        const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        if (rc != 0) {
            Log::error("Application: cannot start " + opener_ + " to open " + addr + ": " +
                       std::strerror(rc));
            return false;
        }
        children_.push_back({pid, addr});
    }
    // Headless gets here too, with nothing started; a failed start has already returned and is not
    // recorded.
    opened_.push_back(addr);
    Log::info("Application: opening " + addr);
    return true;
}

void Application::quit() {
    if (!quitRequested_) Log::info("Application: quit requested");
    quitRequested_ = true;
}

void Application::endFrame() {
    if (!children_.empty()) reapChildren();
}

void Application::reapChildren() {
    std::erase_if(children_, [this](const Child& child) {
        int status = 0;
        const pid_t r = ::waitpid(child.pid, &status, WNOHANG);
        if (r == 0) return false;  // still running
        // After EINTR the child is kept for the next pass; another error, such as ECHILD, leaves
        // nothing to collect, so the entry is dropped.
        if (r < 0) return errno != EINTR;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::error("Application: " + opener_ + " could not open " + child.address + " (exit status " +
                       std::to_string(WEXITSTATUS(status)) + ")");
        } else if (WIFSIGNALED(status)) {
            Log::error("Application: " + opener_ + " was stopped by signal " +
                       std::to_string(WTERMSIG(status)) + " while opening " + child.address);
        }
        return true;
    });
}

}  // namespace engine
