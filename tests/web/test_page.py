"""The page as people expect one: silent on the network, light or dark as
the system is, readable on a 360-pixel phone, shareable by its address,
every control labelled, reachable by keyboard and large enough to tap."""
import json
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from harness import PAGE, ROOT, PageTest, open_page, twdecode

# What each tab is given, as a technician types it: (tab, [(css, text)]).
FILLED_TABS = [
    ("decoder", [("#decoder-entree", "26:2F623AE\n26:2F623AF\n")]),
    ("octets", [("#octet-1", "26.0.0.128.235.136.189"), ("#partage-moins", None)]),
    ("imprime", [("#imprime-lecture", "26:109DC51"), ("#imprime-numero", "123/4567"),
                 ("#deduire-paires", "36:D5730CCA1=613/700001\n36:BFE604CA0=613/523456\n")]),
    ("encoder", [("#encoder-format", "S12906"), ("#encoder-code-site", "12"),
                 ("#encoder-numero", "345"), ("#encoder-niveau", "2")]),
    ("clavier", [("#clavier-entree", "8:E1\n8:D2\n8:4B\n"), ("#clavier-touche", "5"),
                 ("#clavier-pin", "1234"), ("#clavier-bcd", None)]),
    ("formats", []),
]

CONTROLS = "button, input, select, textarea, summary, a[href]"


class Filling:
    def fill(self, tab, actions):
        self.tab(tab)
        for css, text in actions:
            element = self.find(css)
            if element.tag_name == "select":
                Select(element).select_by_value(text)
            elif text is None:
                (self.find(f"label[for='{css[1:]}']") if element.get_attribute("type") == "checkbox"
                 else element).click()
            else:
                element.send_keys(text)
        self.settle()

    def horizontal_overflow(self):
        return self.driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth")


class DesktopPageTest(Filling, PageTest):
    def test_no_request_but_the_page_itself(self):
        self.driver.get_log("performance")
        open_page(self.driver)
        for tab, actions in FILLED_TABS:
            self.fill(tab, actions)
        self.tab("formats")
        self.find("#formats-fichier").send_keys(str(ROOT / "docs" / "formats-exemple.toml"))
        self.settle()
        self.find("#manuel summary").click()
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertEqual(set(requests), {PAGE.as_uri()})

    def test_the_systems_light_or_dark_scheme(self):
        self.fill(*FILLED_TABS[0])
        for scheme, dark in [("dark", True), ("light", False)]:
            with self.subTest(scheme):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                for css in ("body", "#decoder-entree", "#decoder-resultats .carte"):
                    background, text = self.driver.execute_script("""
                        const style = getComputedStyle(document.querySelector(arguments[0]));
                        const light = (c) => {
                            const [r, g, b] = c.match(/[0-9.]+/g).map(Number);
                            return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
                        };
                        return [light(style.backgroundColor), light(style.color)];""", css)
                    self.assertEqual(background < 0.5, dark, css)
                    self.assertGreater(abs(background - text), 0.5, css)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_a_shared_address_gives_back_the_tab_and_its_answer(self):
        for tab, actions in FILLED_TABS[:-1]:
            with self.subTest(tab):
                open_page(self.driver)
                self.fill(tab, actions)
                panel = self.find(f"#panneau-{tab}")
                before = self.driver.execute_script("""
                    const panel = arguments[0];
                    return [Array.from(panel.querySelectorAll('[data-partage]'))
                              .map((f) => f.type === 'checkbox' ? f.checked : f.value),
                            panel.textContent];""", panel)
                address = self.driver.current_url
                self.assertTrue(address.startswith(PAGE.as_uri() + "#onglet=" + tab), address)
                self.driver.get("about:blank")
                open_page(self.driver, address[len(PAGE.as_uri()):])
                self.settle()
                panel = self.find(f"#panneau-{tab}")
                self.assertTrue(panel.is_displayed())
                after = self.driver.execute_script("""
                    const panel = arguments[0];
                    return [Array.from(panel.querySelectorAll('[data-partage]'))
                              .map((f) => f.type === 'checkbox' ? f.checked : f.value),
                            panel.textContent];""", panel)
                self.assertEqual(after, before)

    def test_tab_reaches_every_control(self):
        for tab, actions in FILLED_TABS:
            with self.subTest(tab):
                self.fill(tab, actions)
                wanted = self.driver.execute_script("""
                    return Array.from(document.querySelectorAll(arguments[0]))
                        .filter((e) => e.getClientRects().length > 0 && !e.disabled);""", CONTROLS)
                self.find(f'[data-onglet="{tab}"]').click()
                self.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);")
                reached = []
                for _ in range(len(wanted) * 2 + 10):
                    ActionChains(self.driver).send_keys(Keys.TAB).perform()
                    reached.append(self.driver.switch_to.active_element)
                missing = [e.get_attribute("outerHTML")[:80] for e in wanted if e not in reached]
                self.assertEqual(missing, [])

    def test_every_control_is_labelled(self):
        for tab, actions in FILLED_TABS:
            self.fill(tab, actions)
        unlabelled = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('input:not([type=hidden]), select, textarea, button'))
                .filter((e) => !(e.labels && e.labels.length) && !e.getAttribute('aria-label')
                               && !(e.tagName === 'BUTTON' && e.textContent.trim()))
                .map((e) => e.outerHTML.slice(0, 80));""")
        self.assertEqual(unlabelled, [])
        live = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('.resultats'))
                .filter((e) => e.getAttribute('aria-live') !== 'polite').map((e) => e.id);""")
        self.assertEqual(live, [])

    def test_typing_moves_nothing_above_the_answer(self):
        cases = [
            ("decoder", "#decoder-entree", "26:2F623AE\n2", ["#decoder-entree", "#decoder-fichiers"]),
            ("octets", "#octet-1", "26.0.0.128.235.136.189", ["#octet-1", "#octet-7", "#partage-plus"]),
            ("imprime", "#imprime-numero", "123/4567", ["#imprime-lecture", "#imprime-numero"]),
        ]
        for tab, field, text, watched in cases:
            with self.subTest(tab):
                self.tab(tab)
                places = lambda: [self.find(css).rect for css in watched]
                self.find(field).click()
                start = places()
                for character in text:
                    # A full stop moves on to the next byte: keys go where the focus is.
                    self.driver.switch_to.active_element.send_keys(character)
                    self.settle()
                    self.assertEqual(places(), start, character)

    def test_version_and_manual_are_twdecodes(self):
        version, _, _ = twdecode("--version")
        self.assertIn("TarvelWiegand " + version.split()[-1], self.find(".pied").text)
        manual, _, _ = twdecode("--help")
        self.assertEqual(self.find("#manuel-texte").get_attribute("textContent"), manual)


class PhonePageTest(Filling, PageTest):
    phone = True

    def test_every_tab_fits_a_360_pixel_phone(self):
        self.assertEqual(self.driver.execute_script("return window.innerWidth"), 360)
        for tab, actions in FILLED_TABS:
            with self.subTest(tab):
                self.fill(tab, actions)
                for details in self.find_all(f"#panneau-{tab} details"):
                    self.driver.execute_script("arguments[0].open = true", details)
                self.assertLessEqual(self.horizontal_overflow(), 0)
        self.find("#manuel summary").click()
        self.assertLessEqual(self.horizontal_overflow(), 0)

    def test_touch_targets_are_at_least_44_pixels(self):
        for tab, actions in FILLED_TABS:
            with self.subTest(tab):
                self.fill(tab, actions)
                small = self.driver.execute_script("""
                    return Array.from(document.querySelectorAll(
                            'button, select, textarea, input:not([type=checkbox]):not([type=hidden]):not(.choix),'
                            + ' label.case, label.bouton, summary, a[href]'))
                        .filter((e) => e.getClientRects().length > 0)
                        .filter((e) => e.getBoundingClientRect().height < 44)
                        .map((e) => e.outerHTML.slice(0, 80) + ' ' + e.getBoundingClientRect().height);""")
                self.assertEqual(small, [])


if __name__ == "__main__":
    unittest.main()
