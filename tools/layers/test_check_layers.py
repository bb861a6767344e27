#!/usr/bin/python3
"""The layer check on tiny trees: each case writes a few files and a manifest into a temporary
folder, runs the check on it and compares what it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# The engine's facade and connection, the foundation below them, their public headers and links.
BASE_FILES = {
    "Foundation/Core/GThing.h": "#pragma once\n",
    "ClientLib/Sources/ServerProxy.h": '#pragma once\n#include "Foundation/Core/GThing.h"\n',
    "ClientLib/Sources/ServerConnection.h": '#pragma once\n#include "ServiceBinding/Service.h"\n',
    "ClientLib/TestSupport/FakeServerProxy.h": '#pragma once\n#include "ClientLib/Sources/ServerConnection.h"\n',
    "ServiceBinding/Service.h": '#pragma once\n#include "stdsoap2.h"\n',
}
BASE_MANIFEST = [
    "target Foundation Foundation",
    "target ServiceBinding ServiceBinding",
    "target ClientLib ClientLib",
    "target Client Client",
    "public Foundation/Core/GThing.h",
    "public ClientLib/Sources/ServerProxy.h",
    "public ServiceBinding/Service.h",
    "link ClientLib Foundation public",
    "link ClientLib ServiceBinding private",
    "link Client ClientLib private",
]


def run_check(files, manifest=()):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**BASE_FILES, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        manifest_path = os.path.join(root, "manifest.txt")
        with open(manifest_path, "w", encoding="utf-8") as out:
            out.write("\n".join(BASE_MANIFEST + list(manifest)) + "\n")
        done = subprocess.run([sys.executable, CHECK, "--root", root, "--manifest", manifest_path],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout.splitlines()[:-1] if done.returncode else done.stdout.splitlines()


class LayerCheck(unittest.TestCase):
    def assertFaults(self, files, expected, manifest=()):
        code, faults = run_check(files, manifest)
        self.assertEqual(faults, expected)
        self.assertEqual(code, 1 if expected else 0)

    def test_the_tree_as_built_passes(self):
        self.assertFaults({"Client/JobsPane.cpp": '#include "ClientLib/Sources/ServerProxy.h"\n'}, [])

    def test_an_upward_include_fails_naming_file_and_line(self):
        self.assertFaults(
            {"Foundation/Core/GThing.cpp": '#include "Foundation/Core/GThing.h"\n\n#include "ClientLib/Sources/ServerProxy.h"\n'},
            ["Foundation/Core/GThing.cpp:3: Foundation includes ClientLib/Sources/ServerProxy.h, "
             "but ClientLib is above Foundation in the layer table"])

    def test_a_gui_folder_never_reaches_the_binding(self):
        self.assertFaults(
            {"Client/Shell.cpp": '#include "ServiceBinding/Service.h"\n'},
            ["Client/Shell.cpp:1: Client includes ServiceBinding/Service.h, but ServiceBinding is private to ClientLib"])

    def test_only_public_engine_headers_reach_the_gui(self):
        self.assertFaults(
            {"Client/JobsPane.cpp": '#include "ClientLib/Sources/ServerConnection.h"\n'},
            ["Client/JobsPane.cpp:1: Client includes ClientLib/Sources/ServerConnection.h, "
             "which is not a public header of ClientLib"])

    def test_no_public_engine_header_reaches_the_toolkit(self):
        self.assertFaults(
            {"ClientLib/Sources/ServerProxy.h": '#pragma once\n#include "stdsoap2.h"\n'},
            ["ClientLib/Sources/ServerProxy.h: the public header of ClientLib reaches stdsoap2.h of "
             "ServiceBinding, which is private to ClientLib"])
        self.assertFaults(
            {"ClientLib/Sources/ServerProxy.h": '#pragma once\n#include "ClientLib/Sources/ServerConnection.h"\n'},
            ["ClientLib/Sources/ServerProxy.h: the public header of ClientLib reaches ServiceBinding/Service.h of "
             "ServiceBinding (through ClientLib/Sources/ServerConnection.h:2), which is private to ClientLib"])

    def test_test_support_is_for_tests_only(self):
        self.assertFaults(
            {"Client/tests/tst_JobsPane.cpp": '#include "ClientLib/TestSupport/FakeServerProxy.h"\n',
             "Client/Shell.cpp": '#include "ClientLib/TestSupport/FakeServerProxy.h"\n'},
            ["Client/Shell.cpp:1: Client includes ClientLib/TestSupport/FakeServerProxy.h: "
             "only tests may include test support"])

    def test_links_follow_the_table(self):
        self.assertFaults(
            {}, ["Client/CMakeLists.txt: Client links ServiceBinding, but Client does not build on "
                 "ServiceBinding in the layer table",
                 "ClientLib/CMakeLists.txt: ClientLib links ServiceBinding PUBLIC, but ServiceBinding is "
                 "private to ClientLib"],
            ["link Client ServiceBinding private", "link ClientLib ServiceBinding public"])


if __name__ == "__main__":
    unittest.main()
