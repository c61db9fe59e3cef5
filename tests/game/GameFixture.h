#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingHost.h"

namespace qm::test {

// The real engine with the fixed 1/60 s step, the real asset pack, a recording host and a
// recording audio backend, a fresh settings file and the game's globals at their start values.
// Every trace event is kept as "<frame> <kind> <details>".
class GameTest : public ::testing::Test {
protected:
    // Idempotent: a case may call it again to start over.
    void SetUp() override;
    void TearDown() override;

    void frames(unsigned n) { Director::instance().stepFrames(n); }
    void seconds(double s) { frames(unsigned(s * 60 + 0.5)); }
    // Launches GameApp the way a shell does on the first surface.
    void launch(const std::string& deviceLanguage = "en");
    // A level's tests play on the 1024 x 768 design screen with a view, as on a device.
    void useDesignScreen();
    // Runs a new scene of the level and hands back its layer, or nullptr.
    template <class Level>
    Level* runLevel() {
        Scene* scene = Level::scene();
        Director::instance().runWithScene(scene);
        return dynamic_cast<Level*>(scene->getChildren().front());
    }
    // Design point to view point of the director's frame.
    static Vec2 view(Vec2 design) { return Director::instance().convertToUI(design); }
    void touchDown(Vec2 design, int id = 1);
    void touchMove(Vec2 design, int id = 1);
    void touchUp(Vec2 design, int id = 1);
    // Down, one frame, up.
    void tap(Vec2 design);

    // Events of one kind, details only, in order.
    std::vector<std::string> events(const std::string& kind) const;
    // Events of one kind with the frame they happened in: "<frame> <details>".
    std::vector<std::string> timedEvents(const std::string& kind) const;
    // The effect files played, in order.
    std::vector<std::string> played() const;
    void clearEvents() { events_.clear(); }
    bool logged(const std::string& needle) const;

    std::unique_ptr<RecordingHost> host_;
    std::vector<std::string> events_;
    std::string dataDir_;

private:
    int logSink_ = -1;
};

}  // namespace qm::test
