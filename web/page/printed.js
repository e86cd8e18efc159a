// The Numéro imprimé tab: --imprime for a read and its printed number,
// --deduire for pairs, with the site format file it writes to download.
'use strict';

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
