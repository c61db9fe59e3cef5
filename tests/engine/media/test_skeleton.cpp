/*
 * Small JSON skeletons and text atlases are written to disk, loaded into a running scene and
 * stepped frame by frame; bone transforms, track states and drawn quads are then compared with
 * numbers worked out by hand. The loading helper resets the director and starts a new scene on
 * each call, so every row of a table begins with its own skeleton. Animations are set or queued
 * first, then time is advanced, and only then are bones read or the scene drawn, because the
 * expected poses belong to a moment in frames of 1/60 s. Broken and missing assets go through the
 * same path and must still yield a usable, possibly empty, skeleton. Key interpolation is also
 * checked directly, without a scene.
 */
#include <cmath>

#include "engine/media/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "tests/engine/media/MediaFixture.h"

namespace qm::test {
namespace {

// The numbers of a region are x, y, width and height in texels. On the 100 x 50 page the torso
// therefore spans 40 / 100 = 0.4 in u and 20 / 50 = 0.4 in v, which the setup pose test relies on.
constexpr const char* kAtlas =
    "# the whole character on one page\n"
    "page red_100x50.png\n"
    "region torso 0 0 40 20\n"
    "region hand 40 0 10 10\n";

// root > body (10, 0) > arm (20, 0); body > head (0, 30).
constexpr const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "y": 0},
    {"name": "arm", "parent": "body", "x": 20, "y": 0},
    {"name": "head", "parent": "body", "x": 0, "y": 30, "rotation": 0}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "attachment": "hand"},
    {"name": "hat", "bone": "head"}
  ],
  "attachments": {
    "torso": {"region": "torso", "x": 0, "y": 5, "width": 20, "height": 10},
    "hand": {"region": "hand"}
  },
  "animations": {
    "Turn": {"duration": 1, "bones": {"body": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "Lift": {"duration": 0.5, "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 10}]}}},
    "Grow": {"duration": 2, "bones": {"arm": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 1}]}}},
    "Wave": {"duration": 1, "bones": {"body": {"rotate": [{"time": 0, "value": -30}]}}}
  }
})";

class SkeletonTest : public MediaTest {
protected:
    // Both assets must be on disk before createWithFile reads them, and the skeleton must hang
    // below the running root for frames() and drawScene() to reach it. The file names are the same
    // on every call, so a later load replaces the earlier contents and expected log lines can name
    // Test.json or Test.atlas.
    SkeletonAnimation* load(const std::string& json = kSkeleton, const std::string& atlas = kAtlas,
                            float scale = 1) {
        Director::instance().reset();
        writeAsset("Test.json", json);
        writeAsset("Test.atlas", atlas);
        root_ = Node::create();
        runWith(root_);
        SkeletonAnimation* s = SkeletonAnimation::createWithFile("Test.json", "Test.atlas", scale);
        root_->addChild(s);
        return s;
    }

    // Gives the bone's place within the skeleton, without the node's own position. An unknown bone
    // gives NAN, which fails any EXPECT_NEAR, so a misspelt name cannot pass as a match.
    static Vec2 origin(const SkeletonAnimation* s, const char* bone) {
        const auto* b = s->findBone(bone);
        return b ? Vec2(b->world.tx, b->world.ty) : Vec2(NAN, NAN);
    }

    // An idle track gives the empty string, so a step can expect "" while an entry is still
    // waiting for its delay.
    static std::string current(const SkeletonAnimation* s, int track) {
        const auto* e = s->getCurrent(track);
        return e ? e->animation->name : "";
    }

    Node* root_ = nullptr;
};

// Each argument is copied once, so a call such as origin() is not run again for y. The do/while
// makes the macro one statement that takes a semicolon. A braced list with a bare comma would be
// split into two macro arguments, hence Vec2(...) in the calls.
#define EXPECT_VEC_NEAR(a, b) \
    do { \
        Vec2 a_ = (a), b_ = (b); \
        EXPECT_NEAR(a_.x, b_.x, 1e-3); \
        EXPECT_NEAR(a_.y, b_.y, 1e-3); \
    } while (0)

TEST_F(SkeletonTest, SetupPoseDrawsEachSlotsRegionOnItsBone) {
    SkeletonAnimation* s = load(kSkeleton, kAtlas, 2);
    s->setPosition(400, 10);
    // The load scale doubles the bone offsets: 2 * (10 + 20) = 60. The node's position (400, 10)
    // is not part of the bone's world transform; it appears only in the quads below.
    EXPECT_VEC_NEAR(origin(s, "arm"), Vec2(60, 0));
    RecordingRenderer r = drawScene();
    ASSERT_EQ(r.quads.size(), 2u);  // the hat slot shows nothing
    const auto& torso = r.quads[0];
    // Centred 5 above the body bone, 20 x 10, everything doubled by the load scale.
    EXPECT_VEC_NEAR(torso.v[0].pos, Vec2(400 + 20 - 20, 10 + 10 - 10));
    EXPECT_VEC_NEAR(torso.v[3].pos, Vec2(400 + 20 + 20, 10 + 10 + 10));
    // v[2] carries the region's corner at the page origin and v[1] the opposite one, so the
    // texture's v runs against the scene's y.
    EXPECT_FLOAT_EQ(torso.v[2].u, 0);
    EXPECT_FLOAT_EQ(torso.v[2].v, 0);
    EXPECT_FLOAT_EQ(torso.v[1].u, 0.4f);
    EXPECT_FLOAT_EQ(torso.v[1].v, 0.4f);
    // Without a size the attachment takes its region's, times the load scale.
    const auto& hand = r.quads[1];
    // The region is 10 x 10, doubled to 20 x 20. With no offset of its own the attachment is
    // centred on the arm bone: 400 + 60 across and 10 up.
    EXPECT_VEC_NEAR(hand.v[3].pos - hand.v[0].pos, Vec2(20, 20));
    EXPECT_VEC_NEAR(hand.centre(), Vec2(460, 10));
}

TEST_F(SkeletonTest, BoneWorldTransformAfterPlaying) {
    // Sine and cosine of 45 degrees are equal, so one constant serves both axes.
    const float c45 = std::sqrt(0.5f);
    // The expected origins follow from the offsets and the time played. Turn held at 90 degrees
    // swings the head's (0, 30) to (-30, 0), and the body's x of 10 makes that (-20, 0). Lift
    // after 15 frames is at 0.25 s, halfway, so y is 5, and the load scale of 2 makes it 10.
    struct Case {
        const char* animation;
        bool loop;
        float scale;
        unsigned frames;
        const char* bone;
        Vec2 expected;
    } cases[] = {
        {"Turn", true, 1, 30, "arm", {10 + 20 * c45, 20 * c45}},   // 45 degrees, counter-clockwise
        {"Turn", true, 2, 30, "arm", {20 + 40 * c45, 40 * c45}},
        {"Turn", true, 1, 90, "arm", {10 + 20 * c45, 20 * c45}},   // looped back to 0.5 s
        {"Turn", false, 1, 90, "arm", {10, 20}},                    // held at 90 degrees
        {"Turn", false, 1, 90, "head", {-20, 0}},
        {"Lift", false, 2, 15, "arm", {60, 10}},                    // translate scaled too
        {"Grow", false, 1, 60, "arm", {30, 0}},                     // scale does not move the arm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + c.bone + " " + std::to_string(c.frames));
        SkeletonAnimation* s = load(kSkeleton, kAtlas, c.scale);
        // Track 1 is used while track 0 stays empty, so a track must play without a lower one
        // being occupied. The assertion stops the test if the name is not found, since the pose
        // would then say nothing about the animation.
        ASSERT_TRUE(s->setAnimation(1, c.animation, c.loop));
        frames(c.frames);
        EXPECT_VEC_NEAR(origin(s, c.bone), c.expected);
    }
}

TEST_F(SkeletonTest, ChildrenInheritRotationAndScale) {
    SkeletonAnimation* s = load();
    // Turn must not loop here: after 60 frames it has reached its end at 1 s, and the 90 degrees
    // have to be held. Grow goes onto an idle track without delay, so it starts at once and is
    // halfway through its 2 s, at an x scale of 2.
    s->setAnimation(0, "Turn", false);
    s->addAnimation(1, "Grow", false);
    frames(60);
    const auto* arm = s->findBone("arm");
    // Body turned 90 degrees, arm stretched 2x along its own x: its x axis points up, twice long.
    EXPECT_NEAR(arm->world.a, 0, 1e-3);
    // a and b are the image of the x axis, c and d that of the y axis. The arm's y is not
    // stretched, so after the quarter turn it has length 1 and points to (-1, 0).
    EXPECT_NEAR(arm->world.b, 2, 1e-3);
    EXPECT_NEAR(arm->world.c, -1, 1e-3);
    EXPECT_NEAR(arm->world.d, 0, 1e-3);
}

TEST_F(SkeletonTest, QueuedEntriesStartAfterTheirDelay) {
    // The frames of a step are added to those of the steps before it. The counts stop one frame
    // short of a change and one frame past it, so rounding exactly on the boundary does not decide
    // the result.
    struct Step {
        unsigned frames;
        const char* current;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the set-up lambdas capture nothing; one that
        // captures would not convert.
        void (*setUp)(SkeletonAnimation*);
        std::vector<Step> steps;
    } cases[] = {
        {"delay 0 waits for the end",
         [](SkeletonAnimation* s) {
             // Lift lasts 0.5 s, which is 30 frames: after 29 it still plays, after 31 Turn has
             // taken over and, being last in the queue, stays.
             s->setAnimation(0, "Lift", false);
             s->addAnimation(0, "Turn", true);
         },
         {{29, "Lift"}, {2, "Turn"}, {120, "Turn"}}},
        {"delay 0 after a looping entry waits for one cycle",
         [](SkeletonAnimation* s) {
             // A looping entry has no end of its own, so a zero delay is measured against one full
             // cycle. Turn's 1 s is 60 frames, checked at 58 and at 61.
             s->setAnimation(0, "Turn", true);
             s->addAnimation(0, "Lift", true);
         },
         {{58, "Turn"}, {3, "Lift"}}},
        {"a delay counts from the previous entry's start",
         [](SkeletonAnimation* s) {
             // 0.25 s is 15 frames, so the change falls between frame 14 and frame 16, well before
             // Turn's first cycle is over.
             s->setAnimation(0, "Turn", true);
             s->addAnimation(0, "Lift", false, 0.25f);
         },
         {{14, "Turn"}, {2, "Lift"}}},
        {"a chain runs in order",
         [](SkeletonAnimation* s) {
             // Turn starts at 0.5 s and ends at 1.5 s, which is frame 90; the steps look at frames
             // 89 and 91. Wave does not loop, yet it remains the current entry long after its 1 s,
             // because nothing follows it.
             s->setAnimation(0, "Lift", false);
             s->addAnimation(0, "Turn", false);
             s->addAnimation(0, "Wave", false);
         },
         {{29, "Lift"}, {2, "Turn"}, {58, "Turn"}, {2, "Wave"}, {600, "Wave"}}},
        {"an idle track waits for the delay",
         [](SkeletonAnimation* s) { s->addAnimation(0, "Wave", true, 0.5f); },
         {{29, ""}, {2, "Wave"}}},
        {"an idle track starts at once without delay",
         [](SkeletonAnimation* s) { s->addAnimation(0, "Wave", true); },
         {{1, "Wave"}}},
        {"setAnimation drops the queue",
         [](SkeletonAnimation* s) {
             // 120 frames are twice the length of Wave, so a Turn left in the queue would have
             // shown itself by then.
             s->setAnimation(0, "Lift", false);
             s->addAnimation(0, "Turn", true);
             s->setAnimation(0, "Wave", false);
         },
         {{120, "Wave"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* s = load();
        c.setUp(s);
        unsigned total = 0;
        for (const Step& step : c.steps) {
            frames(step.frames);
            total += step.frames;
            EXPECT_EQ(current(s, 0), step.current) << "after " << total << " frames";
        }
    }
}

TEST_F(SkeletonTest, NextEntryStartsWithTheFramesLeftoverTime) {
    SkeletonAnimation* s = load();
    s->setAnimation(0, "Lift", false);
    s->addAnimation(0, "Turn", true, 0.25f);
    frames(16);  // 0.2667 s: Turn began 0.0167 s ago
    // getCurrent returns null for an idle track, so this has to hold before the entry is
    // dereferenced below.
    ASSERT_EQ(current(s, 0), "Turn");
    // An entry that simply began at zero on the frame of the change would lose up to one frame
    // each time and drift behind the delays in a long chain.
    EXPECT_NEAR(s->getCurrent(0)->time, 16.0f / 60 - 0.25f, 1e-4);
    EXPECT_EQ(s->getQueuedCount(0), 0u);
}

TEST_F(SkeletonTest, HigherTracksWinOnWhatTheyKey) {
    SkeletonAnimation* s = load();
    s->setAnimation(0, "Turn", false);
    s->setAnimation(1, "Wave", true);  // keys the body's rotation too
    s->setAnimation(2, "Lift", false); // keys only its position
    // After 1 s Turn is at 90 degrees and Lift is holding its last key. Wave's -30 replaces Turn's
    // rotation because its track is higher, while Lift leaves the rotation alone and adds only y.
    frames(60);
    const auto* body = s->findBone("body");
    EXPECT_FLOAT_EQ(body->rotation, -30);
    EXPECT_FLOAT_EQ(body->y, 10);
    // Turn went on underneath and shows again as soon as nothing above it keys the rotation. The
    // pose is rebuilt on the next frame, hence the frames(1) before each check.
    s->clearTrack(1);
    frames(1);
    EXPECT_FLOAT_EQ(body->rotation, 90);
    // With no track left, no key supplies a value, so the body has to return to its setup rotation
    // and y, both 0, and not keep the last animated pose.
    s->clearTracks();
    frames(1);
    EXPECT_FLOAT_EQ(body->rotation, 0);
    EXPECT_FLOAT_EQ(body->y, 0);
}

TEST_F(SkeletonTest, UnknownAnimationOrTrackChangesNothing) {
    SkeletonAnimation* s = load();
    // The rejected calls below aim at this same track, so the running entry shows whether a
    // failure replaced it or left something in its queue.
    s->setAnimation(1, "Turn", true);
    EXPECT_FALSE(s->setAnimation(1, "Happy_Eb", true));
    EXPECT_FALSE(s->addAnimation(1, "Happy_Eb", true, 0));
    EXPECT_FALSE(s->setAnimation(-1, "Turn", true));
    EXPECT_TRUE(logged("Test.json: setAnimation: no animation \"Happy_Eb\""));
    EXPECT_TRUE(logged("setAnimation on track -1"));
    EXPECT_EQ(current(s, 1), "Turn");
    EXPECT_EQ(s->getQueuedCount(1), 0u);
}

TEST_F(SkeletonTest, MalformedInputGivesAClearLogAndWhatCouldBeRead) {
    // The counts tell what survives. A bone with an unknown parent and a slot on an unknown bone
    // are dropped, while a slot whose attachment or region is missing is kept and draws nothing: 1
    // slot, 0 quads. A bad number costs only that value: 1e39 is beyond the largest float, about
    // 3.4e38, so x becomes 0 and the hand is still drawn. An unknown atlas statement costs nothing
    // else, so both quads remain.
    struct Case {
        const char* what;
        std::string json;
        std::string atlas;
        const char* logLine;
        std::size_t bones, slots, quads;
    } cases[] = {
        {"not JSON", "{\"bones\": [", kAtlas, "Test.json: malformed JSON", 0, 0, 0},
        {"top level array", "[1, 2]", kAtlas, "the top level is not an object", 0, 0, 0},
        {"no bones", "{}", kAtlas, "no \"bones\" list", 0, 0, 0},
        {"unknown parent",
         R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "elbow"}]})", kAtlas,
         "bone \"arm\" has the unknown parent \"elbow\", ignored", 1, 0, 0},
        {"bone without name", R"({"bones": [{"name": "root"}, {"x": 3}, 7]})", kAtlas,
         "a bone without a name", 1, 0, 0},
        {"number as text",
         R"({"bones": [{"name": "root", "x": "ten"}], "slots": [{"name": "s", "bone": "root", "attachment": "hand"}],
             "attachments": {"hand": {}}})",
         kAtlas, "bone \"root\": \"x\" is not a number, 0 taken", 1, 1, 1},
        {"number past the float range",
         R"({"bones": [{"name": "root", "x": 1e39, "rotation": -1e300}], "slots": [{"name": "s", "bone": "root", "attachment": "hand"}],
             "attachments": {"hand": {}}})",
         kAtlas, "bone \"root\": \"x\" is not a finite float, 0 taken", 1, 1, 1},
        {"slot on unknown bone",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "leg"}]})", kAtlas,
         "slot \"s\" is on the unknown bone \"leg\"", 1, 0, 0},
        {"unknown region",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
             "attachments": {"a": {"region": "nose"}}})",
         kAtlas, "uses the region \"nose\" that the atlas does not have", 1, 1, 0},
        {"unknown attachment",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}]})",
         kAtlas, "slot \"s\" shows the unknown attachment \"a\"", 1, 1, 0},
        {"animation keys an unknown bone",
         R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"tail": {"rotate": []}}}}})",
         kAtlas, "animation \"Idle\" keys the unknown bone \"tail\"", 1, 0, 0},
        {"keys that are not a list",
         R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"root": {"rotate": 5}}}}})",
         kAtlas, "rotate is not a list of keys", 1, 0, 0},
        {"broken atlas line", kSkeleton, "page red_100x50.png\nregion torso 0 0 forty 20\n",
         "Test.atlas line 2: a region needs a name, X, Y, W and H, ignored", 4, 3, 0},
        {"non-finite atlas numbers", kSkeleton,
         "page red_100x50.png\nregion torso 0 0 nan 20\nregion hand 40 inf 10 10\n",
         "Test.atlas line 3: a region needs a name, X, Y, W and H, ignored", 4, 3, 0},
        {"atlas without a page", kSkeleton, "region torso 0 0 40 20\nregion hand 40 0 10 10\n",
         "Test.atlas: no page", 4, 3, 0},
        {"unknown atlas statement", kSkeleton, std::string(kAtlas) + "pages two.png\n",
         "unknown statement \"pages\"", 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log lines collect over the whole test; without this, a line from an earlier row could
        // satisfy the check of a later one.
        log_.clear();
        SkeletonAnimation* s = load(c.json, c.atlas);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_EQ(s->getData().bones.size(), c.bones);
        EXPECT_EQ(s->getData().slots.size(), c.slots);
        // The results are ignored on purpose, since many rows have neither animation. Playing,
        // stepping and drawing must work all the same on whatever was read.
        s->setAnimation(0, "Idle", true);
        s->setAnimation(1, "Turn", true);
        frames(5);
        EXPECT_EQ(drawScene().quads.size(), c.quads);
    }
}

TEST_F(SkeletonTest, MissingFilesGiveAnEmptySkeleton) {
    Director::instance().reset();
    Node* root = Node::create();
    runWith(root);
    // Cleared after the scene is running, so the list compared below holds only what the
    // skeleton's creation asked for: the atlas first, then the JSON.
    events_.clear();
    SkeletonAnimation* s = SkeletonAnimation::createWithFile("Main.json", "Main.atlas", 1);
    ASSERT_NE(s, nullptr);
    root->addChild(s);
    EXPECT_EQ(events_, (std::vector<std::string>{"asset missing \"Main.atlas\"",
                                                 "asset missing \"Main.json\""}));
    EXPECT_FALSE(s->setAnimation(1, "Idle", true));
    s->setToSetupPose();
    frames(10);
    EXPECT_TRUE(drawScene().quads.empty());

    events_.clear();
    // Here both files exist and only the page image is missing, so all 4 bones are read but no
    // slot has a texture to draw.
    SkeletonAnimation* noPage = load(kSkeleton, "page Main.png\nregion torso 0 0 40 20\n");
    EXPECT_EQ(events_.back(), "asset missing \"Main.png\"");
    EXPECT_EQ(noPage->getData().bones.size(), 4u);
    EXPECT_TRUE(drawScene().quads.empty());
}

TEST(SkeletonSample, InterpolatesAndHoldsTheEnds) {
    // A key is time, x, y. At 0.75 the time is halfway between the keys, giving x = 15 and y = -2.
    // Times before the first key or after the last give that key unchanged, with no extrapolation.
    std::vector<skeleton::Key> keys = {{0.5f, 10, 0}, {1.0f, 20, -4}};
    struct Case {
        float time, x, y;
    } cases[] = {{0, 10, 0}, {0.5f, 10, 0}, {0.75f, 15, -2}, {1, 20, -4}, {3, 20, -4}};
    for (const Case& c : cases) {
        auto k = skeleton::sample(keys, c.time);
        EXPECT_FLOAT_EQ(k.x, c.x) << c.time;
        EXPECT_FLOAT_EQ(k.y, c.y) << c.time;
    }
}

}  // namespace
}  // namespace qm::test
