#pragma once
// The game's loading manager: it also remembers that the game has just been
// started, until someone who cares (the daily rewards, which greet a fresh
// start) clears it.

#include "screens/loading_manager.hpp"

class CarLoadingManager : public LoadingManager {
public:
    /// The scene's loading manager when it is a CarLoadingManager, else null.
    static CarLoadingManager* Instance();

    /// True from the first access until cleared.
    bool IsInitialLoad = false;

protected:
    void Init() override;
};
