#!/usr/bin/env python3
"""Checks that the folders under src/ include one another only along the house's arrows.

    scripts/check_includes.py [SRC_DIR]     (default: the checkout's src/)

Prints each include that runs against an arrow, as FILE:LINE, and exits 1 if there is one.
"""
import pathlib
import re
import sys

# Folder -> the top-level folders its quoted includes may name (None: any but the ones banned).
ALLOWED = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
}
# Folder -> top-level folders it must not include, beside the rule that only app/ uses app/.
BANNED = {
    "vehicles": {"frontend"},
    "objectives": {"frontend"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            allowed = ALLOWED.get(folder)
            if allowed is not None and target not in allowed:
                why = f"{folder}/ may include only " + ", ".join(f"{a}/" for a in sorted(allowed))
            elif target in BANNED.get(folder, ()):
                why = f"{folder}/ must not include {target}/"
            elif target == "app" and folder != "app":
                why = "only app/ includes app/"
            else:
                continue
            yield f"{path.relative_to(src.parent)}:{number}: {line.strip()}  ({why})"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    if not src.is_dir():
        print(f"check_includes: no source folder {src}", file=sys.stderr)
        return 2
    found = list(problems(src))
    for p in found:
        print(p)
    if found:
        print(f"check_includes: {len(found)} include(s) against the arrows "
              "(see the folder map in README.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
