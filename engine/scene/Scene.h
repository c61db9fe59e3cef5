#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/MarginArt.h"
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

    // The pictures around the design area (MarginArt, by base name; empty for none). They are
    // not children: dumps and touches never meet them.
    void setMarginArt(const std::string& base);
    MarginArt* getMarginArt() const { return margins_.get(); }
    // Draws the scene as the screen shows it: when the view has margins, the margin pictures
    // first, then the scene cut to the design area, so that what waits outside it (a panel
    // before it slides in) stays out of sight. Without margins, or into a target, it is visit.
    virtual void drawInView(Renderer& renderer);

private:
    bool stoppedAllEffects_ = false;
    bool replacementAsked_ = false;
    RefPtr<MarginArt> margins_;
};

}  // namespace qm
