#!/usr/bin/env python3
"""The browser page's engine gives what the native twdecode gives.

Every run below is made twice, by the native program in the source folder and
by the WebAssembly engine under node with the same files in its in-memory
file system, and the two answers (output, errors, exit status) must be the
same, byte for byte: the README's examples, logs, captures, OSDP traces, a
site's format file good and bad, and a thousand reads of every form. The few
known differences (no AES in the page) are checked as such.

    engine_matches_native.py TWDECODE ENGINE_JS
"""
import base64
import json
import pathlib
import random
import shlex
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
TWDECODE = ENGINE = None


def readme_runs():
    """The README's `$ scripts/twdecode …` lines of its shell blocks."""
    runs, in_shell = [], False
    for line in (SOURCE / "README.md").read_text().splitlines():
        if line.startswith("```"):
            in_shell = line == "```sh"
        elif in_shell and line.startswith("$ scripts/twdecode "):
            words = shlex.split(line[len("$ scripts/twdecode "):])
            # The page has no AES: a run with a key is checked on its own.
            redirected = any(w in ("|", ">", "<") or w.startswith((">", "|")) for w in words)
            if not redirected and "--cle-osdp" not in words:
                runs.append({"args": words})
    return runs


def mixed_reads(count):
    """Reads of every form twdecode takes, some right, some damaged."""
    rng = random.Random(30)
    lines = []
    for i in range(count):
        length = rng.choice([4, 8, 26, 26, 26, 32, 34, 35, 36, 37, 40, 48])
        value = rng.getrandbits(length)
        bits = format(value, f"0{length}b")
        form = i % 6
        if form == 0:
            lines.append(f"{length}:{value:X}")
        elif form == 1:
            lines.append("0b" + bits)
        elif form == 2 and length <= 48:
            padded = bits.ljust(48, "0")
            octets = [int(padded[k:k + 8], 2) for k in range(0, 48, 8)]
            lines.append(".".join(str(b) for b in [length] + octets[::-1]))
        elif form == 3:
            lines.append(f"{value:X}" + ("A" if value % 7 == 0 else ""))
        elif form == 4:
            lines.append(f"2026-12-01 08:{i % 60:02d}:02 porte 3 lecture {length}:{value:X} refusée")
        else:
            lines.append(f"{length}:{value:X}  # porte {i}")
    return "\n".join(lines) + "\n"


def saleae_csv(bits):
    """A Saleae Logic 2 export of one frame: a 50 µs low pulse per bit, on D1
    for a 1 and D0 for a 0, every 2 ms."""
    rows = ["Time [s],Channel 0,Channel 1", "0.000000000,1,1"]
    for i, bit in enumerate(bits):
        start = 0.010 + 0.002 * i
        rows.append(f"{start:.9f},{1 if bit == '1' else 0},{0 if bit == '1' else 1}")
        rows.append(f"{start + 0.00005:.9f},1,1")
    return "\n".join(rows) + "\n"


GENERATED = {
    "site/formats.toml": (SOURCE / "docs" / "formats-exemple.toml").read_bytes(),
    "site/mauvais.toml": b'[[format]]\nnom = "X26"\nlongueur = "vingt-six"\n',
    "captures/saleae.csv": saleae_csv("10111101100010001110101110").encode(),
}

RUNS = [
    {"args": ["--help"]},
    {"args": ["--version"]},
    {"args": ["--liste-formats", "--format", "tsv"]},
    {"args": ["--formats", "site/formats.toml", "--liste-formats"]},
    {"args": ["--formats", "site/formats.toml", "--format", "json", "26:2F623AE", "37:1F0C8A2B3"]},
    {"args": ["--formats", "site/mauvais.toml", "26:2F623AE"]},
    {"args": ["--format", "nimporte"]},
    {"args": ["-f", "captures/saleae.csv"]},
    {"args": ["--format", "tsv", "-f", "captures/saleae.csv"]},
    {"args": ["-f", "docs/capture-exemple.sr", "--format", "json"]},
    {"args": ["--chercher", "-f", "docs/journal-exemple.txt"]},
    {"args": ["--chercher", "--format", "json", "-f", "docs/journal-clavier.txt"]},
    {"args": ["--chercher", "--format", "tsv", "-f", "tests/cli/journal/journal-centrale.txt"]},
    {"args": ["--chercher", "--erreurs-seulement", "-f", "tests/cli/journal/journal-centrale.txt"]},
    {"args": ["--osdp", "-f", "tests/cli/osdp/trace.txt"]},
    {"args": ["--osdp", "--format", "json", "-f", "tests/cli/osdp/trace-in-out.osdpcap"]},
    {"args": ["--osdp", "--format", "tsv", "-f", "tests/cli/osdp/trace-input-output.osdpcap"]},
    {"args": ["--osdp", "-f", "tests/cli/osdp/trace.pcap"]},
    {"args": ["--osdp", "-f", "tests/cli/osdp/faults.txt"]},
    {"args": ["--osdp", "-f", "docs/trace-osdp.osdpcap"]},
    {"args": ["--magnetique", "67.33.9.135.101.67.33", "26.0.0.128.235.136.189"]},
    {"args": ["--format", "json"], "input": mixed_reads(400)},
    {"args": ["--format", "tsv", "--tous-formats"], "input": mixed_reads(300)},
    {"args": ["--chercher", "--verifier"], "input": mixed_reads(300)},
    {"args": ["--partage", "8/16", "--imprime", "123/4567", "26:2F623AE", "26:109DC51"]},
    {"args": ["--decimal", "26", "8065495", "--format", "json"]},
    {"args": ["--encoder", "tous", "--code-site", "123", "--numero-carte", "4567"]},
    {"args": ["--encoder", "pin", "--pin", "1234", "--bcd", "--format", "json"]},
    {"args": ["--deduire", "--format", "toml", "36:D5730CCA1=613/700001",
              "36:BFE604CA0=613/523456", "36:EF5ECCCA1=613/912345"]},
    {"args": ["-f", "manque.txt"]},
]


def files_of(run):
    """The files a run's arguments name, with their contents."""
    files = {}
    for word in run["args"]:
        if word in GENERATED:
            files[word] = GENERATED[word]
        elif (SOURCE / word).is_file():
            files[word] = (SOURCE / word).read_bytes()
    return files


def native(run):
    """The native program's answer, in a folder holding the run's files."""
    for name, content in files_of(run).items():
        (SCRATCH / name).parent.mkdir(parents=True, exist_ok=True)
        (SCRATCH / name).write_bytes(content)
    done = subprocess.run([TWDECODE, *run["args"]], cwd=SCRATCH, capture_output=True,
                          input=(run.get("input") or "").encode(), env={"LANG": "C.UTF-8"})
    return {"sortie": done.stdout.decode(), "erreurs": done.stderr.decode(),
            "statut": done.returncode}


def engine(runs, seven_bytes=()):
    job = {
        "engine": str(ENGINE), "interface": str(SOURCE / "web/engine/EngineInterface.js"),
        "runs": [{"args": r["args"], "input": r.get("input"), "drawing": r.get("drawing"),
                  "files": {k: base64.b64encode(v).decode() for k, v in files_of(r).items()}}
                 for r in runs],
        "sevenBytes": list(seven_bytes),
    }
    done = subprocess.run(["node", SOURCE / "tests/web/engine_runner.js"], capture_output=True,
                          input=json.dumps(job).encode(), check=True)
    return json.loads(done.stdout)


class EngineMatchesNative(unittest.TestCase):
    def test_every_run_gives_the_native_answer(self):
        runs = readme_runs() + RUNS
        self.assertGreater(len(readme_runs()), 10, "the README's examples were not found")
        for run, answer in zip(runs, engine(runs)):
            with self.subTest(args=" ".join(run["args"])[:80]):
                self.assertEqual(answer, native(run))

    def test_a_drawing_is_the_native_one(self):
        run = {"args": ["-f", "docs/capture-exemple.sr", "--dessin", "trame.svg"],
               "drawing": "trame.svg"}
        answer = engine([run])[0]
        expected = native(run)
        expected["dessin"] = (SCRATCH / "trame.svg").read_text()
        self.assertIn("<svg", answer.get("dessin", ""))
        self.assertEqual(answer, expected)

    def test_a_secure_channel_says_the_page_has_no_aes(self):
        run = {"args": ["--osdp", "--cle-osdp", "defaut", "-f", "tests/cli/osdp/secure-channel.txt"]}
        answer = engine([run])[0]
        self.assertEqual(answer["statut"], 1)
        self.assertIn("secure-channel.txt:3: canal sécurisé non déchiffré : la page ne déchiffre "
                      "pas l'AES ; lisez cette trace avec twdecode", answer["erreurs"])
        self.assertIn("données chiffrées", answer["sortie"])


class SevenBytes(unittest.TestCase):
    CASES = [
        # texts, NBSC, expected fields
        (["26", "0", "0", "128", "235", "136", "189"], None,
         {"nbsc": 12, "nbid": 12, "maximum": 24, "code_systeme": "1969", "numero_carte": "471",
          "bits_carte": "10111101100010001110101110", "piste": "1311881114080000101"}),
        (["26", "0", "0", "128", "235", "136", "189"], 8,
         {"nbsc": 8, "nbid": 16, "code_systeme": "123", "numero_carte": "4567"}),
        (["26", "0", "0", "128", "235", "136", "189"], 25, {"nbsc": 12, "nbid": 12}),
        (["27", "0", "0", "128", "235", "136", "189"], None, {"nbsc": 12, "nbid": 13}),
        (["0", "0", "0", "0", "0", "0", "0"], None,
         {"nbsc": 0, "nbid": 0, "maximum": 0, "code_systeme": "0", "bits_carte": ""}),
        (["48", "255", "255", "255", "255", "255", "255"], 0,
         {"nbsc": 0, "nbid": 46, "numero_carte": "70368744177663"}),
        (["", "0", "0", "0", "0", "0", "0"], None,
         {"erreur": "'' n'est pas une valeur entière correcte.", "octet": 1}),
        (["26", "0", "x", "0", "0", "0", "0"], None,
         {"erreur": "'x' n'est pas une valeur entière correcte.", "octet": 3}),
        (["26", "0", "0", "300", "0", "0", "0"], None,
         {"erreur": "La valeur doit être inférieure à 256.", "octet": 4}),
    ]

    def test_the_window_reading(self):
        answers = engine([], [(texts, nbsc) for texts, nbsc, _ in self.CASES])
        for (texts, nbsc, expected), answer in zip(self.CASES, answers):
            with self.subTest(texts=".".join(texts), nbsc=nbsc):
                self.assertEqual({k: answer.get(k) for k in expected}, expected)

    def test_the_track_is_the_one_twdecode_reads(self):
        texts = ["67", "33", "9", "135", "101", "67", "33"]
        track = engine([], [(texts, None)])[0]["piste"]
        native_text = native({"args": ["--magnetique", ".".join(texts)]})["sortie"]
        self.assertIn("Contenu de la piste  " + track + "\n", native_text)


if __name__ == "__main__":
    import tempfile
    TWDECODE, ENGINE = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    SCRATCH = pathlib.Path(tempfile.mkdtemp(prefix="tw-engine-"))
    unittest.main(argv=sys.argv[:1], verbosity=1)
