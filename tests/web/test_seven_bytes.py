"""The Sept octets tab: the window's reading of seven bytes, and twdecode's."""
import unittest

from harness import PageTest, squeezed, text_blocks, twdecode


class SevenBytesTest(PageTest):
    def setUp(self):
        super().setUp()
        self.tab("octets")

    def window_values(self):
        rows = self.find_all("#octets-fenetre .ligne")
        return {row.find_element("css selector", "dt").text: row.find_element("css selector", "dd").text
                for row in rows}

    def test_full_stops_move_on_and_the_split_moves_bit_by_bit(self):
        # Typed as in the window: a full stop ends a byte.
        self.find("#octet-1").send_keys("26.0.0.128.235.136.189")
        values = ["26", "0", "0", "128", "235", "136", "189"]
        self.assertEqual([self.find(f"#octet-{i}").get_attribute("value") for i in range(1, 8)], values)
        self.assertEqual([self.find(f"#binaire-{i}").text for i in range(1, 8)],
                         [format(int(v), "08b") for v in values])
        self.assertEqual(self.find("#partage-valeur").text, "Partage 12/12")
        self.assertEqual(self.window_values()["Code système"], "1969")
        for _ in range(4):
            self.find("#partage-moins").click()
        self.assertEqual(self.find("#partage-valeur").text, "Partage 8/16")
        values = self.window_values()
        self.assertEqual((values["Code système"], values["Numéro de carte"]), ("123", "4567"))
        out, _, _ = twdecode("--partage", "8/16", "26.0.0.128.235.136.189")
        self.assertCardShows(self.wait_for_cards("octets-twdecode", 1)[0], text_blocks(out)[0])

    def test_the_split_stops_at_both_ends(self):
        self.find("#octet-1").send_keys("4.0.0.0.0.0.192")
        self.assertEqual(self.find("#partage-valeur").text, "Partage 1/1")
        self.find("#partage-plus").click()
        self.assertEqual(self.find("#partage-valeur").text, "Partage 2/0")
        self.assertFalse(self.find("#partage-plus").is_enabled())
        self.find("#partage-moins").click()
        self.find("#partage-moins").click()
        self.assertEqual(self.find("#partage-valeur").text, "Partage 0/2")
        self.assertFalse(self.find("#partage-moins").is_enabled())

    def test_track_content_and_the_windows_messages(self):
        cases = [
            ("67.33.9.135.101.67.33", "Contenu de la piste", "12345678901234"),
            ("26.0.0.300.235.136.189", "Octet 4", "La valeur doit être inférieure à 256."),
            ("26.0.x.128.235.136.189", "Octet 3", "'x' n'est pas une valeur entière correcte."),
        ]
        for typed, term, shown in cases:
            with self.subTest(typed):
                for i in range(1, 8):
                    self.find(f"#octet-{i}").clear()
                self.find("#octet-1").send_keys(typed)
                self.assertEqual(self.window_values().get(term), shown)

    def test_seven_bytes_pasted_fill_every_field(self):
        self.driver.execute_script("""
            const data = new DataTransfer();
            data.setData('text', '26.0.0.128.235.136.189');
            document.getElementById('octet-1').dispatchEvent(
                new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));""")
        self.assertEqual([self.find(f"#octet-{i}").get_attribute("value") for i in range(1, 8)],
                         ["26", "0", "0", "128", "235", "136", "189"])
        self.assertIn("H10301 — code site 123, numéro de carte 4567",
                      squeezed(self.wait_for_cards("octets-twdecode", 1)[0].text))


if __name__ == "__main__":
    unittest.main()
