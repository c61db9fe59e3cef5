#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace qm {

// The root of a screen: as large as the window, placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    virtual bool isTransition() const { return false; }
    // The class name of the screen's root layer (the first child), for the trace.
    std::string rootLayerName() const;

    // Leaving: while it was the current screen it stopped all effects and asked for its
    // replacement; its own sounds are refused from then on (engine/runtime/SceneDispatch.h).
    bool isLeaving() const { return stoppedAllEffects_ && replacementAsked_; }
    void markStoppedAllEffects() { stoppedAllEffects_ = true; }
    void markReplacementAsked() { replacementAsked_ = true; }

private:
    bool stoppedAllEffects_ = false;
    bool replacementAsked_ = false;
};

}  // namespace qm
