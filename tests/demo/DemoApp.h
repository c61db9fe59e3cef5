#pragma once
#include "engine/runtime/Application.h"
#include "engine/scene/Layer.h"

namespace qm::demo {

// The engine's stand-in for the game, so that the shells can be built and tested before the
// game exists: a snowy scene with moving sprites, a bell button and a layer that logs touches.
class DemoLayer : public Layer {
public:
    static DemoLayer* create();
    bool init() override;
    const char* className() const override { return "DemoLayer"; }

    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    // The host's view-scale request: shrink towards the top edge.
    void scaleView(float percent);

private:
    void logTouch(const char* phase, const std::vector<Touch*>& touches);
};

class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace qm::demo
