// The Formats du site tab: the site's format file, checked by twdecode when
// loaded, then passed to every run and kept in the browser until forgotten.
'use strict';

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
            // « NAME  description », as --liste-formats heads each format.
            const [name, ...description] = item.head.split('  ');
            const entry = tw.el('li');
            entry.append(tw.el('strong', null, name), ' ' + description.join('  ').trim());
            names.append(entry);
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
            await window.twEngine;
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
