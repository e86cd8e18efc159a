"""The Décoder tab against the native twdecode on the same inputs."""
import pathlib
import re
import tempfile
import unittest

from harness import ROOT, PageTest, squeezed, text_blocks, twdecode, twdecode_json

# The forms of a read the README lists, and reads whose checks fail: each
# line typed as a technician types it.
README_READS = [
    "26.0.0.128.235.136.189",
    "26.0.0.129.235.136.189",
    "26 0 0 128 235 136 189",
    "26,0,0,128,235,136,189",
    "26:2F623AE",
    "26:0x2F623AE",
    "56:8000000000001F",
    "0b10111101100010001110101110",
    "2F623AE",
    "2006F623AE",
    "26:2F623AE   # porte du hall",
    "123,04567",
    "7B11D7",
    "Wiegand HEX = 7B11D7, DECIMAL = 8065495, Type W26",
    "[I][RAW:131]: received raw 34 bits, value 200a9dfea",
    "EM TAG ID      : 41008F16EF",
    "32:12345678",
    "26:2F623AF",
    "26:109DC51",
    "8:A5",
    "8:A4",
]


def chosen_wrong_bits(record):
    """The bits twdecode names wrong for the format a card leads with."""
    if "touche" in record:
        return record.get("touche_bits_faux", [])
    formats = record.get("formats", [])
    chosen = next((f for f in formats if f.get("probable")), None) or \
        next((f for f in formats if f.get("possible")), None) or (formats[0] if formats else None)
    return (chosen or record).get("bits_faux", [])


class DecoderTest(PageTest):
    def assertCardsMatch(self, container, args, stdin=None):
        out, _, _ = twdecode(*args, stdin=stdin)
        blocks = text_blocks(out)
        records = [r for r in twdecode_json(*args, stdin=stdin) if "entree" in r or "code_pin" in r]
        cards = self.wait_for_cards(container, len(blocks))
        for card, block, record in zip(cards, blocks, records):
            self.assertCardShows(card, block)
            self.assertEqual(self.marked_bits(card), chosen_wrong_bits(record), block["head"])
        return cards

    def test_every_form_of_the_readme_gives_twdecodes_answer(self):
        text = "\n".join(README_READS) + "\n"
        self.type_into("#decoder-entree", text)
        self.assertCardsMatch("decoder-resultats", [], stdin=text)

    def test_other_candidates_are_folded_and_open_with_a_tap(self):
        self.type_into("#decoder-entree", "26:2F623AF")
        card = self.wait_for_cards("decoder-resultats", 1)[0]
        details = card.find_element("css selector", "details.autres")
        self.assertNotIn("ind26", card.text)
        details.find_element("css selector", "summary").click()
        self.assertIn("ind26 code site 1969, numéro de carte 471, parité incorrecte : bit 26",
                      squeezed(card.text))

    def test_a_pasted_log_is_searched_and_counts_its_lines_without_a_read(self):
        log = (ROOT / "docs" / "journal-exemple.txt").read_text()
        self.type_into("#decoder-entree", log)
        self.assertCardsMatch("decoder-resultats", ["--chercher"], stdin=log)
        _, errors, _ = twdecode("--chercher", stdin=log)
        self.assertIn("3 lignes sans lecture", errors)
        self.assertIn("3 lignes sans lecture", self.find("#decoder-resultats .resume").text)
        self.assertIn("(journal)", self.find("#decoder-resultats .resume").text)

    def test_a_typo_stays_an_error_and_is_not_taken_for_a_log(self):
        text = "26:2F623AE\n26.0.0.300.235.136.189\nzz\n"
        self.type_into("#decoder-entree", text)
        _, errors, _ = twdecode(stdin=text)
        self.assertEqual(self.find("#decoder-resultats pre.erreurs").text, errors.rstrip("\n"))
        self.assertCardsMatch("decoder-resultats", [], stdin=text)

    def test_files_picked_are_read_as_twdecode_reads_them(self):
        cases = [
            ("docs/journal-exemple.txt", ["--chercher"]),
            ("docs/journal-clavier.txt", ["--chercher"]),
            ("docs/capture-exemple.sr", []),
            ("docs/trace-osdp.osdpcap", ["--osdp"]),
        ]
        for name, args in cases:
            with self.subTest(name):
                self.setUp()
                path = ROOT / name
                self.find("#decoder-fichiers").send_keys(str(path))
                self.settle()
                out, _, _ = twdecode(*args, "-f", str(path))
                self.assertCardsMatch("decoder-resultats", [*args, "-f", str(path)])
                lines = [b for b in out.split("\n") if b and not b.startswith(" ")]
                alone = [line for line in lines if not any(
                    line == block["head"] for block in text_blocks(out))]
                shown = [p.text for p in self.find_all("#decoder-resultats .paquet")]
                self.assertEqual(shown, [line.replace(str(path), path.name) for line in alone])

    def test_a_file_dropped_on_the_tab_is_read_as_one_picked(self):
        path = ROOT / "docs" / "journal-exemple.txt"
        self.driver.execute_script("""
            const data = new DataTransfer();
            data.items.add(new File([arguments[0]], 'journal-exemple.txt', {type: 'text/plain'}));
            const zone = document.getElementById('panneau-decoder');
            for (const type of ['dragenter', 'dragover', 'drop']) {
                zone.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
            }""", path.read_text())
        self.settle()
        self.assertEqual(self.find("#decoder-liste-fichiers li").text, "journal-exemple.txt Retirer")
        self.assertCardsMatch("decoder-resultats", ["--chercher", "-f", str(path)])

    def test_a_captures_first_frame_is_drawn_as_twdecode_draws_it(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        drawing = pathlib.Path(folder.name) / "dessin.svg"
        capture = ROOT / "docs" / "capture-exemple.sr"
        twdecode("--dessin", str(drawing), "-f", str(capture))
        size = re.search(r'<svg [^>]*width="(\d+)" height="(\d+)"', drawing.read_text()).groups()
        self.find("#decoder-fichiers").send_keys(str(capture))
        self.settle()
        self.wait_until(lambda: self.driver.execute_script(
            "return document.getElementById('decoder-dessin-image').complete"))
        self.assertTrue(self.find("#decoder-dessin").is_displayed())
        self.assertEqual(self.driver.execute_script("""
            const image = document.getElementById('decoder-dessin-image');
            return [String(image.naturalWidth), String(image.naturalHeight)];"""), list(size))
        self.find("#decoder-liste-fichiers button").click()
        self.settle()
        self.assertFalse(self.find("#decoder-dessin").is_displayed())

    def test_each_box_ticked_reads_as_its_option(self):
        cases = [
            ("decoder-journal", "porte 3 lecture 26:2F623AE refusée", ["--chercher"]),
            ("decoder-magnetique", "67.33.9.135.101.67.33", ["--magnetique"]),
            ("decoder-osdp", "FF 53 00 08 00 04 60 EB AA", ["--osdp"]),
        ]
        for box, text, args in cases:
            with self.subTest(box):
                self.setUp()
                self.type_into("#decoder-entree", text)
                self.find(f"label[for='{box}']").click()
                self.settle()
                out, _, _ = twdecode(*args, stdin=text)
                self.assertCardsMatch("decoder-resultats", args, stdin=text)
                if not text_blocks(out):
                    self.assertEqual(self.find("#decoder-resultats .paquet").text, out.split("\n")[0])

    def test_ten_thousand_pasted_log_lines_give_twdecodes_counts(self):
        lines = []
        for i in range(10000):
            if i % 4 == 3:
                lines.append(f"2026-12-01 08:{i % 60:02d}:00 porte {i % 9} ouverte")
            else:
                lines.append(f"2026-12-01 08:{i % 60:02d}:00 porte {i % 9} lecture 26:{0x2F623AE + 2 * i:07X}")
        log = "\n".join(lines) + "\n"
        self.driver.execute_script("""
            const area = document.getElementById('decoder-entree');
            area.value = arguments[0];
            area.dispatchEvent(new Event('input', {bubbles: true}));""", log)
        records = twdecode_json("--chercher", stdin=log)
        _, errors, _ = twdecode("--chercher", stdin=log)
        self.settle()
        summary = self.find("#decoder-resultats .resume").text
        self.assertIn(f"{len(records)} lectures", summary)
        self.assertIn("2500 lignes sans lecture", errors)
        self.assertIn("2500 lignes sans lecture", summary)
        self.assertEqual(len(self.cards("decoder-resultats")), 100)
        self.find("#decoder-resultats button.plus").click()
        cards = self.cards("decoder-resultats")
        self.assertEqual(len(cards), 200)
        self.assertIn(records[199]["entree"], cards[199].text)


if __name__ == "__main__":
    unittest.main()
