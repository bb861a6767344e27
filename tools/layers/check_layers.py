#!/usr/bin/python3
"""The layer check: every #include "..." of the project's sources against the table of layers below
and the public headers and links the build declares (the manifest CMake writes, see
cmake/TorvexLayers.cmake). Prints one line per fault as file:line and exits 1 when there is one.

Rules:
- A module includes only itself and what the table lets it build on: what it lists and, through
  edges that are not private, what those build on. The table is in layer order, lowest first.
- A private edge ("private:X") stays the module's own: its public headers never include X, it links
  X PRIVATE, and modules above it never reach X through it (the GUI never sees the binding).
- Another module's header is included only when it is public (in a PUBLIC FILE_SET HEADERS of the
  build); a module nested in another's folder may include that module's own headers.
- Test code (a tests/ folder, a TestSupport module, the tests/ tree) may also include test support
  and the test infrastructure under tests/; nothing else may include them.
- Every link between the project's targets follows the table too.
"""

import argparse
import os
import re
import sys

# Module folders, lowest layer first, each with the modules it builds on; "tests:X" lets only the
# module's tests build on X.
LAYERS = [
    # Data only (the Qt resource trees): any module may link it; it includes nothing.
    ("Resources", []),
    # The engine's side.
    ("Foundation", []),
    ("XmlVocabulary", []),
    # Foundation for the bounds on answers, inside the binding only.
    ("ServiceBinding", ["private:Foundation"]),
    ("Mantlelib", ["Foundation", "XmlVocabulary"]),
    ("TorvexSupportCommon/FilesStream", ["Foundation"]),
    ("ClientLib", ["Foundation", "Mantlelib", "TorvexSupportCommon/FilesStream", "private:ServiceBinding"]),
    # The GUI's side.
    ("BasicQtGui", []),
    ("AboutLayer", ["Foundation", "XmlVocabulary", "BasicQtGui"]),
    ("TorvexSupportCommon", ["Foundation", "XmlVocabulary", "Mantlelib", "BasicQtGui"]),
    ("GuiLib", ["BasicQtGui", "TorvexSupportCommon", "AboutLayer", "Foundation", "Mantlelib", "XmlVocabulary"]),
    ("TorvexSupportUI", ["TorvexSupportCommon", "GuiLib"]),
    ("GuiLib/PropertiesExplorer", ["GuiLib", "TorvexSupportUI"]),
    ("NetworkLib", ["Foundation"]),
    ("NetworkViewLayer", ["NetworkLib", "GuiLib/PropertiesExplorer"]),
    ("Client", ["ClientLib", "GuiLib/PropertiesExplorer", "TorvexSupportUI", "NetworkViewLayer"]),
    # Foundation for the bounds on outside XML.
    ("Kitwrangler", ["BasicQtGui", "Foundation"]),
    # Test support and the test infrastructure.
    ("Foundation/TestSupport", []),
    ("Mantlelib/TestSupport", ["Mantlelib"]),
    ("NetworkLib/TestSupport", ["NetworkLib"]),
    ("ClientLib/TestSupport", ["ClientLib"]),
    ("AboutLayer/TestSupport", ["AboutLayer"]),
    ("TorvexSupportCommon/TestSupport", ["TorvexSupportCommon"]),
    ("tests/TorvexTestServer", ["ServiceBinding", "Mantlelib"]),
    ("tests/GuiTestSupport", ["GuiLib", "TorvexSupportCommon"]),
    ("tests/KitwranglerFixtures", []),
    ("tests/LogPaneTestSupport", ["GuiLib"]),
    # The tests of the installed programs, which run the client from the install.
    ("tests/Install", ["Client"]),
    # The fuzz targets' property check, a header alone.
    ("tests/FuzzSupport", []),
    # The check that a test bundle refuses two test classes of one name.
    ("tests/TestBundle", []),
]

# Modules of data alone, which every module may link.
DATA = {"Resources"}
# Folders that hold no module: benchmarks and tools may use anything.
UNCHECKED = {".git", ".ci", "bench", "build", "cmake", "docs", "scripts", "tools"}
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The binding's generated headers and the toolkit's, included without a folder.
BINDING_GENERATED = re.compile(r"^(stdsoap2\.h|sarvolt\w*\.h|env\w*\.h|\w+\.nsmap)$")


class Table:
    def __init__(self, layers):
        self.order = [folder for folder, _ in layers]
        self.direct = {}
        self.private = {}
        self.for_tests = {}
        for folder, needs in layers:
            self.direct[folder] = [need.replace("private:", "") for need in needs if not need.startswith("tests:")]
            self.private[folder] = {need[len("private:"):] for need in needs if need.startswith("private:")}
            self.for_tests[folder] = {need[len("tests:"):] for need in needs if need.startswith("tests:")}

    def problems(self):
        found = []
        for folder in self.order:
            for need in self.direct[folder] + sorted(self.for_tests[folder]):
                if need not in self.direct:
                    found.append(f"layer table: {folder} builds on {need}, which is not in the table")
                elif self.order.index(need) > self.order.index(folder):
                    found.append(f"layer table: {folder} builds on {need}, which comes after it")
        return found

    def module_of(self, path):
        best = None
        for folder in self.order:
            if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def reachable(self, module, through_private, tests=False):
        """What module (or its tests) may include: itself, its direct needs, and what public edges
        lead to."""
        seen = {module} | DATA
        stack = [module]
        if tests:
            for need in self.for_tests[module]:
                seen.add(need)
                stack.append(need)
        while stack:
            current = stack.pop()
            for need in self.direct.get(current, []):
                if need in seen:
                    continue
                if current != module and need in self.private[current] and not through_private:
                    continue
                seen.add(need)
                stack.append(need)
        return seen

    @staticmethod
    def is_nested_in(inner, outer):
        return inner.startswith(outer + "/")


def is_test_module(module):
    return module.startswith("tests/") or module.endswith("/TestSupport")


def is_test_path(path):
    return "/tests/" in "/" + path or path.startswith("tests/") or "/TestSupport/" in path


class Manifest:
    def __init__(self, lines):
        self.public = set()
        self.targets = {}
        self.links = []
        for line in lines:
            parts = line.split()
            if len(parts) == 2 and parts[0] == "public":
                self.public.add(parts[1])
            elif len(parts) == 3 and parts[0] == "target":
                self.targets[parts[1]] = parts[2]
            elif len(parts) == 4 and parts[0] == "link":
                self.links.append((parts[1], parts[2], parts[3]))


class Checker:
    def __init__(self, root, table, manifest):
        self.root = root
        self.table = table
        self.manifest = manifest
        self.declaring = {table.module_of(header) for header in manifest.public}
        self.faults = []
        # Per source, its includes within the repository: (line, spelling, path, module).
        self.includes = {}

    def fault(self, where, text):
        self.faults.append(f"{where}: {text}")

    def sources(self):
        for top in sorted(os.listdir(self.root)):
            if top in UNCHECKED or top.startswith(".") or not os.path.isdir(os.path.join(self.root, top)):
                continue
            for folder, subfolders, files in os.walk(os.path.join(self.root, top)):
                subfolders.sort()
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        yield os.path.relpath(os.path.join(folder, name), self.root).replace(os.sep, "/")

    def resolve(self, source, spelled):
        """The repository path an include names, or None for a system or generated header of no
        module; the binding's generated and toolkit headers count as the binding's."""
        beside = os.path.normpath(os.path.join(os.path.dirname(source), spelled)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(self.root, beside)):
            return beside
        if BINDING_GENERATED.match(spelled):
            return "ServiceBinding/" + spelled
        if "/" in spelled:
            return spelled
        return None

    def is_public(self, spelled, path):
        return path in self.manifest.public or BINDING_GENERATED.match(spelled) is not None

    def check_file(self, source):
        module = self.table.module_of(source)
        if module is None:
            first = source.split("/")[0] if not source.startswith("tests/") else "/".join(source.split("/")[:2])
            self.fault(source, f"{first}/ is not in the layer table (tools/layers/check_layers.py)")
            return
        test_code = is_test_module(module) or is_test_path(source)
        allowed = self.table.reachable(module, through_private=False, tests=test_code)
        includes = self.includes.setdefault(source, [])
        with open(os.path.join(self.root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                spelled = match.group(1)
                path = self.resolve(source, spelled)
                target = self.table.module_of(path) if path else None
                if target is None:
                    continue
                includes.append((number, spelled, path, target))
                if target != module:
                    self.check_include(f"{source}:{number}", source, module, test_code, allowed, spelled, path,
                                       target)

    def check_include(self, where, source, module, test_code, allowed, spelled, path, target):
        if is_test_module(target) or is_test_path(path):
            if not test_code:
                self.fault(where, f"{module} includes {spelled}: only tests may include test support")
                return
            if target.startswith("tests/"):
                return
            if is_test_module(target):
                # A module's test support serves the tests of everything that may use the module.
                target = self.table.module_of(target.rsplit("/", 1)[0])
                if target == module or target in allowed:
                    return
        if target not in allowed:
            self.fault(where, f"{module} includes {spelled}, but {target} {self.why_not(module, target)}")
            return
        if (target in self.declaring and not Table.is_nested_in(module, target) and not is_test_path(path)
                and not self.is_public(spelled, path)):
            self.fault(where, f"{module} includes {spelled}, which is not a public header of {target}")

    def why_not(self, module, target):
        order = self.table.order
        if target in self.table.direct and order.index(target) > order.index(module):
            return f"is above {module} in the layer table"
        for holder in order:
            if target in self.table.private[holder] and holder in self.table.reachable(module, True):
                return f"is private to {holder}"
        return f"is not below {module} in the layer table"

    def check_public_headers(self):
        """No public header reaches, through the module's own headers, a private dependency."""
        for header in sorted(self.manifest.public):
            module = self.table.module_of(header)
            private = self.table.private.get(module, set())
            if not private or header not in self.includes:
                continue
            seen = {header}
            stack = [header]
            while stack:
                current = stack.pop()
                for number, spelled, path, target in self.includes.get(current, []):
                    if target in private:
                        via = "" if current == header else f" (through {current}:{number})"
                        self.fault(header, f"the public header of {module} reaches {spelled} of {target}{via}, "
                                           f"which is private to {module}")
                    elif target == module and path not in seen:
                        seen.add(path)
                        stack.append(path)

    def check_links(self):
        for target, dependency, kind in self.manifest.links:
            folder = self.manifest.targets.get(target)
            needed = self.manifest.targets.get(dependency)
            if folder is None or needed is None or folder.split("/")[0] in UNCHECKED:
                continue
            module = self.table.module_of(folder)
            need = self.table.module_of(needed)
            where = f"{folder}/CMakeLists.txt"
            if module is None or need is None or need == module or Table.is_nested_in(module, need):
                continue
            if is_test_module(module) or is_test_path(folder + "/"):
                if not (need.startswith("tests/") or is_test_module(need)
                        or need in self.table.reachable(module, through_private=True, tests=True)):
                    self.fault(where, f"{target} links {dependency}, but {need} "
                                      f"{self.why_not(module, need)}")
                continue
            if need not in self.table.direct[module] and need not in DATA:
                self.fault(where, f"{target} links {dependency}, but {module} does not build on {need} "
                                  f"in the layer table")
            elif need in self.table.private[module] and kind != "private":
                self.fault(where, f"{target} links {dependency} PUBLIC, but {need} is private to {module}")

    def run(self):
        self.faults.extend(self.table.problems())
        for source in self.sources():
            self.check_file(source)
        self.check_public_headers()
        self.check_links()
        return self.faults


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("--manifest", required=True, help="layers/manifest.txt of the build tree")
    options = parser.parse_args(arguments)
    with open(options.manifest, encoding="utf-8") as manifest:
        checker = Checker(options.root, Table(LAYERS), Manifest(manifest.read().splitlines()))
    faults = checker.run()
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
