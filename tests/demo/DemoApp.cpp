/*
 * Builds a small application whose scene exercises sprites, actions, a menu, touches, the back key
 * and host calls, reporting much of it to the log. Launching sets the design size, registers the
 * host callbacks and then runs a scene holding one DemoLayer, whose init creates the children.
 * ScaleMyView reaches that layer later through the director's running scene, so the layer has to
 * stay the scene's first child.
 */
#include "tests/demo/DemoApp.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/Host.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"

namespace qm::demo {

namespace {

// Pictures are drawn in code so that the demo needs no asset pack.
Texture* disc(const char* name, int size, Color4B colour) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(size_t(size) * size_t(size) * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Coverage falls from 1 to 0 over the last pixel before the radius, which smooths the
            // rim: a pixel centre half a pixel inside gets 0.5, and an opaque colour then stores
            // alpha 127. The colour's own alpha scales the result.
            float a = std::fmin(1.0f, std::fmax(0.0f, r - d)) * colour.a / 255.0f;
            uint8_t* p = &img.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = uint8_t(255 * a);
        }
    }
    return Texture::createWithImage(img, name);
}

Sprite* discSprite(const char* name, int size, Color4B colour, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(disc(name, size, colour));
    s->setPosition(at);
    return s;
}

Scene* demoScene() {
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    return scene;
}

}  // namespace

DemoLayer* DemoLayer::create() { return createAutoreleased<DemoLayer>(); }

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    host().call({HostClass::Analytics, "sendScreen", "Quillmere_Demo"});
    host().call({HostClass::Activity, "showMore", {}, HostReturns::Activity});

    // The orders -2 and -1 put this colour beneath the 170 high strip, and the strip beneath the
    // star at 1 and the menu at 2.
    addChild(LayerColor::create({24, 40, 88, 255}), -2);
    addChild(LayerColor::create({235, 240, 250, 255}, 1024, 170), -1);

    Sprite* body = discSprite("demo:snowman-body", 220, {255, 255, 255, 255}, {300, 260});
    Sprite* head = discSprite("demo:snowman-head", 140, {250, 250, 255, 255}, {300, 420});
    addChild(body);
    addChild(head);
    head->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.8f, 8),
                                                           RotateTo::create(0.8f, -8))));

    Sprite* star = discSprite("demo:star", 90, {255, 214, 64, 255}, {780, 640});
    star->setTag(7);
    addChild(star, 1);
    star->runAction(RepeatForever::create(RotateBy::create(4, 360)));
    // Runs beside the endless turn above: one action changes the rotation, the other the scale, so
    // neither disturbs the other.
    star->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.6f, 1.2f), ScaleTo::create(0.6f, 1.0f))));

    Sprite* flake = discSprite("demo:flake", 36, {220, 235, 255, 230}, {600, 760});
    addChild(flake);
    // The flake sinks for five seconds, then Place puts it back at its start in one step, so no
    // climb is seen between two falls.
    flake->runAction(RepeatForever::create(Sequence::create(MoveTo::create(5, {560, 180}),
                                                            Place::create({600, 760}))));

    Sprite* normal = Sprite::createWithTexture(disc("demo:bell", 120, {200, 40, 50, 255}));
    Sprite* pressed = Sprite::createWithTexture(disc("demo:bell-pressed", 120, {150, 20, 30, 255}));
    MenuItemImage* bell =
        MenuItemImage::createWithSprites(normal, pressed, nullptr, [](Ref* sender) {
            log::debug("demo: bell rang");
            Audio::instance().playEffect("Other button.mp3");
            auto* item = static_cast<Node*>(sender);
            // The sender is the bell item itself. The sequence ends at scale 1, so a finished ring
            // leaves the bell at its full size.
            item->runAction(Sequence::create(ScaleTo::create(0.1f, 0.95f),
                                             ScaleTo::create(0.1f, 1.0f)));
            host().call({HostClass::EngineActivity, "showInterstitialAd", {}});
        });
    bell->setPosition(760, 250);
    Sprite* shareNormal = Sprite::createWithTexture(disc("demo:share", 80, {40, 170, 80, 255}));
    Sprite* sharePressed =
        Sprite::createWithTexture(disc("demo:share-pressed", 80, {20, 120, 50, 255}));
    MenuItemImage* share =
        MenuItemImage::createWithSprites(shareNormal, sharePressed, nullptr, [](Ref*) {
            host().call({HostClass::ShareBridge, "SaveImageAndroidJNI", "Image_Save.png"});
        });
    share->setPosition(920, 250);
    Menu* menu = Menu::create(bell, share);
    menu->setPosition(0, 0);
    addChild(menu, 2);

    scheduleOnce([](float) { log::debug("demo: ready"); }, 0.5f, "ready");
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// The observer is registered under this layer and dropped in onExit, so the two must stay paired;
// otherwise the notification centre would still list a layer that has left the scene.
void DemoLayer::onEnter() {
    Layer::onEnter();
    Director::instance().getNotificationCenter().addObserver(
        this, "event_come_to_foreground", [](Ref*) { log::debug("demo: graphics restored"); });
}

void DemoLayer::onExit() {
    Director::instance().getNotificationCenter().removeAllObservers(this);
    Layer::onExit();
}

void DemoLayer::logTouch(const char* phase, const std::vector<Touch*>& touches) {
    // front() on an empty list is undefined, hence the early return. Of several touches only the
    // first is logged.
    if (touches.empty()) return;
    Vec2 p = convertTouchToNodeSpace(*touches.front());
    log::printf("demo: touch %s %.1f,%.1f", phase, p.x, p.y);
}

void DemoLayer::touchesBegan(const std::vector<Touch*>& t) { logTouch("began", t); }
void DemoLayer::touchesMoved(const std::vector<Touch*>& t) { logTouch("moved", t); }
void DemoLayer::touchesEnded(const std::vector<Touch*>& t) { logTouch("ended", t); }

void DemoLayer::keyBackClicked() {
    log::debug("demo: back");
    host().call({HostClass::Activity, "getInstance", {}, HostReturns::Activity});
}

void DemoLayer::scaleView(float percent) {
    // Scaling works about the anchor, so placing it at the middle of the top edge holds that edge
    // still while the bottom rises. 50 percent gives a vertical scale of 0.5; the width goes to 1.
    setAnchorPoint({0.5f, 1.0f});
    runAction(ScaleTo::create(0.5f, 1.0f, percent / 100.0f));
}

bool DemoApp::applicationDidFinishLaunching() {
    host().call({HostClass::Analytics, "setTrackerWithTrackingId", "UA-DEMO-1"});
    Director& director = Director::instance();
    director.setDesignResolutionSize({1024, 768});
    std::string code = getCurrentLanguageCode();
    // "de" selects 10 and any other code 13; the host receives the number as text.
    int language = code == "de" ? 10 : 13;
    host().call({HostClass::Activity, "call_multilang", std::to_string(language)});
    director.setDisplayStats(false);
    setAnimationInterval(1.0 / 60.0);

    HostCallbacks& cb = hostCallbacks();
    // The layer is looked up at call time instead of being captured, so a request that finds no
    // running scene, or a first child of another type, only writes the log line.
    cb.set("ScaleMyView", [](std::string_view n) {
        // "49" parses to 49 and asks the layer for 50 percent; text without a leading number
        // parses to 0 and asks for 1 percent.
        int value = std::atoi(std::string(n).c_str());
        log::printf("%d View Scale", value);
        Scene* running = Director::instance().getRunningScene();
        if (running && !running->getChildren().empty())
            if (auto* layer = dynamic_cast<DemoLayer*>(running->getChildren().front()))
                layer->scaleView(float(value + 1));
    });
    cb.set("saveShareCallback", [](std::string_view) { log::debug("Sharing Done"); });
    // This callback sets the flag that AdColonyVideoShown clears; both flush at once instead of
    // leaving the change for a later save.
    cb.set("isAdColonyAdAvailable", [](std::string_view) {
        host().messageBox("AdColony ad Available", "AdColony ad Available");
        Settings::instance().setBool("isAdColonyAdAvailable", true);
        Settings::instance().flush();
    });
    cb.set("AdColonyVideoShown", [](std::string_view) {
        host().messageBox("AdColony Video Compelte", "AdColony Video Compelte");
        Settings::instance().setBool("isAdColonyAdAvailable", false);
        Settings::instance().flush();
    });

    // The design size is already set here, which the fixed positions in init rely on, such as the
    // star at 780, 640.
    director.runWithScene(demoScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    log::debug("demo: background");
    Director::instance().stopAnimation();
    Audio::instance().pauseAllEffects();
}

void DemoApp::applicationWillEnterForeground() {
    log::debug("demo: foreground");
    Director::instance().startAnimation();
    Audio::instance().resumeAllEffects();
}

}  // namespace qm::demo

// Headless main knows this function only by its declaration, so the application linked in supplies
// the definition.
std::unique_ptr<qm::Application> qm::createApplication() {
    return std::make_unique<qm::demo::DemoApp>();
}
