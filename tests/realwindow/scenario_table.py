"""The scenarios both drivers of the real window play (scenarios.tsv, whose
header says what each step does): the Linux one here, the Windows one in
tests/windows/window-driver."""

import os
from collections import namedtuple

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios.tsv")

Step = namedtuple("Step", "action arguments line")


def read(path=TABLE):
    """Every scenario of the table by name, in the table's order, each as its
    list of steps."""
    scenarios = {}
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, start=1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, action, *arguments = line.split("\t")
            scenarios.setdefault(name, []).append(Step(action, arguments, number))
    return scenarios
