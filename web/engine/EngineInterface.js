// The page's door to the engine: twdecode's program and the window's reading
// of seven bytes, compiled to WebAssembly (WebEngine.cpp). The WebAssembly
// travels inside the page, gzip-compressed in base64, in the element
// #tw-moteur; it is inflated by the browser's own DecompressionStream and
// instantiated without any request. `twEngine` is a Promise of the engine.
'use strict';

window.twEngine = (function () {
    const InputPath = '/.entree';
    const OutputPath = '/.sortie';
    const ErrorPath = '/.erreurs';
    const encoder = new TextEncoder();

    async function wasmBytes() {
        const text = document.getElementById('tw-moteur').textContent.trim();
        const binary = atob(text);
        const packed = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) {
            packed[i] = binary.charCodeAt(i);
        }
        const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Uint8Array(await new Response(inflated).arrayBuffer());
    }

    // The texts, each ended by a NUL, in one block of the engine's memory.
    function packed(Module, texts) {
        const parts = texts.map((text) => encoder.encode(String(text) + '\0'));
        const size = parts.reduce((total, part) => total + part.length, 0);
        const address = Module._malloc(Math.max(size, 1));
        let at = address;
        for (const part of parts) {
            Module.HEAPU8.set(part, at);
            at += part.length;
        }
        return { address, size };
    }

    function writeFile(FS, path, content) {
        const folders = path.split('/').slice(1, -1);
        let folder = '';
        for (const name of folders) {
            folder += '/' + name;
            if (!FS.analyzePath(folder).exists) {
                FS.mkdir(folder);
            }
        }
        FS.writeFile(path, content);
    }

    function removeFile(FS, path) {
        if (FS.analyzePath(path).exists) {
            FS.unlink(path);
        }
    }

    function interfaceOf(Module) {
        const FS = Module.FS;
        const version = Module.UTF8ToString(Module._tw_version()).replace(/^twdecode /, '').trim();

        function run(args, files = {}, input = null) {
            const paths = Object.keys(files);
            for (const path of paths) {
                writeFile(FS, path, files[path]);
            }
            if (input !== null) {
                FS.writeFile(InputPath, input);
            }
            const { address, size } = packed(Module, args);
            let statut;
            try {
                statut = Module._tw_run(address, size, input !== null ? 1 : 0);
            } finally {
                Module._free(address);
                for (const path of paths) {
                    removeFile(FS, path);
                }
                removeFile(FS, InputPath);
            }
            const sortie = FS.readFile(OutputPath, { encoding: 'utf8' });
            const erreurs = FS.readFile(ErrorPath, { encoding: 'utf8' });
            removeFile(FS, OutputPath);
            removeFile(FS, ErrorPath);
            return { sortie, erreurs, statut };
        }

        function sevenBytes(texts, nbsc) {
            const strings = texts.map((text) => packed(Module, [text]));
            try {
                const answer = Module._tw_seven_bytes(
                    ...strings.map((s) => s.address),
                    nbsc === null || nbsc === undefined ? -1 : nbsc
                );
                return JSON.parse(Module.UTF8ToString(answer));
            } finally {
                strings.forEach((s) => Module._free(s.address));
            }
        }

        return { version, run, sevenBytes };
    }

    return wasmBytes()
        .then((bytes) =>
            createTwEngine({
                instantiateWasm(imports, receive) {
                    WebAssembly.instantiate(bytes, imports).then((result) =>
                        receive(result.instance, result.module)
                    );
                    return {};
                },
                print() {},
                printErr() {},
            })
        )
        .then(interfaceOf);
})();
