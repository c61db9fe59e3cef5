/*
 * Builds the spa level's draggable tools and feeds them touches. Setup creates the held pictures
 * and particle systems parked out of use, hands them to tool objects, and gives those tools to the
 * tray, which owns them. A touch then goes from the screen to the tray, which picks, moves or
 * releases a tool; the tool calls back into the level for rewards, bursts, timers and sounds. Each
 * release ends in `afterRelease`, where the level resets its eraser and checks progress. Setup
 * must run before `view()`, which reads through pointers set there.
 */
#include <iterator>
#include <memory>

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/spa/tools/Brush.h"
#include "game/levels/spa/tools/Cucumber.h"
#include "game/levels/spa/tools/PimpleRemover.h"
#include "game/levels/spa/tools/Shower.h"
#include "game/levels/spa/tools/Steamer.h"
#include "game/levels/spa/tools/Towel.h"
#include "game/levels/spa/tools/Tweezers.h"
#include "game/levels/spa/tools/UnderEyeRemover.h"

using namespace qm;
using namespace spa;

namespace {

// Creates a picture at design scale and parks it at once, so it waits out of use until a tool's
// `picked` moves it under the finger.
Sprite* heldPicture(Layer* content, const HeldPicture& p) {
    Sprite* s = Sprite::create(p.file);
    s->setScale(designScale());
    s->setAnchorPoint(p.anchor);
    s->setPosition(kParked);
    content->addChild(s, p.z);
    return s;
}

}  // namespace

// The held pictures in their order in the content layer, then the painting texture, then the
// tray with its items and tools.
void Spa_View::setMovableTools() {
    std::array<Sprite*, 3> brushes{};
    for (int k = 0; k < 3; ++k) brushes[std::size_t(k)] = heldPicture(contentLayer, kBrushes[k]);
    ShowerParts shower{};
    shower.picture = heldPicture(contentLayer, kShower);
    shower.hitBox = heldPicture(contentLayer, kShowerHitBox);
    shower.hitBox->setVisible(false);
    shower.hitBox->setRotation(kShowerHitBoxRotation);
    shower.spray = ParticleSystem::create("shower_view1_particle.plist");
    shower.spray->stopSystem();
    shower.spray->setPosition(kParked);
    contentLayer->addChild(shower.spray, kHeldZ);
    Sprite* towel = heldPicture(contentLayer, kTowel);
    Sprite* tweezersPicture = heldPicture(contentLayer, kTweezers);
    Sprite* pimpleRemover = heldPicture(contentLayer, kPimpleRemover);
    Sprite* underEyeRemover = heldPicture(contentLayer, kUnderEyeRemover);
    // Iterates by reference so that the new sprites land in the member array; the showers and the
    // cucumber tools below read them from there.
    for (Sprite*& cucumber : faceCucumbers) cucumber = heldPicture(contentLayer, kCucumber);
    Sprite* steamerPicture = heldPicture(contentLayer, kSteamer);
    ParticleSystem* steam = ParticleSystem::create("steamSp.plist");
    steam->setPosition(kParked);
    contentLayer->addChild(steam, kSteamZ);

    createPaintingTexture();

    // The tray calls this lambda at the end of its `release()`, once no tool is held any more.
    toolTray.attach(this, settingPanel, hint, [this] { afterRelease(); });
    // A tray row's `item` counts through these three groups in the order they are added. The panel
    // items must come first: only then does an index mean the same sprite here and in
    // `setItemOpacity`.
    for (Sprite* item : panelItems) toolTray.addItem(item);
    for (Sprite* brush : panelBrushes) toolTray.addItem(brush);
    for (Sprite* cucumber : panelCucumbers) toolTray.addItem(cucumber);

    // In the order of ToolIndex.
    SpaLevel& level = *this;
    // A tray row's `tool` is the position of the tool in this sequence, so inserting or moving one
    // shifts all that follow. Brushes take 0 to 2, showers 3 to 6, towels 7 to 11, tweezers 12,
    // pimple remover 13, under-eye remover 14, cucumbers 15 and 16, steamer 17.
    for (int mask = 0; mask < 3; ++mask)
        toolTray.addTool(std::make_unique<Brush>(level, mask, brushes[std::size_t(mask)]));
    // These fields must be filled before the first shower is built from the struct. All four
    // showers share one picture, hit box and spray.
    shower.faceCucumbers = faceCucumbers;
    shower.plateCucumbers = panelCucumbers;
    shower.puffiness = eyePuffiness;
    for (int mask = 0; mask < 3; ++mask)
        toolTray.addTool(std::make_unique<Shower>(level, mask, shower));
    toolTray.addTool(std::make_unique<Shower>(level, Shower::kCucumberPage, shower));
    using Page = Towel::Page;
    // An array of `Sprite*` does not convert to an array of `const Sprite*`, hence the copy by
    // element.
    const std::array<const Sprite*, 2> puffiness = {eyePuffiness[0], eyePuffiness[1]};
    const Page pages[5] = {Page::Mask1, Page::Mask2, Page::Mask3, Page::Cucumbers, Page::Steam};
    for (int i = 0; i < 5; ++i)
        toolTray.addTool(std::make_unique<Towel>(level, pages[i], kTowels[i], towel, puffiness));
    auto plucker =
        std::make_unique<Tweezers>(level, tweezersPicture, eyebrowHairs, eyebrowIndicators);
    // The plain pointer is taken before ownership moves to the tray. It stays valid because moving
    // a `unique_ptr` leaves the object where it is.
    tweezers = plucker.get();
    toolTray.addTool(std::move(plucker));
    toolTray.addTool(
        std::make_unique<PimpleRemover>(level, pimpleRemover, pimples, pimpleIndicators));
    toolTray.addTool(std::make_unique<UnderEyeRemover>(level, underEyeRemover, darkCircles,
                                                       darkCircleIndicators));
    for (int i = 0; i < 2; ++i)
        toolTray.addTool(std::make_unique<Cucumber>(level, i, faceCucumbers[std::size_t(i)]));
    auto steaming = std::make_unique<Steamer>(level, steamerPicture, steam);
    steamer = steaming.get();
    toolTray.addTool(std::move(steaming));
    // The tray keeps a pointer to this table rather than a copy, so the table has to outlive it.
    toolTray.setRows(kTray, std::size(kTray));
}

// Only the first touch of the event can pick up a tool; further fingers landing with it are
// ignored.
void Spa_View::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty()) return;
    // The tray point adds one screen width per page: on page 2 with a width of 1000, a touch at x
    // = 300 is tested at x = 2300, while the tool itself gets the plain 300.
    toolTray.touchBegan(*touches.front(), location,
                        {location.x + float(pageIndex) * My_ScreenSize.width, location.y});
}

// The held tool follows the finger that took it, wherever that finger stands in the set.
void Spa_View::touchesMoved(const std::vector<Touch*>& touches) {
    GameScreen::touchesMoved(touches);
    if (const Touch* finger = toolTray.holderIn(touches))
        toolTray.touchMoved(convertTouchToNodeSpace(*finger), *finger);
}

// With no tool held, `endsHold` is true as well, so lifting a finger then still runs a full
// release.
void Spa_View::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    if (toolTray.endsHold(touches)) touchEndAction();
    logTouchPosition();
}

// The system took the finger away: nothing else would ever let its tool go.
void Spa_View::touchesCancelled(const std::vector<Touch*>& touches) {
    // Unlike an ended touch, a cancelled one releases only when the holding finger is among the
    // touches.
    if (toolTray.holderIn(touches)) touchEndAction();
}

// Tools call this too, from inside their own `moved`, when a step is finished. The tray then
// forgets the held tool while the finger may still be down, and later moves do nothing.
void Spa_View::touchEndAction() { toolTray.release(); }

// Also lifts the tray's sound throttle, so the next throttled sound can start at once.
void Spa_View::setIsSFX() { toolTray.cutToolSound(); }

void Spa_View::afterRelease() {
    // `Brush::moved` decides on its sound by where the eraser stands, so the eraser must not stay
    // where the last stroke ended.
    paintEraser->setPosition(kParked);
    paintEraser->setScale(kEraserScale * designScale());
    // The hint returns only on page 0, while no mask is applied and the dust layer has not been
    // shrunk to 0.
    if (!pageWork.isMaskApplied && dustLayer->getScale() > 0 && pageIndex == 0)
        showHintToFace(kReleaseHintDelay);
    checkAllDone();
}

void Spa_View::hideHint() { hint->HideHint(); }

void Spa_View::say(const char* line) { voice.say(line); }

// The result lets a caller tie its spoken line to the reward, as `Cucumber::moved` does.
bool Spa_View::reward(Milestone m, float burstDelay) {
    return earnOnce(m, faceCentre(), burstDelay);
}

bool Spa_View::reward(Milestone m, float burstDelay, float praiseDelay, int line) {
    return earnOnce(m, faceCentre(), burstDelay, praiseDelay, line);
}

void Spa_View::faceBurst(const char* file, Vec2 at) {
    ParticleSystem* burst = ParticleSystem::create(file);
    // No pointer to the burst is kept, so it has to remove itself when it finishes.
    burst->setAutoRemoveOnFinish(true);
    burst->setScale(designScale());
    addChild(burst, kFaceBurstZ);
    burst->setPosition(at);
}

void Spa_View::scheduleLateVocal(float delay) { scheduleOnce(&Spa_View::lateVocal, delay); }

// The key names the timer: `stopTimer` needs the same one to cancel it. The wrapper drops the
// elapsed time the scheduler passes, which the callback does not take.
void Spa_View::startTimer(const char* key, float delay, std::function<void()> callback) {
    scheduleOnce([callback = std::move(callback)](float) { callback(); }, delay, key);
}

void Spa_View::stopTimer(const char* key) { unscheduleCallback(key); }

void Spa_View::setItemOpacity(int panelItem, uint8_t opacity) {
    panelItems[std::size_t(panelItem)]->setOpacity(opacity);
}

// Gathers the level's state from the page, the tray and two tools. `steamer` and `tweezers` are
// dereferenced without a check.
Spa_View::View Spa_View::view() const {
    return {pageIndex,
            selectedTool(),
            pageWork,
            needsSnapshot,
            coverage.covered(),
            steamer->isSteaming(),
            tweezers->hurtLineSaid(),
            isAllDoneScheduled,
            toolTray.isLocked(),
            toolTray.isToolSoundPlaying()};
}
