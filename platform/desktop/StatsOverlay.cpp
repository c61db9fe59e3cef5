/*
 * Sums frame times and, once they reach a second, rewrites the label on a translucent panel that
 * the Director shows as its overlay. Whether it is shown is read back from the Director, so there
 * is no flag to keep in step. Figures are gathered while hidden too.
 */
#include "platform/desktop/StatsOverlay.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/runtime/RenderStats.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qm {

StatsOverlay::StatsOverlay() {
    panel_ = LayerColor::create({0, 0, 0, 160}, 440, 58);
    panel_->setAnchorPoint({0, 0});
    // Anchored bottom left: 58 high plus a margin of 4 makes 62, so y runs from 706 to 764.
    panel_->setPosition(4, 768 - 62);
    label_ = Label::create("", "Arial", 16);
    label_->setAnchorPoint({0, 1});
    label_->setPosition(8, 54);
    panel_->addChild(label_);
}

StatsOverlay::~StatsOverlay() {
    // An overlay set by someone else stays.
    if (shown()) Director::instance().setOverlay(nullptr);
}

bool StatsOverlay::shown() const { return Director::instance().getOverlay() == panel_.get(); }

void StatsOverlay::toggle() {
    Director::instance().setOverlay(shown() ? nullptr : panel_.get());
    const Rect view = Director::instance().getVisibleRect();
    panel_->setPosition(view.minX() + 4, view.maxY() - 62);
    // Restarts the averaging, so the next figures cover only frames after the toggle.
    total_ = longest_ = 0;
    frames_ = 0;
}

void StatsOverlay::frameDone(double seconds, const GLES2Renderer::FrameStats& frame) {
    total_ += seconds;
    longest_ = std::max(longest_, seconds);
    ++frames_;
    if (total_ < 1.0) return;
    SceneFigures scene = sceneFigures(Director::instance().getRunningScene());
    // Times cover the whole period, say 1.2 s over 40 frames giving 30.0 ms; draw calls and fill
    // are the last frame's alone.
    text_ = log::format("frame %.1f ms (longest %.1f)  draw calls %u  fill %.2f\n"
                        "nodes %zu  textures %zu  GPU %.1f MB  CPU %.1f MB",
                        total_ / frames_ * 1000.0, longest_ * 1000.0, frame.drawCalls,
                        frame.fill, scene.nodes, scene.textures, scene.textureMegabytes,
                        scene.textureCpuMegabytes);
    label_->setString(text_);
    // In the top left corner of the window, margins included.
    const Rect view = Director::instance().getVisibleRect();
    panel_->setPosition(view.minX() + 4, view.maxY() - 62);
    total_ = longest_ = 0;
    frames_ = 0;
}

}  // namespace qm
