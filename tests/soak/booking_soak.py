#!/usr/bin/env python3
"""Soak of what one player earns: N runs of the game against a daylilyd, each
under random faults the bookings must absorb (failed writes, latency, the
server away for a stretch of frames), with the server stopped and started
again and the game killed or quit at random moments. Then the game is started
until nothing waits on the device, the server's day moves on (a rank reward
falls due), and the backend's own database is read: the player's experience,
coins, best, board entry and claims must be exactly what the runs that died
earned (experience, coins, jumps, the day's best and its date, the board
entry), the gift and the rank reward (a claim) paid once, no more and no less.

  booking_soak.py --daylily build/app/daylily --daylilyd build/app/daylilyd --runs 24 --seed 1

The player's first start (first_start.input) collects the pre-order gift and
chooses a name; then every run plays the same run on seed 1 (run.input: a
score of 2, one coin and nine jumps, the death between frames 1550 and 1600). A run counts
when its death was booked (the game logs it). Prints the figures and exits 0
when they match, 1 when they do not, 2 on a broken set-up.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

DAY_ONE = "2027-01-06T10:00:00Z"  # a Wednesday: its board is "wednesday_leaderboard_buckets"
DAY_TWO = "2027-01-07T10:00:00Z"
DAY_ONE_TEXT = "01/06/2027"
BOARD = "wednesday_leaderboard_buckets"
SCORE_PER_RUN = 2
COINS_PER_RUN = 1
JUMPS_PER_RUN = 9
GIFT_RUBIES = 100
FIRST_PLACE_RUBIES = 200
BOOKED_LINE = "The run's results are kept on this device until the server has them."
# Writes the bookings make, and what may fail of them: a failure the queue absorbs.
WRITES = ["CloudSave.Save", "CloudSave.SavePublic", "Economy.SetBalance", "Economy.GetBalances",
          "Leaderboards.AddPlayerScore", "Economy.AddInventoryItem", "CloudSave.Load"]
KINDS = ["request", "failure"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """daylilyd on one folder and port, stopped and started again at will."""

    def __init__(self, binary, folder, port, log):
        self.binary, self.folder, self.port, self.log = binary, folder, port, log
        self.process = None
        self.url = "http://127.0.0.1:%d" % port

    def start(self, server_time):
        for _ in range(50):
            self.process = subprocess.Popen(
                [self.binary, "--listen", "127.0.0.1:%d" % self.port, "--data-dir", self.folder,
                 "--server-time", server_time],
                stdout=subprocess.PIPE, stderr=self.log, text=True)
            for line in self.process.stdout:  # "data folder ...", then "listening on ..."
                if "listening on" in line:
                    threading.Thread(target=self.process.stdout.read, daemon=True).start()
                    return
            self.process.wait()
            time.sleep(0.1)  # the port is still held by the one before
        raise RuntimeError("daylilyd did not start on port %d" % self.port)

    def stop(self, kill=True):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL if kill else signal.SIGTERM)
            self.process.wait()
        self.process = None

    def up(self):
        return self.process is not None and self.process.poll() is None


class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.root = tempfile.mkdtemp(prefix="daylily-soak-")
        self.player = os.path.join(self.root, "player")
        self.log = open(os.path.join(self.root, "daylilyd.log"), "w")
        self.server = Server(args.daylilyd, os.path.join(self.root, "server"), free_port(), self.log)
        self.deaths = 0
        self.launches = 0
        self.kills = 0
        self.quits = 0
        self.server_stops = 0
        self.faulted = 0

    def faults(self):
        """Random faults the bookings absorb: a few failed writes, latency, the server away for a while."""
        rules = []
        for op in self.rng.sample(WRITES, self.rng.randint(0, 3)):
            rules.append("%s=fail:%s*%d" % (op, self.rng.choice(KINDS), self.rng.randint(1, 2)))
        if self.rng.random() < 0.5:
            rules.append("*=latency:%d" % self.rng.randint(0, 300))
        if self.rng.random() < 0.3:
            start = self.rng.randint(700, 1500)
            rules.append("*=down:%d-%d" % (start, start + self.rng.randint(60, 900)))
        return ";".join(rules)

    def launch(self, frames, script=None, faults="", kill_after=None, kill_after_booking=None):
        """One start of the game. Returns (report or None, whether a death was booked)."""
        self.launches += 1
        command = [self.args.daylily, "--server", self.server.url, "--data-dir", self.player, "--headless",
                   "--frames", str(frames), "--seed", "1", "--report", "--log-level", "info"]
        if script:
            command += ["--input", script]
        if faults:
            command += ["--faults", faults]
            self.faulted += 1
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        lines = []
        booked = threading.Event()

        def read_log():
            for line in process.stderr:
                lines.append(line)
                if BOOKED_LINE in line:
                    booked.set()

        reader = threading.Thread(target=read_log, daemon=True)
        reader.start()
        output = []
        threading.Thread(target=lambda: output.append(process.stdout.read()), daemon=True).start()
        started = time.monotonic()
        killed = False
        while process.poll() is None:
            now = time.monotonic() - started
            if kill_after is not None and now >= kill_after:
                killed = True
            if kill_after_booking is not None and booked.is_set():
                time.sleep(kill_after_booking)
                killed = True
            if killed:
                process.send_signal(signal.SIGKILL)
                self.kills += 1
                break
            if now > 120:
                process.send_signal(signal.SIGKILL)
                raise RuntimeError("a start of the game took more than two minutes")
            time.sleep(0.02)
        process.wait()
        reader.join(5)
        time.sleep(0.05)
        report = None
        if not killed and output and output[0].strip():
            try:
                report = json.loads(output[0])
            except json.JSONDecodeError:
                report = None
        return report, any(BOOKED_LINE in line for line in lines)

    def first_start(self, script):
        report, _ = self.launch(600, script)
        if report is None or not (report.get("name") or {}).get("service"):
            raise RuntimeError("the player's first start did not choose a name")

    def run(self, index, script):
        faults = self.faults()
        kill = self.rng.choice(["none", "none", "quit", "kill-after-death", "kill-before-death"])
        outage = self.rng.choice(["up", "up", "up", "stop-during", "down-at-start"])
        frames, kill_after, kill_after_booking = 2100, None, None
        if kill == "quit":
            frames = self.rng.randint(1560, 1720)  # around the death: before it, or soon after it
            self.quits += 1
        elif kill == "kill-after-death":
            kill_after_booking = self.rng.uniform(0.0, 1.0)
        elif kill == "kill-before-death":
            kill_after = self.rng.uniform(0.05, 1.2)  # a run takes about a second: before its death or after
        restart = None
        if outage == "down-at-start":
            self.server.stop()
            self.server_stops += 1
            restart = threading.Timer(self.rng.uniform(0.5, 3.0), self.server.start, [DAY_ONE])
            restart.start()
        elif outage == "stop-during":
            def stop_and_restart(pause):
                self.server.stop()
                self.server_stops += 1
                time.sleep(pause)
                self.server.start(DAY_ONE)
            restart = threading.Timer(self.rng.uniform(0.1, 2.0), stop_and_restart, [self.rng.uniform(0.3, 3.0)])
            restart.start()
        _, booked = self.launch(frames, script, faults, kill_after, kill_after_booking)
        if restart:
            restart.join()
        if not self.server.up():
            self.server.start(DAY_ONE)
        if booked:
            self.deaths += 1
        if self.args.verbose:
            print("run %3d: %-17s %-13s faults %-60s %s" % (index, kill, outage, faults or "-",
                                                          "booked" if booked else "-"), flush=True)

    def drain(self, frames=900):
        """Starts the game without a script until nothing waits on the device."""
        for _ in range(12):
            report, _ = self.launch(frames)
            if report is not None and report.get("pending") == 0:
                return report
        raise RuntimeError("the bookings did not drain")

    def held(self):
        """What the backend holds for the one player, read from its database with the server stopped."""
        self.server.stop(kill=False)
        db = sqlite3.connect(os.path.join(self.server.folder, "backend.sqlite3"))
        players = [row[0] for row in db.execute("SELECT id FROM players")]
        if len(players) != 1:
            raise RuntimeError("expected one player on the server, found %d" % len(players))
        player = players[0]
        keys = dict(db.execute("SELECT key, value FROM storage WHERE player = ? AND access = 0", (player,)))
        wallet = dict(db.execute("SELECT currency, balance FROM wallets WHERE player = ?", (player,)))
        board = db.execute("SELECT MAX(score) FROM leaderboard_records WHERE player = ? AND board = ?",
                           (player, BOARD)).fetchone()[0]
        db.close()
        return keys, wallet, board

    def main(self, first_start, script):
        self.server.start(DAY_ONE)
        began = time.monotonic()
        self.first_start(first_start)
        for i in range(1, self.args.runs + 1):
            self.run(i, script)
        self.drain()
        keys, wallet, board = self.held()
        # The next day: the first place of the day before is paid once, however often the game starts.
        self.server.start(DAY_TWO)
        for _ in range(self.rng.randint(2, 4)):
            self.launch(600, None, self.faults(), kill_after=self.rng.choice([None, self.rng.uniform(0.2, 2.0)]))
        if not self.server.up():
            self.server.start(DAY_TWO)
        self.drain()
        later_keys, later_wallet, _ = self.held()
        elapsed = time.monotonic() - began

        expected = {
            "experience": SCORE_PER_RUN * self.deaths,
            "coins": COINS_PER_RUN * self.deaths,
            "best": SCORE_PER_RUN if self.deaths else None,
            "best date": DAY_ONE_TEXT if self.deaths else None,
            "board": float(SCORE_PER_RUN) if self.deaths else None,
            "jumps": JUMPS_PER_RUN * self.deaths,
            "claims": FIRST_PLACE_RUBIES if self.deaths else 0,
            "rubies": GIFT_RUBIES + (FIRST_PLACE_RUBIES if self.deaths else 0),
        }
        number = lambda text: int(text) if text is not None and re.fullmatch(r"-?\d+", text) else None
        found = {
            "experience": number(keys.get("totalCollectedScore")) or 0,
            "coins": wallet.get("COIN", 0),
            "best": number(keys.get("DailyHighScore")),
            "best date": keys.get("DailyHighScoreDate"),
            "board": board,
            "jumps": number(keys.get("JumpsTaken")) or 0,
            "claims": later_wallet.get("RUBY", 0) - wallet.get("RUBY", 0),
            "rubies": later_wallet.get("RUBY", 0),
        }
        print("soak: %d runs (seed %d) in %.0f s: %d deaths booked, %d starts, %d kills, %d quits soon after a death,"
              " %d server stops, %d starts with faults" % (self.args.runs, self.args.seed, elapsed, self.deaths,
                                                          self.launches, self.kills, self.quits, self.server_stops,
                                                          self.faulted))
        ok = True
        for name in expected:
            mark = "ok" if expected[name] == found[name] else "WRONG"
            ok = ok and mark == "ok"
            print("  %-11s expected %-12s held %-12s %s" % (name, expected[name], found[name], mark))
        if later_keys.get("DailyRewardClaimed") != DAY_ONE_TEXT and self.deaths:
            print("  claim key   %s, expected %s  WRONG" % (later_keys.get("DailyRewardClaimed"), DAY_ONE_TEXT))
            ok = False
        return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--daylily", required=True)
    parser.add_argument("--daylilyd", required=True)
    parser.add_argument("--input", help="the run's script (default: run.input beside this file)")
    parser.add_argument("--runs", type=int, default=24)
    parser.add_argument("--seed", type=int, default=None, help="the faults' and kills' seed (default: from the clock)")
    parser.add_argument("--keep", action="store_true", help="keep the folders (printed) for a look")
    parser.add_argument("--verbose", action="store_true", help="one line per run")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = int(time.time()) % 100000
    here = os.path.dirname(os.path.abspath(__file__))
    script = args.input or os.path.join(here, "run.input")
    first_start = os.path.join(here, "first_start.input")
    for path in (args.daylily, args.daylilyd, script, first_start):
        if not os.path.exists(path):
            print("soak: no %s" % path, file=sys.stderr)
            return 2
    soak = Soak(args)
    try:
        ok = soak.main(first_start, script)
    except RuntimeError as e:
        print("soak: %s (folders kept in %s)" % (e, soak.root), file=sys.stderr)
        soak.server.stop()
        return 2
    finally:
        soak.server.stop()
    if args.keep or not ok:
        print("soak: the folders are in %s" % soak.root)
    else:
        shutil.rmtree(soak.root, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
