/*
 * Keeps the environment name and a three-step state in two variables shared by the whole process;
 * a start request moves the state to Initializing and the next poll to Initialized.
 */
#include "game/services/online_services.h"

#include "engine/log.h"

namespace game {
namespace {
OnlineServices::State g_state = OnlineServices::State::Uninitialized;
std::string g_env;
}  // namespace

void OnlineServices::InitializeAsync(const InitializationOptions& options) {
    // A repeated start is ignored, so the first environment name stays.
    if (g_state != State::Uninitialized) return;
    g_env = options.environmentName;
    g_state = State::Initializing;
}

void OnlineServices::Poll() {
    if (g_state != State::Initializing) return;
    g_state = State::Initialized;
    engine::Log::Info("Online services ready (" + g_env + ")");
}

OnlineServices::State OnlineServices::state() { return g_state; }
const std::string& OnlineServices::environmentName() { return g_env; }
void OnlineServices::ResetForTests() { g_state = State::Uninitialized; g_env.clear(); }

}  // namespace game
