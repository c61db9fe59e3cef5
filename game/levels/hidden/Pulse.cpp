/*
 * Keeps a node swelling and shrinking without end, scaling by unitX() and unitY() separately so it
 * returns to its design size.
 */
#include "game/levels/hidden/Pulse.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/app/Globals.h"

using namespace qm;

void pulseForever(Node* node, float factor, float halfSeconds) {
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(halfSeconds, factor * unitX(), factor * unitY()),
                         ScaleTo::create(halfSeconds, unitX(), unitY()))));
}
