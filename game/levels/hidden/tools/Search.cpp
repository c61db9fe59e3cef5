#include "game/levels/hidden/tools/Search.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/helpers/Voice.h"
#include "game/levels/hidden/HiddenObject_Layout.h"
#include "game/ui/EntryEffects.h"

using namespace qm;
using namespace hidden;

namespace {
const char* const kPraiseGate = "praise";
}  // namespace

void Search::createObjects(Node* room, std::span<const Vec2> places) {
    found_.createObjects(room, kObjectArt, places.data(), int(places.size()), kObjectZ);
}

void Search::createIcons(Sprite* panel) {
    panel_ = panel;
    found_.createIcons(panel, kFirstIcon, kIconStep, kTickZ);
}

void Search::bringInPanel() {
    panel_->setPosition(design(kPanelShown));
    EntryEffects::EntryAction(panel_, kPanelEntry, kPanelEntryDelay, ElasticFromRight);
    for (int k = 1; k <= found_.size(); ++k) {
        const float slide = kIconEntryBase + kIconEntryStep * float(found_.size() + 1 - k);
        EntryEffects::EntryAction(found_.icon(k), slide, kIconEntryDelay, ElasticFromRight);
    }
}

void Search::panelLeaves() { panel_->runAction(MoveTo::create(kPanelLeave, design(kPanelGone))); }

bool Search::touchBegan(Vec2 at) {
    const int k = found_.objectAt(at);
    if (k) objectFound(k);
    return k != 0;
}

void Search::objectFound(int k) {
    Sprite* object = found_.object(k);
    level_.hint->HideHint();
    Audio::instance().playEffect(kFoundSound);
    level_.particles->ResetParticle1(false, object->getPosition(), kSparkleDelay);
    if (k == kVanishingObject)
        object->setVisible(false);
    else
        spinAway(object);
    // Each find has its own follow-up: finds a frame apart would otherwise share one pending
    // timer and the second would never be counted.
    level_.owner->scheduleOnce([this](float) { objectFoundCommon(); }, kFoundFollowUp,
                               "objectFoundCommon" + std::to_string(k));
    found_.markIcon(k);
}

void Search::spinAway(Sprite* object) {
    const Vec2 up = object->getPosition() + Vec2{0, kSpinRiseBy};
    object->runAction(EaseBackOut::create(Sequence::create(
        Spawn::create(ScaleTo::create(kSpinGrow, designScale()), MoveTo::create(kSpinRise, up),
                      Repeat::create(RotateBy::create(kSpinTurnTime, kSpinTurn), kSpinTurns)),
        DelayTime::create(kSpinPause),
        Spawn::create(MoveTo::create(kSpinLeave, up), ScaleTo::create(kSpinShrink, 0)))));
}

void Search::objectFoundCommon() {
    if (!charHappyBusy_) {
        Audio::instance().playEffect(kHappySound);
        charHappyBusy_ = true;
        level_.tailor->Happy_Expression();
        level_.owner->scheduleOnce([this](float) { CharHappyExpressionDone(); }, kHappyFor,
                                   "CharHappyExpressionDone");
    }
    found_.countFind();
    level_.findCounted();
    // The last find is not praised: the all-found line takes its place.
    if (!found_.allFound())
        level_.owner->scheduleOnce([this](float) { appreciation_sound(); }, kFoundFollowUp,
                                   "appreciation_sound");
}

void Search::CharHappyExpressionDone() { charHappyBusy_ = false; }

void Search::appreciation_sound() {
    if (!level_.voice->passGate(kPraiseGate, kPraiseShutFor)) return;
    const uint32_t value = random::next() % uint32_t(std::size(kPraiseLines));
    if (const char* line = kPraiseLines[value]) level_.voice->play(line);
}

bool Search::isPraiseGateOpen() const { return level_.voice->isGateOpen(kPraiseGate); }
