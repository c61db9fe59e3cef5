#!/usr/bin/env python3
"""The expectation matching of run_scenario.py: relative times and captured effect ids."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_scenario import first_missing, matcher  # noqa: E402


class RelativeTimes(unittest.TestCase):
    TRACE = ["7.033 scene Spa_View", "7.500 effect stop id=0", "7.533 effect stop id=0",
             "10.033 effect play \"a.mp3\" id=4 once"]

    def test_counts_from_the_line_matched_before(self):
        self.assertIsNone(first_missing(["7.033 scene Spa_View", "+0.500 effect stop id=0",
                                         "+2.500 effect play \"a.mp3\" id=4 once"], self.TRACE))

    def test_a_wrong_offset_is_missing(self):
        self.assertEqual(first_missing(["7.033 scene Spa_View", "+0.400 effect stop id=0"],
                                       self.TRACE), "missing (in order): +0.400 effect stop id=0")

    def test_needs_a_line_before_it(self):
        self.assertIn("needs an expected line before it",
                      first_missing(["+0.500 effect stop id=0"], self.TRACE))


class CapturedIds(unittest.TestCase):
    def test_the_first_use_captures_and_later_ones_must_agree(self):
        trace = ["1.000 effect play \"shower.mp3\" id=8 loop", "2.000 effect stop id=9",
                 "3.000 effect stop id=8"]
        wanted = ["1.000 effect play \"shower.mp3\" id=$shower loop",
                  "* effect stop id=$shower"]
        self.assertIsNone(first_missing(wanted, trace))

    def test_a_different_id_does_not_match(self):
        trace = ["1.000 effect play \"shower.mp3\" id=8 loop", "2.000 effect stop id=9"]
        wanted = ["1.000 effect play \"shower.mp3\" id=$shower loop",
                  "2.000 effect stop id=$shower"]
        self.assertEqual(first_missing(wanted, trace),
                         "missing (in order): 2.000 effect stop id=$shower")

    def test_text_around_a_capture_is_literal(self):
        test = matcher("1.000 effect play \"a.mp3\" id=$a once", None, {})
        self.assertIsNone(test("1.000 effect play \"a.mp3\" id=3 loop"))
        self.assertIsNone(test("1.000 effect play \"aXmp3\" id=3 once"))
        self.assertEqual(test("1.000 effect play \"a.mp3\" id=3 once"), {"a": "3"})


if __name__ == "__main__":
    unittest.main()
