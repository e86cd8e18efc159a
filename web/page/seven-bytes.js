// The Sept octets tab: the window's seven fields, read by the window's own
// decoding in the engine, and twdecode's reading of the same bytes.
'use strict';

tw.sevenBytes = (function () {
    let fields, binaries, split, minus, plus, shown, windowValues, reading;
    // The system code's bits in the last reading shown; null when none is.
    let shownNBSC = null;

    function clear() {
        binaries.forEach((b) => { b.textContent = ''; });
        windowValues.replaceChildren();
        reading.replaceChildren();
        shown.textContent = 'Partage';
        shownNBSC = null;
        minus.disabled = plus.disabled = true;
    }

    function value(term, text) {
        const line = tw.el('div', 'ligne');
        line.append(tw.el('dt', null, term), tw.el('dd', null, text));
        return line;
    }

    function update() {
        if (!tw.engine) {
            return;
        }
        const texts = fields.map((f) => f.value.trim());
        fields.forEach((f) => f.removeAttribute('aria-invalid'));
        if (texts.every((t) => t === '')) {
            clear();
            return;
        }
        const nbsc = split.value === '' ? null : Number(split.value);
        const answer = tw.engine.sevenBytes(texts, nbsc);
        if (answer.erreur) {
            clear();
            fields[answer.octet - 1].setAttribute('aria-invalid', 'true');
            windowValues.append(value('Octet ' + answer.octet, answer.erreur));
            windowValues.lastChild.classList.add('erreur');
            return;
        }
        answer.binaires.forEach((text, i) => { binaries[i].textContent = text; });
        shown.textContent = 'Partage ' + answer.nbsc + '/' + answer.nbid;
        shownNBSC = answer.nbsc;
        minus.disabled = answer.nbsc <= 0;
        plus.disabled = answer.nbsc >= answer.maximum;
        windowValues.replaceChildren(
            value('Bits de la carte', answer.bits_carte || '—'),
            value('Code système', answer.code_systeme),
            value('Numéro de carte', answer.numero_carte),
            value('Contenu de la piste', answer.piste));
        // twdecode's reading of the same seven bytes, with the same split.
        const args = split.value === '' ? [] : ['--partage', answer.nbsc + '/' + answer.nbid];
        tw.showReads(reading, args.concat(['--', texts.join('.')]), {}, null, false, false);
    }

    function move(step) {
        if (shownNBSC === null) {
            return;
        }
        split.value = String(shownNBSC + step);
        update();
        tw.fragment.save();
    }

    // As in the window, a full stop (or a comma, a space) ends a byte and
    // moves on to the next; the seven bytes pasted at once fill all fields.
    function onKey(event, i) {
        if ((event.key === '.' || event.key === ',' || event.key === ' ') && i < 6) {
            event.preventDefault();
            fields[i + 1].focus();
            fields[i + 1].select();
        }
    }

    function onPaste(event, i) {
        const text = (event.clipboardData || window.clipboardData).getData('text');
        const parts = text.trim().split(/[.,\s]+/);
        if (parts.length > 1) {
            event.preventDefault();
            parts.slice(0, 7 - i).forEach((part, k) => { fields[i + k].value = part; });
            fields[Math.min(i + parts.length, 7) - 1].focus();
            onInput(i);
            tw.fragment.save();
        }
    }

    function onInput(i) {
        if (i === 0) {
            split.value = '';
        }
        update();
    }

    function init() {
        fields = [1, 2, 3, 4, 5, 6, 7].map((i) => document.getElementById('octet-' + i));
        binaries = [1, 2, 3, 4, 5, 6, 7].map((i) => document.getElementById('binaire-' + i));
        split = document.getElementById('partage-nbsc');
        minus = document.getElementById('partage-moins');
        plus = document.getElementById('partage-plus');
        shown = document.getElementById('partage-valeur');
        windowValues = document.getElementById('octets-fenetre');
        reading = document.getElementById('octets-twdecode');
        fields.forEach((field, i) => {
            field.addEventListener('keydown', (event) => onKey(event, i));
            field.addEventListener('paste', (event) => onPaste(event, i));
            field.addEventListener('input', () => onInput(i));
        });
        minus.addEventListener('click', () => move(-1));
        plus.addEventListener('click', () => move(1));
        clear();
    }

    return { init, update };
})();
