#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/game/GameFixture.h"

namespace qm {
class Node;
}

namespace qm::test {

// The title and hub screens run straight on the engine (no launch), at the design size.
class MenusTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void run(Scene* scene);
    double now() const;
    using GameTest::tap;
    // A tap on the centre of a node's bounding box.
    void tap(const Node* node);
    void back();

    // The running screen (the incoming one during a transition) when it is a T.
    template <class T>
    T* screen() const {
        Scene* s = shownScene();
        return s && s->getChildrenCount() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
    }
    Scene* shownScene() const;
    // The running transition's length, 0 when none runs.
    float transitionSeconds() const;

    // Details of the events of one kind that contain `needle`.
    std::vector<std::string> eventsWith(const std::string& kind, const std::string& needle) const;
    // When they happened, in seconds of the frame clock.
    std::vector<double> timesOf(const std::string& kind, const std::string& needle) const;
    std::vector<std::string> hostCalls() const { return host_->callNames(); }
    void clearRecords();
};

}  // namespace qm::test
