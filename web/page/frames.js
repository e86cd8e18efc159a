// An encoded frame in every form a technician types somewhere, each with
// its copy button.
'use strict';

(function () {
    function copyFallback(text) {
        const area = tw.el('textarea', 'invisible');
        area.value = text;
        document.body.append(area);
        area.select();
        let done = false;
        try {
            done = document.execCommand('copy');
        } catch (e) {
            done = false;
        }
        area.remove();
        return done;
    }

    tw.copy = function (text) {
        const told = () => tw.announce('Copié : ' + text);
        if (navigator.clipboard && window.isSecureContext) {
            navigator.clipboard.writeText(text).then(told, () => {
                if (copyFallback(text)) {
                    told();
                }
            });
        } else if (copyFallback(text)) {
            told();
        }
    };

    // An encoded frame in each form a technician types somewhere, each with
    // its copy button.
    tw.frameForms = function (title, frame) {
        const card = tw.el('article', 'carte ok');
        card.append(tw.el('h3', null, title));
        const list = tw.el('dl', 'lignes formes');
        const forms = [
            ['N:hex', frame.longueur + ':' + frame.hex],
            ['Bits', '0b' + frame.bits],
            ['Sept octets', frame.octets === null ? 'sans objet' : frame.octets],
            ['Hexadécimal', frame.hex],
        ];
        for (const [label, value] of forms) {
            const line = tw.el('div', 'ligne');
            line.append(tw.el('dt', null, label));
            const cell = tw.el('dd');
            cell.append(tw.el('span', 'valeur', value));
            if (value !== 'sans objet') {
                const button = tw.el('button', 'copier', 'Copier');
                button.type = 'button';
                button.setAttribute('aria-label', 'Copier ' + label + ' ' + value);
                button.addEventListener('click', () => tw.copy(value));
                cell.append(button);
            }
            line.append(cell);
            list.append(line);
        }
        card.append(list);
        return card;
    };

    // An encoding: twdecode's JSON for the frames, its text for each
    // frame's title line.
    tw.showEncoding = function (container, args) {
        const json = tw.run(['--format', 'json'].concat(args));
        const text = tw.run(args);
        container.replaceChildren();
        if (json.erreurs) {
            container.append(tw.errors(json.erreurs));
        }
        const titles = tw.textItems(text.sortie).map((item) => item.head);
        tw.jsonLines(json.sortie).forEach((frame, i) => {
            container.append(tw.frameForms(titles[i] || frame.format, frame));
        });
        return json.statut;
    };
})();
