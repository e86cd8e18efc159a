// The cards that show twdecode's answer for each read: its text for the
// words, its JSON for the structure (which rows are other formats, which bits
// are wrong).
'use strict';

(function () {
    const CardsShownAtOnce = 100;

    // twdecode's text output as it is laid out: a line at the margin,
    // followed by its rows indented by two spaces (a label, two spaces or
    // more, its value; or a sentence alone), a row's further lines indented
    // deeper. A line at the margin without rows (an OSDP packet, a capture's
    // summary) stands alone.
    tw.textItems = function (text) {
        const items = [];
        let current = null;
        for (const line of text.split('\n')) {
            if (line.trim() === '') {
                current = null;
            } else if (!line.startsWith(' ') || current === null) {
                current = { head: line, rows: [] };
                items.push(current);
            } else if (/^ {3}/.test(line) && current.rows.length > 0) {
                current.rows[current.rows.length - 1].value += '\n' + line.trim();
            } else {
                const labelled = /^ {2}(\S.*?) {2,}(\S.*)$/.exec(line);
                current.rows.push(labelled
                    ? { label: labelled[1], value: labelled[2] }
                    : { label: null, value: line.trim() });
            }
        }
        return items;
    };

    function isRecord(object) {
        return 'entree' in object || 'code_pin' in object;
    }

    function chosenFormat(record) {
        const formats = record.formats || [];
        return formats.find((f) => f.probable) || formats.find((f) => f.possible) || null;
    }

    function wrongBits(record) {
        if ('touche' in record) {
            return record.touche_bits_faux || [];
        }
        const chosen = chosenFormat(record) || (record.formats || [])[0];
        return (chosen ? chosen.bits_faux : record.bits_faux) || [];
    }

    // The bit string with each wrong bit marked; positions count from 1, the
    // first bit sent, as twdecode names them.
    function markedBits(value, wrong) {
        const span = tw.el('span', 'bits');
        if (!value.startsWith('0b') || wrong.length === 0) {
            span.textContent = value;
            return span;
        }
        const marked = new Set(wrong);
        span.append('0b');
        let plain = '';
        for (let i = 2; i < value.length; ++i) {
            if (marked.has(i - 1)) {
                span.append(plain);
                plain = '';
                const mark = tw.el('mark', null, value[i]);
                mark.title = 'bit ' + (i - 1) + ' faux';
                span.append(mark);
            } else {
                plain += value[i];
            }
        }
        span.append(plain);
        return span;
    }

    function rowList(rows, record) {
        const list = tw.el('dl', 'lignes');
        for (const row of rows) {
            const line = tw.el('div', row.label === null ? 'ligne phrase' : 'ligne');
            if (row.label !== null) {
                line.append(tw.el('dt', null, row.label));
                const value = tw.el('dd');
                value.append(row.label === 'Bits' ? markedBits(row.value, wrongBits(record)) : row.value);
                line.append(value);
            } else {
                line.append(tw.el('dd', null, row.value));
            }
            if (/^Format (probable|possible)$/.test(row.label)) {
                line.classList.add('principal');
            }
            list.append(line);
        }
        return list;
    }

    function place(record) {
        if (record.source === 'argument' || record.source === undefined) {
            return '';
        }
        const name = record.source === '-' ? '' : record.source.replace(/^.*\//, '') + ', ';
        return name + 'ligne ' + record.ligne;
    }

    function verdict(record) {
        if ('code_pin' in record) {
            return 'pin';
        }
        const chosen = chosenFormat(record);
        if ((chosen && chosen.probable) || record.touche_controle === 'correct') {
            return 'ok';
        }
        return chosen ? 'possible' : 'faux';
    }

    // One card per read: its input and where it came from, twdecode's rows,
    // and the other candidate formats behind a tap.
    tw.card = function (item, record) {
        const card = tw.el('article', 'carte ' + verdict(record));
        const title = tw.el('h3');
        const at = item.head.indexOf('  ');
        title.append(tw.el('span', 'entree', at >= 0 ? item.head.slice(at + 2) : item.head));
        const where = place(record);
        if (where) {
            title.append(tw.el('span', 'lieu', where));
        }
        card.append(title);
        const names = new Set((record.formats || []).map((f) => f.format));
        const others = item.rows.filter((row) => names.has(row.label));
        card.append(rowList(item.rows.filter((row) => !names.has(row.label)), record));
        if (others.length > 0) {
            const details = tw.el('details', 'autres');
            details.append(tw.el('summary', null,
                others.length === 1 ? 'Autre format (1)' : 'Autres formats (' + others.length + ')'));
            details.append(rowList(others, record));
            card.append(details);
        }
        return card;
    };

    function readsIn(args, fileMap, input) {
        const answer = tw.run(['--format', 'json'].concat(args), fileMap, input);
        try {
            return { statut: answer.statut, count: tw.jsonLines(answer.sortie).filter((r) => 'entree' in r).length };
        } catch (e) {
            return { statut: answer.statut, count: 0 };
        }
    }

    // A log is recognised by twdecode itself: when the lines do not all read
    // as reads, and searching each line finds more reads than reading each
    // line whole, the input is a log.
    tw.isLog = function (args, fileMap, input) {
        const whole = readsIn(args, fileMap, input);
        if (whole.statut === 0) {
            return false;
        }
        return readsIn(['--chercher'].concat(args), fileMap, input).count > whole.count;
    };

    tw.errors = function (text) {
        return tw.el('pre', 'erreurs', text.replace(/\n$/, ''));
    };

    function summary(records, errors, searched) {
        const reads = records.filter((r) => 'entree' in r).length;
        const pins = records.filter((r) => 'code_pin' in r).length;
        const parts = [reads + (reads === 1 ? ' lecture' : ' lectures')];
        if (pins > 0) {
            parts.push(pins + (pins === 1 ? ' code PIN' : ' codes PIN'));
        }
        // twdecode counts the lines of a log that hold no read and says so
        // on standard error; the count is taken from there.
        const without = /(\d+) lignes? sans lecture/.exec(errors);
        if (without) {
            parts.push(without[0]);
        }
        return tw.el('p', 'resume', parts.join(', ') + (searched ? ' (journal)' : ''));
    }

    function showMore(container, pending) {
        const button = tw.el('button', 'plus', 'Afficher les ' +
            Math.min(pending.length, CardsShownAtOnce) + ' suivantes (sur ' + pending.length + ')');
        button.type = 'button';
        button.addEventListener('click', () => {
            const next = pending.splice(0, CardsShownAtOnce);
            button.remove();
            for (const node of next) {
                container.append(node());
            }
            if (pending.length > 0) {
                showMore(container, pending);
            }
        });
        container.append(button);
    }

    // Runs twdecode twice on the same input, as JSON and as text, and shows
    // one card per read; the lines without rows (OSDP packets, a capture's
    // summary) stay in their place between the cards.
    tw.showReads = function (container, args, files = {}, input = null, searched = false, counted = true) {
        const json = tw.run(['--format', 'json'].concat(args), files, input);
        const text = tw.run(args, files, input);
        container.replaceChildren();
        let records;
        try {
            records = tw.jsonLines(json.sortie).filter(isRecord);
        } catch (e) {
            records = null;
        }
        const items = tw.textItems(text.sortie);
        const blocks = items.filter((item) => item.rows.length > 0);
        if (counted && records && (records.length > 0 || json.erreurs)) {
            container.append(summary(records, json.erreurs, searched));
        }
        // The count of lines without a read is in the summary; the other
        // lines of standard error are shown as twdecode wrote them.
        const messages = text.erreurs.replace(/^twdecode : \d+ lignes? sans lecture\n?$/m, '');
        if (messages) {
            container.append(tw.errors(messages));
        }
        if (!records || records.length !== blocks.length) {
            if (text.sortie) {
                container.append(tw.el('pre', 'sortie', text.sortie));
            }
            return { statut: text.statut, records: records || [] };
        }
        const pending = [];
        let next = 0;
        for (const item of items) {
            if (item.rows.length > 0) {
                const record = records[next++];
                pending.push(() => tw.card(item, record));
            } else {
                pending.push(() => tw.el('p', 'paquet', item.head));
            }
        }
        for (const node of pending.splice(0, CardsShownAtOnce)) {
            container.append(node());
        }
        if (pending.length > 0) {
            showMore(container, pending);
        }
        return { statut: text.statut, records };
    };
})();
