#!/usr/bin/python3
"""A keyboard game of the desktop program while a screen reader listens, played as a blind
player plays it: the board is read through the accessibility bus, every input is a key, and
after each key the player waits until the reader has said what that key should make it say.

    keyboard_game.py SPEECH_LOG level    plays level 1 to its end; dead ends come as they come
    keyboard_game.py SPEECH_LOG ranking  opens the ranking window and closes it
    keyboard_game.py SPEECH_LOG timeout  starts a game and waits for the end of the time
    keyboard_game.py SPEECH_LOG transcript  prints every text said, one per line

SPEECH_LOG is the reader's debug log, in which every spoken text is a "SPEECH OUTPUT" line.
Each text heard as expected is printed as "heard: ..."; a text not heard in time ends the run
with the last texts that were heard.
"""
import re
import subprocess
import sys
import time

import pyatspi

# A spoken text, which may run over several lines, ends with a quote and the voice used.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{[^\n]*)?$", re.S)
RULES = ["Tiles Stay Put", "Top to Bottom", "Bottom to Top", "Split Up and Down", "Split Left and Right",
         "Right to Left", "Left to Right", "Close In Vertically", "Close In Horizontally"]


def caption(level):
    return "Level %d: %s" % (level, RULES[level - 1])


class Speech:
    """What the reader has said since the game began, read from its log as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []   # every text, in order
        self.unread = 0   # the first text not yet matched by a wait

    def _read(self):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            chunk = f.read()
        # Whole lines only: the reader may be writing the last one.
        lines = chunk[:chunk.rfind(b"\n") + 1].split(b"\n")[:-1]
        i = 0
        while i < len(lines):
            if b"SPEECH OUTPUT: '" not in lines[i]:
                self.offset += len(lines[i]) + 1
                i += 1
                continue
            # A text may run over several lines; it ends with a quote and the voice used.
            j = i
            text = lines[i].decode("utf-8", "replace").rstrip("\r")
            while not SPOKEN.search(text) and j + 1 < len(lines):
                j += 1
                text += "\n" + lines[j].decode("utf-8", "replace").rstrip("\r")
            match = SPOKEN.search(text)
            if not match:
                return  # its end is not written yet: read again from its start
            self.heard.append(match.group(1))
            self.offset += sum(len(line) + 1 for line in lines[i:j + 1])
            i = j + 1

    def wait(self, text, seconds=10):
        """Waits until the reader says something that contains the text."""
        deadline = time.monotonic() + seconds
        while True:
            self._read()
            for i in range(self.unread, len(self.heard)):
                if text in self.heard[i]:
                    self.unread = i + 1
                    print("heard: " + re.sub(r"\n\s*", " / ", self.heard[i]), flush=True)
                    return i
            if time.monotonic() > deadline:
                last = "\n  ".join(self.heard[-12:])
                sys.exit("NOT HEARD: %r\nthe last texts heard:\n  %s" % (text, last))
            time.sleep(0.05)

    def maybe(self, text, seconds):
        """Whether the reader says the text within the time; nothing is lost if not."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._read()
            if any(text in t for t in self.heard[self.unread:]):
                return True
            time.sleep(0.05)
        return False


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("gave up waiting for " + what)


def program():
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tavrel":
                return app
        return None
    return wait_for("the program on the accessibility bus", probe, 30)


class Board:
    """The board's table as the bus shows it, and the keyboard's cursor on it."""

    def __init__(self, app, speech):
        self.speech = speech
        self.table = wait_for("the board table", lambda: pyatspi.findDescendant(
            app, lambda o: o is not None and o.getRole() == pyatspi.ROLE_TABLE), 20)
        self.x, self.y, self.shown = 1, 1, False

    def cells(self):
        """{(x, y): (letter, hinted)} of every cell, read anew."""
        t = self.table.queryTable()
        found = {}
        for y in range(1, t.nRows + 1):
            for x in range(1, t.nColumns + 1):
                cell = t.getAccessibleAt(y - 1, x - 1)
                cell.clearCache()
                found[(x, y)] = (cell.name.split(",")[0], cell.description == "hint")
        return found

    def step(self, name, dx, dy):
        key(name)
        if self.shown:
            self.x += dx
            self.y += dy
        self.shown = True

    def go(self, x, y, letter):
        """Moves the cursor there, a key at a time, hearing each cell it lands on."""
        moves = []
        if not self.shown:
            moves.append(("Right", 0, 0))
        path_x, path_y = self.x, self.y
        while path_x != x:
            dx = 1 if path_x < x else -1
            moves.append(("Right" if dx > 0 else "Left", dx, 0))
            path_x += dx
        while path_y != y:
            dy = 1 if path_y < y else -1
            moves.append(("Down" if dy > 0 else "Up", 0, dy))
            path_y += dy
        for i, (name, dx, dy) in enumerate(moves):
            self.step(name, dx, dy)
            # The letters on the way are not known here, only the places; the last one's is.
            place = "row %d, column %d." % (self.y, self.x)
            self.speech.wait(letter + ", " + place if i == len(moves) - 1 else place)


def remove_hinted_pair(board, speech, deselect=False):
    """Asks for a hint and removes its pair with the cursor and Space; returns how many tiles
    were on the board before."""
    key("F7")
    cells = wait_for("the hint", lambda: (lambda c: c if sum(h for _, h in c.values()) == 2 else None)(board.cells()), 10)
    (x1, y1), (x2, y2) = [p for p, (_, hinted) in sorted(cells.items(), key=lambda i: (i[0][1], i[0][0])) if hinted]
    letter = cells[(x1, y1)][0]
    board.go(x1, y1, letter)
    key("space")
    speech.wait("selected")
    if deselect:
        # Space again takes the selection off, and a third time puts it back.
        key("space")
        speech.wait("unselected")
        key("space")
        speech.wait("selected")
    board.go(x2, y2, letter)
    key("space")
    speech.wait("notification Removed a pair of " + letter)
    return sum(1 for l, _ in cells.values() if l != "empty")


def level(speech):
    app = program()
    # The reader, started after the game, has found it when it reads the focused board.
    speech.wait("Board", 30)
    key("F2")
    speech.wait("notification " + caption(1))
    board = Board(app, speech)
    removals = dead_ends = 0
    while True:
        if dead_ends and removals >= 5:
            # The rest of the level goes quicker: the game removes each pair for the player.
            left = sum(1 for l, _ in board.cells().values() if l != "empty")
            key("F6")
            speech.wait("notification Removed a pair of ")
            removals += 1
            if left == 2:
                break
            continue
        left = remove_hinted_pair(board, speech, deselect=removals == 0)
        removals += 1
        if left == 2:
            break
        if speech.maybe("No pairs left to remove", 1.5):
            speech.wait("notification No pairs left to remove")
            speech.wait("Shuffle the tiles?")
            key("Return")
            dead_ends += 1
            # The shuffled board is read anew at the next hint.
            time.sleep(1)
    speech.wait("Congratulations, level cleared!")
    key("Return")
    speech.wait("notification " + caption(2))
    key("F9")  # the pause: no tick reads the gauge while the run ends
    print("played: level 1 by keyboard, %d pairs, %d dead ends" % (removals, dead_ends), flush=True)
    if dead_ends == 0:
        sys.exit("no dead end came in this game")


def ranking(speech):
    program()
    # Alt held a moment before its letter, as a hand holds it: the reader sees the two apart.
    subprocess.run(["xdotool", "keydown", "Alt_L", "sleep", "0.3", "key", "g", "sleep", "0.3", "keyup", "Alt_L"], check=True)
    speech.wait("Easy")
    key("b")
    title = speech.wait("Best Scores dialog")
    # The window opens on its OK button: one key must not erase every record.
    focus = speech.wait("OK push button")
    # Between the title and the focused button, the records row by row.
    said = " ".join(speech.heard[title:focus])
    places = [said.find(row) for row in ("Easy:", "Normal:", "Hard:")]
    if -1 in places or places != sorted(places):
        sys.exit("NOT HEARD: the records row by row, in %r" % said)
    print("heard: the records row by row: " + re.sub(r"\n\s*", " / ", said), flush=True)
    key("space")


def timeout(speech):
    app = program()
    speech.wait("Board", 30)
    key("F2")
    speech.wait("notification " + caption(1))
    # A pair's points make a record, which asks for a name when the time is up.
    remove_hinted_pair(Board(app, speech), speech)
    speech.wait("notification Time's up!", 120)
    speech.wait("Time's up!")
    key("Return")
    speech.wait("New Easy record! Please enter your name:")
    subprocess.run(["xdotool", "type", "--delay", "60", "Tester"], check=True)
    time.sleep(0.5)
    key("Return")
    # The game that made the record is kept with it and replays to its score: the mark is read.
    speech.wait("Best Scores dialog Easy: 50 verified Tester")


def transcript(speech):
    """Every text the reader said, one per line."""
    speech._read()
    for text in speech.heard:
        print(re.sub(r"\n\s*", " / ", text))


if __name__ == "__main__":
    {"level": level, "ranking": ranking, "timeout": timeout, "transcript": transcript}[sys.argv[2]](Speech(sys.argv[1]))
