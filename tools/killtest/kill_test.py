#!/usr/bin/env python3
"""Kill test: runs the game on a store, kills it with SIGKILL at a random moment while it keeps
writing, restarts it on the same store and checks what survived.

Each run gets a script that raises a few stored values step by step and echoes each step on
its standard output; the harness notes when it saw each echo. After the kill it reads the
store file itself and checks that
  - the file is whole (header, entries, count and checksum) and nothing was set aside,
  - no value went backwards from what the run started with,
  - no value is newer than the run set, and
  - the first step lost was set at most MAX_LOSS seconds before the kill.
The next run starts on that store, so the game's own reader checks it too (it logs a damaged
file). At the end the game itself confirms the last value.

  kill_test.py --exe build/release/src/app/groundworks --kills 1000 --parallel 4
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

KEYS = ("KillTick", "KillCoins", "KillName")


def read_store(path):
    """The entries of a store file, or raises ValueError saying what is wrong."""
    with open(path, "rb") as f:
        data = f.read()
    header = b"GWPREFS 1\n"
    if not data.startswith(header):
        raise ValueError("missing header")
    lines = data[len(header):].split(b"\n")
    if lines[-1] != b"":
        raise ValueError("truncated")
    entries = {}
    pos = len(header)
    for line in lines[:-1]:
        parts = line.split(b" ")
        if parts[0] == b"end":
            if len(parts) != 3 or int(parts[1]) != len(entries):
                raise ValueError("bad end line")
            if zlib.crc32(data[:pos]) != int(parts[2], 16):
                raise ValueError("checksum mismatch")
            if pos + len(line) + 1 != len(data):
                raise ValueError("data after the end line")
            return entries
        if len(parts) != 3:
            raise ValueError("malformed entry")
        tag, key, value = parts
        entries[key.decode()] = (tag.decode(), value.decode())
        pos += len(line) + 1
    raise ValueError("no end line")


def values(entries):
    tick = int(entries["KillTick"][1]) if "KillTick" in entries else 0
    coins = int(entries["KillCoins"][1]) if "KillCoins" in entries else 0
    name = entries["KillName"][1] if "KillName" in entries else "t0"
    return {"KillTick": tick, "KillCoins": coins // 10, "KillName": int(name[1:])}


def script_for(start, steps, frames):
    lines = []
    for t in range(start + 1, start + 1 + steps):
        lines += [f"set int KillTick {t}", f"set int KillCoins {t * 10}",
                  f"set string KillName t{t}", f"echo tick {t}", f"frames {frames}"]
    return "\n".join(lines) + "\n"


class Chain:
    """One store, killed again and again."""

    def __init__(self, args, index, rng):
        self.args, self.rng = args, rng
        self.dir = tempfile.mkdtemp(prefix=f"gw-kill-{index}-")
        self.data = os.path.join(self.dir, "data")
        os.makedirs(self.data)
        self.kills = self.unreadable = self.backwards = self.finished = 0
        self.worst_loss = 0.0
        self.problems = []
        self.duration = None  # of a whole run, measured once without a kill

    def launch(self, start):
        script = os.path.join(self.dir, "kill.gw")
        with open(script, "w") as f:
            f.write(script_for(start, self.args.steps, self.args.frames))
        cmd = [self.args.exe, "--headless", "--data-dir", self.data, "--script", script]
        if self.args.scene:
            cmd += ["--scene", self.args.scene]
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        return subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)

    def stored(self):
        path = os.path.join(self.data, "prefs.dat")
        if not os.path.exists(path):
            return values({})
        return values(read_store(path))

    def run_once(self, kill):
        before = self.stored()
        start = before["KillTick"]
        seen = {}  # step -> when its echo arrived
        proc = self.launch(start)
        began = time.monotonic()
        err = []

        def follow():
            for line in proc.stdout:
                parts = line.split()
                if len(parts) == 2 and parts[0] == b"tick":
                    seen[int(parts[1])] = time.monotonic()

        readers = [threading.Thread(target=follow),
                   threading.Thread(target=lambda: err.append(proc.stderr.read()))]
        for r in readers:
            r.start()
        killed_at = None
        if kill:
            # A random moment while the run is writing: after its first step, before its last.
            while not seen and proc.poll() is None:
                time.sleep(0.005)
            first = time.monotonic()
            span = self.duration - (first - began) if self.duration else 2.0
            time.sleep(self.rng.uniform(0.0, max(0.05, 0.9 * span)))
            if proc.poll() is None:
                killed_at = time.monotonic()
                proc.send_signal(signal.SIGKILL)
        proc.wait()
        for r in readers:
            r.join()
        stderr = b"".join(err).decode(errors="replace")
        if not kill:
            self.duration = time.monotonic() - began
        if "prefs: store file" in stderr or "last good copy" in stderr:
            self.unreadable += 1
            self.problems.append("the game found a damaged store: " + stderr[-300:])
        if killed_at is None:
            self.finished += 1
            if proc.returncode != 0:
                self.problems.append(f"a run that was not killed exited {proc.returncode}: "
                                     + stderr[-300:])
        else:
            self.kills += 1
        try:
            after = self.stored()
        except (ValueError, OSError) as e:
            self.unreadable += 1
            self.problems.append(f"store unreadable after a kill: {e}")
            shutil.copy(os.path.join(self.data, "prefs.dat"),
                        os.path.join(self.dir, f"unreadable-{self.kills}.dat"))
            os.remove(os.path.join(self.data, "prefs.dat"))
            return
        if any(n.find(".corrupt-") >= 0 for n in os.listdir(self.data)):
            self.unreadable += 1
            self.problems.append("a store copy was set aside as damaged")
        last_set = max(seen) if seen else start
        for key in KEYS:
            if after[key] < before[key]:
                self.backwards += 1
                self.problems.append(f"{key} went back from {before[key]} to {after[key]}")
            # A step may be stored before its echo was read, never beyond the next one.
            if after[key] > last_set + 1:
                self.problems.append(f"{key} is {after[key]}, beyond the last step set")
            if killed_at is not None:
                lost = after[key] + 1
                loss = killed_at - seen[lost] if lost in seen else 0.0
                self.worst_loss = max(self.worst_loss, loss)
                if loss > self.args.max_loss:
                    self.problems.append(f"{key}: step {lost}, set {loss:.2f} s before the kill, "
                                         "was lost")

    def confirm(self):
        """The game itself reads the final store and finds the last value."""
        v = self.stored()
        script = os.path.join(self.dir, "confirm.gw")
        with open(script, "w") as f:
            f.write(f"expect int KillTick {v['KillTick']}\n")
        rc = subprocess.run([self.args.exe, "--headless", "--quiet", "--data-dir", self.data,
                             "--script", script], capture_output=True,
                            env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0")).returncode
        if rc != 0:
            self.problems.append(f"the game does not read back KillTick {v['KillTick']} (exit {rc})")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", required=True)
    ap.add_argument("--kills", type=int, default=30)
    ap.add_argument("--parallel", type=int, default=1)
    ap.add_argument("--steps", type=int, default=4000, help="store steps in one run's script")
    ap.add_argument("--frames", type=int, default=2, help="frames between two steps")
    ap.add_argument("--scene", default="Playground", help="scene the runs play (frames cost)")
    ap.add_argument("--max-loss", type=float, default=1.5, help="seconds a step may be lost")
    ap.add_argument("--seed", type=int, default=None)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    chains = [Chain(args, i, random.Random(seed + i)) for i in range(args.parallel)]
    began = time.monotonic()

    def work(chain, kills):
        chain.run_once(kill=False)  # measures a run's length
        while chain.kills < kills:
            chain.run_once(kill=True)
        chain.confirm()

    per = [args.kills // args.parallel + (1 if i < args.kills % args.parallel else 0)
           for i in range(args.parallel)]
    threads = [threading.Thread(target=work, args=(c, n)) for c, n in zip(chains, per)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    kills = sum(c.kills for c in chains)
    unreadable = sum(c.unreadable for c in chains)
    backwards = sum(c.backwards for c in chains)
    worst = max(c.worst_loss for c in chains)
    problems = [p for c in chains for p in c.problems]
    print(f"kill test: {kills} kills, {unreadable} unreadable stores, {backwards} values gone "
          f"backwards, worst loss {worst:.3f} s, {time.monotonic() - began:.0f} s "
          f"(seed {seed}, run length {chains[0].duration:.2f} s)")
    for p in problems[:20]:
        print("  " + p)
    if not problems:
        for c in chains:
            shutil.rmtree(c.dir, ignore_errors=True)
    else:
        print("kept: " + ", ".join(c.dir for c in chains))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
