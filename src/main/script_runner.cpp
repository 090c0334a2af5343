/*
 * Runs a script's commands in order through one shared context, stopping at the first that fails
 * or as soon as one sets quit, which still returns 0.
 */
#include "main/script_runner.hpp"

#include "main/script_commands.hpp"
#include "platform/core/log.hpp"

namespace patrol {

int ScriptRunner::run(const Script& script) {
    ScriptContext context{world_, frames_, log_, {}};
    for (const ScriptCommand& c : script.commands) {
        if (!c.form->run(context, c)) {
            failure_ = script.path + ":" + std::to_string(c.line) + ": " + context.failure;
            engine::Log::error(failure_);
            return 3;
        }
        if (context.quit) break;
    }
    return 0;
}

}  // namespace patrol
