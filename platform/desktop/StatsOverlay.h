#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/gl/GLES2Renderer.h"

namespace qm {

class Label;
class Node;

// The frame statistics F3 shows over the game in the desktop build: frame time, draw calls,
// fill, nodes, textures and texture memory, renewed once a second. Off until F3 is pressed.
class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();
    // Shows it over every scene (Director::setOverlay) or takes it away.
    void toggle();
    bool shown() const;
    // After every frame: the wall time it took and what the renderer submitted.
    void frameDone(double seconds, const GLES2Renderer::FrameStats& frame);
    const std::string& text() const { return text_; }

private:
    RefPtr<Node> panel_;
    Label* label_ = nullptr;
    std::string text_;
    double total_ = 0, longest_ = 0;
    unsigned frames_ = 0;
};

}  // namespace qm
