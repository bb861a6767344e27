#!/usr/bin/env python3
"""Keeps the client's translation sources current with its code.

The language packs carry the programs' texts as Qt translation files built from the .ts files in
tests/KitwranglerFixtures/translations: Client_<code>.ts (the client), GuiCommon_<code>.ts (the
shared interface libraries), Common_<code>.ts (the foundation, core and engine libraries) and
Kitwrangler_<code>.ts (the pack installer, with the search field and the XML bounds' messages it
compiles in). Each holds every text the code marks for translation, translated or not yet;
translators fill them in. Only finished translations go into the packs (lrelease -nounfinished), so
a text lupdate guessed from another one of the same words stays English until a translator checks it.

    update_translations.py            brings every .ts file up to date with the code (lupdate):
                                      new texts are added unfinished, gone ones dropped,
                                      translations kept
    update_translations.py --check    changes nothing; fails, naming them, when a marked text is
                                      missing from a .ts file or one holds a text the code no
                                      longer has

Besides the texts lupdate finds in the C++ code, the labels, tool tips and choices of the property
templates the client builds in (Resources/client/xml) are translation texts of the contexts
"PropertyTagName", "PropertyTooltip" and "PropertyEnums" (GuiCommon). Qt's own texts (standard
buttons, calendars, the menus of text fields) come from Qt's translations (Debian's
qt6-translations-l10n), which the packs carry as they are.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TRANSLATIONS = os.path.join(ROOT, "tests", "KitwranglerFixtures", "translations")

# Which folders' (and files') texts each translation file holds.
GROUPS = {
    "Client": ["Client"],
    "GuiCommon": ["GuiLib", "BasicQtGui", "AboutLayer", "TorvexSupportCommon", "TorvexSupportUI",
                  "NetworkViewLayer", "NetworkLib", "Resources/client/forms"],
    "Common": ["Foundation", "Mantlelib", "ClientLib", "XmlVocabulary", "ServiceBinding"],
    "Kitwrangler": ["Kitwrangler", "BasicQtGui", "Foundation/QtBridge/GflXmlBounds.cpp"],
}
# The built-in property templates whose texts go with GuiCommon.
TEMPLATES = os.path.join(ROOT, "Resources", "client", "xml")
NOT_CODE = {"tests", "TestSupport", "fuzz", "bench"}
# Code, and the Qt Designer forms built in or loaded at run time.
SOURCE_SUFFIXES = (".h", ".cpp", ".ui")
LUPDATE_CANDIDATES = ["/usr/lib/qt6/bin/lupdate", "lupdate6", "lupdate"]


def lupdate():
    for candidate in LUPDATE_CANDIDATES:
        found = shutil.which(candidate)
        if found:
            return found
    sys.exit("lupdate (Qt 6 linguist tools) is not installed")


def sources(folders):
    files = []
    for folder in folders:
        if os.path.isfile(os.path.join(ROOT, folder)):
            files.append(os.path.join(ROOT, folder))
            continue
        for directory, subfolders, names in os.walk(os.path.join(ROOT, folder)):
            subfolders[:] = sorted(name for name in subfolders if name not in NOT_CODE)
            files += [os.path.join(directory, name) for name in sorted(names) if name.endswith(SOURCE_SUFFIXES)]
    return files


def cpp_literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"' + escaped + '"'


def template_texts():
    """(context, text) of the property templates' labels, tool tips and choices."""
    texts = []
    for name in sorted(os.listdir(TEMPLATES)):
        if not name.endswith(".xml"):
            continue
        for element in ElementTree.parse(os.path.join(TEMPLATES, name)).iter():
            label = element.get("LocalizedTagName")
            if label:
                texts.append(("PropertyTagName", label))
            tip = element.get("Tooltip")
            if tip:
                texts.append(("PropertyTooltip", tip))
            kind = element.get("Type", "")
            if kind.startswith("enum:"):
                texts += [("PropertyEnums", choice) for choice in kind[len("enum:"):].split(";") if choice]
    return texts


def template_stub(folder):
    """A C++ file that marks the template texts for lupdate."""
    path = os.path.join(folder, "PropertyTemplateTexts.cpp")
    with open(path, "w", encoding="utf-8") as stub:
        for context, text in template_texts():
            stub.write("QT_TRANSLATE_NOOP(%s, %s)\n" % (cpp_literal(context), cpp_literal(text)))
    return path


def translation_files():
    """{group: [path, ...]} of every .ts file the packs are built from."""
    files = {}
    for name in sorted(os.listdir(TRANSLATIONS)):
        group = name.split("_", 1)[0]
        if name.endswith(".ts") and group in GROUPS:
            files.setdefault(group, []).append(os.path.join(TRANSLATIONS, name))
    return files


def update(group, ts_files, work):
    """Brings the group's .ts files (one per language) up to date in one reading of its code."""
    inputs = sources(GROUPS[group])
    if group == "GuiCommon":
        inputs.append(template_stub(work))
    listing = os.path.join(work, group + ".lst")
    with open(listing, "w", encoding="utf-8") as lst:
        lst.write("\n".join(inputs) + "\n")
    command = [lupdate(), "-silent", "-locations", "none", "-no-obsolete", "-I", ROOT, "@" + listing, "-ts"] + ts_files
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("lupdate failed on %s:\n%s%s" % (", ".join(ts_files), result.stdout, result.stderr))


def messages(ts_file):
    """The set of (context, source, comment) a .ts file holds, obsolete ones left out."""
    found = set()
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("obsolete", "vanished"):
                continue
            found.add((name, message.findtext("source", ""), message.findtext("comment", "")))
    return found


def check(files):
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for group, ts_files in files.items():
            currents = [os.path.join(work, os.path.basename(ts_file)) for ts_file in ts_files]
            for ts_file, current in zip(ts_files, currents):
                shutil.copyfile(ts_file, current)
            update(group, currents, work)
            for ts_file, current in zip(ts_files, currents):
                committed, wanted = messages(ts_file), messages(current)
                name = os.path.relpath(ts_file, ROOT)
                faults += ["%s lacks %s: %r" % (name, context, source)
                           for context, source, _ in sorted(wanted - committed)]
                faults += ["%s holds %s: %r, which no code marks" % (name, context, source)
                           for context, source, _ in sorted(committed - wanted)]
    if faults:
        print("\n".join(faults))
        print("\n%d faults; run tools/translations/update_translations.py and translate the new texts" % len(faults))
        return 1
    print("every marked text is in the translation sources (%d files)" % sum(len(paths) for paths in files.values()))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="change nothing; fail when a .ts file is not current")
    arguments = parser.parse_args()
    files = translation_files()
    if not files:
        sys.exit("no translation sources in " + TRANSLATIONS)
    if arguments.check:
        return check(files)
    with tempfile.TemporaryDirectory() as work:
        for group, ts_files in files.items():
            update(group, ts_files, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
