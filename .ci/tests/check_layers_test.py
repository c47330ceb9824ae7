#!/usr/bin/python3
"""Runs .ci/check-layers on small scratch trees: each case plants one fault and expects the
check to name it, and the tree without faults passes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check-layers")

LAYERS = """\
QXMData:
HWDB/XMLParser: QXMData
HWDB/XMLParser/tests: QXMData HWDB/XMLParser
PlatformQt: qt QXMData
"""

FILES = {
    "QXMData/HWInfo/HWInfoDBIntf.h": "#pragma once\n",
    "HWDB/XMLParser/Database/HWInfoDB.h":
        "#pragma once\n#include <QXMData/HWInfo/HWInfoDBIntf.h>\n",
    "HWDB/XMLParser/Database/HWInfoDB.cpp": '#include "HWInfoDB.h"\n',
    "HWDB/XMLParser/tests/Database/HWInfoDBTest.cpp":
        "#include <HWDB/XMLParser/Database/HWInfoDB.h>\n",
}


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-layers-")
        os.makedirs(os.path.join(self.root, ".ci"))
        shutil.copy(CHECK, os.path.join(self.root, ".ci", "check-layers"))
        self.write(".ci/layers.txt", LAYERS)
        for path, text in FILES.items():
            self.write(path, text)
        self.git("init", "-q")

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def git(self, *args):
        subprocess.run(["git", "-C", self.root, *args], check=True)

    def run_check(self):
        run = subprocess.run(
            [sys.executable, os.path.join(self.root, ".ci", "check-layers")],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
        )
        return run.returncode, run.stdout.decode("utf-8", "replace")

    def test_tree_without_faults_passes(self):
        code, output = self.run_check()
        self.assertEqual(code, 0, output)
        self.assertIn("layers: ok", output)

    def test_second_header_of_one_name_fails_with_both_paths(self):
        # Tracked and untracked files count alike, tests' own headers included.
        for second in ("QXMData/Expressions/HWInfoDB.h",
                       "HWDB/XMLParser/tests/Database/HWInfoDB.h"):
            with self.subTest(second=second):
                self.write(second, "#pragma once\n")
                code, output = self.run_check()
                os.remove(os.path.join(self.root, second))
                self.assertEqual(code, 1, output)
                self.assertIn(second, output)
                self.assertIn("HWDB/XMLParser/Database/HWInfoDB.h", output)

    def test_header_that_cannot_be_read_fails_with_its_path(self):
        # A link to nothing stands in for a file the check cannot open.
        os.symlink("missing.h", os.path.join(self.root, "QXMData/HWInfo/Broken.h"))
        self.git("add", "-A")
        code, output = self.run_check()
        self.assertEqual(code, 1, output)
        self.assertIn("QXMData/HWInfo/Broken.h", output)

    def test_upward_include_still_fails(self):
        self.write("QXMData/HWInfo/Up.h", "#include <HWDB/XMLParser/Database/HWInfoDB.h>\n")
        code, output = self.run_check()
        self.assertEqual(code, 1, output)
        self.assertIn("QXMData may not include from HWDB/XMLParser", output)

    def test_qt_header_only_in_a_qt_folder(self):
        self.write("PlatformQt/Widget.h", "#pragma once\n#include <QWidget>\n")
        code, output = self.run_check()
        self.assertEqual(code, 0, output)
        self.write("QXMData/HWInfo/Widget.cpp", "#include <QWidget>\n")
        code, output = self.run_check()
        self.assertEqual(code, 1, output)
        self.assertIn("QXMData/HWInfo/Widget.cpp:1: includes Qt header <QWidget> in a Qt-free"
                      " folder", output)

    def test_qt_target_in_a_qt_free_list_fails(self):
        self.write("PlatformQt/CMakeLists.txt", "target_link_libraries(a PRIVATE Qt6::Widgets)\n")
        self.write("QXMData/CMakeLists.txt", "target_link_libraries(b PRIVATE Qt6::Widgets)\n")
        code, output = self.run_check()
        self.assertEqual(code, 1, output)
        self.assertIn("QXMData/CMakeLists.txt:1: names a Qt target", output)
        self.assertNotIn("PlatformQt/CMakeLists.txt", output)


if __name__ == "__main__":
    unittest.main()
