// Runs the browser page's engine under node on a list of runs, for the test
// that holds it to the native twdecode (engine_matches_native.py). Reads
// JSON from standard input: {"engine": "…/twengine.js", "interface":
// "…/EngineInterface.js", "runs": [{"args": […], "files": {path: base64},
// "input": text|null, "drawing": path of a file the run writes, read back}]}; writes the answers, one {sortie, erreurs, statut}
// per run, as a JSON array.
'use strict';
const fs = require('fs');
const vm = require('vm');

async function main() {
    const job = JSON.parse(fs.readFileSync(0, 'utf8'));
    vm.runInThisContext(fs.readFileSync(job.interface, 'utf8'));
    // Node before 20.12 (Debian 12's own) has no raw deflate in its
    // DecompressionStream, which every browser has: its zlib stands in.
    try {
        new DecompressionStream('deflate-raw');
    } catch (error) {
        const zlib = require('zlib');
        globalThis.twInflated = async (packed) => new Uint8Array(zlib.inflateRawSync(packed));
    }
    const create = require(job.engine);
    const Module = await create({
        wasmBinary: fs.readFileSync(job.engine.replace(/\.js$/, '.wasm')),
        print() {},
        printErr() {},
    });
    const engine = twEngineInterface(Module);
    const answers = [];
    for (const run of job.runs) {
        const files = {};
        for (const [path, data] of Object.entries(run.files)) {
            files[path] = await engine.prepareFile(new Uint8Array(Buffer.from(data, 'base64')));
        }
        const answer = engine.run(run.args, files, run.input);
        const drawn = run.drawing ? engine.takeFile(run.drawing) : null;
        answers.push({ sortie: answer.sortie, erreurs: answer.erreurs, statut: answer.statut,
            ...(drawn ? { dessin: Buffer.from(drawn).toString('utf8') } : {}) });
    }
    for (const [texts, nbsc] of job.sevenBytes || []) {
        answers.push(engine.sevenBytes(texts, nbsc));
    }
    process.stdout.write(JSON.stringify(answers));
}

main().catch((error) => {
    process.stderr.write(String(error && error.stack ? error.stack : error) + '\n');
    process.exit(1);
});
