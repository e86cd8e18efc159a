// The Clavier tab: key frames gathered into PINs as twdecode gathers them,
// and the frame of a key or a PIN.
'use strict';

tw.keypad = (function () {
    let lines, lineResults, key, bits, keyResults, pin, bcd, pinResults;

    function updateLines() {
        if (!tw.engine) {
            return;
        }
        if (lines.value.trim() === '') {
            lineResults.replaceChildren();
            return;
        }
        // Key lines are read as twdecode reads them, a log's line by line.
        const searched = tw.isLog([], {}, lines.value);
        tw.showReads(lineResults, searched ? ['--chercher'] : [], {}, lines.value, searched);
    }

    function updateKey() {
        if (!tw.engine) {
            return;
        }
        if (key.value === '') {
            keyResults.replaceChildren();
            return;
        }
        tw.showEncoding(keyResults, ['--encoder', 'touche', '--touche', key.value, '--bits', bits.value]);
    }

    function updatePin() {
        if (!tw.engine) {
            return;
        }
        if (pin.value.trim() === '') {
            pinResults.replaceChildren();
            return;
        }
        tw.showEncoding(pinResults, ['--encoder', 'pin', '--pin', pin.value.trim()].concat(bcd.checked ? ['--bcd'] : []));
    }

    function update() {
        updateLines();
        updateKey();
        updatePin();
    }

    function init() {
        lines = document.getElementById('clavier-entree');
        lineResults = document.getElementById('clavier-resultats');
        key = document.getElementById('clavier-touche');
        bits = document.getElementById('clavier-bits');
        keyResults = document.getElementById('touche-resultats');
        pin = document.getElementById('clavier-pin');
        bcd = document.getElementById('clavier-bcd');
        pinResults = document.getElementById('pin-resultats');
        lines.addEventListener('input', tw.debounce(updateLines, 120));
        key.addEventListener('change', updateKey);
        bits.addEventListener('change', updateKey);
        pin.addEventListener('input', tw.debounce(updatePin, 120));
        bcd.addEventListener('change', updatePin);
    }

    return { init, update };
})();
