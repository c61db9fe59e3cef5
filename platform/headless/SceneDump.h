#pragma once
#include <string>

namespace qm {
class Node;
}

namespace qm::runner {

// The scene tree, one node a line, two blanks of indent per depth:
// `Class [img="file"] [text="..."] pos=(x,y) anchor=(x,y) scale=(sx,sy) rot=R op=O vis=0|1
// z=Z tag=T actions=N`. A transition lists the scene it leaves and the one it brings.
std::string dumpScene(const Node* root);

// Up to three decimals, trailing zeros dropped, never "-0".
std::string dumpNumber(double v);

}  // namespace qm::runner
