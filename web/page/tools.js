// The other tabs: the window's seven bytes, the printed number and the
// site's layout, encoding, the keypad, and the site's format file.
'use strict';

tw.sevenBytes = (function () {
    let fields, binaries, split, minus, plus, shown, window_, reading;

    function clear() {
        binaries.forEach((b) => { b.textContent = ''; });
        window_.replaceChildren();
        reading.replaceChildren();
        shown.textContent = 'Partage';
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
            window_.append(value('Octet ' + answer.octet, answer.erreur));
            window_.lastChild.classList.add('erreur');
            return;
        }
        answer.binaires.forEach((text, i) => { binaries[i].textContent = text; });
        shown.textContent = 'Partage ' + answer.nbsc + '/' + answer.nbid;
        minus.disabled = answer.nbsc <= 0;
        plus.disabled = answer.nbsc >= answer.maximum;
        window_.replaceChildren(
            value('Bits de la carte', answer.bits_carte || '—'),
            value('Code système', answer.code_systeme),
            value('Numéro de carte', answer.numero_carte),
            value('Contenu de la piste', answer.piste));
        // twdecode's reading of the same seven bytes, with the same split.
        const args = split.value === '' ? [] : ['--partage', answer.nbsc + '/' + answer.nbid];
        tw.showReads(reading, args.concat(['--', texts.join('.')]), {}, null, false, false);
    }

    function move(step) {
        const now = /Partage (\d+)\//.exec(shown.textContent);
        if (!now) {
            return;
        }
        split.value = String(Number(now[1]) + step);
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
            onInput(0);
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
        window_ = document.getElementById('octets-fenetre');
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

tw.printed = (function () {
    let read, printed, answer, pairs, deduced;

    function updatePrinted() {
        if (!tw.engine) {
            return;
        }
        if (read.value.trim() === '' || printed.value.trim() === '') {
            answer.replaceChildren();
            return;
        }
        tw.showReads(answer, ['--imprime', printed.value.trim(), '--', read.value.trim()], {}, null, false, false);
    }

    function downloadLink(toml) {
        const link = tw.el('a', 'telecharger', 'Télécharger le fichier de formats du site (formats-deduits.toml)');
        link.href = URL.createObjectURL(new Blob([toml], { type: 'application/toml' }));
        link.download = 'formats-deduits.toml';
        return link;
    }

    function updateDeduced() {
        if (!tw.engine) {
            return;
        }
        for (const link of deduced.querySelectorAll('a[href^="blob:"]')) {
            URL.revokeObjectURL(link.href);
        }
        deduced.replaceChildren();
        if (pairs.value.trim() === '') {
            return;
        }
        const text = tw.run(['--deduire'], {}, pairs.value);
        if (text.erreurs) {
            deduced.append(tw.errors(text.erreurs));
        }
        if (text.sortie) {
            deduced.append(tw.el('pre', 'sortie', text.sortie.replace(/\n$/, '')));
        }
        if (text.statut === 0) {
            const toml = tw.run(['--deduire', '--format', 'toml'], {}, pairs.value);
            if (toml.statut === 0) {
                deduced.append(downloadLink(toml.sortie));
            }
        }
    }

    function init() {
        read = document.getElementById('imprime-lecture');
        printed = document.getElementById('imprime-numero');
        answer = document.getElementById('imprime-resultats');
        pairs = document.getElementById('deduire-paires');
        deduced = document.getElementById('deduire-resultats');
        const later = tw.debounce(updatePrinted, 120);
        read.addEventListener('input', later);
        printed.addEventListener('input', later);
        pairs.addEventListener('input', tw.debounce(updateDeduced, 120));
    }

    return { init, update: () => { updatePrinted(); updateDeduced(); } };
})();

tw.encoder = (function () {
    let format, site, number, level, oem, results;
    const formats = new Map();

    // The format list as twdecode gives it, the site's formats included.
    function fillFormats() {
        const chosen = format.value || format.dataset.voulu || 'H10301';
        formats.clear();
        format.replaceChildren();
        const lines = tw.run(['--liste-formats', '--format', 'tsv']).sortie.split('\n').filter((l) => l);
        const header = lines.shift().split('\t');
        const column = (name) => header.indexOf(name);
        for (const line of lines) {
            const cells = line.split('\t');
            const name = cells[column('nom')];
            formats.set(name, { niveau: cells[column('niveau')] !== '', oem: cells[column('oem')] !== '' });
            const option = tw.el('option', null, name + ' (' + cells[column('longueur')] + ' bits) — ' +
                cells[column('description')]);
            option.value = name;
            format.append(option);
        }
        const all = tw.el('option', null, 'Tous les formats où les valeurs tiennent');
        all.value = 'tous';
        format.append(all);
        format.value = formats.has(chosen) || chosen === 'tous' ? chosen : 'H10301';
    }

    function update() {
        if (!tw.engine) {
            return;
        }
        const fields = formats.get(format.value) || { niveau: false, oem: false };
        document.getElementById('champ-niveau').hidden = !fields.niveau;
        document.getElementById('champ-oem').hidden = !fields.oem;
        if (number.value.trim() === '') {
            results.replaceChildren();
            return;
        }
        const args = ['--encoder', format.value];
        const given = [['--code-site', site], ['--numero-carte', number]];
        if (fields.niveau) {
            given.push(['--niveau', level]);
        }
        if (fields.oem) {
            given.push(['--oem', oem]);
        }
        for (const [option, field] of given) {
            if (field.value.trim() !== '') {
                args.push(option, field.value.trim());
            }
        }
        tw.showEncoding(results, args);
    }

    function init() {
        format = document.getElementById('encoder-format');
        site = document.getElementById('encoder-code-site');
        number = document.getElementById('encoder-numero');
        level = document.getElementById('encoder-niveau');
        oem = document.getElementById('encoder-oem');
        results = document.getElementById('encoder-resultats');
        const later = tw.debounce(update, 120);
        [site, number, level, oem].forEach((f) => f.addEventListener('input', later));
        format.addEventListener('change', () => { update(); tw.fragment.save(); });
    }

    return { init, update, fillFormats };
})();

tw.keypad = (function () {
    let lines, lineResults, key, bits, keyResults, pin, bcd, pinResults;

    function updateLines() {
        if (lines.value.trim() === '') {
            lineResults.replaceChildren();
            return;
        }
        // Key lines are read as twdecode reads them, a log's line by line.
        const searched = tw.isLog([], {}, lines.value);
        tw.showReads(lineResults, searched ? ['--chercher'] : [], {}, lines.value, searched);
    }

    function updateKey() {
        if (key.value === '') {
            keyResults.replaceChildren();
            return;
        }
        tw.showEncoding(keyResults, ['--encoder', 'touche', '--touche', key.value, '--bits', bits.value]);
    }

    function updatePin() {
        if (pin.value.trim() === '') {
            pinResults.replaceChildren();
            return;
        }
        tw.showEncoding(pinResults, ['--encoder', 'pin', '--pin', pin.value.trim()].concat(bcd.checked ? ['--bcd'] : []));
    }

    function update() {
        if (tw.engine) {
            updateLines();
            updateKey();
            updatePin();
        }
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

// The site's format file: checked by twdecode when loaded, then passed to
// every run and kept in the browser until forgotten.
tw.siteFormats = (function () {
    const StorageKey = 'tarvelwiegand.formats-du-site';
    let picker, forget, results, banner;

    function pathOf(name) {
        return '/site/' + (name.replace(/[^A-Za-z0-9._-]/g, '_') || 'formats.toml');
    }

    function show() {
        results.replaceChildren();
        forget.hidden = !tw.site;
        banner.hidden = !tw.site;
        if (!tw.site) {
            results.append(tw.el('p', null, 'Aucun fichier de formats du site : seuls les formats intégrés servent.'));
            return;
        }
        banner.textContent = 'Formats du site : ' + tw.site.name;
        results.append(tw.el('p', null, 'Fichier chargé : ' + tw.site.name));
        const list = tw.run(['--liste-formats']);
        const own = tw.textItems(list.sortie).filter((item) =>
            item.rows.some((row) => row.label === 'Origine' && row.value !== 'intégré'));
        const names = tw.el('ul', 'formats-site');
        for (const item of own) {
            names.append(tw.el('li', null, item.head));
        }
        results.append(names);
    }

    function changed() {
        show();
        tw.refresh();
    }

    // A file is kept only when twdecode reads it; otherwise its message
    // is shown and the formats in use stay as they were.
    function load(name, text) {
        const path = pathOf(name);
        const check = tw.engine.run(['--formats', path, '--liste-formats'], { [path]: text });
        if (check.statut !== 0) {
            show();
            results.prepend(tw.errors(check.erreurs));
            return false;
        }
        tw.site = { name, path, text };
        try {
            localStorage.setItem(StorageKey, JSON.stringify({ name, text }));
        } catch (e) {
            results.append(tw.el('p', null, 'Le navigateur ne garde pas ce fichier : il servira jusqu\'à la fermeture de la page.'));
        }
        changed();
        return true;
    }

    function restore() {
        let kept = null;
        try {
            kept = JSON.parse(localStorage.getItem(StorageKey) || 'null');
        } catch (e) {
            kept = null;
        }
        if (kept && typeof kept.text === 'string') {
            const path = pathOf(kept.name || '');
            const check = tw.engine.run(['--formats', path, '--liste-formats'], { [path]: kept.text });
            if (check.statut === 0) {
                tw.site = { name: kept.name, path, text: kept.text };
            }
        }
        show();
    }

    function init() {
        picker = document.getElementById('formats-fichier');
        forget = document.getElementById('formats-oublier');
        results = document.getElementById('formats-resultats');
        banner = document.getElementById('formats-actifs');
        picker.addEventListener('change', async () => {
            const file = picker.files[0];
            if (file) {
                load(file.name, await file.text());
            }
            picker.value = '';
        });
        forget.addEventListener('click', () => {
            tw.site = null;
            try {
                localStorage.removeItem(StorageKey);
            } catch (e) {
                // Nothing was kept.
            }
            changed();
            picker.focus();
        });
    }

    return { init, restore };
})();
