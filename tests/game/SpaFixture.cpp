/*
 * Drives the spa level through touches and finds its pieces in the running scene. The step methods
 * share one pattern: pick a tool up at its place in the panel, run a frame, carry it across the
 * face, and lift. Many of their points come from sprites or from the level's own tables, so they
 * follow the layout. The finders scan the direct children of the content layer by picture, type or
 * z-order; those such as picture() add a test failure and return null when nothing fits. Both
 * halves read spa, which open() sets.
 */
#include "tests/game/SpaFixture.h"

#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"

namespace qm::test {

namespace {
// The painting spot of each brush relative to the finger, in content-layer units.
constexpr Vec2 kBrushOffsets[3] = {{85, 165}, {-50, 190}, {42, 150}};
}  // namespace

void SpaTest::SetUp() {
    GameTest::SetUp();
    // Table cases start over from here.
    clearEvents();
    useDesignScreen();
}

void SpaTest::open(bool settled) {
    spa = runLevel<Spa_View>();
    ASSERT_NE(spa, nullptr);
    frames(1);
    if (settled) seconds(3.5);
}

// Works backwards from the paint to the finger: the brush offset is subtracted in content units
// first, then the layer's squeeze is applied. For brush 0 and content point {500, 400} the finger
// is {415, 235} before the conversion.
Vec2 SpaTest::fingerForPaint(int mask, Vec2 content) const {
    const Vec2 finger = content - kBrushOffsets[mask];
    return spa->pieces().contentLayer->convertToWorldSpace(finger);
}

std::vector<Vec2> SpaTest::strokeOverCheckpoints(int mask) const {
    std::vector<Vec2> points;
    for (const Rect& r : checkpoints())
        points.push_back(fingerForPaint(mask, {r.midX(), r.midY()}));
    // A move tests the checkpoints near where it started, so one more move ends the stroke.
    points.push_back(points.back() + Vec2(0, -20));
    return points;
}

Vec2 SpaTest::onScreen(const Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

void SpaTest::moveTo(Vec2 p) {
    touchMove(p);
    frames(1);
}

// No move is sent at the start point itself; the last move of a leg lands on its point. From {0,
// 0} to {90, 0} with perLeg 3 the moves go to x 30, 60 and 90, and the next leg starts there.
void SpaTest::moveAlong(Vec2 from, const std::vector<Vec2>& points, int perLeg) {
    for (Vec2 to : points) {
        for (int i = 1; i <= perLeg; ++i) moveTo(from + (to - from) * (float(i) / float(perLeg)));
        from = to;
    }
}

// Counts moves at 60 frames a second, rounded: 0.8 s gives 48. The first goes to b, and an even
// count ends on a.
void SpaTest::scrub(Vec2 a, Vec2 b, double s) {
    const int n = int(s * 60 + 0.5);
    for (int i = 0; i < n; ++i) moveTo(i % 2 ? a : b);
}

void SpaTest::nextPage() {
    tap(onScreen(nextButton()));
    seconds(0.6);
}

void SpaTest::previousPage() {
    tap(onScreen(prevButton()));
    seconds(0.6);
}

// The index is read again after each tap, and the loops end only when it reaches the wanted page.
// So that page must exist and the page buttons must be answering.
void SpaTest::goToPage(int page) {
    while (state().pageIndex < page) nextPage();
    while (state().pageIndex > page) previousPage();
}

void SpaTest::paintMask(int mask) {
    down(kBrush);
    frames(1);
    const auto stroke = strokeOverCheckpoints(mask);
    moveAlong(kBrush, stroke, 2);
    up(stroke.back());
    unlock();
}

void SpaTest::washMask() {
    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    scrub(kShowerOverFace + Vec2(-10, 0), kShowerOverFace + Vec2(10, 0), 3.0);
    up(kShowerOverFace);
    unlock();
}

// The towel wipes 120 above the finger: for a drop at {500, 400} the finger goes to {500, 280}.
// The path is complete before the first move, so it holds whatever wiping does to the drops.
void SpaTest::dryFace(Vec2 towelItem) {
    down(towelItem);
    frames(1);
    std::vector<Vec2> wipe;
    for (const Sprite* drop : waterDrops())
        wipe.push_back(drop->getPosition() + Vec2(0, -120));
    moveAlong(towelItem, wipe, 3);
    up(wipe.back());
    unlock();
}

// pluckPoints() gives where the tips must be; the finger stays 170 to the right of them and 40
// below, so {400, 500} is plucked from {570, 460}.
void SpaTest::pluckEyebrows() {
    down(kTweezers);
    frames(1);
    std::vector<Vec2> tips;
    for (Vec2 p : pluckPoints()) tips.push_back(p + Vec2(170, -40));
    moveAlong(kTweezers, tips, 4);
    up(tips.back());
    unlock();
}

void SpaTest::removePimples() {
    down(kPimpleRemover);
    frames(1);
    std::vector<Vec2> tips;
    for (const Sprite* p : pimples()) tips.push_back(p->getPosition() + Vec2(175, -105));
    moveAlong(kPimpleRemover, tips, 4);
    up(tips.back());
    unlock();
}

void SpaTest::removeDarkCircles() {
    down(kUnderEyeRemover);
    frames(1);
    Vec2 from = kUnderEyeRemover;
    // Both rings are looked up before the loop body runs, so work on the first cannot change which
    // sprite is taken second. At each one 48 tiny moves keep the tool rubbing on the spot for 0.8
    // s.
    for (const Sprite* ring : {darkCircleIndicator(0), darkCircleIndicator(1)}) {
        const Vec2 at = ring->getPosition() + Vec2(125, -170);
        moveAlong(from, {at}, 4);
        scrub(at + Vec2(-3, 0), at + Vec2(3, 0), 0.8);
        from = at;
    }
    up(from);
    unlock();
}

void SpaTest::placeCucumbers() {
    // Into eye A from the right: the way there from the plate crosses eye B.
    down(kCucumber1);
    frames(1);
    moveAlong(kCucumber1, {{850, 300}, {700, 485}}, 6);
    up({700, 485});
    unlock();
    down(kCucumber2);
    frames(1);
    moveAlong(kCucumber2, {{480, 460}}, 6);
    up({480, 460});
    unlock();
}

void SpaTest::washCucumbersOff() {
    down(kShower);
    frames(1);
    moveAlong(kShower, {{600, 380}}, 4);
    scrub({598, 380}, {602, 380}, 2.2);
    up({600, 380});
    unlock();
}

// The same way to the face as in washCucumbersOff() but without the rubbing, so the shower is
// lifted as soon as it arrives.
void SpaTest::showerEyes() {
    down(kShower);
    frames(1);
    moveAlong(kShower, {{600, 380}}, 4);
    up({600, 380});
    unlock();
}

// One move, then the finger rests while time passes. Unlike the other steps this one does not wait
// out the lock: a caller that goes on playing calls unlock() itself.
void SpaTest::steamFace(double s) {
    down(kSteamer);
    frames(1);
    touchMove({560, 440});
    seconds(s);
    up({560, 440});
}

void SpaTest::playAllButLastTowel() {
    for (int mask = 0; mask < 3; ++mask) {
        goToPage(mask);
        paintMask(mask);
        washMask();
        dryFace(kTowel);
    }
    goToPage(3);
    pluckEyebrows();
    removePimples();
    removeDarkCircles();
    goToPage(4);
    placeCucumbers();
    washCucumbersOff();
    showerEyes();
    dryFace(kTowel);
    goToPage(5);
    steamFace(1.2);
    unlock();
}

int SpaTest::timesPlayed(const std::string& file) const {
    int n = 0;
    for (const std::string& f : played()) n += f == file;
    return n;
}

std::vector<uint64_t> SpaTest::framesPlayed(const std::string& file) const {
    std::vector<uint64_t> out;
    const std::string needle = "play \"" + file + "\"";
    for (const std::string& e : timedEvents("effect")) {
        const auto sp = e.find(' ');
        if (e.compare(sp + 1, needle.size(), needle) == 0) out.push_back(std::stoull(e.substr(0, sp)));
    }
    return out;
}

}  // namespace qm::test

namespace qm::test {

unsigned SpaTest::idOf(const std::string& file) const {
    unsigned id = 0;
    const std::string needle = "play \"" + file + "\" id=";
    for (const std::string& e : events("effect"))
        if (e.rfind(needle, 0) == 0) id = unsigned(std::stoul(e.substr(needle.size())));
    return id;
}

std::vector<Sprite*> SpaTest::pictures(const std::string& file) const {
    std::vector<Sprite*> out;
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child); s && s->getFileName() == file) out.push_back(s);
    return out;
}

// EXPECT_GT records the failure but lets the test go on, so the bounds are checked again and null
// comes back.
Sprite* SpaTest::picture(const std::string& file, std::size_t n) const {
    const auto all = pictures(file);
    EXPECT_GT(all.size(), n) << file;
    return all.size() > n ? all[n] : nullptr;
}

Sprite* SpaTest::characterPart(int i) const {
    return picture("phase1_Character_" + std::to_string(i + 1) + ".png");
}

Sprite* SpaTest::dirtOf(int mask) const {
    return mask == 0 ? dustLayer() : mask == 1 ? dotsLayer() : spotsLayer();
}

Sprite* SpaTest::maskOverlay(int mask) const {
    return picture("phase1_Mask_mask_" + std::to_string(mask + 1) + ".png");
}

Sprite* SpaTest::eyePuffiness(int eye) const {
    return picture("phase1_Mask_Round_" + std::to_string(eye + 1) + ".png");
}

Sprite* SpaTest::darkCircle(int eye) const {
    return picture("phase1_Mask_Under_" + std::to_string(eye + 1) + ".png");
}

// Counts from 0 through both brows: with 7 right hairs, k 6 is right_7 and k 7 is left_1.
Sprite* SpaTest::eyebrowHair(int k) const {
    return picture(k < spa::kRightHairs
                       ? "phase1_Mask_right_" + std::to_string(k + 1) + ".png"
                       : "phase1_Mask_left_" + std::to_string(k - spa::kRightHairs + 1) + ".png");
}

std::vector<Sprite*> SpaTest::waterDrops() const {
    std::vector<Sprite*> out;
    for (Sprite* s : pictures("phase1_Mask_water_bubble.png"))
        if (s->getZOrder() == spa::kDropZ) out.push_back(s);
    EXPECT_EQ(out.size(), std::size_t(Spa_View::kDrops));
    return out;
}

Sprite* SpaTest::eraser() const {
    for (Sprite* s : pictures("phase1_Mask_water_bubble.png"))
        if (s->getZOrder() == spa::kEraserZ) return s;
    ADD_FAILURE() << "no eraser";
    return nullptr;
}

RenderTexture* SpaTest::paintingTexture() const {
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (auto* t = dynamic_cast<RenderTexture*>(child)) return t;
    ADD_FAILURE() << "no painting texture";
    return nullptr;
}

Sprite* SpaTest::heldBrush(int mask) const {
    return picture("phase1_Use_brush_" + std::to_string(mask + 1) + ".png");
}

Sprite* SpaTest::tweezers() const {
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child);
            s && s->getFileName().rfind("phase1_Use_twizzer_", 0) == 0)
            return s;
    ADD_FAILURE() << "no tweezers";
    return nullptr;
}

ParticleSystem* SpaTest::particlesAt(int z) const {
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(child); p && child->getZOrder() == z) return p;
    ADD_FAILURE() << "no particles at z " << z;
    return nullptr;
}

// A cast to Layer would accept derived classes as well, so the class name is compared; that match
// is what the static_cast relies on.
Layer* SpaTest::panelLayer() const {
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (std::string(child->className()) == "Layer" && child->getZOrder() == spa::kPanelZ)
            return static_cast<Layer*>(child);
    ADD_FAILURE() << "no panel layer";
    return nullptr;
}

Sprite* SpaTest::panelItem(int i) const {
    return dynamic_cast<Sprite*>(panelLayer()->getChildren().at(std::size_t(i)));
}

// Menus come in child order, 0 the previous button and 1 the next. The expected count of two
// guards that meaning, and at() throws past the end.
MenuItemImage* SpaTest::pageButton(int i) const {
    std::vector<Node*> menus;
    for (Node* child : spa->pieces().contentLayer->getChildren())
        if (dynamic_cast<Menu*>(child)) menus.push_back(child);
    EXPECT_EQ(menus.size(), 2u);
    return dynamic_cast<MenuItemImage*>(menus.at(std::size_t(i))->getChildren().front());
}

std::vector<Vec2> SpaTest::pluckPoints() {
    std::vector<Vec2> out;
    for (Vec2 p : spa::kPluckPoints) out.push_back({p.x * unitX(), p.y * unitY()});
    return out;
}

// Width and height are scaled separately, so the squares become oblong when unitX() and unitY()
// differ.
std::vector<Rect> SpaTest::checkpoints() {
    std::vector<Rect> out;
    for (Vec2 c : spa::kCheckpointCorners)
        out.emplace_back(c.x * unitX(), c.y * unitY(), spa::kCheckpointSide * unitX(),
                         spa::kCheckpointSide * unitY());
    return out;
}

}  // namespace qm::test
