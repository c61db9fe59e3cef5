/*
 * Writes a scene tree as text by walking it depth first, each node before its children, with
 * dumpNode() appending to one shared string. Numbers go through dumpNumber(), so equal values to
 * three decimals read the same in two dumps.
 */
#include "platform/headless/SceneDump.h"

#include <cstdio>

#include "engine/base/Trace.h"
#include "engine/media/Label.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qm::runner {

// 1.500 becomes '1.5' and 2.000 becomes '2'. -0.0001 prints as '-0.000', is cut to '-0' and ends
// as '0'.
std::string dumpNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // Without this test, zeros of a number with no point would be stripped too.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

namespace {

std::string pair(double a, double b) { return "(" + dumpNumber(a) + "," + dumpNumber(b) + ")"; }

void dumpNode(const Node* n, int depth, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += n->className();
    if (auto* s = dynamic_cast<const Sprite*>(n)) out += " img=" + trace::quote(s->getFileName());
    if (auto* l = dynamic_cast<const Label*>(n)) out += " text=" + trace::quote(l->getString());
    out += " pos=" + pair(n->getPositionX(), n->getPositionY());
    out += " anchor=" + pair(n->getAnchorPoint().x, n->getAnchorPoint().y);
    out += " scale=" + pair(n->getScaleX(), n->getScaleY());
    out += " rot=" + dumpNumber(n->getRotation());
    out += " op=" + std::to_string(n->getOpacity());
    out += std::string(" vis=") + (n->isVisible() ? "1" : "0");
    out += " z=" + std::to_string(n->getZOrder());
    out += " tag=" + std::to_string(n->getTag());
    out += " actions=" + std::to_string(n->getNumberOfRunningActions());
    out += '\n';
    // The two scenes are fetched through their own getters, the leaving one first, and a null one
    // is left out.
    if (auto* t = dynamic_cast<const TransitionFade*>(n)) {
        if (t->getOutScene()) dumpNode(t->getOutScene(), depth + 1, out);
        if (t->getInScene()) dumpNode(t->getInScene(), depth + 1, out);
    }
    for (const Node* child : n->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

std::string dumpScene(const Node* root) {
    std::string out;
    // A null root gives an empty text.
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace qm::runner
