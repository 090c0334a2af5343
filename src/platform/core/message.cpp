/*
 * Logs an error naming the message when callWith cannot fit the argument to the handler.
 */
#include "platform/core/message.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace engine {

void MessageTable::reportMismatch(MessageName name) {
    Log::error(std::string("Message '") + name.text +
               "' was sent with an argument its handler does not take");
}

}  // namespace engine
