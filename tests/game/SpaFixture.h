#pragma once
#include <string>
#include <vector>

#include "game/levels/spa/Spa_View.h"
#include "tests/game/GameFixture.h"

namespace qm {
class Layer;
class MenuItemImage;
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace qm

namespace qm::test {

// The spa level on the real engine at the design size, played through touches only. The
// points are level points, where the level's hit tests look (the content layer is squeezed to
// 0.85 wide, so a tool shows a little closer to the middle than the finger).
class SpaTest : public GameTest {
protected:
    void SetUp() override;

    // Starts the level; with `settled` the panel has come in and the page buttons answer.
    void open(bool settled = true);

    // Where the panel's pieces are touched on the current page.
    static constexpr Vec2 kBrush{306, 134};
    static constexpr Vec2 kShower{539, 60};
    static constexpr Vec2 kTowel{794, 97};
    static constexpr Vec2 kSteamTowel{641, 97};
    static constexpr Vec2 kTweezers{275, 92};
    static constexpr Vec2 kPimpleRemover{532, 93};
    static constexpr Vec2 kUnderEyeRemover{778, 91};
    static constexpr Vec2 kCucumber1{250, 100};
    static constexpr Vec2 kCucumber2{350, 100};
    static constexpr Vec2 kSteamer{375, 131};
    // The shower's water lands on the middle of the face from here.
    static constexpr Vec2 kShowerOverFace{500, 250};

    // Where the finger goes for the painting spot of brush `mask` (0-2) to be at a content point.
    Vec2 fingerForPaint(int mask, Vec2 content) const;
    // The finger points that put the brush's spot over every checkpoint, in order.
    std::vector<Vec2> strokeOverCheckpoints(int mask) const;
    // Where a node shows on the screen (the page buttons are hit there).
    static Vec2 onScreen(const Node* node);

    void down(Vec2 p) { touchDown(p); }
    // One touch move, then one frame.
    void moveTo(Vec2 p);
    void up(Vec2 p) { touchUp(p); }
    // One move a frame along straight lines from `from` through `points`, `perLeg` moves a leg.
    void moveAlong(Vec2 from, const std::vector<Vec2>& points, int perLeg);
    // Back and forth between two points, one move a frame.
    void scrub(Vec2 a, Vec2 b, double seconds);

    void nextPage();
    void previousPage();
    void goToPage(int page);
    // Waits out the lock that follows a released tool.
    void unlock() { seconds(0.6); }

    // Whole steps, touch by touch; each ends with the finger up and the lock waited out.
    void paintMask(int mask);
    void washMask();
    // Wipes all 17 drops with the towel at `towelItem` (a point on the current page).
    void dryFace(Vec2 towelItem);
    void pluckEyebrows();
    void removePimples();
    void removeDarkCircles();
    void placeCucumbers();
    void washCucumbersOff();
    void showerEyes();
    void steamFace(double seconds);
    // Everything but the last towel on page 5, from a fresh level on page 0.
    void playAllButLastTowel();

    int timesPlayed(const std::string& file) const;
    // The effect id of the last start of `file` (0 if it never played).
    unsigned idOf(const std::string& file) const;
    // Frames at which `file` started.
    std::vector<uint64_t> framesPlayed(const std::string& file) const;
    uint64_t frame() const { return Director::instance().getTotalFrames(); }

    // The level's state, read through its view.
    Spa_View::View state() const { return spa->view(); }

    // The level's pieces as the scene holds them (what its dump shows), found by their
    // pictures among the content layer's children in drawing order. Pieces of one picture
    // come in the order they were made while their z-orders are equal.
    Sprite* picture(const std::string& file, std::size_t n = 0) const;
    std::vector<Sprite*> pictures(const std::string& file) const;
    Sprite* characterPart(int i) const;  // 0 is part 1
    Sprite* closedEyes() const { return characterPart(5); }
    Sprite* dustLayer() const { return picture("phase1_Mask_dust_mask.png"); }
    Sprite* dotsLayer() const { return picture("phase1_Mask_dote_mask.png"); }
    Sprite* spotsLayer() const { return picture("phase1_Mask_julri_mask.png"); }
    // The dirt mask 0, 1 or 2 takes away.
    Sprite* dirtOf(int mask) const;
    Sprite* maskOverlay(int mask) const;
    std::vector<Sprite*> maskOverlays() const { return {maskOverlay(0), maskOverlay(1), maskOverlay(2)}; }
    Sprite* eyePuffiness(int eye) const;
    Sprite* darkCircle(int eye) const;
    // Right hairs 1-7, then left hairs 1-5.
    Sprite* eyebrowHair(int k) const;
    std::vector<Sprite*> pimples() const { return pictures("phase1_Mask_pimpul.png"); }
    // The rings: five pimples, the right and left brows, the two dark circles.
    std::vector<Sprite*> indicators() const { return pictures("round-indication.png"); }
    Sprite* pimpleIndicator(int i) const { return indicators()[std::size_t(i)]; }
    Sprite* eyebrowIndicator(int side) const { return indicators()[std::size_t(5 + side)]; }
    Sprite* darkCircleIndicator(int eye) const { return indicators()[std::size_t(7 + eye)]; }
    // The drops and the eraser share their picture; the eraser sits behind the face.
    std::vector<Sprite*> waterDrops() const;
    Sprite* eraser() const;
    RenderTexture* paintingTexture() const;
    Sprite* shower() const { return picture("phase1_Use_shower.png"); }
    Sprite* showerHitBox() const { return picture("DummyForShower.png"); }
    Sprite* towel() const { return picture("phase1_Use_towel.png"); }
    Sprite* heldBrush(int mask) const;
    // The tweezers' picture changes while they pluck.
    Sprite* tweezers() const;
    Sprite* faceCucumber(int i) const { return pictures("phase1_Use_cucumber.png")[std::size_t(i)]; }
    // The spray at the held tools' z-order, the steam just below.
    ParticleSystem* showerSpray() const { return particlesAt(spa::kHeldZ); }
    ParticleSystem* steam() const { return particlesAt(spa::kSteamZ); }
    ParticleSystem* particlesAt(int z) const;
    // The panel layer's children: the 17 panel items, the three brushes in their pots, the two
    // cucumbers on the plate.
    Layer* panelLayer() const;
    Sprite* panelItem(int i) const;
    Sprite* panelCucumber(int i) const { return panelItem(spa::kCucumberItem + i); }
    MenuItemImage* prevButton() const { return pageButton(0); }
    MenuItemImage* nextButton() const { return pageButton(1); }
    MenuItemImage* pageButton(int i) const;
    // Where the tweezers pluck and the brush must pass, in level points.
    static std::vector<Vec2> pluckPoints();
    static std::vector<Rect> checkpoints();

    Spa_View* spa = nullptr;
};

}  // namespace qm::test
