#include "engine/base/Random.h"
#include "game/levels/tailoring/Dressup_View.h"

using namespace qm;
using namespace dressup;

void Dressup_View::first_vocal(float) { voice.play(kFirstVocal); }

void Dressup_View::before_vocal(float) {
    if (phase_ == 1) voice.play(kBeforeFirstTool);
    else if (phase_ == 2) voice.play(kBeforeCutting);
}

void Dressup_View::Random_vocal() {
    for (const PraisePick& pick : kPraisePicks) {
        if (pick.phase != phase_) continue;
        // A single choice needs no random number.
        const int n =
            pick.choices > 1 ? pick.first + int(random::next() % pick.choices) : pick.first;
        voice.play(kPraiseLines[n]);
        return;
    }
}

// An appreciation line follows the praise that comes with it, except the spray's, which goes
// over it.
void Dressup_View::appreciation_sound(float) {
    if (!voice.passGate(kAppreciationGate, kVoiceGateTime)) return;
    if (appreciationIndex_ < 1 || appreciationIndex_ > kSeamAppreciation) return;
    const char* line = kAppreciationLines[appreciationIndex_];
    if (appreciationOverPraise_)
        voice.playAlong(line);
    else
        voice.play(line);
}
