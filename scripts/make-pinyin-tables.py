#!/usr/bin/env python3
"""Makes the two pinyin tables the app ships in Resources/Pinyin/.

Run once by hand when the tables are to be rebuilt (needs `uconv` from icu-devtools):

    python3 scripts/make-pinyin-tables.py

GB2312Pinyin.txt: the syllable of each GB 2312 character by zone-position code
(zone * 100 + position). Level-1 characters (codes 1601-5589) are filed in pinyin order, so they are
written as runs "R <first> <last> <SYLLABLE>"; level-2 characters (5601-8794) are filed by radical,
one line "C <code> <SYLLABLE>" each. Syllables are upper case, toneless, with u for u-umlaut.

CJKFirstLetters.txt: one lower-case letter per code point U+4E00-U+9FA5, the first letter of the
ideograph's pinyin.

Readings come from ICU's Han-Latin transform. For level 1 a character with several readings is
given the reading it is filed under: the syllables along the level are made non-decreasing with the
fewest changes to ICU's readings, and the few characters where that choice is not unique, or where
the filing reading is not ICU's, are fixed by hand below (checked against the GB 2312 order).
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "Resources", "Pinyin")

# Level-1 characters whose filing reading the fit cannot tell, or that ICU reads otherwise.
LEVEL1_FILING = {
    1822: "BU",   # 捕
    1823: "BU",   # 卜
    2380: "FO",   # 佛
    3109: "KA",   # 咯
    3253: "LE",   # 勒
    3254: "LE",   # 乐
    4313: "SHUI", # 谁
    5506: "ZHUA", # 爪
    5521: "ZHUI", # 椎
}

# Level-2 codes left without an entry.
LEVEL2_WITHOUT_ENTRY = {5602}  # 丌: two equally common readings (ji, qi)

# Ideographs the transform cannot read: unit characters read as two syllables (their first letter)
# and two characters without a Mandarin reading.
FIRST_LETTER_OVERRIDES = {
    "兙": "s", "兡": "b", "嗧": "j", "瓧": "s", "瓰": "f", "瓱": "m", "瓼": "q", "甅": "l",
    "桛": "k", "烪": "k",
}

# Rows that must come out exactly so.
TELLING_RUNS = [
    (1601, 1602, "A"), (1603, 1615, "AI"), (1616, 1624, "AN"), (1625, 1627, "ANG"),
    (1628, 1636, "AO"), (1637, 1654, "BA"), (1690, 1712, "BAO"), (3411, 3444, "LU"),
    (3451, 3452, "LUE"), (5540, 5554, "ZI"), (5582, 5589, "ZUO"),
]
TELLING_CODES = {5601: "CHU", 5603: "WU", 5604: "GAI", 5605: "NIAN", 5448: None}
TELLING_LETTERS = {"一": "y", "丁": "d", "中": "z", "国": "g", "号": "h"}


def transliterate(chars):
    text = "\n".join(chars) + "\n"
    out = subprocess.run(
        ["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "Han-Latin; Latin-ASCII; Upper"],
        input=text.encode(), capture_output=True, check=True).stdout.decode().split("\n")
    if len(out) < len(chars):
        sys.exit("uconv gave fewer lines than asked")
    return out[:len(chars)]


def gb2312_characters():
    result = []
    for zone in range(16, 88):
        for position in range(1, 95):
            try:
                ch = bytes([zone + 160, position + 160]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            result.append((zone * 100 + position, ch))
    return result


def monotone_fit(readings):
    """Non-decreasing syllables over the level with the fewest changes; fails when not unique."""
    syllables = sorted(set(readings))
    count = len(syllables)
    inf = 10 ** 9
    forward = []
    previous = None
    for i, reading in enumerate(readings):
        row = [0] * count
        best = inf
        for k in range(count):
            if i > 0:
                best = min(best, previous[k])
            row[k] = (best if i > 0 else 0) + (0 if syllables[k] == reading else 1)
        forward.append(row)
        previous = row
    backward = [None] * len(readings)
    backward[-1] = [0] * count
    for i in range(len(readings) - 2, -1, -1):
        following = readings[i + 1]
        row = [0] * count
        best = inf
        for k in range(count - 1, -1, -1):
            best = min(best, backward[i + 1][k] + (0 if syllables[k] == following else 1))
            row[k] = best
        backward[i] = row
    total = min(forward[-1])
    fitted = []
    for i in range(len(readings)):
        options = [syllables[k] for k in range(count) if forward[i][k] + backward[i][k] == total]
        if len(options) != 1:
            sys.exit("filing reading of level-1 character %d is not unique: %s" % (i, options))
        fitted.append(options[0])
    return fitted


def main():
    characters = gb2312_characters()
    readings = transliterate([ch for _, ch in characters])
    for reading in readings:
        if not re.fullmatch("[A-Z]{1,6}", reading):
            sys.exit("unexpected reading %r" % reading)

    level1 = [(code, LEVEL1_FILING.get(code, reading))
              for (code, _), reading in zip(characters, readings) if code < 5600]
    fitted = monotone_fit([reading for _, reading in level1])
    runs = []
    for (code, _), syllable in zip(level1, fitted):
        if runs and runs[-1][2] == syllable:
            runs[-1][1] = code
        else:
            runs.append([code, code, syllable])
    for row in TELLING_RUNS:
        if list(row) not in runs:
            sys.exit("run %s missing" % (row,))

    level2 = [(code, reading) for (code, _), reading in zip(characters, readings)
              if code > 5600 and code not in LEVEL2_WITHOUT_ENTRY]
    entries = dict(level2)
    for code, syllable in TELLING_CODES.items():
        if code >= 5600 and entries.get(code) != syllable:
            sys.exit("code %d gives %r" % (code, entries.get(code)))
    if 5602 in entries:
        sys.exit("5602 must have no entry")

    ideographs = [chr(c) for c in range(0x4E00, 0x9FA6)]
    letters = []
    for ch, reading in zip(ideographs, transliterate(ideographs)):
        letter = FIRST_LETTER_OVERRIDES.get(ch)
        if letter is None:
            if not re.fullmatch("[A-Z]+", reading):
                sys.exit("no reading for %s" % ch)
            letter = reading[0].lower()
        letters.append(letter)
    initials = "".join(letters)
    if len(initials) != 20902 or set(initials) & set("iuv"):
        sys.exit("initial-letter table is malformed")
    for ch, letter in TELLING_LETTERS.items():
        if initials[ord(ch) - 0x4E00] != letter:
            sys.exit("initial of %s is %s" % (ch, initials[ord(ch) - 0x4E00]))

    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, "GB2312Pinyin.txt"), "w", encoding="ascii") as out:
        out.write("# GB 2312 zone-position code to pinyin syllable; made by scripts/make-pinyin-tables.py\n")
        for first, last, syllable in runs:
            out.write("R %d %d %s\n" % (first, last, syllable))
        for code, syllable in level2:
            out.write("C %d %s\n" % (code, syllable))
    with open(os.path.join(OUT_DIR, "CJKFirstLetters.txt"), "w", encoding="ascii") as out:
        out.write(initials + "\n")
    print("%d level-1 runs, %d level-2 entries, %d initials" % (len(runs), len(level2), len(initials)))


if __name__ == "__main__":
    main()
