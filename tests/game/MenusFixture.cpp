/*
 * Runs menu scenes directly on the director and looks at them through scene, event and host
 * queries. Screens are found even while a fade is running, because shownScene() looks through the
 * transition. Event times come from the director's total frame count, the same clock as now().
 */
#include "tests/game/MenusFixture.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Node.h"
#include "game/app/Globals.h"
#include "game/app/Navigation.h"

namespace qm::test {

void MenusTest::SetUp() {
    GameTest::SetUp();
    // Cases that replay themselves for a table of values come back here.
    clearEvents();
    Director& d = Director::instance();
    d.setFrameSize({1024, 768});
    d.setDesignResolutionSize({1024, 768});
    d.setHasView(true);
    My_ScreenSize = {1024, 768};
}

// The level scene override is taken out before the base class tears the engine down, so it can't
// reach the next test.
void MenusTest::TearDown() {
    setLevelScenesForTesting(nullptr);
    GameTest::TearDown();
}

void MenusTest::run(Scene* scene) { Director::instance().runWithScene(scene); }

double MenusTest::now() const { return double(Director::instance().getTotalFrames()) / 60.0; }

// The bounding box is in the parent's space, so its centre goes through the parent to become a
// world point for the base tap. A node without a parent is taken to be in world space already.
void MenusTest::tap(const Node* node) {
    const Rect box = node->boundingBox();
    Vec2 centre{box.midX(), box.midY()};
    if (const Node* parent = node->getParent()) centre = parent->convertToWorldSpace(centre);
    tap(centre);
}

void MenusTest::back() { Director::instance().getTouchDispatcher().backKey(); }

// During a fade the director's running scene is the transition itself, so the incoming scene is
// returned in its place.
Scene* MenusTest::shownScene() const {
    Scene* s = Director::instance().getRunningScene();
    if (auto* t = dynamic_cast<TransitionFade*>(s)) return t->getInScene();
    return s;
}

float MenusTest::transitionSeconds() const {
    auto* t = dynamic_cast<TransitionFade*>(Director::instance().getRunningScene());
    return t ? t->getDuration() : 0.0f;
}

std::vector<std::string> MenusTest::eventsWith(const std::string& kind,
                                               const std::string& needle) const {
    std::vector<std::string> out;
    for (const std::string& e : events(kind))
        if (e.find(needle) != std::string::npos) out.push_back(e);
    return out;
}

// The search starts at the space after the frame number, so digits in the needle can't match the
// frame. An event at frame 90 gives 1.5.
std::vector<double> MenusTest::timesOf(const std::string& kind, const std::string& needle) const {
    std::vector<double> out;
    for (const std::string& e : timedEvents(kind)) {
        const auto sp = e.find(' ');
        if (e.find(needle, sp) != std::string::npos) out.push_back(std::stod(e.substr(0, sp)) / 60.0);
    }
    return out;
}

// Clears both records, so that later queries see only what happens from here on.
void MenusTest::clearRecords() {
    clearEvents();
    host_->clear();
}

}  // namespace qm::test
