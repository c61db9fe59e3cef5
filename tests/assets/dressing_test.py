#!/usr/bin/env python3
"""The pictures that dress a character land on him where the levels put them: each picture is
rasterised from its SVG source with rsvg-convert (librsvg2-bin) and read back as pixels at
layer points (design units, y up) copied from game/levels/makeover/Makeup_Layout.h,
game/levels/tailoring/Dressup_Layout.h and game/helpers/Tailor_Character.cpp.

    dressing_test.py
"""

import shutil
import unittest

from tailor_face_test import Picture

# the makeover boy: picture centres in the character layer
HAIR_AT, BEARD_AT, GOGGLES_AT = (514.918274, 522.700439), (561.935425, 313.069031), (542.966431, 488.73465)
EYES = [(520, 478), (660, 496)]
# the face's top above the hairline, left open in "makeup_character.png" for the hair
SCALP = [(567, 640), (567, 630), (530, 627), (604, 627)]
MOUTH = (590, 316)
BRIDGE = [(590, 500 + d) for d in range(0, 13, 2)]
HAIRS = ["makeup_default_hair"] + [f"makeup_hair{n}" for n in range(1, 7)]
# beard: a point of its moustache, under the nose and over the smile (the thin pencil moustache
# lies on the lip), or None where it has none
UNDER_NOSE, ON_THE_LIP = (590, 380), (590, 368)
BEARDS = {"makeup_default_beard": None, "makeup_beard1": UNDER_NOSE, "makeup_beard2": UNDER_NOSE,
          "makeup_beard3": UNDER_NOSE, "makeup_beard4": UNDER_NOSE, "makeup_beard5": None,
          "makeup_beard6": ON_THE_LIP, "makeup_beard7": UNDER_NOSE}
GOGGLES = [f"makeup_goggle{n}" for n in range(1, 11)]

# the tailoring customer: his vest, shorts and legs in the customer layer
CUSTOMER_AT = (459, 373)
SMOCK_AT = (457, 318)
TORSO = [(470, 560), (470, 470), (400, 460), (540, 460), (460, 400), (460, 350)]
LEGS = [(432, 300), (432, 120), (488, 300), (488, 120)]
NEW_CLOTHES = {"Phase2_lowerPant": (441, 229), "Phase2_shirt": (457, 534)}
SHOES = [(436, 40), (492, 40)]

# the tailor's arm pictures in her body layer, each starting at her shoulders
SHOULDERS = [(450, 546), (590, 546)]
ARMS = {"normal_hand": (513, 512), "hand_12": (509, 547), "hand_2": (508, 538)}


class DressingFitsTheCharacters(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("rsvg-convert") is None:
            raise AssertionError("rsvg-convert is missing (apt-get install librsvg2-bin)")

    def test_every_hair_style_covers_the_open_scalp_and_leaves_the_eyes(self):
        for name in HAIRS:
            hair = Picture(name, HAIR_AT)
            for p in SCALP:
                self.assertGreater(hair.alpha(*p), 200, f"{name}: the scalp shows at {p}")
            for x, y in EYES:
                for p in ((x, y), (x - 24, y), (x + 24, y)):
                    self.assertEqual(hair.alpha(*p), 0, f"{name}: the hair covers the eye at {p}")

    def test_beards_keep_the_smile_open_and_moustaches_sit_under_the_nose(self):
        for name, moustache in BEARDS.items():
            beard = Picture(name, BEARD_AT)
            self.assertLess(beard.alpha(*MOUTH), 40, f"{name}: the beard covers the smile")
            if moustache:
                self.assertGreater(beard.alpha(*moustache), 200, f"{name}: no moustache at {moustache}")

    def test_goggles_bridge_the_nose_and_let_the_eyes_show(self):
        for name in GOGGLES:
            g = Picture(name, GOGGLES_AT)
            self.assertGreater(max(g.alpha(*p) for p in BRIDGE), 100, f"{name}: nothing over the nose")
            for p in EYES:
                self.assertLess(g.alpha(*p), 250, f"{name}: the eye at {p} is hidden")

    def test_the_smock_and_the_new_clothes_cover_the_customer_to_his_shoes(self):
        body = Picture("second_ch_body", CUSTOMER_AT)
        for p in TORSO + LEGS + SHOES:
            self.assertEqual(body.alpha(*p), 255, f"the customer's body has no {p}")
        smock = Picture("defolt_dreessss", SMOCK_AT)
        for p in TORSO + LEGS:
            self.assertEqual(smock.alpha(*p), 255, f"the smock leaves {p} bare")
        new = [Picture(name, at) for name, at in NEW_CLOTHES.items()]
        for p in TORSO + LEGS:
            self.assertEqual(max(c.alpha(*p) for c in new), 255, f"the new clothes leave {p} bare")
        for p in SHOES:
            self.assertEqual(smock.alpha(*p) + sum(c.alpha(*p) for c in new), 0, f"the shoes at {p} are covered")

    def test_the_tailors_arms_start_at_her_shoulders(self):
        for name, at in ARMS.items():
            arms = Picture(name, at)
            for p in SHOULDERS:
                self.assertEqual(arms.alpha(*p), 255, f"{name}: no sleeve at the shoulder {p}")


if __name__ == "__main__":
    unittest.main()
