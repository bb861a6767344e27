#!/usr/bin/env python3
"""Fails when the program sources name a Qt resource that their resource tree does not hold.

Usage: check_resource_paths.py <repository root>

A resource tree is a folder under Resources/: the file Resources/client/Images/a.png is the
resource ":/Images/a.png". Sources under Kitwrangler/ use Kitwrangler's tree, all others the
client's. Tests, tools and build folders are left out.

What is checked, per source file:
- every ":/…" string literal (C++), ">:/…<" text (Designer forms) and url(:/…) (style sheets):
  a path names a file of the tree; a path ending in "/" (a prefix that code completes) names a
  folder; in a path with a "%" placeholder the folder before the placeholder must exist;
- every picture named without its folder ("img_….png", completed by code) is a file somewhere
  in the tree.
Two resources are absent on purpose and may be named: ":/xml/xml_DefaultFileTypes.xml" and
anything under ":/StyleSheets/".
"""
import os
import re
import sys
from pathlib import Path

CLIENT_TREE = "Resources/client"
# First folder of a source's path -> the tree its program links.
TREES = {"Kitwrangler": "Resources/kitwrangler"}
ABSENT_ON_PURPOSE = {":/xml/xml_DefaultFileTypes.xml"}
ABSENT_FOLDERS = (":/StyleSheets/",)
SKIPPED_FOLDERS = {"tests", ".git"}
SKIPPED_TOP_FOLDERS = {"tools", "build"}

CPP_LITERAL = re.compile(r'"(:/(?!/)[^"\\\n]*)"')
PATTERNS = {
    ".cpp": CPP_LITERAL, ".cc": CPP_LITERAL, ".cxx": CPP_LITERAL,
    ".h": CPP_LITERAL, ".hpp": CPP_LITERAL,
    ".ui": re.compile(r">(:/[^<\s]*)<"),
    ".css": re.compile(r"url\(\s*[\"']?(:/[^)\"'\s]*)"),
    ".qss": re.compile(r"url\(\s*[\"']?(:/[^)\"'\s]*)"),
}
BARE_PICTURE = re.compile(r'"(img_\w+\.png)"')


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative_folder = Path(folder).relative_to(root)
        subfolders[:] = sorted(
            name for name in subfolders
            if name not in SKIPPED_FOLDERS and not name.startswith(".")
            and not (relative_folder == Path(".") and name in SKIPPED_TOP_FOLDERS))
        for name in sorted(files):
            if Path(name).suffix in PATTERNS:
                yield relative_folder / name


def tree_of(relative_source):
    return TREES.get(relative_source.parts[0], CLIENT_TREE)


def absent_on_purpose(path):
    return path in ABSENT_ON_PURPOSE or any(
        path.startswith(folder) or path == folder.rstrip("/") for folder in ABSENT_FOLDERS)


def is_missing(path, tree):
    """True when `path` (":/…") names nothing in the tree folder `tree`."""
    if absent_on_purpose(path):
        return False
    inside = path[2:]
    if "%" in inside:
        inside = inside[: inside.index("%")]
        inside = inside[: inside.rfind("/") + 1]
    if inside == "" or inside.endswith("/"):
        return not (tree / inside).is_dir()
    return not (tree / inside).is_file()


def check(root):
    """Returns one line per resource named in the sources under `root` that is missing."""
    root = Path(root)
    names_in_tree = {}
    problems = []
    for source in source_files(root):
        tree_folder = tree_of(source)
        tree = root / tree_folder
        if tree_folder not in names_in_tree:
            names_in_tree[tree_folder] = {p.name for p in tree.rglob("*") if p.is_file()}
        text = (root / source).read_text(encoding="utf-8", errors="replace")
        pattern = PATTERNS[source.suffix]
        for number, line in enumerate(text.splitlines(), start=1):
            for path in pattern.findall(line):
                if is_missing(path, tree):
                    problems.append(f'{source}:{number}: "{path}" is not in {tree_folder}')
            if pattern is CPP_LITERAL:
                for name in BARE_PICTURE.findall(line):
                    if name not in names_in_tree[tree_folder]:
                        problems.append(f'{source}:{number}: "{name}" is in no folder of {tree_folder}')
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
