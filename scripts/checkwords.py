#!/usr/bin/python3
"""Writes the entries of word lists that a spell checker accepts, one a line.

The level generator takes its words from frequency and word lists that carry
colloquial spellings, abbreviations and typos; a spell checker's dictionary is
a second, independent judgement of what a word is. Usage:

    checkwords.py CHECKER OUT LIST...

CHECKER is hunspell:DICTIONARY (for example hunspell:fr_FR) or voikko:fi.
LIST files hold one word a line or a JSON array of strings, in UTF-8 or
ISO-8859-1. Only entries of 3 to 8 letters are checked; capitalised entries
are kept only with --capitalised before CHECKER (languages that capitalise
nouns), since elsewhere they are names.
"""
import json
import os
import subprocess
import sys


def entries(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        text = raw.decode("latin-1")
    if path.endswith(".json"):
        return [e for e in json.loads(text) if isinstance(e, str)]
    return [line.strip() for line in text.splitlines() if line.strip() and line[0] != "#"]


def candidates(paths, capitalised):
    words = set()
    for path in paths:
        for entry in entries(path):
            if 3 <= len(entry) <= 8 and entry.isalpha() and (capitalised or entry[0].islower()):
                words.add(entry)
    return sorted(words)


def hunspell(dictionary, words):
    done = subprocess.run(
        ["hunspell", "-d", dictionary, "-i", "UTF-8", "-G"],
        input="\n".join(words) + "\n",
        capture_output=True,
        text=True,
        encoding="utf-8",
        check=True,
    )
    return [w for w in done.stdout.splitlines() if w]


def voikko(language, words):
    import libvoikko

    checker = libvoikko.Voikko(language)
    try:
        return [w for w in words if checker.spell(w)]
    finally:
        checker.terminate()


def main(argv):
    capitalised = len(argv) > 1 and argv[1] == "--capitalised"
    if capitalised:
        argv = argv[1:]
    if len(argv) < 4:
        sys.exit(__doc__)
    kind, _, name = argv[1].partition(":")
    out = argv[2]
    words = candidates(argv[3:], capitalised)
    if kind == "hunspell":
        accepted = hunspell(name, words)
    elif kind == "voikko":
        accepted = voikko(name, words)
    else:
        sys.exit("checkwords.py: unknown checker " + argv[1])
    if not accepted:
        sys.exit("checkwords.py: the checker accepted no word; is its dictionary installed?")
    temporary = out + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write("\n".join(accepted) + "\n")
    os.replace(temporary, out)
    print(f"{os.path.basename(out)}: {len(accepted)} of {len(words)} words pass {argv[1]}")


if __name__ == "__main__":
    main(sys.argv)
