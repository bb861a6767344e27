#!/usr/bin/env python3
"""Writes the vocabulary classes, or the catalogue the tests walk, from vocabulary.txt.

  generate_vocabulary.py vocabulary.txt --classes OUTDIR
      writes OUTDIR/XmlVocabulary/{XMLKey,XMLValues}.{h,cpp}
  generate_vocabulary.py vocabulary.txt --catalogue FILE
      writes a header with one record per constant (class, group, prefix, name, address, rule flag)

Exits with status 1, naming file and line, when the data file breaks its own rules, so the build stops.
"""

import argparse
import os
import re
import sys

CLASSES = ("XMLKey", "XMLValues")
CLASS_COMMENTS = {
    "XMLKey": "Element and attribute names, property names and settings keys of the client's XML and settings.",
    "XMLValues": "Enumerated values, editor ids, settings keys and fixed texts of the client's XML and settings.",
}
GROUP_LINE = re.compile(r"\[(\w+) (none \w+|\w+)\](?: (.*))?\Z")
NAME = re.compile(r"[A-Z][A-Z0-9_]*\Z")
MIN_VALUE_LENGTH = 2
MAX_VALUE_LENGTH = 70


class Group:
    def __init__(self, cls, name, description):
        self.cls = cls
        self.name = name
        self.prefix = "" if name.startswith("none ") else name
        self.description = description


class Constant:
    def __init__(self, group, name, value, by_rule):
        self.cls = group.cls
        self.group = group
        self.name = name
        self.value = value
        self.by_rule = by_rule


def value_problem(value):
    if not all(" " <= c <= "~" for c in value):
        return "holds a character that is not printable ASCII"
    if not MIN_VALUE_LENGTH <= len(value) <= MAX_VALUE_LENGTH:
        return "has %d characters, not %d to %d" % (len(value), MIN_VALUE_LENGTH, MAX_VALUE_LENGTH)
    if value != value.strip(" "):
        return "starts or ends with a blank"
    return None


def read_vocabulary(path):
    """Returns the constants in file order; raises SystemExit listing every fault found."""
    constants, faults = [], []
    group = None
    seen = {cls: {} for cls in CLASSES}
    try:
        with open(path, encoding="utf-8", newline="") as data:
            lines = data.read().split("\n")
    except (OSError, UnicodeDecodeError) as error:
        raise SystemExit("%s: cannot be read as UTF-8 text: %s" % (path, error))
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r\n")
        where = "%s:%d" % (path, number)
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            match = GROUP_LINE.match(line)
            if not match or match.group(1) not in CLASSES:
                faults.append("%s: malformed group line" % where)
                group = None
            else:
                group = Group(match.group(1), match.group(2), match.group(3) or "")
            continue
        fields = line.split("\t")
        if group is None:
            faults.append("%s: constant outside a valid group" % where)
            continue
        if len(fields) not in (2, 3) or (len(fields) == 3 and fields[2] != "rule"):
            faults.append("%s: expected NAME<TAB>value[<TAB>rule]" % where)
            continue
        name, value = fields[0], fields[1]
        if not NAME.match(name):
            faults.append("%s: '%s' is not an upper-case identifier" % (where, name))
        problem = value_problem(value)
        if problem:
            faults.append("%s: value of %s %s" % (where, name, problem))
        if name in seen[group.cls]:
            faults.append("%s: %s::%s is already defined at line %d"
                          % (where, group.cls, name, seen[group.cls][name]))
        seen[group.cls][name] = number
        constants.append(Constant(group, name, value, len(fields) == 3))
    if faults:
        raise SystemExit("\n".join(faults))
    return constants


def cpp_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


GENERATED_NOTE = "// Generated from XmlVocabulary/vocabulary.txt by generate_vocabulary.py; edit those instead.\n"


def class_header(cls, constants):
    lines = [GENERATED_NOTE, "#pragma once", "", "#include <QString>", "", "namespace QVCore {", "",
             "// " + CLASS_COMMENTS[cls],
             "// The values are shared with the server and the core library, letter case included. Every",
             "// constant is built during static initialisation, so no static initialiser elsewhere may read one.",
             "class " + cls, "{", "public:"]
    group = None
    for constant in constants:
        if constant.group is not group:
            group = constant.group
            if lines[-1] != "public:":
                lines.append("")
            lines.append("    // " + (group.description or group.name))
        lines.append("    static const QString %s;" % constant.name)
    lines += ["};", "", "} // namespace QVCore", ""]
    return "\n".join(lines)


def class_source(cls, constants):
    lines = [GENERATED_NOTE, '#include "XmlVocabulary/%s.h"' % cls, "", "namespace QVCore {", ""]
    for constant in constants:
        lines.append("const QString %s::%s = QStringLiteral(%s);"
                     % (cls, constant.name, cpp_literal(constant.value)))
    lines += ["", "} // namespace QVCore", ""]
    return "\n".join(lines)


def catalogue_header(constants):
    lines = [GENERATED_NOTE, "#pragma once", "", '#include "XmlVocabulary/XMLKey.h"',
             '#include "XmlVocabulary/XMLValues.h"', "", "#include <cstddef>", "",
             "// One record per constant, in the order of vocabulary.txt. Only addresses are stored, so the",
             "// table is built at compile time and reads no constant during static initialisation.",
             "struct VocabularyEntry",
             "{",
             "    const char* className;",
             "    const char* group;      // the name prefix, or \"none <label>\"",
             "    const char* prefix;     // what the naming rule puts before the value",
             "    const char* name;",
             "    const QString* constant;",
             "    bool nameFollowsRule;   // the name is given by the value alone",
             "};",
             "",
             "inline constexpr VocabularyEntry vocabularyCatalogue[] = {"]
    for c in constants:
        lines.append('    {"%s", "%s", "%s", "%s", &QVCore::%s::%s, %s},'
                     % (c.cls, c.group.name, c.group.prefix, c.name, c.cls, c.name,
                        "true" if c.by_rule else "false"))
    lines += ["};", "",
              "inline constexpr std::size_t vocabularyCatalogueSize ="
              " sizeof(vocabularyCatalogue) / sizeof(vocabularyCatalogue[0]);", ""]
    return "\n".join(lines)


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data")
    target = parser.add_mutually_exclusive_group(required=True)
    target.add_argument("--classes", metavar="OUTDIR")
    target.add_argument("--catalogue", metavar="FILE")
    args = parser.parse_args()

    constants = read_vocabulary(args.data)
    if args.catalogue:
        write(args.catalogue, catalogue_header(constants))
        return
    for cls in CLASSES:
        own = [c for c in constants if c.cls == cls]
        base = os.path.join(args.classes, "XmlVocabulary", cls)
        write(base + ".h", class_header(cls, own))
        write(base + ".cpp", class_source(cls, own))


if __name__ == "__main__":
    sys.exit(main())
