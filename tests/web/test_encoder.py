"""The Encoder tab and the keypad's encodings against twdecode's."""
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from harness import ROOT, PageTest, text_blocks, twdecode, twdecode_json


def forms(frame):
    return {
        "N:hex": f"{frame['longueur']}:{frame['hex']}",
        "Bits": "0b" + frame["bits"],
        "Sept octets": frame["octets"] if frame["octets"] is not None else "sans objet",
        "Hexadécimal": frame["hex"],
    }


class EncodingTest(PageTest):
    def shown_forms(self, container):
        shown = []
        for card in self.cards(container):
            rows = card.find_elements("css selector", ".formes .ligne")
            shown.append({row.find_element("css selector", "dt").text:
                          row.find_element("css selector", ".valeur").text for row in rows})
        return shown

    def assertFormsMatch(self, container, args):
        frames = twdecode_json(*args)
        out, _, _ = twdecode(*args)
        titles = [line for line in out.split("\n") if line and not line.startswith(" ")]
        self.settle()
        self.assertEqual(self.shown_forms(container), [forms(f) for f in frames])
        self.assertEqual([c.find_element("css selector", "h3").text for c in self.cards(container)], titles)

    def test_a_format_and_its_fields_give_the_frame_in_every_form(self):
        self.tab("encoder")
        cases = [
            ("H10301", {"#encoder-code-site": "123", "#encoder-numero": "4567"},
             ["--encoder", "H10301", "--code-site", "123", "--numero-carte", "4567"]),
            ("S12906", {"#encoder-code-site": "12", "#encoder-numero": "345", "#encoder-niveau": "2"},
             ["--encoder", "S12906", "--code-site", "12", "--numero-carte", "345", "--niveau", "2"]),
            ("H10302", {"#encoder-numero": "4567"},
             ["--encoder", "H10302", "--numero-carte", "4567"]),
            ("Avig56", {"#encoder-code-site": "1", "#encoder-numero": "2"},
             ["--encoder", "Avig56", "--code-site", "1", "--numero-carte", "2"]),
            ("tous", {"#encoder-code-site": "123", "#encoder-numero": "4567"},
             ["--encoder", "tous", "--code-site", "123", "--numero-carte", "4567"]),
        ]
        for name, fields, args in cases:
            with self.subTest(name):
                Select(self.find("#encoder-format")).select_by_value(name)
                for css in ("#encoder-code-site", "#encoder-numero", "#encoder-niveau", "#encoder-oem"):
                    if self.find(css).is_displayed():
                        self.find(css).clear()
                shown = {css for css in ("#encoder-code-site", "#encoder-niveau", "#encoder-oem")
                         if self.find(css).is_displayed()}
                self.assertEqual(shown, set(fields) - {"#encoder-numero"})
                for css, value in fields.items():
                    self.find(css).send_keys(value)
                self.assertFormsMatch("encoder-resultats", args)

    def test_the_format_list_is_twdecodes(self):
        self.tab("encoder")
        out, _, _ = twdecode("--liste-formats", "--format", "tsv")
        names = [line.split("\t")[0] for line in out.splitlines()[1:]]
        options = [o.get_attribute("value") for o in Select(self.find("#encoder-format")).options]
        self.assertEqual(options, names + ["tous"])

    def test_a_value_too_large_gets_twdecodes_message(self):
        self.tab("encoder")
        self.type_into("#encoder-code-site", "256")
        self.type_into("#encoder-numero", "1")
        _, errors, _ = twdecode("--encoder", "H10301", "--code-site", "256", "--numero-carte", "1")
        self.assertEqual(self.find("#encoder-resultats pre.erreurs").text, errors.rstrip("\n"))

    def test_copy_buttons_put_each_form_on_the_clipboard(self):
        self.tab("encoder")
        self.type_into("#encoder-code-site", "123")
        self.type_into("#encoder-numero", "4567")
        self.assertFormsMatch("encoder-resultats",
                              ["--encoder", "H10301", "--code-site", "123", "--numero-carte", "4567"])
        buttons = self.find_all("#encoder-resultats button.copier")
        self.assertEqual(len(buttons), 4)
        for button, value in zip(buttons, ["26:2F623AE", "0b10111101100010001110101110",
                                           "26.0.0.128.235.136.189", "2F623AE"]):
            with self.subTest(value):
                button.click()
                self.wait_until(lambda: self.find("#annonce").get_attribute("textContent") == "Copié : " + value)
                self.tab("decoder")
                area = self.find("#decoder-entree")
                area.clear()
                area.send_keys(Keys.CONTROL, "v")
                self.assertEqual(area.get_attribute("value"), value)
                self.tab("encoder")

    def test_keys_and_pins_encode_as_twdecode_encodes_them(self):
        self.tab("clavier")
        for key, bits in [("5", "8"), ("#", "4"), ("*", "8")]:
            with self.subTest(key=key, bits=bits):
                Select(self.find("#clavier-bits")).select_by_value(bits)
                Select(self.find("#clavier-touche")).select_by_value(key)
                self.assertFormsMatch("touche-resultats", ["--encoder", "touche", "--touche", key, "--bits", bits])
        for pin, bcd in [("1234", False), ("1234", True), ("65535", False)]:
            with self.subTest(pin=pin, bcd=bcd):
                if self.find("#clavier-bcd").is_selected() != bcd:
                    self.find("label[for='clavier-bcd']").click()
                self.type_into("#clavier-pin", pin)
                args = ["--encoder", "pin", "--pin", pin] + (["--bcd"] if bcd else [])
                _, errors, _ = twdecode(*args)
                if errors:
                    self.assertEqual(self.find("#pin-resultats pre.erreurs").text, errors.rstrip("\n"))
                else:
                    self.assertFormsMatch("pin-resultats", args)

    def test_key_lines_gather_into_pins_as_twdecode_gathers_them(self):
        self.tab("clavier")
        # (lines, how twdecode reads them): key lines alone, or a log's.
        cases = [
            ("8:E1\n8:D2\n8:C3\n8:B4\n8:4B\n", []),
            ("4:1\n4:2\n26:2F623AE\n4:3\n", []),
            ((ROOT / "docs" / "journal-clavier.txt").read_text(), ["--chercher"]),
        ]
        for lines, args in cases:
            with self.subTest(lines.splitlines()[0]):
                self.type_into("#clavier-entree", lines)
                out, _, _ = twdecode(*args, stdin=lines)
                blocks = text_blocks(out)
                cards = self.wait_for_cards("clavier-resultats", len(blocks))
                for card, block in zip(cards, blocks):
                    self.assertCardShows(card, block)
                pins = [b["head"].split("  ", 1)[1] for b in blocks if "Code PIN" in b["head"]]
                self.assertTrue(pins)
                self.assertEqual([c.find_element("css selector", ".entree").text
                                  for c in self.find_all("#clavier-resultats .carte.pin")], pins)


if __name__ == "__main__":
    unittest.main()
