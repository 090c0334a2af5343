// The game in a browser page. The page (web/index.html) loads the content folder into the
// file system as /content and the player's data folder from IndexedDB as /data before main runs;
// main sets the world up as the desktop game does for free play (consent, loading bar, main
// menu) and hands the frames to the browser's loop. The page's address may ask for a graphics
// quality (?quality=low|medium|high), as --quality does on the desktop, and for fixed-step
// frames (?step=fixed), as scripted runs have on the desktop.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/app/application.hpp"
#include "platform/app/save_transfer.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/backends/web/web_backend.hpp"
#include "platform/backends/web/web_file_transfer.hpp"
#include "platform/backends/web/web_storage.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "session/save_health.hpp"
#include "session/save_import.hpp"
#include "session/save_load_manager.hpp"

namespace {

constexpr const char* kContentFolder = "/content";

// Everything the page's frames need, alive until the game quits.
struct WebGame {
    engine::World world;
    std::unique_ptr<engine::web::WebBackend> backend;
};

std::string queryValue(const char* name) {
    const int address = EM_ASM_INT(
        {
            const value = new URLSearchParams(location.search).get(UTF8ToString($0));
            return value ? allocateUTF8(value) : 0;
        },
        name);
    if (address == 0) return {};
    char* text = reinterpret_cast<char*>(static_cast<std::uintptr_t>(address));
    std::string value(text);
    std::free(text);
    return value;
}

// A message for the player on the page itself, when the game cannot run.
void showFailure(const std::string& message) {
    engine::Log::error(message);
    EM_ASM(
        {
            if (Module.pcFailed) Module.pcFailed(UTF8ToString($0));
        },
        message.c_str());
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The save file out as a download (named as the desktop game keeps it), and a chosen file in:
// read as a save first, then put in place of the save file, and the page starts again on it (the running game
// would otherwise write its own progress back over it).
engine::SaveTransfer::Platform saveTransfer() {
    engine::SaveTransfer::Platform p;
    p.exportSave = [](const engine::SaveTransfer::Done& done) {
        const std::string path =
            patrol::SaveLoadManager::workOutDataPath() + "/" + patrol::SaveLoadManager::fileName;
        const std::string bytes = readAll(path);
        if (bytes.empty()) {
            if (done) done(false, "There is no saved progress to export yet.");
            return;
        }
        engine::web::WebFileTransfer::download(patrol::SaveLoadManager::fileName, bytes);
        if (done) done(true, "The save file is downloading.");
    };
    p.importSave = [](engine::SaveTransfer::Done done) {
        engine::web::WebFileTransfer::pick([done](bool picked, const std::string& bytes) {
            if (!picked) {
                if (done) done(false, "No file was chosen; your progress is as it was.");
                return;
            }
            const patrol::SaveImport::Result result = patrol::SaveImport::putInPlace(bytes);
            if (!result.ok) {
                if (done) done(false, result.message);
                return;
            }
            if (done) done(true, result.message + " The game starts again.");
            emscripten_cancel_main_loop();
            engine::web::WebStorage::flush();
            EM_ASM({
                const wait = function() {
                    if (Module.pcStorage.pending()) return setTimeout(wait, 50);
                    location.reload();
                };
                wait();
            });
        });
    };
    return p;
}

void frame(void* user) {
    auto* game = static_cast<WebGame*>(user);
    if (game->backend->frame(emscripten_get_now())) return;
    // The player left through the game's own Exit: write what is pending and let the page
    // say goodbye.
    if (patrol::SaveHealth* health = patrol::SaveHealth::current(); health != nullptr) (void)health->retry();
    emscripten_cancel_main_loop();
    engine::web::WebStorage::flush();
    EM_ASM({
        if (Module.pcQuit) Module.pcQuit();
    });
    delete game;
}

}  // namespace

int main() {
    auto game = std::make_unique<WebGame>();
    engine::World& world = game->world;
    engine::Random::seed(static_cast<std::uint64_t>(emscripten_get_now()));
    world.service<engine::DataDirectory>().setPath(engine::web::WebStorage::kFolder);
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(kContentFolder);
    if (const std::string error = app.loadSettings(); !error.empty()) {
        showFailure("The game's settings could not be read: " + error);
        return 1;
    }
    world.service<engine::ScriptedInput>();
    world.service<engine::EventSystem>();
    if (const std::string quality = queryValue("quality"); !quality.empty()) {
        if (const auto q = engine::RenderSettings::parseQuality(quality)) {
            world.service<engine::RenderSettings>().forceQuality(*q);
        } else {
            engine::Log::warning("Unknown quality '" + quality + "' in the address: low, medium or high");
        }
    }
    if (const std::string error = patrol::registerGameScenes(world, app.contentDirectory(), nullptr);
        !error.empty()) {
        showFailure("The game's content could not be read: " + error);
        return 1;
    }
    if (const std::string error = engine::web::WebStorage::lastError(); !error.empty()) {
        engine::Log::error("Storage: " + error + "; the game starts with no saved progress");
    }
    world.loadSceneNow(0);
    std::string why;
    game->backend = engine::web::WebBackend::open(world, why);
    if (!game->backend) {
        showFailure("The game cannot draw in this browser: " + why);
        return 1;
    }
    game->backend->setFixedStep(queryValue("step") == "fixed");
    engine::startSpeakerOutput(world);
    game->backend->setFlush([] {
        if (patrol::SaveHealth* health = patrol::SaveHealth::current(); health != nullptr)
            (void)health->retry();
    });
    world.service<engine::SaveTransfer>().setPlatform(saveTransfer());
    // The page's own way to the same (its menu, and tests): Module.pcExportSave() and
    // Module.pcImportSave(), each answering through Module.pcTransferDone(ok, message).
    EM_ASM(
        {
            const world = $0;
            Module.pcExportSave = function() {
                Module.ccall('pc_web_transfer', null, [ 'number', 'number' ], [ world, 0 ]);
            };
            Module.pcImportSave = function() {
                Module.ccall('pc_web_transfer', null, [ 'number', 'number' ], [ world, 1 ]);
            };
        },
        &world);
    EM_ASM({
        if (Module.pcStarted) Module.pcStarted();
    });
    // The browser calls frame() once a display refresh from here on; main returns and the
    // runtime stays.
    emscripten_set_main_loop_arg(frame, game.release(), 0, EM_FALSE);
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void pc_web_transfer(engine::World* world, int import) {
    const auto done = [](bool ok, const std::string& message) {
        EM_ASM(
            {
                if (Module.pcTransferDone) Module.pcTransferDone($0 != 0, UTF8ToString($1));
            },
            ok ? 1 : 0, message.c_str());
    };
    auto& transfer = world->service<engine::SaveTransfer>();
    if (import != 0) {
        transfer.importSave(done);
    } else {
        transfer.exportSave(done);
    }
}
