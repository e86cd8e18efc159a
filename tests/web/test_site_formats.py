"""The Formats du site tab: a site's TOML file used for every answer,
remembered by the browser until forgotten, and refused with twdecode's
message when it is wrong."""
import pathlib
import tempfile
import unittest

from selenium.webdriver.support.ui import Select

from harness import ROOT, PageTest, open_page, squeezed, text_blocks, twdecode, twdecode_json

EXAMPLE = ROOT / "docs" / "formats-exemple.toml"


class SiteFormatsTest(PageTest):
    def load(self, path):
        self.tab("formats")
        self.find("#formats-fichier").send_keys(str(path))
        self.settle()

    def site_names(self):
        out, _, _ = twdecode("--formats", str(EXAMPLE), "--liste-formats", "--format", "tsv")
        header, *lines = out.splitlines()
        origin = header.split("\t").index("origine")
        return [line.split("\t")[0] for line in lines if line.split("\t")[origin] != "intégré"]

    def encoder_options(self):
        self.tab("encoder")
        return [o.get_attribute("value") for o in Select(self.find("#encoder-format")).options]

    def test_a_site_file_is_used_for_every_answer(self):
        self.load(EXAMPLE)
        self.assertEqual(self.find("#formats-actifs").text, "Formats du site : formats-exemple.toml")
        shown = [squeezed(li.text) for li in self.find_all("#formats-resultats .formats-site li")]
        self.assertEqual([line.split(" ")[0] for line in shown], self.site_names())
        self.assertTrue(set(self.site_names()) <= set(self.encoder_options()))
        Select(self.find("#encoder-format")).select_by_value("PARKING30")
        self.type_into("#encoder-code-site", "12")
        self.type_into("#encoder-numero", "345")
        frame = twdecode_json("--formats", str(EXAMPLE), "--encoder", "P30",
                              "--code-site", "12", "--numero-carte", "345")[0]
        self.assertIn(f"{frame['longueur']}:{frame['hex']}", self.find("#encoder-resultats").text)
        self.tab("decoder")
        self.type_into("#decoder-entree", "30:006002B2")
        out, _, _ = twdecode("--formats", str(EXAMPLE), "30:006002B2")
        self.assertIn("PARKING30", out)
        self.assertCardShows(self.wait_for_cards("decoder-resultats", 1)[0], text_blocks(out)[0])

    def test_the_file_is_remembered_until_forgotten(self):
        self.load(EXAMPLE)
        open_page(self.driver)
        self.assertEqual(self.find("#formats-actifs").text, "Formats du site : formats-exemple.toml")
        self.assertIn("PARKING30", self.encoder_options())
        self.tab("formats")
        self.find("#formats-oublier").click()
        self.settle()
        self.assertFalse(self.find("#formats-actifs").is_displayed())
        self.assertNotIn("PARKING30", self.encoder_options())
        open_page(self.driver)
        self.assertNotIn("PARKING30", self.encoder_options())

    def test_a_wrong_file_gets_twdecodes_message_and_changes_nothing(self):
        self.load(EXAMPLE)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        wrong = pathlib.Path(folder.name) / "site.toml"
        wrong.write_text('[[format]]\nnom = "LARGE30"\nlongueur = 30\nnumero_carte = "12-31"\n')
        _, errors, status = twdecode("--formats", str(wrong), "--liste-formats")
        self.assertEqual(status, 2)
        self.load(wrong)
        self.assertEqual(self.find("#formats-resultats pre.erreurs").text,
                         errors.rstrip("\n").replace(str(wrong), "/site/site.toml"))
        self.assertEqual(self.find("#formats-actifs").text, "Formats du site : formats-exemple.toml")
        open_page(self.driver)
        self.assertEqual(self.find("#formats-actifs").text, "Formats du site : formats-exemple.toml")


if __name__ == "__main__":
    unittest.main()
