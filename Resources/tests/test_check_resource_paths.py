#!/usr/bin/env python3
"""The rules of tools/resources/check_resource_paths.py, on small repositories made per test."""
import importlib.util
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "resources" / "check_resource_paths.py"
sys.dont_write_bytecode = True  # nothing written beside the script in the source tree
module_spec = importlib.util.spec_from_file_location("check_resource_paths", SCRIPT)
checker = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(checker)


class ResourcePathCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        for tree_file in ("Resources/client/Images/img_Add.png", "Resources/client/PxClient/Images/img_Jobs.png",
                          "Resources/kitwrangler/Images/img_Web.png"):
            self.write(tree_file, "")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, text):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def problems(self, relative, text):
        self.write(relative, text)
        return checker.check(self.root)

    def test_named_files_and_folders_that_exist_pass(self):
        self.assertEqual(self.problems("GuiLib/Icons.cpp", "\n".join([
            'QIcon(QStringLiteral(":/Images/img_Add.png"));',
            'const auto folder = QStringLiteral(":/PxClient/Images/") + name;',
            'QString(":/PxClient/Images/%1").arg(name);',
            'if (path.startsWith(":/")) {}',
            'QUrl(QStringLiteral("https://example.org"));',
            'table << "img_Jobs.png";',
        ])), [])

    def test_missing_names_are_reported_with_file_and_line(self):
        self.assertEqual(self.problems("GuiLib/Icons.cpp", '\nQIcon(":/Images/img_Gone.png");\n'
                                       'QString(":/Gone/") + name;\nlist << "img_Gone.png";\n'), [
            'GuiLib/Icons.cpp:2: ":/Images/img_Gone.png" is not in Resources/client',
            'GuiLib/Icons.cpp:3: ":/Gone/" is not in Resources/client',
            'GuiLib/Icons.cpp:4: "img_Gone.png" is in no folder of Resources/client',
        ])

    def test_each_program_uses_its_own_tree(self):
        self.assertEqual(self.problems("Kitwrangler/Window.cpp", 'QIcon(":/Images/img_Web.png"); QIcon(":/Images/img_Add.png");'),
                         ['Kitwrangler/Window.cpp:1: ":/Images/img_Add.png" is not in Resources/kitwrangler'])

    def test_tests_tools_and_build_are_left_out(self):
        for source in ("GuiLib/tests/tst_Icons.cpp", "tests/Support.cpp", "tools/Gen.cpp", "build/default/moc.cpp"):
            self.write(source, 'QIcon(":/Images/img_Gone.png");')
        self.assertEqual(checker.check(self.root), [])

    def test_resources_absent_on_purpose_may_be_named(self):
        self.assertEqual(self.problems("GuiLib/Editors.cpp", "\n".join([
            'QFile(QStringLiteral(":/xml/xml_DefaultFileTypes.xml"));',
            'QFile(QStringLiteral(":/StyleSheets/") + name.toLower() + ".qss");',
        ])), [])

    def test_forms_and_style_sheets_are_read(self):
        self.write("GuiLib/Form.ui", "<iconset><normaloff>:/Images/img_Gone.png</normaloff></iconset>")
        self.write("Resources/client/CSS/look.css", "QToolButton { image: url(:/Images/img_Gone.png); }")
        self.assertEqual(checker.check(self.root), [
            'GuiLib/Form.ui:1: ":/Images/img_Gone.png" is not in Resources/client',
            'Resources/client/CSS/look.css:1: ":/Images/img_Gone.png" is not in Resources/client',
        ])


if __name__ == "__main__":
    unittest.main()
