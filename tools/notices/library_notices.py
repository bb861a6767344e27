#!/usr/bin/env python3
"""The notices of the libraries the programs link (Resources/client/Notices/libraries.txt).

    library_notices.py install --notices FILE --program NAME --binary PATH --docdir DIR
        puts, for every library the program links that a line of the notices names, the copyright
        file of the Debian package that holds it into DIR/<source package>/copyright, and the common
        licences those files refer to ("/usr/share/common-licenses/GPL-2") into DIR/common-licenses.
        Without a Debian package database it says so and installs nothing.

    library_notices.py check --notices FILE --prefix P --program NAME=PATH --docdir NAME=DIR ...
        fails, naming them, when an installed program links a library (a needed entry of its
        dynamic section) that no line of the notices names for it, when a line names a library the
        program does not link (directly or through another library), or when a named library's
        licence texts are not installed.

Linked files are matched by their file names against the wildcards of a line ("libQt6*.so*").
The system's C and C++ runtime, which every program links, is named by no line.
"""

import argparse
import fnmatch
import os
import re
import shutil
import subprocess
import sys

# The C and C++ runtime of the system (and the sanitizers' runtimes of a sanitizer build): no licence
# asks for a notice of them.
RUNTIME = ["libc.so*", "libm.so*", "libstdc++.so*", "libgcc_s.so*", "ld-linux*.so*", "libasan.so*",
           "libubsan.so*", "liblsan.so*"]
COMMON_LICENSES = "/usr/share/common-licenses"
COMMON_LICENSE_REFERENCE = re.compile(re.escape(COMMON_LICENSES) + r"/([A-Za-z0-9+-]+(?:\.[0-9]+)?)")


class Notice:
    def __init__(self, name, programs, patterns, text, line):
        self.name, self.programs, self.patterns, self.text, self.line = name, programs, patterns, text, line

    def matches(self, file_name):
        return any(fnmatch.fnmatchcase(file_name, pattern) for pattern in self.patterns)


def read_notices(path):
    notices = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [field.strip() for field in line.split(" | ")]
            if len(fields) != 4 or not all(fields):
                sys.exit("%s:%d: a line needs four fields separated by ' | '" % (path, number))
            notices.append(Notice(fields[0], fields[1].split(), fields[2].split(), fields[3], number))
    return notices


def linked_files(binary):
    """{file name: path} of every library the program loads, through others too (ldd)."""
    result = subprocess.run(["ldd", binary], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("ldd %s failed: %s" % (binary, result.stderr.strip()))
    files = {}
    for line in result.stdout.splitlines():
        match = re.match(r"\s*(\S+)\s+=>\s+(\S+)", line)
        if match and match.group(2) != "not":
            files[os.path.basename(match.group(1))] = match.group(2)
        elif line.strip().startswith("/"):
            path = line.split()[0]
            files[os.path.basename(path)] = path
    return files


def needed_files(binary):
    """The libraries the program itself names (the NEEDED entries of its dynamic section)."""
    result = subprocess.run(["readelf", "--dynamic", "--wide", binary], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("readelf %s failed: %s" % (binary, result.stderr.strip()))
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", result.stdout)


def debian_package(path):
    """(binary package, source package) that holds the library file; None when dpkg knows none."""
    result = subprocess.run(["dpkg-query", "--search", "*/" + os.path.basename(path)], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    # Lines read "package[:arch][, other]: /path"; only the one naming this very file counts (other
    # architectures' copies and diversion notes do not).
    wanted = os.path.realpath(path)
    package = None
    for line in result.stdout.splitlines():
        owners, separator, listed = line.partition(": /")
        if separator and os.path.realpath("/" + listed.strip()) == wanted:
            package = owners.split(",")[0].split(":")[0].strip()
            break
    if not package:
        return None
    source = subprocess.run(["dpkg-query", "--show", "--showformat=${source:Package}", package],
                            capture_output=True, text=True).stdout.strip()
    return package, source or package


def licence_texts(notices, program, binary):
    """{source package: copyright file} of the named libraries the program links; faults."""
    texts, faults = {}, []
    for file_name, path in sorted(linked_files(binary).items()):
        if not any(notice.matches(file_name) for notice in notices if program in notice.programs):
            continue
        found = debian_package(path)
        if found is None:
            faults.append("%s: no Debian package holds %s" % (program, path))
            continue
        package, source = found
        copyright_file = "/usr/share/doc/%s/copyright" % package
        if not os.path.isfile(copyright_file):
            faults.append("%s: %s has no %s" % (program, package, copyright_file))
            continue
        texts[source] = copyright_file
    return texts, faults


def referred_licenses(copyright_files):
    names = set()
    for path in copyright_files:
        with open(path, encoding="utf-8", errors="replace") as text:
            names.update(COMMON_LICENSE_REFERENCE.findall(text.read()))
    return sorted(name for name in names if os.path.isfile(os.path.join(COMMON_LICENSES, name)))


def has_package_database():
    return shutil.which("dpkg-query") is not None and shutil.which("ldd") is not None


def install(arguments):
    if not has_package_database():
        print("-- No Debian package database: the licence texts of %s's libraries are not installed" % arguments.program)
        return 0
    notices = read_notices(arguments.notices)
    texts, faults = licence_texts(notices, arguments.program, arguments.binary)
    if faults:
        sys.exit("\n".join(faults))
    for source, copyright_file in sorted(texts.items()):
        folder = os.path.join(arguments.docdir, source)
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(copyright_file, os.path.join(folder, "copyright"))
        print("-- Installing: %s" % os.path.join(folder, "copyright"))
    licenses = referred_licenses(texts.values())
    if licenses:
        folder = os.path.join(arguments.docdir, "common-licenses")
        os.makedirs(folder, exist_ok=True)
        for name in licenses:
            shutil.copyfile(os.path.join(COMMON_LICENSES, name), os.path.join(folder, name))
            print("-- Installing: %s" % os.path.join(folder, name))
    return 0


def pairs(values, what):
    result = {}
    for value in values:
        name, separator, path = value.partition("=")
        if not separator:
            sys.exit("--%s needs NAME=PATH, not %r" % (what, value))
        result[name] = path
    return result


def check(arguments):
    notices = read_notices(arguments.notices)
    programs = pairs(arguments.program, "program")
    docdirs = pairs(arguments.docdir, "docdir")
    faults = []
    for name in sorted({program for notice in notices for program in notice.programs} - set(programs)):
        faults.append("the notices name the program %s, which is not checked" % name)
    for program, relative in sorted(programs.items()):
        binary = os.path.join(arguments.prefix, relative)
        ours = [notice for notice in notices if program in notice.programs]
        for file_name in needed_files(binary):
            if any(fnmatch.fnmatchcase(file_name, pattern) for pattern in RUNTIME):
                continue
            if not any(notice.matches(file_name) for notice in ours):
                faults.append("%s links %s, which no line of the notices names for it" % (program, file_name))
        linked = linked_files(binary)
        for notice in ours:
            if not any(notice.matches(file_name) for file_name in linked):
                faults.append("notices line %d names %s for %s, which does not link it" % (notice.line, notice.name, program))
        if not has_package_database():
            continue
        texts, text_faults = licence_texts(notices, program, binary)
        faults += text_faults
        docdir = os.path.join(arguments.prefix, docdirs.get(program, ""))
        for source in sorted(texts):
            if not os.path.isfile(os.path.join(docdir, source, "copyright")):
                faults.append("%s: the licence text %s/copyright is not installed in %s" % (program, source, docdir))
        for name in referred_licenses(texts.values()):
            if not os.path.isfile(os.path.join(docdir, "common-licenses", name)):
                faults.append("%s: the common licence %s is not installed in %s" % (program, name, docdir))
    if faults:
        print("\n".join(faults))
        return 1
    print("every library the programs link is named, and its licence texts are installed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    installing = commands.add_parser("install")
    installing.add_argument("--notices", required=True)
    installing.add_argument("--program", required=True)
    installing.add_argument("--binary", required=True)
    installing.add_argument("--docdir", required=True)
    checking = commands.add_parser("check")
    checking.add_argument("--notices", required=True)
    checking.add_argument("--prefix", required=True)
    checking.add_argument("--program", action="append", default=[])
    checking.add_argument("--docdir", action="append", default=[])
    arguments = parser.parse_args()
    return install(arguments) if arguments.command == "install" else check(arguments)


if __name__ == "__main__":
    sys.exit(main())
