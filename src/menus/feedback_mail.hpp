#pragma once
// The pre-filled feedback e-mail: "mailto:" + address + "?subject=" + S + "&body=" + B, where S
// is "Feedback :" + product name + "|" + application identifier + "|" + platform name and B is
// empty, both percent-encoded as UTF-8 with every space as "%20" (never "+", which a mail client
// would show as a plus sign).
#include <string>
#include <string_view>

namespace patrol {

class FeedbackMail {
public:
    /// Percent-encodes `text`; only the unreserved characters (A-Z a-z 0-9 - _ . ~) stay as they are.
    static std::string escape(std::string_view text);
    /// The whole mailto address.
    static std::string address(std::string_view feedbackAddress, std::string_view productName,
                               std::string_view identifier, std::string_view platformName);
    /// Opens the feedback mail of the running build in the system's handler; false when refused.
    static bool send();
};

}  // namespace patrol
