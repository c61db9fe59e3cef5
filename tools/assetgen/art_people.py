"""Faces and figures: the spa and makeover boy, the tailor and the customer."""

from draw import (BLACK, BROWN, DARKGOLD, DARKRED, GOLD, GREY, PINK, RED, SKIN, SKIN_SHADE, SNOW,
                  WHITE, darker)


def mini_face(c, cx, cy, r, eyes_closed=False, wink=False, smile=True, mouth_open=False, turban=False,
              glasses=False, bun=False):
    """A small round face for the level previews."""
    if bun:
        c.circle(cx, cy - r * 1.05, r * 0.38, fill=(200, 200, 210), outline=GREY, width=2)
        c.ellipse(cx, cy - r * 0.55, r * 1.02, r * 0.62, fill=(200, 200, 210))
    c.circle(cx - r, cy + r * 0.05, r * 0.2, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.circle(cx + r, cy + r * 0.05, r * 0.2, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.circle(cx, cy, r, fill=SKIN, outline=SKIN_SHADE, width=2)
    if turban:
        c.ellipse(cx, cy - r * 0.72, r * 1.08, r * 0.55, fill=WHITE, outline=(200, 210, 230), width=2)
        c.circle(cx + r * 0.55, cy - r * 1.05, r * 0.3, fill=WHITE, outline=(200, 210, 230), width=2)
    ey = cy - r * 0.05
    for side, dx in ((-1, -0.36), (1, 0.36)):
        ex = cx + dx * r
        closed = eyes_closed or (wink and side > 0)
        if closed:
            c.arc(ex, ey, r * 0.14, r * 0.1, 10, 170, BLACK, max(2, r * 0.06))
        else:
            c.ellipse(ex, ey, r * 0.14, r * 0.17, fill=WHITE, outline=BLACK, width=max(1, r * 0.03))
            c.circle(ex, ey + r * 0.02, r * 0.08, fill=(60, 40, 30))
        if glasses:
            c.circle(ex, ey, r * 0.24, outline=DARKGOLD, width=max(2, r * 0.06))
    c.circle(cx - r * 0.55, cy + r * 0.35, r * 0.14, fill=(250, 150, 150, 140))
    c.circle(cx + r * 0.55, cy + r * 0.35, r * 0.14, fill=(250, 150, 150, 140))
    if mouth_open:
        c.ellipse(cx, cy + r * 0.45, r * 0.22, r * 0.16, fill=DARKRED)
        c.ellipse(cx, cy + r * 0.52, r * 0.12, r * 0.06, fill=PINK)
    elif smile:
        c.arc(cx, cy + r * 0.3, r * 0.32, r * 0.22, 20, 160, DARKRED, max(2, r * 0.07))
    else:
        c.arc(cx, cy + r * 0.55, r * 0.3, r * 0.18, 200, 340, DARKRED, max(2, r * 0.07))
