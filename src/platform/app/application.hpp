#pragma once
// The application service: identity (product name, identifier, platform), opening addresses in
// the system's handler, quitting and the frame-rate target.
//
// Opening an address: only http, https, mailto and market addresses are accepted, and only
// without spaces, control or non-ASCII characters (a real address percent-encodes them). On the
// desktop the address goes to the system opener (xdg-open) as one argument of a spawned
// process, never through a shell, so no character of it can become a command. Headless, the
// address is only recorded. Either way every accepted address is kept in openedAddresses().
#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/app_settings.hpp"
#include "platform/core/services.hpp"

namespace engine {

class World;

class Application final : public FrameSystem {
public:
    /// Where the game runs: headless records addresses, desktop hands them to the opener.
    enum class Host { Headless, Desktop };

    explicit Application(World& world);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- Settings --------------------------------------------------------------------------
    /// The folder holding the game's content files; "content" (relative to the working
    /// directory) until the executable sets it.
    const std::string& contentDirectory() const { return contentDirectory_; }
    void setContentDirectory(std::string dir) { contentDirectory_ = std::move(dir); }
    /// Loads `path` (default: settings.json in the content directory). Returns an empty string
    /// on success, else the reason; the settings loaded before stay as they were.
    std::string loadSettings(const std::string& path);
    std::string loadSettings();
    bool hasSettings() const { return hasSettings_; }
    /// The loaded settings (all empty before a successful load).
    const AppSettings& settings() const { return settings_; }

    // --- Identity --------------------------------------------------------------------------
    const std::string& productName() const { return settings_.productName; }
    const std::string& identifier() const { return settings_.identifier; }
    /// "Headless", or the desktop's system ("Linux").
    std::string platformName() const;
    Host host() const { return host_; }
    void setHost(Host host) { host_ = host; }

    // --- Services --------------------------------------------------------------------------
    /// Opens `address` in the system's handler. False (with an error logged) when the address
    /// is refused or the opener cannot be started.
    bool openURL(std::string_view address);
    /// Every address accepted so far, oldest first.
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    /// The opener program looked up on PATH (tests substitute a recorder).
    void setOpenerProgram(std::string program) { opener_ = std::move(program); }
    /// Where the game's host opens addresses itself (a browser page opens a new tab), the
    /// backend hands that here and no program is started.
    void setHostOpener(std::function<void(const std::string&)> open) { hostOpener_ = std::move(open); }
    /// Why `address` may not be opened, or an empty string when it may.
    static std::string addressProblem(std::string_view address);

    /// Asks the main loop to stop after this frame.
    void quit();
    bool isQuitRequested() const { return quitRequested_; }

    /// Frames per second the main loop aims at; -1 is the platform's default.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Collects finished opener processes and reports the ones that failed.
    void endFrame() override;

private:
    struct Child {
        pid_t pid;
        std::string address;
    };
    void reapChildren();

    World& world_;
    std::string contentDirectory_ = "content";
    AppSettings settings_;
    bool hasSettings_ = false;
    Host host_ = Host::Headless;
    std::string opener_ = "xdg-open";
    std::function<void(const std::string&)> hostOpener_;
    std::vector<std::string> opened_;
    std::vector<Child> children_;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace engine
