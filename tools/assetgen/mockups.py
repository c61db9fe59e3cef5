"""Screen mock-ups: the pack's images placed where the screens put them (design units,
origin bottom left), so that sizes and composition can be judged before the game runs.
Only a sketch of each screen's layout table; labels and particles are left out."""

from pathlib import Path

from PIL import Image

W, H = 1024, 768


class Layer:
    """A plain layer at pos, scaled about the design centre like the engine's layers."""

    def __init__(self, pos=(0, 0), sx=1.0, sy=1.0, shift=(0, 0)):
        self.pos, self.sx, self.sy, self.shift = pos, sx, sy, shift

    def apply(self, x, y, sx, sy):
        x, y = x + self.shift[0], y + self.shift[1]
        return (self.pos[0] + W / 2 + (x - W / 2) * self.sx, self.pos[1] + H / 2 + (y - H / 2) * self.sy,
                sx * self.sx, sy * self.sy)


SCREEN = Layer()
SQUEEZE = Layer(sx=0.85)


def S(file, x, y, sx=1.0, sy=None, anchor=(0.5, 0.5), rot=0.0, layer=SCREEN, crop=None):
    return (file, x, y, sx, sx if sy is None else sy, anchor, rot, layer, crop)


def render(items, assets):
    canvas = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    for file, x, y, sx, sy, anchor, rot, layer, crop in items:
        im = Image.open(assets / file).convert("RGBA")
        if crop:
            im = im.crop(crop)
        x, y, sx, sy = layer.apply(x, y, sx, sy)
        w, h = max(1, round(im.width * abs(sx))), max(1, round(im.height * abs(sy)))
        im = im.resize((w, h), Image.LANCZOS)
        if sx < 0:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        if sy < 0:
            im = im.transpose(Image.FLIP_TOP_BOTTOM)
        ax, ay = anchor
        if rot:
            im = im.rotate(-rot, resample=Image.BICUBIC, expand=True)
            ax = ay = 0.5
        left = x - im.width * ax
        top = (H - y) - im.height * (1 - ay)
        layer_im = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
        layer_im.paste(im, (round(left), round(top)))
        canvas.alpha_composite(layer_im)
    return canvas.convert("RGB")


def settings_panel(right=False, level=1):
    ox = 780 if right else -150
    items = [S("Setting_share.png", 199 + ox, 711), S("Setting_menu.png", 199 + ox, 711),
             S("Setting_setting.png", 199 + ox, 721 - 10)]
    if level == 2:
        items += [S("Setting_next.png", 979, 630), S("Setting_prev.png", 236, 721)]
    elif level == 1:
        items += [S("Setting_next.png", 974, 721)]
    elif level == 3:
        items += [S("Setting_next.png", 974, 721), S("Setting_prev.png", 49, 630)]
    else:
        items += [S("Setting_prev.png", 49, 630)]
    return items


def title(assets):
    card = (31.777075, 384.891693)
    cx = lambda x: card[0] + x  # noqa: E731
    cy = lambda y: card[1] + y  # noqa: E731
    return [
        S("Main_Bgipad.png", 512, 384),
        S("Main_wire-animation1.png", 512, 783, 1.15, 1, (0.5, 1)),
        S("Main_Tree1.png", 411.156433, 491.734009, 1.15, 1, (0.5, 1)),
        S("Main_gifts.png", 391.214691, 289.074097, anchor=(0.5, 1)),
        S("main_Play.png", 370.300201, 163.262817),
        S("main_SOundon.png", 341.279297, 332.037994),
        S("Setting_multy.png", 777.533264, 725.360352),
        S("Setting_sound-on_SFX.png", 863.29895, 725.360352),
        S("main_title_back.png", cx(239.625086), cy(192.689057)),
        S("main_Hoy.png", cx(63.716274), cy(104.410385)),
        S("main_Tailorback.png", cx(265.403412), cy(124.352119)),
        S("main_SCiisor.png", cx(423.1539), cy(148.347061)),
        S("main_title_Quillmere.png", cx(202.497787), cy(288.101318)),
        S("main_title_Christmas.png", cx(125.649147), cy(173.314758)),
        S("main_title_Makeover.png", cx(319.392029), cy(198.201401)),
        S("main_title_Salon.png", cx(264.430664), cy(117.380623)),
    ]


def levels(assets):
    return [
        S("bgipad.png", 512, 384),
        S("lvl4_Bg.png", 659.806213, 228.195053), S("lvl3_Bg.png", 393.160217, 249.167831),
        S("lvl2_Bg.png", 656.806213, 494.733368), S("lvl1_Bg.png", 392.187469, 495.705505),
        S("Part.png", 1024, 0, anchor=(0.85, 0.1)),
        S("lvl1_Ch1.png", 391.214691, 472.706787), S("lvl1_Mask.png", 391.214691, 472.706787),
        S("lvl1_Brush.png", 453.147552, 427.855591),
        S("lvl2_Ch1.png", 658.725769, 466.708038), S("lvl2_hairstyle1.png", 658.725769, 466.708038),
        S("lvl2_comb.png", 639.756836, 529.613708),
        S("lvl3_Ch1.png", 386.188721, 221.223557), S("lvl4_Ch1.png", 651.754272, 222.19632),
        S("Building.png", 528, 392), S("Moon.png", 932.235596, 682.396423),
        S("Tree1.png", 118.677643, 237.193161), S("Tree1.png", 917.319824, 257.134888),
        S("Sleigh.png", 934.343262, 686.368591), S("Snowman.png", 75.713745, 95.412285),
        S("pre.png", 56.582645, 714.335632), S("Setting_multy.png", 156.453445, 715.308411),
    ]


def popup(assets):
    items = levels(assets) + [S("Complete_PopupBg.png", 512, 384), S("PopUp_Box.png", 512, 384, rot=90),
                              S("PopUp_Close.png", 850, 680)]
    for i in range(5):
        y = 384 + 284 - 50 - 100 * i
        items += [S("RoundBox.png", 512, y), S(f"FlagNo_{[11, 14, 20, 27, 55][i]}.png", 512 - 290 + 580 / 7.5, y, 0.7)]
    return items


SPA_FACE = [
    ("phase1_Character_8.png", 511.03, 386.92), ("phase1_Character_1.png", 514.92, 517.67),
    ("phase1_Character_2.png", 511.03, 386.92)]
SPA_DIRT = [
    ("phase1_Mask_dust_mask.png", 548.97, 448.77), ("phase1_Mask_dote_mask.png", 580.9, 443.83),
    ("phase1_Mask_julri_mask.png", 574.91, 472.77), ("phase1_Mask_Round_1.png", 510.05, 503.73),
    ("phase1_Mask_Round_2.png", 654.67, 510.7), ("phase1_Mask_Under_1.png", 512.97, 483.71),
    ("phase1_Mask_Under_2.png", 656.78, 507.7)] + \
    [(f"phase1_Mask_right_{i}.png", 652.73, 580.58) for i in range(1, 8)] + \
    [(f"phase1_Mask_left_{i}.png", 509.89, 552.61) for i in range(1, 6)] + \
    [("phase1_Mask_pimpul.png", x, y) for x, y in ((601.82, 600.52), (516.05, 428.83), (482.01, 342.98),
                                                   (617.87, 284.13), (692.77, 450.8))]
SPA_TOP = [("phase1_Character_3.png", 514.92, 517.67), ("phase1_Character_4.png", 537.94, 647.46),
           ("phase1_Character_5.png", 511.03, 386.92)]


def spa(assets, page=0, dirt=True, mask=None, held=None, closed=False):
    L = SQUEEZE
    items = [S("Ph1_i-pad.png", 512, 384, 1.2, 1, layer=L), S("Ph1_Light_1.png", 512, 768, 1.2, 1, (0.5, 1), layer=L),
             S("Ph1_Bg-up.png", 512, 768, 1.2, 1, (0.5, 1), layer=L)]
    items += [S(f, x, y, layer=L) for f, x, y in SPA_FACE]
    if dirt:
        items += [S(f, x, y, layer=L) for f, x, y in SPA_DIRT]
    if mask:
        items += [S(f"phase1_Mask_mask_{mask}.png", 558.96, 437.8, layer=L)]
    items += [S(f, x, y, layer=L) for f, x, y in SPA_TOP]
    if closed:
        items += [S("phase1_Character_6.png", 511.03, 386.92, layer=L)]
    if page == 4 and not dirt:
        items += [S("phase1_Use_cucumber.png", 515.89, 500.7, layer=L), S("phase1_Use_cucumber.png", 665.7, 522.67, layer=L)]
    items += [S("phase1_Character_7.png", 541.02, 361.95, layer=L),
              S("phase1_Panel_panel.png", 512, 0, 1.2, 1, (0.5, 0), layer=L)]
    pages = {0: [("phase1_Panel_mask_1.png", 256.49, 144.29), ("phase1_Panel_shower.png", 539.08, 83.41),
                 ("phase1_Panel_towel.png", 794.59, 127.35)],
             3: [("phase1_Panel_twizzer.png", 275.46, 122.41), ("phase1_Panel_pimpul_remover.png", 531.94, 123.38),
                 ("phase1_Panel_undereye_remover.png", 778.7, 121.35)],
             4: [("phase1_Panel_plate.png", 290.37, 121.35), ("phase1_Panel_shower.png", 539.08, 83.41),
                 ("phase1_Panel_towel.png", 794.59, 127.35)],
             5: [("phase1_Panel_steam.png", 375.33, 161.32), ("phase1_Panel_towel.png", 641.86, 127.35)]}
    for f, x, y in pages[page]:
        items.append(S(f, x, y - 30, layer=L))
    if page == 0:
        items.append(S("phase1_Panel_brush_1.png", 256.49 + 50, 144.29 - 30 + 20, layer=L))
    if page == 4:
        items += [S("phase1_Panel_cucumber.png", 290.37 + d, 91.35, layer=L) for d in (-30, 30)]
    items += [S("phase1_Panel_prv-button.png", 40, 100, layer=L), S("phase1_Panel_next-button.png", 984, 100, layer=L)]
    if held:
        items += [S(f, x, y, anchor=a, layer=L) for f, x, y, a in held]
    items += settings_panel(level=1)
    return items


def makeover(assets, dressed=False):
    L = SQUEEZE
    items = [S("Ph1_i-pad.png", 512, 384), S("Ph1_Light_1.png", 512, 768, 1.15, 1, (0.5, 1)),
             S("Ph1_Bg-up.png", 512, 768, 1.15, 1, (0.5, 1))]
    eye = 3 if dressed else 0
    items += [S("phase1_Character_1.png", 514.92, 517.67, layer=L) if not dressed else None,
              S("makeup_character_Shadow.png", 511.03, 386.92, layer=L),
              S("makeup_character_eye_white.png", 511.03, 386.92, layer=L),
              S(f"makeup_eyeball{eye}_L.png" if eye else "makeup_default_eyeball_L.png", 520, 478, layer=L),
              S(f"makeup_eyeball{eye}_R.png" if eye else "makeup_default_eyeball_R.png", 660, 496, layer=L),
              S("makeup_character.png", 511.03, 386.92, layer=L),
              S("makeup_beard2.png" if dressed else "makeup_default_beard.png", 561.935425, 313.069031, layer=L)]
    if dressed:
        items += [S("makeup_goggle7.png", 542.966431, 488.73465, layer=L)]
    items += [S("makeup_hair2.png" if dressed else "makeup_default_hair.png", 514.918274, 522.700439, layer=L)]
    if dressed:
        items += [S("makeup_earring2.png", 393.160217, 379.946808, layer=L)]
    items = [i for i in items if i]
    items += [S("phase1_Panel_panel.png", 512, 0, anchor=(0.5, 0)), S("makeup_panel2.png", 115, 468)]
    for k in range(1, 6):
        if dressed:
            items.append(S(f"makeup_thumb_goggle{k}.png", 111, 680 - 95 * (k - 1)))
        else:
            items.append(S(f"makeup_thumb_hair{k}.png", 111, 680 - 95 * (k - 1), crop=(0, 30, 150, 120)))
    for f, x, y in (("hair", 133, 109), ("eyeball", 383, 95), ("beard", 555, 100), ("earring", 741, 100), ("goggle", 899, 98)):
        items.append(S(f"makeup_panel_{f}.png", x, y))
    items += [S("makeup_up.png", 113, 742), S("makeup_down.png", 113, 190)]
    return items + settings_panel(right=True, level=2)


def tailor_parts(pos, shift, sx=0.85):
    L = Layer(pos=pos, sx=sx, shift=shift)
    body = Image.open(ASSETS / "Tailor_body.png")
    shadow = Image.open(ASSETS / "Ph3_Char_Shadow.png")
    sh_y = 300 - body.height / 2 + shadow.height
    return [S("Ph3_Char_Shadow.png", 521, sh_y, 1.07, 1.4, layer=L), S("Tailor_body.png", 521, 300, 1.07, 1, layer=L),
            S("normal_hand.png", 513, 512, layer=L), S("char1_ear_L.png", 478, 602, layer=L),
            S("char1_ear_R.png", 550, 603, layer=L), S("char1_white_part_L.png", 493, 607, layer=L),
            S("char1_white_part_R.png", 530, 609, layer=L), S("char1_eyeball_L.png", 494, 608, layer=L),
            S("char1_eyeball_R.png", 530, 609, layer=L), S("char1_face.png", 514, 610, 1.15, 1, layer=L),
            S("char1_eye_ani_L_1.png", 495, 607, 1.12, 1, layer=L), S("char1_eye_ani_R_1.png", 529, 608, 1.12, 1, layer=L),
            S("hair.png", 513, 609, 1.01, 1, layer=L), S("char1_nose.png", 513, 605, layer=L),
            S("char1_lips_14.png", 513, 579, rot=-5, layer=L), S("char1_eyebrow_L_5.png", 492, 614, layer=L),
            S("char1_eyebrow_R_5.png", 531, 616, layer=L)]


def hidden(assets, popup_=False):
    items = [S("Hidden_Bg.png", 512, 384), S("Ph1_Light_1.png", 512, 768, 1.15, 1, (0.5, 1)),
             S("Ph1_Bg-up.png", 512, 768, 1.15, 1, (0.5, 1)),
             S("Phase3_dust.png", 553.018372, 316.06839), S("Phase3_dust_cleaner.png", 278.373657, 440.825836),
             S("Phase3_panel.png", 889, 350)]
    items += tailor_parts((130, 0), (-120, 40))
    for k, (x, y) in enumerate(((44.747307, 205.253952), (154.670044, 224.222931), (762.64978, 476.737183),
                                (133.593414, 615.518677), (333.335022, 318.013947), (332.200134, 579.607361),
                                (77, 447)), start=1):
        items.append(S(f"Phase3_panelUse{k}.png", x, y))
    for k in range(1, 8):
        items.append(S(f"Phase3_panel_tool{k}_{'on' if k < 3 else 'off'}.png", 889 - 100 + 100, 350 - 350 + 95 + 90 * (k - 1)))
        if k < 3:
            items.append(S("Phase3_yes.png", 889, 95 + 90 * (k - 1)))
    items += [S("phase3_light.png", 763, 634), S("Phase3_clock.png", 755, 700),
              S("Phase3_clock_1.png", 753, 706, anchor=(0.5, 0)), S("Indication.png", 520, 515, 0.4)]
    if popup_:
        items += [S("level1_black-image.png", 515, 386), S("level1_black-image.pngpop_up_board.png", 519, 386),
                  S("level1_2s.png", 450 - 15, 290), S("level1_3s.png", 600 - 15, 290)]
    return items + settings_panel(level=3)


def tailoring(assets, final=False, work=False):
    L = SQUEEZE
    items = [S("Hidden_Bg.png", 512, 384), S("Ph1_Light_1.png", 512, 768, 1.15, 1, (0.5, 1)),
             S("Ph1_Bg-up.png", 512, 768, 1.15, 1, (0.5, 1))]
    body = Image.open(ASSETS / "second_ch_body.png")
    shadow = Image.open(ASSETS / "Ph3_Char_Shadow.png")
    items += [S("phase2_back_hair.png", 459, 664, layer=L),
              S("Ph3_Char_Shadow.png", 459 - 20, 373 - body.height / 2 + shadow.height / 3, layer=L),
              S("second_ch_body.png", 459, 373, layer=L)]
    if final:
        items += [S("Phase2_lowerPant.png", 441, 229, layer=L), S("Phase2_shirt.png", 457, 534, layer=L),
                  S("Phase2_golden_frem.png", 455, 261, layer=L), S("Phase2_Upergolden_frem.png", 461, 539, layer=L),
                  S("phase2_front_hair.png", 486, 702, layer=L), S("Phase2_sholder.png", 476, 604, layer=L)]
    else:
        items += [S("defolt_dreessss.png", 457, 318, layer=L), S("phase2_front_hair.png", 486, 702, layer=L),
                  S("phase2_cap.png", 466, 712, layer=L)]
    items += [S("character_hand.png", 459, 373, layer=L)]
    if not final:
        items += [S("Phase2_mustache.png", 511.027222, 645.431274, layer=L)]
    if final:
        items += [S("main_8shining.png", 391, 612), S("main_8shining.png", 561, 600)]
    if work:
        items += [S("mager_tep_hand_2.png", 480, 553), S("Phase2_back_character.png", 478, 340)]
    else:
        items += tailor_parts((189, -20), (0, 0))
    items += [S("Phase3_panel.png", 928, 384), S("done.png", 48, 540), S("Indication.png", 722, 492, 0.4)]
    for i, y in ((1, 664), (2, 575), (3, 490), (4, 405), (7, 311), (6, 216), (5, 136)):
        items.append(S(f"Phase2_panel_tool{i}_on.png", {1: 923, 2: 930, 3: 931, 4: 931, 7: 929, 6: 933, 5: 933}[i], y))
    items += [S("Phase2_cloud.png", 784, 694, -0.4, 0.4, rot=-25)]
    return items + settings_panel(level=4)


def closeup(assets):
    L = Layer(pos=(0, 14))
    seam = Image.open(ASSETS / "Phase2_zoom-stichh.png")
    sx0, sy0 = 485 - seam.width / 2, 380 - seam.height / 2
    return [S("Hidden_Bg.png", 512, 384), S("Phase2_zoom_ipad_background.png", 512, 384, 1, 1.1, layer=L),
            S("Phase2_zoom-character.png", 535, 372, layer=L), S("Phase2_zoom-stichh.png", 485, 380, layer=L),
            S("Phase2_zoom-stichh_right.png", sx0 + seam.width / 1.4, sy0 + seam.height / 2, layer=L),
            S("Phase2_zoom-stichh_left.png", sx0 + seam.width / 3.4, sy0 + seam.height / 2, layer=L),
            S("rightHand_1.png", 680, -156, layer=L), S("Indication_Hand.png", 641, 176, 0.7, layer=L)] + settings_panel(level=4)


ASSETS = Path(".")


def write_all(assets, out_dir):
    global ASSETS
    ASSETS = assets
    screens = {
        "title": title(assets), "levels": levels(assets), "language_popup": popup(assets),
        "spa_dirty": spa(assets), "spa_mask": spa(assets, mask=1, held=[("phase1_Use_brush_1.png", 600, 300, (0.1, 0))]),
        "spa_tweezers": spa(assets, page=3, held=[("phase1_Use_twizzer_1.png", 760, 560, (0.8, 0))]),
        "spa_cucumbers": spa(assets, page=4, dirt=False, closed=True),
        "makeover": makeover(assets), "makeover_dressed": makeover(assets, dressed=True),
        "hidden": hidden(assets), "hidden_popup": hidden(assets, popup_=True),
        "tailoring": tailoring(assets), "tailoring_work": tailoring(assets, work=True),
        "tailoring_final": tailoring(assets, final=True), "tailoring_closeup": closeup(assets),
    }
    written = []
    for name, items in screens.items():
        path = Path(out_dir) / f"mock_{name}.png"
        render(items, assets).save(path, optimize=True)
        written.append(path)
    return written
