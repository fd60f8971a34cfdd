#!/usr/bin/env python3
"""scripts/soak --judge on made-up memory lines: the verdict past the warm-up, by curve."""
import os
import subprocess
import sys
import tempfile

soak = sys.argv[1]
# The binary's own line (app_test's Memory.TheLineNamesFrameResidentHeapAndWhatTheGpuHolds).
LINE = ("memory: frame 1200, resident 300.0 MB, heap in use 200.0 MB (mapped on their own "
        "40.0), heap free 9.5 MB, GL textures 55 (53.0 MB), meshes 9")


def line(frame, resident):
    return LINE.replace("frame 1200", "frame %d" % frame).replace(
        "resident 300.0", "resident %.1f" % resident)


def curve(f):
    return [line(n, f(n)) for n in range(300, 60001, 300)]


CASES = [  # name, lines, flat
    ("a warm-up step, then flat within a megabyte",
     curve(lambda n: 250 if n < 9000 else 300 + (n // 300) % 2), True),
    ("a band just inside 2 %", curve(lambda n: 300 if n < 40000 else 305.9), True),
    ("the trim's saw-tooth of 12 MB round a flat level",
     curve(lambda n: 300 + (12 if (n // 300) % 2 else 0)), True),
    ("a creep of 10 MB under the same saw-tooth",
     curve(lambda n: 300 + (12 if (n // 300) % 2 else 0) + 10 * n / 60000), False),
    ("a steady creep", curve(lambda n: 300 + 20 * n / 60000), False),
    ("a step late in the run", curve(lambda n: 300 if n < 50000 else 310), False),
    ("a band just past 2 %", curve(lambda n: 300 if n < 40000 else 306.1), False),
    ("too few lines past the warm-up", [line(n, 300) for n in (300, 600, 900, 1200)], False),
    ("one stretch past the warm-up", [line(n, 300) for n in range(300, 3001, 300)], False),
    ("no memory lines", ["glamface: something else"], False),
]

fail = 0
with tempfile.TemporaryDirectory() as tmp:
    for name, lines, flat in CASES:
        path = os.path.join(tmp, "stderr.txt")
        with open(path, "w") as f:
            f.write("\n".join(["[info] a log line"] + lines) + "\n")
        run = subprocess.run([sys.executable, soak, "--judge", path], capture_output=True,
                             text=True)
        verdict = "NOT FLAT" not in run.stdout and "FLAT" in run.stdout
        if (run.returncode == 0) != flat or verdict != flat:
            print("%s: want %s, got status %d:\n%s%s" %
                  (name, "flat" if flat else "not flat", run.returncode, run.stdout, run.stderr))
            fail = 1
    # The first value past the warm-up and the growth split are read from the line's fields.
    path = os.path.join(tmp, "stderr.txt")
    with open(path, "w") as f:
        f.write("\n".join(curve(lambda n: 300)) + "\n")
    out = subprocess.run([sys.executable, soak, "--judge", path], capture_output=True,
                         text=True).stdout
    with open(path, "w") as f:  # 300 MB at frame 12000, 348 at 60000
        f.write("\n".join(curve(lambda n: 288 + n / 1000)) + "\n")
    creep = subprocess.run([sys.executable, soak, "--judge", path], capture_output=True,
                           text=True).stdout
    if "trend past the warm-up +10.0 MB per 10 000 frames" not in creep:
        print("the trend of a creep of 1 MB a thousand frames:\n" + creep)
        fail = 1
    for want in ("resident first 300.0 MB (frame 12000)", "heap in use +0.0 MB",
                 "GL textures +0 (+0.0 MB), meshes +0", "FLAT: the means' band 0.0 MB",
                 "trend past the warm-up +0.0 MB per 10 000 frames"):
        if want not in out:
            print("the summary lacks %r:\n%s" % (want, out))
            fail = 1
sys.exit(fail)
