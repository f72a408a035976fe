#!/usr/bin/env python3
"""Benchmark (not a test): mkisofs.exe against genisoimage and
"xorriso -as mkisofs" on generated trees, with the front-end's own lines.

Each tree is built with the image job line (into a file) and the pipe job
line (into build/bin/cdrecord.exe on a virtual bus); the 40,960-file trees
also with the Joliet choice. Runs are paired: in every round each builder
runs once, in a rotating order, and the table shows the medians of wall
time, CPU time and peak memory, and mkisofs.exe / peer as the median of the
rounds' ratios. The pipe rows time the whole pipe; CPU and memory are the
image builder's.

  compare-builders.py [--rounds 5] [--trees DIR] [--only mixed,large,...]
  compare-builders.py --record-images FILE   # checksums of our images
  compare-builders.py --check-images FILE    # compare with recorded ones

--trees keeps the generated trees in DIR for later runs (checksums only
compare on the very same trees: ctimes are part of Rock Ridge images).
Needs python3, time (/usr/bin/time), genisoimage and xorriso.
"""

import argparse
import hashlib
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
FIXED_EPOCH = "1700000000"
TREE_MTIME = 1_600_000_000  # every entry's modification time
TREE_ATIME = 4_000_000_000  # ahead of now, so reading never moves it
MB = 1024 * 1024

# ---------------------------------------------------------------- trees


def write(path, size, rng):
    with open(path, "wb") as f:
        while size > 0:
            piece = min(size, 4 * MB)
            f.write(rng.randbytes(piece))
            size -= piece


def garnish(root, rng, large=4 * MB):
    """What real trees have: hidden entries, deep nesting, long and
    non-ASCII names, an empty and a large file."""
    os.makedirs(os.path.join(root, ".config", "app"))
    write(os.path.join(root, ".config", "app", "settings.ini"), 300, rng)
    write(os.path.join(root, ".hidden file"), 120, rng)
    deep = os.path.join(root, "Deep", "L2", "L3", "L4", "L5", "L6", "L7")
    os.makedirs(deep)
    write(os.path.join(deep, "deep file at level eight.txt"), 50, rng)
    write(os.path.join(root, "empty"), 0, rng)
    write(os.path.join(root, "Grüße aus Köln – Übersicht der Änderungen.txt"), 900, rng)
    write(os.path.join(root, "Große Aufnahme vom Konzert.bin"), large, rng)


def bulk(root, groups, file_size, rng):
    """groups x 32 directories DirThree0..31 (their 8.3 names meet) of ten
    files each: five short unique names, five long ones that meet."""
    content = rng.randbytes(file_size)
    for g in range(groups):
        group = os.path.join(root, f"Group {g:03d} – Sammlung")
        for d in range(32):
            folder = os.path.join(group, f"DirThree{d}")
            os.makedirs(folder)
            for f in range(10):
                name = f"n{f:02d}.txt" if f < 5 else f"Holiday photo number {f}.jpg"
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(content[: file_size] if file_size else b"")
    garnish(root, rng)


def mixed(root, rng):
    """5,000 files, about 1.5 GB: many small, some middling, a few large."""
    sizes = ([rng.randint(1, 32 * 1024) for _ in range(3990)] +
             [rng.randint(100 * 1024, MB) for _ in range(950)] +
             [rng.randint(5 * MB, 20 * MB) for _ in range(46)] +
             [rng.randint(90 * MB, 110 * MB) for _ in range(4)])
    words = ["Bericht", "Übersicht", "photo", "Ärger", "notes", "Straße",
             "summary of the quarter", "piste", "façade", "data"]
    for i, size in enumerate(sizes):
        d = i % 100
        folder = os.path.join(root, f"Projekt {d // 32} – {words[d % 10]}",
                              f"DirThree{d % 32}")
        os.makedirs(folder, exist_ok=True)
        name = f"{words[i % 10]} {words[(i // 10) % 10]} {i:04d}.dat"
        write(os.path.join(folder, name), size, rng)
    for i in range(10):
        write(os.path.join(root, f"leer {i}"), 0, rng)
    garnish(root, rng, large=30 * MB)


def large(root, rng):
    for i in range(4):
        write(os.path.join(root, f"Disc image part {i}.bin"), 512 * MB, rng)


def fixture(root, rng):
    """The image tests' tree (tools/mkisofs/tests/TestSupport.cpp)."""
    os.makedirs(os.path.join(root, "docs", "Reports 2024", "Quarterly Ärger"))
    os.makedirs(os.path.join(root, "music"))
    for name, text in [("readme.txt", "hello\n"),
                       ("A very long file name number one.text", "one\n"),
                       ("A very long file name number two.text", "two\n"),
                       ("Grüße für Jörg.txt", "umlauts\n"), ("empty", ""),
                       (".hidden", "hidden\n"),
                       ("docs/Reports 2024/Quarterly Ärger/q1 sales.csv", "a,b\n1,2\n"),
                       ("docs/notes.md", "# notes\n")]:
        with open(os.path.join(root, name), "w") as f:
            f.write(text)
    write(os.path.join(root, "music", "big recording.bin"), 3 * MB + 123, rng)
    os.symlink("readme.txt", os.path.join(root, "link to readme"))
    for d in range(32):
        os.makedirs(os.path.join(root, "clash", f"DirThree{d}"))
        with open(os.path.join(root, "clash", f"DirThree{d}", "same.txt"), "w") as f:
            f.write("x" * (d % 3))


# name -> (maker, files for the per-file figures, lines)
IMAGE, JOLIET, PIPE = "image", "joliet", "pipe"
TREES = {
    "mixed": (mixed, 5000, [IMAGE, PIPE]),
    "large": (large, 4, [IMAGE, PIPE]),
    "empty40k": (lambda r, g: bulk(r, 128, 0, g), 40960, [IMAGE, JOLIET, PIPE]),
    "small40k": (lambda r, g: bulk(r, 128, 2000, g), 40960, [IMAGE, JOLIET, PIPE]),
    "small10k": (lambda r, g: bulk(r, 32, 2000, g), 10240, [PIPE]),
    "small160k": (lambda r, g: bulk(r, 512, 2000, g), 163840, [PIPE]),
}


def pin_times(root):
    for top, dirs, files in os.walk(root, topdown=False):
        for name in files + dirs:
            os.utime(os.path.join(top, name), ns=(TREE_ATIME * 10**9, TREE_MTIME * 10**9),
                     follow_symlinks=False)
    os.utime(root, ns=(TREE_ATIME * 10**9, TREE_MTIME * 10**9))


def make_tree(base, name, maker):
    root = os.path.join(base, name)
    if os.path.exists(os.path.join(base, name + ".complete")):
        return root
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    maker(root, random.Random(name))
    pin_times(root)
    open(os.path.join(base, name + ".complete"), "w").close()
    return root


def warm(root):
    for top, _, files in os.walk(root):
        for name in files:
            path = os.path.join(top, name)
            if not os.path.islink(path):
                with open(path, "rb") as f:
                    while f.read(4 * MB):
                        pass


# ------------------------------------------------------------- the lines


def ours_args(exe, line, source, image):
    # The front-end's lines for the default settings (Format 1, TRANS.TBL on,
    # label "NoLabel") and for the Joliet choice (Format 3).
    fmt = "-j" if line == JOLIET else "-a"
    opts = [fmt, "-T", "-V", "NoLabel", "-a", source]
    return [exe, "-o", image, "-R"] + opts if line != PIPE else [exe] + opts


def genisoimage_args(line, source, image):
    opts = ["-input-charset", "utf-8", "-T", "-V", "NoLabel"]
    if line == JOLIET:
        opts.append("-J")
    return (["genisoimage", "-o", image, "-R"] if line != PIPE else ["genisoimage"]) + opts + [source]


def xorriso_args(line, source, image):
    # "-as mkisofs" has no translation tables.
    opts = ["-V", "NoLabel"] + (["-J"] if line == JOLIET else [])
    head = ["xorriso", "-as", "mkisofs"]
    return (head + ["-o", image, "-R"] if line != PIPE else head) + opts + [source]


RECORDER_ARGS = ["dev=0,0,0", "-eject", "-data", "-v", "-speed=2", "-"]


class Bench:
    def __init__(self, work, builders, recorder):
        self.work = work
        self.builders = builders  # name -> function(line, source, image) -> argv
        self.recorder = recorder
        self.bus = os.path.join(work, "bus.txt")
        with open(self.bus, "w") as f:
            f.write('adapter 0 id="VIRTUAL SCSI BUS"\n'
                    'device 0 0 0 type=5 vendor="TOLVANE" product="VIRTUAL CD-RW" '
                    'revision="1.0" disc="disc"\n')
        self.env = dict(os.environ, TOLVANE_SCSI_BUS=self.bus, LANG="C.UTF-8",
                        LC_ALL="C.UTF-8")

    def blank_disc(self):
        disc = os.path.join(self.work, "disc")
        shutil.rmtree(disc, ignore_errors=True)
        os.makedirs(disc)
        # Room for the large trees: the virtual recorder takes any capacity.
        with open(os.path.join(disc, "status"), "w") as f:
            f.write("medium CD-R\ncapacity 4000000\ntray closed\nstate blank\n")

    def run(self, name, line, source):
        """One run: (wall s, CPU s, peak KB) of the builder, wall of the pipe."""
        image = os.path.join(self.work, "out", "image.raw")
        os.makedirs(os.path.dirname(image), exist_ok=True)
        if os.path.exists(image):
            os.unlink(image)
        # A child of this interpreter starts with its memory; one of the
        # small "time" program's does not, so that one reports the peak.
        peak_file = os.path.join(self.work, "peak.txt")
        argv = ["/usr/bin/time", "-f", "%M", "-o", peak_file] + self.builders[name](line, source, image)
        log = open(os.path.join(self.work, "burn.log"), "wb")
        start = time.monotonic()
        if line == PIPE:
            self.blank_disc()
            builder = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=log, env=self.env)
            recorder = subprocess.Popen([self.recorder] + RECORDER_ARGS, stdin=builder.stdout,
                                        stdout=log, stderr=log, env=self.env)
            builder.stdout.close()
            _, bstatus, usage = os.wait4(builder.pid, 0)
            builder.returncode = 0
            _, rstatus, _ = os.wait4(recorder.pid, 0)
            recorder.returncode = 0
            ok = bstatus == 0 and rstatus == 0
        else:
            builder = subprocess.Popen(argv, stdout=log, stderr=log, env=self.env)
            _, bstatus, usage = os.wait4(builder.pid, 0)
            builder.returncode = 0
            ok = bstatus == 0 and os.path.exists(image)
        wall = time.monotonic() - start
        log.close()
        if not ok:
            with open(os.path.join(self.work, "burn.log"), "rb") as f:
                tail = f.read()[-2000:].decode(errors="replace")
            sys.exit(f"{name} failed on {source} ({line}):\n{tail}")
        if os.path.exists(image):
            os.unlink(image)
        with open(peak_file) as f:
            peak = int(f.read().split()[-1])
        return wall, usage.ru_utime + usage.ru_stime, peak


def median(values):
    return statistics.median(values)


def measure(bench, tree, line, source, rounds):
    names = list(bench.builders)
    samples = {n: [] for n in names}
    for r in range(rounds):
        order = names[r % len(names):] + names[: r % len(names)]
        for name in order:
            samples[name].append(bench.run(name, line, source))
    return samples


def report(tree, line, files, samples):
    rows = []
    ours = samples["mkisofs.exe"]
    for name, runs in samples.items():
        wall = median([r[0] for r in runs])
        cpu = median([r[1] for r in runs])
        peak = median([r[2] for r in runs])
        text = f"  {name:<16} wall {wall:8.3f} s  cpu {cpu:8.3f} s  peak {peak:9d} KB"
        if files >= 10000:
            text += f"  ({wall / files * 1e6:6.1f} us, {peak * 1024 / files:7.0f} B a file)"
        if name != "mkisofs.exe":
            ratios = [median([o[i] / p[i] for o, p in zip(ours, runs) if p[i] > 0])
                      for i in range(3)]
            text += f"  ours/peer: wall {ratios[0]:.2f} cpu {ratios[1]:.2f} peak {ratios[2]:.2f}"
            rows.append((tree, line, name, ratios))
        print(text, flush=True)
    return rows


# ------------------------------------------------------------- checksums


FIXTURE_CHOICES = [fmt + r + t + v + ["-a"]
                   for fmt in (["-a"], ["-L"], ["-j"], [])
                   for r in ([], ["-R"]) for t in ([], ["-T"])
                   for v in ([], ["-V", "NoLabel"])]


def directory_serials(f):
    """Offsets of the Rock Ridge serial numbers of directories. libisofs
    numbers directories in the order of their addresses in memory, so these
    alone change when the builder's allocations do; they are left out of
    the checksums, every other byte counts."""
    def block(n, count=1):
        f.seek(n * 2048)
        return f.read(2048 * count)

    pvd = block(16)
    if pvd[1:6] != b"CD001":
        return []
    root = pvd[156:156 + 34]
    todo = [(int.from_bytes(root[2:6], "little"), int.from_bytes(root[10:14], "little"))]
    seen, found = set(), []
    while todo:
        start, size = todo.pop()
        if start in seen:
            continue
        seen.add(start)
        data = block(start, (size + 2047) // 2048)
        for b in range(0, len(data), 2048):
            pos = b
            while pos < b + 2048 and data[pos] != 0:
                length, name_len = data[pos], data[pos + 32]
                su = pos + 33 + name_len + (1 - name_len % 2)
                while su + 4 <= pos + length:
                    sig, entry_len = data[su:su + 2], data[su + 2]
                    if entry_len < 4:
                        break
                    mode = int.from_bytes(data[su + 4:su + 8], "little")
                    if sig == b"PX" and entry_len >= 44 and mode & 0o170000 == 0o040000:
                        found.append(start * 2048 + su + 36)
                    su += entry_len
                self_or_parent = name_len == 1 and data[pos + 33] <= 1
                if data[pos + 25] & 2 and not self_or_parent:
                    todo.append((int.from_bytes(data[pos + 2:pos + 6], "little"),
                                 int.from_bytes(data[pos + 10:pos + 14], "little")))
                pos += length
    return sorted(found)


def file_digest(path):
    with open(path, "rb") as f:
        skip = directory_serials(f)
        f.seek(0)
        digest, offset = hashlib.sha256(), 0
        for piece in iter(lambda: f.read(4 * MB), b""):
            piece = bytearray(piece)
            for at in skip:
                if offset <= at < offset + len(piece):
                    piece[at - offset:at - offset + 8] = bytes(8)
            digest.update(piece)
            offset += len(piece)
    return digest.hexdigest()


def image_digest(argv, env, image, work):
    env = dict(env, SOURCE_DATE_EPOCH=FIXED_EPOCH)
    if image is None:
        image = os.path.join(work, "digest-stdout.raw")
        with open(image, "wb") as out:
            ok = subprocess.run(argv, stdout=out, stderr=subprocess.DEVNULL,
                                env=env).returncode == 0
    else:
        ok = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=env).returncode == 0
    digest = file_digest(image) if ok else "failed"
    if os.path.exists(image):
        os.unlink(image)
    return digest


def image_digests(exe, work, trees):
    env = dict(os.environ, LANG="C.UTF-8")
    image = os.path.join(work, "digest.raw")
    found = {}
    for tree, source in trees.items():
        if tree == "fixture":
            for choice in FIXTURE_CHOICES:
                key = f"fixture {'_'.join(choice) or 'plain'}"
                found[key + " file"] = image_digest([exe, "-o", image] + choice + [source],
                                                    env, image, work)
                found[key + " stdout"] = image_digest([exe] + choice + [source], env, None,
                                                      work)
            continue
        for line in TREES[tree][2]:
            argv = ours_args(exe, line, source, image)
            found[f"{tree} {line}"] = image_digest(argv, env, image if line != PIPE else None,
                                                   work)
        print(f"  checksums of {tree} done", flush=True)
    return found


def checksums(args, work, trees):
    found = image_digests(args.builder, work, trees)
    if args.record_images:
        with open(args.record_images, "w") as f:
            for key, digest in found.items():
                f.write(f"{digest} {key}\n")
        print(f"recorded {len(found)} checksums in {args.record_images}")
        return 0
    recorded = {}
    with open(args.check_images) as f:
        for row in f:
            digest, key = row.rstrip("\n").split(" ", 1)
            recorded[key] = digest
    differ = [k for k, d in found.items() if recorded.get(k) != d]
    for key in differ:
        print(f"  DIFFERS: {key}")
    print(f"{len(found) - len(differ)} of {len(found)} images as recorded")
    return 1 if differ else 0


# ------------------------------------------------------------------ main


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--builder", default=os.path.join(TOP, "build", "bin", "mkisofs.exe"))
    parser.add_argument("--recorder", default=os.path.join(TOP, "build", "bin", "cdrecord.exe"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--trees", help="keep the generated trees in this directory")
    parser.add_argument("--only", help="comma-separated tree names")
    parser.add_argument("--also", action="append", default=[],
                        help="NAME=PATH: another mkisofs.exe to measure beside ours")
    parser.add_argument("--record-images")
    parser.add_argument("--check-images")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    for tool in ("genisoimage", "xorriso", "/usr/bin/time"):
        if shutil.which(tool) is None:
            sys.exit(f"needs {tool}")
    for exe in (args.builder, args.recorder):
        if not os.access(exe, os.X_OK):
            sys.exit(f"no {exe}; build first")

    work = tempfile.mkdtemp(prefix="mkisofs-bench-")
    try:
        base = args.trees or os.path.join(work, "trees")
        os.makedirs(base, exist_ok=True)
        names = args.only.split(",") if args.only else list(TREES)
        makers = dict(TREES, fixture=(fixture, 0, []))
        checking = args.record_images or args.check_images
        if checking and not args.only:
            names.append("fixture")
        trees = {}
        for name in names:
            if name not in makers:
                sys.exit(f"no tree {name}; trees: {', '.join(makers)}")
            trees[name] = make_tree(base, name, makers[name][0])
        if checking:
            return checksums(args, work, trees)

        builders = {"mkisofs.exe": lambda l, s, i: ours_args(args.builder, l, s, i),
                    "genisoimage": genisoimage_args, "xorriso": xorriso_args}
        for extra in args.also:
            label, path = extra.split("=", 1)
            builders[label] = lambda l, s, i, p=path: ours_args(p, l, s, i)
        bench = Bench(work, builders, args.recorder)
        rows = []
        for name, source in trees.items():
            warm(source)
            files = TREES[name][1]
            for line in TREES[name][2]:
                print(f"{name} ({files} files), {line} line, median of {args.rounds}:", flush=True)
                rows += report(name, line, files, measure(bench, name, line, source, args.rounds))
        print("\nmkisofs.exe / peer (median of paired rounds):")
        print(f"  {'tree':<10} {'line':<7} {'peer':<12} {'wall':>6} {'cpu':>6} {'peak':>6}")
        for tree, line, peer, (wall, cpu, peak) in rows:
            flag = "" if wall <= 1.0 else "   <- slower"
            print(f"  {tree:<10} {line:<7} {peer:<12} {wall:6.2f} {cpu:6.2f} {peak:6.2f}{flag}")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
