// What every tab of the page shares: the engine (twdecode compiled to
// WebAssembly), the site's format file passed to every run, and small
// helpers. Every answer the page shows is twdecode's own output; nothing is
// decoded here.
'use strict';

window.tw = (function () {
    const tw = { engine: null, site: null };

    tw.el = function (tag, className, text) {
        const node = document.createElement(tag);
        if (className) {
            node.className = className;
        }
        if (text !== undefined && text !== null) {
            node.textContent = text;
        }
        return node;
    };

    // How many answers are still to come (a debounced update, a file being
    // read): the body's data-calculs says it, so that a test waits for the
    // page to settle rather than for a time.
    let pending = 0;
    tw.busy = function (delta) {
        pending += delta;
        document.body.dataset.calculs = String(pending);
    };

    tw.debounce = function (action, delay) {
        let timer = null;
        return function () {
            if (timer === null) {
                tw.busy(1);
            } else {
                clearTimeout(timer);
            }
            timer = setTimeout(() => {
                timer = null;
                try {
                    action();
                } finally {
                    tw.busy(-1);
                }
            }, delay);
        };
    };

    tw.announce = function (message) {
        const region = document.getElementById('annonce');
        region.textContent = '';
        setTimeout(() => { region.textContent = message; }, 50);
    };

    // twdecode with the site's format file, when one is loaded, before the
    // other arguments, as `twdecode --formats FILE ...` would be typed.
    tw.run = function (args, files = {}, input = null) {
        if (!tw.site) {
            return tw.engine.run(args, files, input);
        }
        const all = Object.assign({}, files);
        all[tw.site.path] = tw.site.text;
        return tw.engine.run(['--formats', tw.site.path].concat(args), all, input);
    };

    tw.jsonLines = function (text) {
        const objects = [];
        for (const line of text.split('\n')) {
            if (line.trim() !== '') {
                objects.push(JSON.parse(line));
            }
        }
        return objects;
    };

    return tw;
})();
