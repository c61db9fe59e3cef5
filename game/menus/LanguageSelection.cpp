/*
 * Builds the language list as a popup and carries out the choice made in it. init lays out the
 * frame, the close button and a scroll view, which hands a tapped box to scrollTouchHandler. Box
 * tag, flag picture and plist entries are matched by one index, the language id. Closing hands
 * touches back to the screen below, while a choice stores the id and replaces the running scene
 * with a new title.
 */
#include "game/app/AssetNames.h"
#include "game/menus/LanguageSelection.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/Plist.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/app/demoClass.h"
#include "game/app/Navigation.h"
#include "game/menus/VEScrollView.h"

using namespace qm;

namespace {

const Vec2 kBackgroundAt{512, 384};
constexpr int kBackgroundTag = 1000;
constexpr float kBoxRotation = 90;
const Vec2 kCloseAt{850, 680};
// Above the list at 20, so boxes scrolling past never cover the button.
constexpr int kCloseZ = 25;
constexpr int kCloseTag = 1001;

constexpr int kScrollViewZ = 20;
constexpr float kListWidth = 600;
// The list leaves this much of the window's height to the popup's frame.
constexpr float kListHeightMargin = 200;

// Box i carries tag kCellTagBase + i, so the tag tells the language id.
constexpr int kCellTagBase = 10000;
constexpr Color3B kCellTint{27, 181, 247};
constexpr float kFlagScale = 0.7f;
// Across the box, as fractions of its width: flag, code, name.
constexpr float kFlagAcross = 1 / 7.5f;
constexpr float kCodeAcross = 1 / 3.8f;
constexpr float kNameAcross = 1 / 1.8f;
constexpr const char* kCodeFont = "Arial Bold";
constexpr const char* kNameFont = "Arial";
constexpr float kCellFontSize = 30;

// The popup swells past its size, then settles.
constexpr float kSwellTime = 0.4f;
constexpr float kSwellScale = 1.1f;
constexpr float kSettleTime = 0.2f;

const char* kButtonSound = kOtherButtonSound;

}  // namespace

bool LanguageSelection::init() {
    beginScreen(nullptr, true);
    // openLanguagePopup does this too; done here, it also holds when the popup is shown through
    // scene() without that call.
    isMultiLanguagePopupOpen = true;
    demoClass::WUXOPromotion_ShowHomeScreenPopup(false);
    demoClass::WUXOPromotion_HideMoreButton();

    background = Sprite::create("Complete_PopupBg.png");
    background->setCoversView(true);
    background->setPosition(design(kBackgroundAt));
    background->setScale(unitX(), unitY());
    addChild(background, 0, kBackgroundTag);
    Sprite* box = Sprite::create("PopUp_Box.png");
    const Size backgroundSize = background->getContentSize();
    // The box is a child of the background, so it is centred in the background's own size and
    // takes on its scale.
    box->setPosition(backgroundSize.width / 2, backgroundSize.height / 2);
    box->setRotation(kBoxRotation);
    background->addChild(box);

    closeButton = Sprite::create("PopUp_Close.png");
    closeButton->setPosition(design(kCloseAt));
    closeButton->setScale(designScale());
    addChild(closeButton, kCloseZ, kCloseTag);

    const Size window = My_ScreenSize;
    scrollView = VEScrollView::create();
    scrollView->setPosition(window.width / 2, window.height / 2);
    scrollView->scrollType = VEScrollView::kVertical;
    // With a window height of 768 the list is 568 high.
    scrollView->setViewSize({kListWidth, window.height - kListHeightMargin});
    scrollView->tapCallback = [this](Node* cell) { scrollTouchHandler(cell); };

    addLanguageCells();

    addChild(scrollView, kScrollViewZ);
    // Starts from nothing and reaches full size after 0.6 s.
    setScale(0);
    runAction(Sequence::create(ScaleTo::create(kSwellTime, kSwellScale),
                               ScaleTo::create(kSettleTime, 1.0f)));
    return true;
}

void LanguageSelection::addLanguageCells() {
    // Names and codes are parallel arrays in the order of the language ids. Both need an entry for
    // each id below kLanguageCount, and reordering one alone would pair a name with the wrong
    // code.
    const plist::Value list = plist::loadAsset("LanguageName.plist");
    const plist::Value& names = list["Name"];
    const plist::Value& codes = list["LanguageCode"];
    for (int i = 0; i < kLanguageCount; ++i) {
        Sprite* cell = Sprite::create("RoundBox.png");
        cell->setScale(unitX(), unitY());
        cell->setColor(kCellTint);
        cell->setTag(kCellTagBase + i);
        const Size s = cell->getContentSize();

        // Flag files count from 1 and ids from 0: language 12 shows FlagNo_13.png beside entry 12
        // of the names and codes.
        Sprite* flag = Sprite::create("FlagNo_" + std::to_string(i + 1) + ".png");
        flag->setPosition(s.width * kFlagAcross, s.height / 2);
        flag->setScale(kFlagScale);
        cell->addChild(flag);

        Label* code = Label::create(codes[std::size_t(i)].asString(), kCodeFont, kCellFontSize);
        code->setColor(Color3B::black());
        code->setPosition(s.width * kCodeAcross, s.height / 2);
        cell->addChild(code);

        Label* name = Label::create(names[std::size_t(i)].asString(), kNameFont, kCellFontSize);
        name->setColor(Color3B::black());
        name->setPosition(s.width * kNameAcross, s.height / 2);
        cell->addChild(name);

        scrollView->addCell(cell);
    }
}

void LanguageSelection::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    // An empty list is ignored, so location is not tested without a touch behind it.
    if (!touches.empty() && closeButton->boundingBox().containsPoint(location)) close();
}

void LanguageSelection::close() {
    Audio::instance().playEffect(kButtonSound);
    demoClass::WUXOPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    // The title or the level selection under the popup, whichever opened it.
    if (auto* screen = dynamic_cast<GameScreen*>(getParent())) screen->TouchOn();
    // MainScreen::init sets isMainScreen and LevelScreen::init clears it, so the home screen popup
    // comes back over the title but not over the hub.
    if (isMainScreen) demoClass::WUXOPromotion_ShowHomeScreenPopup(true);
    // Comes last because the parent is still needed above to get its touches back.
    removeFromParent();
}

void LanguageSelection::scrollTouchHandler(Node* cell) {
    Audio::instance().playEffect(kButtonSound);
    log::printf("scrollTouchHandler %d\n", cell->getTag());

    // Tag 10012 gives language 12. It must be set before titleScene() below, because
    // MainScreen::setTitle chooses between pictures and text by it.
    LanguageID = cell->getTag() - kCellTagBase;

    Settings& settings = Settings::instance();
    settings.setBool("IsLocalAppLanguage", true);
    settings.flush();
    settings.setInt("MyMultiLanguageID", LanguageID);
    settings.flush();

    demoClass::WUXOPromotion_ShowMoreButton();
    demoClass::My_LanguageCodeIs(LanguageID);

    // isMultiLanguagePopupOpen is left true, so the new title ignores taps until its EntrySound
    // clears the flag after 1.5 s. No member is used after the removal, which may end the popup's
    // life.
    removeFromParent();
    // A choice made over the hub leads to the title as well.
    if (Scene* title = titleScene()) Director::instance().replaceScene(title);
}
