"""The Numéro imprimé tab: --imprime for one read, --deduire for pairs."""
import pathlib
import tempfile
import time
import unittest

from harness import PageTest, WAIT, text_blocks, twdecode

# (read, printed number): the README's examples of each kind of answer.
PRINTED = [
    ("26:109DC51", "123/4567"),
    ("26:2F623AE", "8065495"),
    ("26:2F623AE", "999/4567"),
    ("26:2789ABD", "1A2B3C4D5E"),
    ("26:3367F55", "AA:3F:9B:1A"),
]
PAIRS = "36:D5730CCA1=613/700001\n36:BFE604CA0=613/523456\n36:EF5ECCCA1=613/912345\n"


class PrintedNumberTest(PageTest):
    def setUp(self):
        super().setUp()
        self.tab("imprime")

    def test_a_read_and_its_printed_number_give_imprimes_answer(self):
        for read, printed in PRINTED:
            with self.subTest(read=read, printed=printed):
                self.type_into("#imprime-lecture", read)
                self.type_into("#imprime-numero", printed)
                out, _, _ = twdecode("--imprime", printed, read)
                self.assertCardShows(self.wait_for_cards("imprime-resultats", 1)[0], text_blocks(out)[0])

    def test_pairs_give_the_layout_and_its_format_file_to_download(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder.name})
        self.type_into("#deduire-paires", PAIRS)
        out, _, _ = twdecode("--deduire", stdin=PAIRS)
        toml, _, _ = twdecode("--deduire", "--format", "toml", stdin=PAIRS)
        self.assertEqual(self.find("#deduire-resultats pre.sortie").get_attribute("textContent"),
                         out.rstrip("\n"))
        link = self.find("#deduire-resultats a.telecharger")
        self.assertEqual(link.get_attribute("download"), "formats-deduits.toml")
        link.click()
        saved = pathlib.Path(folder.name) / "formats-deduits.toml"
        deadline = time.monotonic() + WAIT
        while not saved.exists() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(saved.read_text(), toml)

    def test_a_pair_that_fits_no_layout_shows_twdecodes_message_and_no_file(self):
        pairs = "26:2F623AE=999/1\n"
        self.type_into("#deduire-paires", pairs)
        _, errors, status = twdecode("--deduire", stdin=pairs)
        self.assertEqual(status, 1)
        self.assertEqual(self.find("#deduire-resultats pre.erreurs").text, errors.rstrip("\n"))
        self.assertEqual(self.find_all("#deduire-resultats a.telecharger"), [])


if __name__ == "__main__":
    unittest.main()
