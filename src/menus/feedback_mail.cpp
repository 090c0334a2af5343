#include "menus/feedback_mail.hpp"

#include "platform/app/application.hpp"

namespace patrol::feedback {

std::string escapeForAddress(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string mailAddress(const engine::Application& app) {
    const std::string subject =
        "Feedback :" + app.productName() + "|" + app.identifier() + "|" + app.platformName();
    return "mailto:" + app.settings().feedbackEmail + "?subject=" + escapeForAddress(subject) +
           "&body=" + escapeForAddress("");
}

void sendMail(engine::Application& app) {
    app.openURL(mailAddress(app));
}

}  // namespace patrol::feedback
