#pragma once

namespace qm {
class Node;
}

// Press feedback: down to 0.95 and back to full design scale, 0.1 s each.
void pressFeedback(qm::Node* node);
