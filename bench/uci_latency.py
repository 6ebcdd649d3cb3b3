#!/usr/bin/env python3
"""Measures how fast an engine answers over its pipes while it searches.

    bench/uci_latency.py PROGRAM FOLDER [RUNS]

starts PROGRAM (UCI) in FOLDER (which holds its orvane.ini) and repeats RUNS
times (default 1000): "go infinite", 5 ms later "isready" (time until
"readyok"), then "stop" (time until "bestmove"). Prints the median and the
maximum of both.
"""
import statistics
import subprocess
import sys
import time

SEARCH_WARM_UP_S = 0.005


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, folder = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 1000
    engine = subprocess.Popen([program], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, bufsize=0)

    def send(line):
        engine.stdin.write((line + "\n").encode())

    def wait_for(prefix):
        while True:
            line = engine.stdout.readline().decode()
            if not line:
                sys.exit("the engine ended")
            if line.startswith(prefix):
                return

    def timed(command, answer):
        start = time.perf_counter()
        send(command)
        wait_for(answer)
        return (time.perf_counter() - start) * 1000

    send("uci")
    wait_for("uciok")
    ready, stop = [], []
    for _ in range(runs):
        send("position startpos moves e2e4 e7e5")
        send("go infinite")
        time.sleep(SEARCH_WARM_UP_S)
        ready.append(timed("isready", "readyok"))
        stop.append(timed("stop", "bestmove"))
    send("quit")
    engine.wait()
    print(f"{runs} runs: isready median {statistics.median(ready):.3f} ms, max {max(ready):.3f} ms; "
          f"bestmove after stop median {statistics.median(stop):.3f} ms, max {max(stop):.3f} ms")


if __name__ == "__main__":
    main()
