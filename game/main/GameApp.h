#pragma once
#include "engine/runtime/Application.h"

// The application object: configures the engine, starts the silent title music, settles the
// language and runs the splash. One instance for the life of the process.
class GameApp : public qm::Application {
public:
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The host's callbacks into the game.
void ScaleMyView(const char* n);
void saveShareCallback();
void isAdColonyAdAvailable();
void AdColonyVideoShown();
