/*
 * Builds a mailto address from the settings of the running build and asks the application to open
 * it. The subject is joined first and escaped as a whole, so its colon, spaces and bars are
 * encoded too, while the feedback address goes in as it is.
 */
#include "menus/feedback_mail.hpp"

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace patrol {

std::string FeedbackMail::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte turns into a percent sign and two digits.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // A plain char may be signed, so the byte 0xC3 could be negative and give a bad table
        // index; unsigned, it yields 12 and 3, hence "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string FeedbackMail::address(std::string_view feedbackAddress, std::string_view productName,
                                  std::string_view identifier, std::string_view platformName) {
    std::string subject = "Feedback :";
    subject.append(productName).append("|").append(identifier).append("|").append(platformName);
    return "mailto:" + std::string(feedbackAddress) + "?subject=" + escape(subject) + "&body=" + escape("");
}

bool FeedbackMail::send() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return false;
    auto& app = world->service<engine::Application>();
    if (!app.hasSettings() || app.settings().feedbackEmail.empty()) {
        engine::Log::error("Feedback: no feedback address in the settings of this build");
        return false;
    }
    return app.openURL(
        address(app.settings().feedbackEmail, app.productName(), app.identifier(), app.platformName()));
}

}  // namespace patrol
