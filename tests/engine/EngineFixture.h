#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Director.h"

namespace qm::test {

// A clean director with a 1024 x 768 view, a fixed 1/60 s step and the log collected.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of 1/60 s.
    void frames(unsigned n) { Director::instance().stepFrames(n); }
    // Runs a scene whose only child is `root`.
    void runWith(class Node* root);
    bool logged(const std::string& needle) const;
    // Folder with small generated PNGs: "red_100x50.png", "blue_20x20.png", "corrupt.png".
    static std::string fixtureDir();

    std::vector<std::string> log_;
    int sink_ = 0;
};

// A picture of one colour (straight alpha, as decoded), and a texture made from it.
Image solidImage(int w, int h, Color4B c);
Texture* solidTexture(int w, int h, Color4B c, const char* name = "solid");

}  // namespace qm::test
