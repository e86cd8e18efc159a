// The Encoder tab: a format from twdecode's list and its fields give the
// frame in every form.
'use strict';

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
            formats.set(name, {
                codeSite: cells[column('code_site')] !== '',
                niveau: cells[column('niveau')] !== '',
                oem: cells[column('oem')] !== '',
            });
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
        // Only the fields the format has; every one for all formats at once.
        const fields = formats.get(format.value) || { codeSite: true, niveau: false, oem: false };
        document.getElementById('champ-code-site').hidden = !fields.codeSite;
        document.getElementById('champ-niveau').hidden = !fields.niveau;
        document.getElementById('champ-oem').hidden = !fields.oem;
        if (number.value.trim() === '') {
            results.replaceChildren();
            return;
        }
        const args = ['--encoder', format.value];
        const given = [['--numero-carte', number]];
        if (fields.codeSite) {
            given.unshift(['--code-site', site]);
        }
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
