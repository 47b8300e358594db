#pragma once
// The online-services layer. This build has no remote back end: initialisation records
// its options and completes on the next frame; nothing in the game waits for it.
#include <string>

namespace game {

struct InitializationOptions {
    std::string environmentName;
};

class OnlineServices {
public:
    enum class State { Uninitialized, Initializing, Initialized };
    // Starts initialisation and returns at once.
    static void InitializeAsync(const InitializationOptions& options);
    // Completes a pending initialisation (called once per frame by whoever started it).
    static void Poll();
    static State state();
    static const std::string& environmentName();
    static void ResetForTests();
};

}  // namespace game
