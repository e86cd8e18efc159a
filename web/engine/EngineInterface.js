// The page's door to the engine: twdecode's program and the window's reading
// of seven bytes, compiled to WebAssembly (WebEngine.cpp). The WebAssembly
// travels inside the page, gzip-compressed in base64, in the element
// #tw-moteur; it is inflated by the browser's own DecompressionStream and
// instantiated without any request. `twEngine` is a Promise of the engine.
'use strict';

// Little-endian fields at their places in a new block of `size` bytes.
function twRecord(size, fields) {
    const view = new DataView(new ArrayBuffer(size));
    for (const [place, value, width] of fields) {
        if (width === 4) {
            view.setUint32(place, value, true);
        } else {
            view.setUint16(place, value, true);
        }
    }
    return new Uint8Array(view.buffer);
}

async function twInflated(packed) {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The entries of a zip archive from its central directory, each with its
// content inflated; null for anything this does not read.
async function twZipEntries(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const u32 = (at) => view.getUint32(at, true);
    const u16 = (at) => view.getUint16(at, true);
    if (bytes.length < 22 || u32(0) !== 0x04034b50) {
        return null;
    }
    let end = bytes.length - 22;
    while (end >= 0 && u32(end) !== 0x06054b50) {
        --end;
    }
    if (end < 0) {
        return null;
    }
    const entries = [];
    let at = u32(end + 16);
    for (let i = 0; i < u16(end + 10); ++i) {
        if (at + 46 > bytes.length || u32(at) !== 0x02014b50) {
            return null;
        }
        const method = u16(at + 10);
        const local = u32(at + 42);
        const entry = { time: u16(at + 12), date: u16(at + 14), crc: u32(at + 16) };
        entry.name = bytes.subarray(at + 46, at + 46 + u16(at + 28));
        const start = local + 30 + u16(local + 26) + u16(local + 28);
        const packed = bytes.subarray(start, start + u32(at + 20));
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
        if (method === 0) {
            entry.content = packed;
        } else if (method === 8) {
            entry.content = await twInflated(packed).catch(() => null);
        }
        if (!entry.content) {
            return null;
        }
        entries.push(entry);
    }
    return entries;
}

// A zip archive (a sigrok session) with its deflated entries inflated by the
// browser and stored as they are, since the engine has no zlib: the same
// names, times and CRC-32 (that of the content, which does not change).
// Anything that is no zip, or none this reads, is handed back as it is, for
// the engine to judge.
async function twStoredZip(bytes) {
    const entries = await twZipEntries(bytes);
    if (!entries) {
        return bytes;
    }
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const entry of entries) {
        const size = entry.content.length;
        const common = [[entry.time, 2], [entry.date, 2], [entry.crc, 4], [size, 4], [size, 4],
            [entry.name.length, 2]];
        const local = common.map(([value, width], i) => [10 + [0, 2, 4, 8, 12, 16][i], value, width]);
        parts.push(twRecord(30, [[0, 0x04034b50, 4], [4, 20, 2], ...local]), entry.name, entry.content);
        const central = common.map(([value, width], i) => [12 + [0, 2, 4, 8, 12, 16][i], value, width]);
        directory.push(twRecord(46, [[0, 0x02014b50, 4], [4, 20, 2], [6, 20, 2], ...central,
            [42, offset, 4]]), entry.name);
        offset += 30 + entry.name.length + size;
    }
    const directorySize = directory.reduce((total, part) => total + part.length, 0);
    const last = twRecord(22, [[0, 0x06054b50, 4], [8, entries.length, 2],
        [10, entries.length, 2], [12, directorySize, 4], [16, offset, 4]]);
    return new Uint8Array(await new Blob([...parts, ...directory, last]).arrayBuffer());
}

// The engine's functions over an instantiated module.
function twEngineInterface(Module) {
    const InputPath = '/.entree';
    const OutputPath = '/.sortie';
    const ErrorPath = '/.erreurs';
    const FS = Module.FS;
    const encoder = new TextEncoder();

    // The texts, each ended by a NUL, in one block of the engine's memory.
    function packed(texts) {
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

    // Texts are encoded by the browser, many times faster than by the file
    // system's own loop.
    function bytesOf(content) {
        return typeof content === 'string' ? encoder.encode(content) : content;
    }

    // A path without its leading "/" is in the engine's working folder, "/".
    function writeFile(path, content) {
        let folder = '';
        for (const name of path.replace(/^\//, '').split('/').slice(0, -1)) {
            folder += '/' + name;
            if (!FS.analyzePath(folder).exists) {
                FS.mkdir(folder);
            }
        }
        FS.writeFile(path, bytesOf(content));
    }

    function removeFile(path) {
        if (FS.analyzePath(path).exists) {
            FS.unlink(path);
        }
    }

    // Standard output and error are devices that keep what is written in
    // one growing block and give it back as text when it is first asked for:
    // no file grows, and the text is decoded once.
    function collector(path, minor) {
        let kept = new Uint8Array(1 << 16);
        let used = 0;
        const device = FS.makedev(64, minor);
        FS.registerDevice(device, {
            read() {
                return 0;
            },
            write(stream, buffer, offset, length) {
                if (used + length > kept.length) {
                    const larger = new Uint8Array(Math.max(kept.length * 2, used + length));
                    larger.set(kept.subarray(0, used));
                    kept = larger;
                }
                kept.set(buffer.subarray(offset, offset + length), used);
                used += length;
                return length;
            },
        });
        FS.mkdev(path, device);
        // The block stays for the next run, which then allocates nothing.
        return function taken() {
            const bytes = kept.slice(0, used);
            used = 0;
            let text = null;
            return () => {
                if (text === null) {
                    text = new TextDecoder().decode(bytes);
                }
                return text;
            };
        };
    }
    const output = collector(OutputPath, 0);
    const errors = collector(ErrorPath, 1);

    // twdecode ARGS..., with `files` (path: content) in its file system and
    // `input` as its standard input, for this run only.
    function run(args, files = {}, input = null) {
        const paths = Object.keys(files);
        paths.forEach((path) => writeFile(path, files[path]));
        if (input !== null) {
            FS.writeFile(InputPath, bytesOf(input));
        }
        const { address, size } = packed(args);
        let statut;
        try {
            statut = Module._tw_run(address, size, input !== null ? 1 : 0);
        } finally {
            Module._free(address);
            paths.forEach(removeFile);
            removeFile(InputPath);
        }
        const sortie = output();
        const erreurs = errors();
        return {
            get sortie() {
                return sortie();
            },
            get erreurs() {
                return erreurs();
            },
            statut,
        };
    }

    // A file a run wrote (--dessin FICHIER), taken out of the file system;
    // null when there is none.
    function takeFile(path) {
        if (!FS.analyzePath(path).exists) {
            return null;
        }
        const bytes = FS.readFile(path);
        FS.unlink(path);
        return bytes;
    }

    // The window's reading of seven raw-byte texts; `nbsc` null: the default split.
    function sevenBytes(texts, nbsc) {
        const strings = texts.map((text) => packed([text]));
        try {
            const split = nbsc === null || nbsc === undefined ? -1 : nbsc;
            const answer = Module._tw_seven_bytes(...strings.map((s) => s.address), split);
            return JSON.parse(Module.UTF8ToString(answer));
        } finally {
            strings.forEach((s) => Module._free(s.address));
        }
    }

    const version = Module.UTF8ToString(Module._tw_version()).replace(/^twdecode /, '').trim();
    return { version, run, takeFile, sevenBytes, prepareFile: twStoredZip };
}

async function twEngineWasm() {
    const binary = atob(document.getElementById('tw-moteur').textContent.trim());
    const packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
        packed[i] = binary.charCodeAt(i);
    }
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

if (typeof window !== 'undefined') {
    window.twEngine = twEngineWasm()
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
        .then(twEngineInterface);
}
