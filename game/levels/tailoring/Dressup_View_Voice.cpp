#include "engine/base/Random.h"
#include "engine/services/Audio.h"
#include "game/levels/tailoring/Dressup_View.h"

using namespace qm;
using namespace dressup;

void Dressup_View::first_vocal(float) { playEffect(kFirstVocal); }

void Dressup_View::before_vocal(float) {
    if (phase == 1) playEffect(kBeforeFirstTool);
    else if (phase == 2) playEffect(kBeforeCutting);
}

void Dressup_View::Random_vocal() {
    for (const PraisePick& pick : kPraisePicks) {
        if (pick.phase != phase) continue;
        // A single choice needs no random number.
        const int n =
            pick.choices > 1 ? pick.first + int(random::next() % pick.choices) : pick.first;
        playEffect(kPraiseLines[n]);
        return;
    }
}

// One appreciation line within 2 s: a line asked for while the gate is shut is dropped.
void Dressup_View::appreciation_sound(float) {
    if (voiceGate != 1) return;
    voiceGate = 0;
    scheduleOnce(&Dressup_View::sound_tag_method, kVoiceGateTime);
    if (appreciationIndex >= 1 && appreciationIndex <= kSeamAppreciation)
        playEffect(kAppreciationLines[appreciationIndex]);
}

void Dressup_View::sound_tag_method(float) { voiceGate = 1; }
