/*
 * Gives tests of the shared level code a level with no content of its own, and a fixture that has
 * it running. KitLevel only hands a constant description to beginLevel() and closes with
 * finishLevel(), and its using lines open inherited members to the tests. KitTest puts a new one
 * into a running scene before the test body and empties the event record, so a test sees just what
 * it causes itself.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/helpers/LevelBase.h"
#include "tests/game/GameFixture.h"

namespace qm::test {

// A level on the kit with nothing of its own, for the pieces that need one.
class KitLevel : public LevelBase {
public:
    static KitLevel* create() { return createScreen<KitLevel>(); }
    bool init() override {
        beginLevel(kDescription);
        finishLevel();
        return true;
    }
    const char* className() const override { return "KitLevel"; }
    using LevelBase::completeLevel;
    using LevelBase::hint;
    using LevelBase::milestones;
    using LevelBase::particles;
    using LevelBase::settingPanel;
    using LevelBase::voice;

    // Entry 0 is null, so real names start at index 1. The 4 beside the table in kDescription is
    // this length, null entry included, and has to change with it.
    static constexpr const char* kPraise[4] = {nullptr, "one.mp3", "two.mp3", "three.mp3"};
    static constexpr LevelDescription kDescription{.level = 7,
                                                   .analyticsName = "KitLevel",
                                                   .hintZ = 50,
                                                   .panelZ = 1000,
                                                   .contentLayer = false,
                                                   .contentWidth = 1,
                                                   .contentZ = 0,
                                                   .snowZ = 100000,
                                                   .particlesZ = 100,
                                                   .praise = {kPraise, 4, 2},
                                                   .milestoneCount = 3,
                                                   .completedKey = "kitDone",
                                                   .backKeyDelay = 1.5f};
};

class KitTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        My_ScreenSize = {1024, 768};
        Director::instance().setDesignResolutionSize({1024, 768});
        level = KitLevel::create();
        Scene* scene = Scene::create();
        scene->addChild(level);
        Director::instance().runWithScene(scene);
        frames(1);
        clearEvents();
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        // Names keep their quotes. For play "one.mp3" the opening quote is at 5 and the closing
        // one at 13, so substr(5, 9) takes both along.
        for (const std::string& e : events("effect"))
            if (e.rfind("play ", 0) == 0) out.push_back(e.substr(5, e.find('"', 6) - 4));
        return out;
    }
    KitLevel* level = nullptr;
};

}  // namespace qm::test
