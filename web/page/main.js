// The page's start: the tabs, the address's fragment that carries the tab
// and its input (so that a read can be shared as a link; a fragment is never
// sent anywhere), and the engine's start.
'use strict';

tw.tabs = (function () {
    let buttons;

    function show(name, focus) {
        let found = false;
        for (const button of buttons) {
            const selected = button.dataset.onglet === name;
            found = found || selected;
            button.setAttribute('aria-selected', String(selected));
            document.getElementById(button.getAttribute('aria-controls')).hidden = !selected;
            if (selected && focus) {
                button.focus();
            }
        }
        if (!found) {
            show('decoder', focus);
        }
    }

    function current() {
        const button = buttons.find((b) => b.getAttribute('aria-selected') === 'true');
        return button ? button.dataset.onglet : 'decoder';
    }

    function onKey(event, i) {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (step) {
            event.preventDefault();
            show(buttons[(i + step + buttons.length) % buttons.length].dataset.onglet, true);
            tw.fragment.save();
        }
    }

    function init() {
        buttons = Array.from(document.querySelectorAll('[role="tab"]'));
        buttons.forEach((button, i) => {
            button.addEventListener('click', () => {
                show(button.dataset.onglet, false);
                tw.fragment.save();
            });
            button.addEventListener('keydown', (event) => onKey(event, i));
        });
        show('decoder', false);
    }

    return { init, show, current };
})();

tw.fragment = (function () {
    // Beyond this, an input (a long log) is left out of the address.
    const LongestShared = 4000;

    function fieldsOf(tab) {
        return Array.from(document.querySelectorAll('#panneau-' + tab + ' [data-partage]'));
    }

    function save() {
        const tab = tw.tabs.current();
        const params = new URLSearchParams();
        params.set('onglet', tab);
        for (const field of fieldsOf(tab)) {
            if (field.type === 'checkbox') {
                if (field.checked) {
                    params.set(field.dataset.partage, '1');
                }
            } else if (field.value !== '' && field.value.length <= LongestShared) {
                params.set(field.dataset.partage, field.value);
            }
        }
        history.replaceState(null, '', '#' + params.toString());
    }

    function restore() {
        const params = new URLSearchParams(location.hash.slice(1));
        const tab = params.get('onglet') || 'decoder';
        tw.tabs.show(tab, false);
        for (const field of fieldsOf(tw.tabs.current())) {
            const value = params.get(field.dataset.partage);
            if (field.type === 'checkbox') {
                field.checked = value === '1';
            } else if (value !== null) {
                field.value = value;
            }
        }
    }

    function init() {
        // Saved at once: the address is right whenever it is copied.
        document.querySelector('main').addEventListener('input', save);
        document.querySelector('main').addEventListener('change', save);
        window.addEventListener('hashchange', () => {
            restore();
            tw.refresh();
        });
    }

    return { init, save, restore };
})();

tw.refresh = function () {
    tw.encoder.fillFormats();
    tw.decoder.update();
    tw.sevenBytes.update();
    tw.printed.update();
    tw.encoder.update();
    tw.keypad.update();
};

// A fault of the page or of the engine is said where the engine's state is,
// rather than leaving the answers silently stale.
function showFault(error) {
    document.getElementById('etat-moteur').textContent =
        'Erreur dans la page : ' + (error && error.message ? error.message : String(error));
}

(function start() {
    window.addEventListener('error', (event) => showFault(event.error || event.message));
    window.addEventListener('unhandledrejection', (event) => showFault(event.reason));
    tw.tabs.init();
    tw.fragment.init();
    tw.decoder.init();
    tw.sevenBytes.init();
    tw.printed.init();
    tw.encoder.init();
    tw.keypad.init();
    tw.siteFormats.init();
    tw.fragment.restore();
    const state = document.getElementById('etat-moteur');
    window.twEngine.then((engine) => {
        tw.engine = engine;
        state.textContent = 'twdecode ' + engine.version + ', dans la page';
        document.getElementById('manuel-texte').textContent = engine.run(['--help']).sortie;
        tw.siteFormats.restore();
        tw.encoder.fillFormats();
        tw.fragment.restore();
        tw.refresh();
        document.body.dataset.pret = 'oui';
    }).catch((error) => {
        state.textContent = 'Le moteur de décodage ne démarre pas dans ce navigateur : ' + error;
        document.body.dataset.pret = 'erreur';
    });
})();
