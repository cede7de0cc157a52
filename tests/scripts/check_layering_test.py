#!/usr/bin/env python3
"""scripts/check-layering on a copy of the sources with faults planted in it: each planted
include is refused with its file, its line and the include named, and the untouched copy
passes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-layering")
TREES = ["src", "server", "verify", "bench", "fuzz", "tests", "packaging"]


class CheckLayeringTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="hilldash-layering-")
        for tree in TREES:
            shutil.copytree(os.path.join(REPO, tree), os.path.join(self.root, tree),
                            ignore=shutil.ignore_patterns("corpus"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def check(self):
        run = subprocess.run([sys.executable, CHECK, self.root], capture_output=True, text=True)
        return run.returncode, run.stderr

    def plant(self, path, line):
        """Adds an include line to a file of the copy (made when missing); its line number."""
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        lines = ["// planted"]
        if os.path.exists(full):
            with open(full) as source:
                lines = source.read().splitlines()
        lines.insert(1, line)
        with open(full, "w") as out:
            out.write("\n".join(lines) + "\n")
        return 2

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(self.check(), (0, ""))

    def test_every_planted_include_is_refused_with_its_file_and_include(self):
        cases = [
            # (file, include line, what the refusal says)
            ("src/data/OrvGameData.cpp", '#include "../screens/stack/StackManager.h"', "is relative"),
            ("src/data/OrvGameData.cpp", '#include "screens/stack/StackManager.h"', "may not use 'screens'"),
            ("src/data/OrvGameData.cpp", "#include <screens/stack/StackManager.h>", "may not use 'screens'"),
            ("src/engine/core/Engine.cpp", '#include "data/OrvGameData.h"', "may not use 'data'"),
            ("src/platform/log.cpp", '#include "engine/core/Engine.h"', "may not use 'engine'"),
            ("src/screens/home/Planted.h", '#include "race/GameManager.h"', "may not use 'race'"),
            ("src/race/GameManager.cpp", '#include "content/Content.h"', "may not use 'content'"),
            ("src/online/Planted.cpp", '#include "race/GameManager.h"', "may not use 'race'"),
            ("src/content/Content.cpp", '#include "app/Options.h"', "may not use 'app'"),
            ("src/content/Content.cpp", '#include "./SceneSetup.h"', "is relative"),
            ("tests/race/Planted.cpp", '#include "../../src/screens/stack/StackManager.h"', "is relative"),
            ("server/GameServer.cpp", '#include "platform/log.h"', "may not use 'platform'"),
        ]
        for path, include, says in cases:
            with self.subTest(path=path, include=include):
                self.tearDown()
                self.setUp()  # a fresh copy for each case
                line = self.plant(path, include)
                status, output = self.check()
                self.assertEqual(status, 1, output)
                shown = include.split(None, 1)[1]
                self.assertIn(f"{path}:{line}: include {shown}", output)
                self.assertIn(says, output)
                self.assertEqual(output.count(": include "), 1, output)

    def test_a_subfolder_of_a_layer_is_that_layer(self):
        self.plant("src/screens/home/Planted.h", '#include "data/OrvGameData.h"')
        self.plant("src/screens/home/Planted.cpp", '#include "Planted.h"')
        self.assertEqual(self.check(), (0, ""))

    def test_a_new_folder_of_src_must_be_given_its_place(self):
        self.plant("src/leaderboard/Board.h", '#include "platform/log.h"')
        status, output = self.check()
        self.assertEqual(status, 1)
        self.assertIn("src/leaderboard: a layer with no place", output)


if __name__ == "__main__":
    unittest.main()
