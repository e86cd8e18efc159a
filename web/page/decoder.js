// The Décoder tab: reads typed or pasted one per line, a whole log, or
// files (a log, a logic analyzer's capture, an OSDP trace), decoded as the
// text changes.
'use strict';

tw.decoder = (function () {
    const files = new Map();
    const DrawingPath = '/.dessin.svg';
    let area, journal, osdp, magnetic, list, results;

    // A file goes in the engine's working folder under its own name, so
    // that twdecode's lines name it as they would in the file's folder; a
    // name is never taken for an option, standard input or the engine's own
    // files (which start with a dot).
    function filePath(name) {
        const plain = name.replace(/[^A-Za-z0-9._-]/g, '_');
        return /^[.-]/.test(plain) || plain === '' ? '_' + plain : plain;
    }

    function update() {
        if (!tw.engine) {
            return;
        }
        const text = area.value;
        if (text.trim() === '' && files.size === 0) {
            results.replaceChildren();
            showDrawing(null);
            return;
        }
        const args = [];
        if (osdp.checked) {
            args.push('--osdp');
        }
        if (magnetic.checked) {
            args.push('--magnetique');
        }
        const fileMap = {};
        for (const [path, content] of files) {
            fileMap[path] = content;
            args.push('-f', path);
        }
        let input = null;
        if (text.trim() !== '') {
            input = text;
            if (files.size > 0) {
                args.push('-');
            }
        }
        const searched = journal.checked || (!osdp.checked && tw.isLog(args, fileMap, input));
        const all = (searched ? ['--chercher'] : []).concat(args);
        tw.showReads(results, all, fileMap, input, searched);
        // A run of its own: the drawing's line would stand among the reads'.
        if (files.size > 0) {
            tw.run(['--format', 'json', '--dessin', DrawingPath].concat(all), fileMap, input);
        }
        showDrawing(files.size > 0 ? tw.engine.takeFile(DrawingPath) : null);
    }

    // A capture's first frame as twdecode draws it, D0 and D1 over time.
    function showDrawing(svg) {
        const figure = document.getElementById('decoder-dessin');
        const image = document.getElementById('decoder-dessin-image');
        if (image.src) {
            URL.revokeObjectURL(image.src);
            image.removeAttribute('src');
        }
        figure.hidden = svg === null;
        if (svg !== null) {
            image.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
        }
    }

    function showFiles() {
        list.replaceChildren();
        for (const path of files.keys()) {
            const name = path.replace(/^.*\//, '');
            const entry = tw.el('li', null, name + ' ');
            const remove = tw.el('button', 'retirer', 'Retirer');
            remove.type = 'button';
            remove.setAttribute('aria-label', 'Retirer ' + name);
            remove.addEventListener('click', () => {
                files.delete(path);
                showFiles();
                update();
            });
            entry.append(remove);
            list.append(entry);
        }
    }

    async function add(fileList) {
        tw.busy(1);
        try {
            for (const file of fileList) {
                const bytes = new Uint8Array(await file.arrayBuffer());
                // A sigrok session's entries are inflated by the browser first.
                const engine = await window.twEngine;
                files.set(filePath(file.name), await engine.prepareFile(bytes));
                if (/\.(osdpcap|pcap)$/i.test(file.name)) {
                    osdp.checked = true;
                }
            }
            showFiles();
            update();
        } finally {
            tw.busy(-1);
        }
    }

    function init() {
        area = document.getElementById('decoder-entree');
        journal = document.getElementById('decoder-journal');
        osdp = document.getElementById('decoder-osdp');
        magnetic = document.getElementById('decoder-magnetique');
        list = document.getElementById('decoder-liste-fichiers');
        results = document.getElementById('decoder-resultats');
        area.addEventListener('input', tw.debounce(update, 120));
        journal.addEventListener('change', update);
        osdp.addEventListener('change', update);
        magnetic.addEventListener('change', update);
        const picker = document.getElementById('decoder-fichiers');
        picker.addEventListener('change', () => {
            add(Array.from(picker.files)).then(() => { picker.value = ''; });
        });
        const zone = document.getElementById('panneau-decoder');
        zone.addEventListener('dragover', (event) => {
            event.preventDefault();
            zone.classList.add('survol');
        });
        zone.addEventListener('dragleave', () => zone.classList.remove('survol'));
        zone.addEventListener('drop', (event) => {
            event.preventDefault();
            zone.classList.remove('survol');
            add(Array.from(event.dataTransfer.files));
        });
    }

    return { init, update };
})();
