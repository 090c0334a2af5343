// libFuzzer target for the content tables, read through the shared content reader: the first
// byte picks the table (a mode's levels, guns.json, shop.json, settings.json or audio/
// clips.json) and the rest is its text. Any text must load or be refused with one line naming
// the file, never a crash, a hang or an unbounded allocation, and a refusal holds no raw bytes
// that are not UTF-8.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/gun_table.hpp"
#include "content/level_table.hpp"
#include "content/shop_table.hpp"
#include "platform/app/app_settings.hpp"
#include "platform/audio/clip_table.hpp"
#include "platform/content/printable_text.hpp"

namespace {

// Settings and clips are read from a file (the clip table resolves paths against its folder).
const std::string& folder() {
    static const std::string dir = [] {
        char name[] = "/tmp/pc-content-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        return std::string(name);
    }();
    return dir;
}

std::string written(const std::string& name, const std::string& text) {
    const std::string path = folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

void expectRefusal(const std::string& error, const std::string& source) {
    if (error.rfind(source, 0) != 0 || error.find('\n') != std::string::npos) std::abort();
    if (engine::printableText(error) != error) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            const patrol::ModeTableLoad load = patrol::parseModeTable("mode1.json", text);
            if (load.table.has_value() == !load.error.empty()) std::abort();
            if (!load.table) expectRefusal(load.error, "mode1.json");
            if (load.table && load.table->levels.empty()) std::abort();
            break;
        }
        case 1: {
            const patrol::GunTableLoad load = patrol::parseGunTable("guns.json", text);
            if (load.table.has_value() == !load.error.empty()) std::abort();
            if (!load.table) expectRefusal(load.error, "guns.json");
            break;
        }
        case 2: {
            const patrol::ShopTableLoad load = patrol::parseShopTable("shop.json", text);
            if (load.table.has_value() == !load.error.empty()) std::abort();
            if (!load.table) expectRefusal(load.error, "shop.json");
            break;
        }
        case 3: {
            const std::string path = written("settings.json", text);
            engine::AppSettings settings;
            const std::string error = engine::loadAppSettings(path, settings);
            if (!error.empty()) expectRefusal(error, path);
            break;
        }
        default: {
            const std::string path = written("clips.json", text);
            engine::ClipFiles files;
            const std::string error = engine::readClipTable(path, files);
            if (!error.empty()) expectRefusal(error, path);
            // What the table lets through stays inside its folder (which holds no symlinks here).
            for (const auto& [name, file] : files) {
                if (name.empty() || file.rfind(folder() + "/", 0) != 0) std::abort();
                if (!engine::clipFileProblem(folder(), file).empty()) std::abort();
            }
            break;
        }
    }
    return 0;
}
