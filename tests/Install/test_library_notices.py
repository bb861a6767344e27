#!/usr/bin/env python3
"""The rules of tools/notices/library_notices.py check, on the installed programs with notices made
per test: a library linked but named by no line, and a line naming one not linked, are faults."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL, NOTICES, PREFIX = sys.argv[1], sys.argv[2], sys.argv[3]
PROGRAMS = ["--program", "TorvexClient=bin/TorvexClient", "--program", "Kitwrangler=Korvane/Kitwrangler/Kitwrangler",
            "--docdir", "TorvexClient=share/doc/torvexclient", "--docdir", "Kitwrangler=share/doc/kitwrangler"]


class LibraryNoticesCheck(unittest.TestCase):
    def check(self, edit):
        with open(NOTICES, encoding="utf-8") as source:
            lines = [edit(line) for line in source.read().splitlines()]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as notices:
            notices.write("\n".join(line for line in lines if line is not None) + "\n")
        try:
            result = subprocess.run([sys.executable, TOOL, "check", "--notices", notices.name, "--prefix", PREFIX]
                                    + PROGRAMS, capture_output=True, text=True)
        finally:
            os.unlink(notices.name)
        return result.returncode, result.stdout.splitlines()

    def test_the_notices_as_they_are_pass(self):
        self.assertEqual(self.check(lambda line: line)[0], 0)

    def test_a_linked_library_no_line_names_fails(self):
        code, faults = self.check(lambda line: None if line.startswith("libcurl |") else line)
        self.assertEqual(code, 1)
        self.assertEqual(faults, ["TorvexClient links libcurl.so.4, which no line of the notices names for it"])

    def test_a_line_for_a_program_that_does_not_link_it_fails(self):
        code, faults = self.check(
            lambda line: line.replace("libssh2 | TorvexClient |", "libssh2 | TorvexClient Kitwrangler |"))
        self.assertEqual(code, 1)
        self.assertEqual(len(faults), 1)
        self.assertRegex(faults[0], r"^notices line \d+ names libssh2 for Kitwrangler, which does not link it$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
