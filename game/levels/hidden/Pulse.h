#pragma once

namespace qm {
class Node;
}

// An endless pulse that draws the eye: up to `factor` times the design units over
// `halfSeconds`, back to the design units over as long again. Runs beside the node's other
// actions until they are stopped.
void pulseForever(qm::Node* node, float factor, float halfSeconds);
