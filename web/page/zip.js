// A sigrok session (.sr) is a zip archive whose entries are usually
// deflated. The engine carries no inflater (the browser has one), so a
// session is handed to it rewritten with every entry stored: each deflated
// entry inflated by the browser's DecompressionStream, its CRC-32 kept as
// the archive gave it, for twdecode to check against the inflated bytes.
// Anything that is not such an archive, or does not inflate, is handed on
// as it is, and twdecode says what is wrong with it.
'use strict';

tw.storedZip = (function () {
    const LocalHeader = 0x04034b50;
    const CentralHeader = 0x02014b50;
    const EndOfDirectory = 0x06054b50;

    function endOfDirectory(view) {
        for (let at = view.byteLength - 22; at >= Math.max(0, view.byteLength - 22 - 65535); --at) {
            if (view.getUint32(at, true) === EndOfDirectory) {
                return at;
            }
        }
        return -1;
    }

    function entries(bytes, view) {
        const end = endOfDirectory(view);
        if (end < 0) {
            return null;
        }
        const count = view.getUint16(end + 10, true);
        let at = view.getUint32(end + 16, true);
        const list = [];
        for (let i = 0; i < count; ++i) {
            if (at + 46 > bytes.length || view.getUint32(at, true) !== CentralHeader) {
                return null;
            }
            const nameLength = view.getUint16(at + 28, true);
            const local = view.getUint32(at + 42, true);
            if (local + 30 > bytes.length || view.getUint32(local, true) !== LocalHeader) {
                return null;
            }
            const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
            const packedSize = view.getUint32(at + 20, true);
            list.push({
                method: view.getUint16(at + 10, true),
                time: view.getUint32(at + 12, true),
                crc: view.getUint32(at + 16, true),
                name: bytes.subarray(at + 46, at + 46 + nameLength),
                data: bytes.subarray(start, start + packedSize),
            });
            at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
        }
        return list;
    }

    async function inflated(data) {
        const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    function header(signature, entry, fixed) {
        const block = new Uint8Array(fixed + entry.name.length);
        const view = new DataView(block.buffer);
        view.setUint32(0, signature, true);
        return { block, view };
    }

    function archive(stored) {
        const parts = [];
        const central = [];
        let offset = 0;
        for (const entry of stored) {
            const local = header(LocalHeader, entry, 30);
            local.view.setUint16(4, 20, true);
            local.view.setUint32(10, entry.time, true);
            local.view.setUint32(14, entry.crc, true);
            local.view.setUint32(18, entry.data.length, true);
            local.view.setUint32(22, entry.data.length, true);
            local.view.setUint16(26, entry.name.length, true);
            local.block.set(entry.name, 30);
            const dir = header(CentralHeader, entry, 46);
            dir.view.setUint16(4, 20, true);
            dir.view.setUint16(6, 20, true);
            dir.view.setUint32(12, entry.time, true);
            dir.view.setUint32(16, entry.crc, true);
            dir.view.setUint32(20, entry.data.length, true);
            dir.view.setUint32(24, entry.data.length, true);
            dir.view.setUint16(28, entry.name.length, true);
            dir.view.setUint32(42, offset, true);
            dir.block.set(entry.name, 46);
            parts.push(local.block, entry.data);
            central.push(dir.block);
            offset += local.block.length + entry.data.length;
        }
        const directorySize = central.reduce((total, block) => total + block.length, 0);
        const end = new Uint8Array(22);
        const view = new DataView(end.buffer);
        view.setUint32(0, EndOfDirectory, true);
        view.setUint16(8, stored.length, true);
        view.setUint16(10, stored.length, true);
        view.setUint32(12, directorySize, true);
        view.setUint32(16, offset, true);
        const whole = new Uint8Array(offset + directorySize + 22);
        let at = 0;
        for (const part of parts.concat(central, [end])) {
            whole.set(part, at);
            at += part.length;
        }
        return whole;
    }

    return async function storedZip(bytes) {
        if (bytes.length < 30 || bytes[0] !== 0x50 || bytes[1] !== 0x4b || bytes[2] !== 3 || bytes[3] !== 4) {
            return bytes;
        }
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const list = entries(bytes, view);
        if (!list || list.every((entry) => entry.method === 0)) {
            return bytes;
        }
        try {
            for (const entry of list) {
                if (entry.method === 8) {
                    entry.data = await inflated(entry.data);
                } else if (entry.method !== 0) {
                    return bytes;
                }
            }
        } catch (e) {
            return bytes;
        }
        return archive(list);
    };
})();
