"""Contact sheets of every image in the manifest, on a checkerboard so that transparency
shows, plus the screen mock-ups of mockups.py."""

from pathlib import Path

from PIL import Image, ImageDraw

import draw

CELL_W, CELL_H, THUMB_H, COLS, ROWS = 200, 168, 136, 8, 6


def _checker(w, h, step=10):
    im = Image.new("RGB", (w, h), (236, 236, 240))
    d = ImageDraw.Draw(im)
    for y in range(0, h, step):
        for x in range((y // step % 2) * step, w, step * 2):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(206, 206, 214))
    return im


def _cell(path, name, size):
    cell = Image.new("RGB", (CELL_W, CELL_H), (255, 255, 255))
    box = _checker(CELL_W - 8, THUMB_H)
    im = Image.open(path).convert("RGBA")
    grow = min(4, (CELL_W - 8) // im.width, THUMB_H // im.height)
    if grow > 1:
        im = im.resize((im.width * grow, im.height * grow), Image.NEAREST)
    im.thumbnail((CELL_W - 8, THUMB_H), Image.LANCZOS)
    box.paste(im, ((box.width - im.width) // 2, (box.height - im.height) // 2), im)
    cell.paste(box, (4, 4))
    d = ImageDraw.Draw(cell)
    f = draw.font(10, draw.FONT_REGULAR)
    text = name if d.textlength(name, font=f) <= CELL_W - 6 else name[:30] + "..."
    d.text((CELL_W / 2, THUMB_H + 10), text, font=f, fill=(20, 20, 30), anchor="mm")
    d.text((CELL_W / 2, THUMB_H + 23), f"{size[0]}x{size[1]}", font=f, fill=(110, 110, 120), anchor="mm")
    return cell


def write_all(rows, assets, out_dir):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    images = [r for r in rows if r.kind == "image"]
    per = COLS * ROWS
    written = []
    for n in range(0, len(images), per):
        chunk = images[n:n + per]
        rows_used = (len(chunk) + COLS - 1) // COLS
        sheet = Image.new("RGB", (COLS * CELL_W, rows_used * CELL_H), (255, 255, 255))
        for i, r in enumerate(chunk):
            sheet.paste(_cell(Path(assets) / r.file, r.file, r.size), ((i % COLS) * CELL_W, (i // COLS) * CELL_H))
        path = out_dir / f"contact_sheet_{n // per + 1}.png"
        sheet.save(path, optimize=True)
        written.append(path)
    import mockups
    written += mockups.write_all(Path(assets), out_dir)
    return written


if __name__ == "__main__":
    import sys
    here = Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    import manifest
    root = here.parent.parent
    for written in write_all(manifest.parse(root / "assets" / "manifest"), root / "assets", root / "docs" / "screens"):
        print(written)
