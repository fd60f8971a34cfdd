#!/usr/bin/env python3
"""Redraws the make-up pictures: writes each part's replays (a full sweep and a single
stroke, aimed in the part's framing once the camera has glided there), runs the game at
540 x 960 and 1080 x 1920 with and without the part masks, and puts each part's four
shots into one picture. Needs the release build and ImageMagick.

    docs/makeup/make.py [GAME_BINARY]
"""
import math, os, shutil, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/release/app/glamface")
assets = os.path.join(os.path.dirname(os.path.dirname(game)), "assets")
montage = shutil.which("montage")
if not montage:
    sys.exit("make.py: ImageMagick's montage is missing (apt-get install imagemagick)")
convert = os.path.join(os.path.dirname(montage), "convert")

# Per part: the mode key, extra keys, the crop centre (540 x 960 view, y down), the full
# sweep as rows (y, x0, x1) and the single stroke as a polyline, all in view pixels, y down.
def rows(y0, y1, dy, x0, x1):
    return [[(x0, y), (x1, y)] if i % 2 == 0 else [(x1, y), (x0, y)]
            for i, y in enumerate(range(y0, y1 + 1, dy))]

lid = lambda dy: [(168, 494 - dy), (192, 485 - dy), (216, 482 - dy), (241, 485 - dy),
                  (264, 494 - dy)]
parts = {
    "lips": ("1", [], (225, 435), rows(402, 468, 6, 140, 310), [[(165, 436), (285, 436)]]),
    "shadow": ("2", ["]"], (215, 485), [lid(d) for d in (0, 5, 10, 15, 20)], [lid(6)]),
    "blush": ("3", [], (245, 450), rows(405, 495, 9, 180, 310), [[(200, 450), (290, 445)]]),
    "liner": ("4", [], (215, 485),
              [[(168, 503), (190, 496), (215, 492), (240, 494), (262, 500), (272, 494)]],
              [[(170, 503), (192, 496), (215, 493), (238, 495)]]),
}

def replay(key, extra, strokes, scale):
    out = [f"# Make-up picture replay ({540 * scale} x {960 * scale} view pixels), made by make.py.",
           "frame 4", f"key {key}"]
    frame = 5
    for k in extra:
        out += [f"frame {frame}", f"key {k}"]
        frame += 1
    frame = 160  # the glide to the part has ended
    h = 960 * scale
    for pts in strokes:
        seq = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / 5))
            seq += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n)]
        seq.append(pts[-1])
        for i, (x, y) in enumerate(seq):
            verb = "down" if i == 0 else "move"
            out += [f"frame {frame}", f"{verb} {x * scale:.1f} {h - y * scale:.1f}"]
            frame += 1
        out += [f"frame {frame}", f"up {seq[-1][0] * scale:.1f} {h - seq[-1][1] * scale:.1f}"]
        frame += 2
    out += [f"frame {frame + 5}", ""]
    return "\n".join(out)

def run(replay_file, size, asset_dir, shot):
    data = tempfile.mkdtemp(prefix="glam-makeup-")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([game, "--data-dir", data, "--assets", asset_dir, "--size", size,
                    "--replay", replay_file, "--screenshot", shot], check=True, env=env)
    shutil.rmtree(data)

work = tempfile.mkdtemp(prefix="glam-makeup-work-")
plain = os.path.join(work, "assets-plain")  # masks all white: the canvases shown whole
shutil.copytree(assets, plain, symlinks=False)
subprocess.run([convert, "-size", "1024x1024", "xc:white", "-alpha", "on",
                "PNG32:" + os.path.join(plain, "Textures/MakeupMasks.png")], check=True)
for name, (key, extra, (cx, cy), full, one) in parts.items():
    for scale, suffix in ((1, ""), (2, "_1080")):
        cells = []
        for masks in (plain, assets):
            for kind, strokes in (("full", full), ("one", one)):
                rp = os.path.join(here if scale == 1 else work, f"{name}_{kind}{suffix}.replay")
                with open(rp, "w") as f:
                    f.write(replay(key, extra, strokes, scale))
                shot = os.path.join(work, f"{name}_{kind}_{len(cells)}{suffix}.png")
                run(rp, f"{540 * scale}x{960 * scale}", masks, shot)
                w, h = 262 * scale, 242 * scale
                crop = os.path.join(work, f"crop_{len(cells)}.png")
                subprocess.run([convert, shot, "-crop",
                                f"{w}x{h}+{(cx - 131) * scale}+{(cy - 121) * scale}", "+repage",
                                crop], check=True)
                cells.append(crop)
        subprocess.run([montage, *cells, "-tile", "2x2", "-geometry", "+0+0", "-depth", "8",
                        os.path.join(here, f"{name}{suffix}.png")], check=True)
shutil.rmtree(work)
